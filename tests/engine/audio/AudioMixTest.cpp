// The toolkit's mix as a headless run hears it: sounds read from WAV files of a test asset
// folder, mixed into the offline capture frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/support/EngineFixture.h"

using engine::Audio;
using engine::AudioBus;
using namespace soundtest;

namespace {

// The asset folder of these tests: "tone" (441 Hz, 0.25 s, amplitude 0.5), "dc" (0.25 s at
// 0.25), "long" (2 s of tone) and "broken" (not a WAV file).
const std::string& TestAssets() {
    // Both statics are set up on the first call, in this order, so the folder exists before the
    // files are written and later calls reuse them. Being static, the folder object also keeps the
    // returned reference valid after the function returns.
    static testing_support::TempDir dir;
    static bool written = [] {
        auto sounds = std::filesystem::path(dir.path()) / "sounds";
        std::filesystem::create_directories(sounds);
        WriteWav((sounds / "tone.wav").string(), Sine(441, 0.25f));
        WriteWav((sounds / "dc.wav").string(), Constant(0.25f, 0.25f));
        WriteWav((sounds / "long.wav").string(), Sine(441, 2));
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test can read it.
        std::ofstream((sounds / "broken.wav").string()) << "not a sound";
        return true;
    }();
    (void)written;
    return dir.path();
}

// Plays its cues from inside a frame, as game code does.
class CuePlayer : public engine::Component {
    ENGINE_COMPONENT(CuePlayer, engine::Component)
public:
    // Seconds before the second cue sounds. Update reads it once, so it must be set before the
    // component's first frame.
    float delay = 0;

protected:
    void Update() override {
        // Update runs again on later frames. Without this guard each of them would add two more
        // cues and break the history count of 2.
        if (played_) return;
        played_ = true;
        Audio::PlaySound("dc");
        Audio::PlaySound("dc", 1, delay);
    }

private:
    bool played_ = false;
};
ENGINE_REGISTER(CuePlayer) {}

class AudioMixTest : public testing_support::EngineFixture {
protected:
    // TestAssets() runs while the options are built, so the files are on disk before the base
    // fixture receives the folder.
    AudioMixTest() : EngineFixture({.loadBuildList = false, .openPrefs = false, .assetsRoot = TestAssets()}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        // The capture starts after the base set-up and before a test steps any frame, so tests can
        // use capture index 0 as their beginning.
        Audio::StartCapture();
    }
    const engine::AudioCapture& cap() { return Audio::Capture(); }
    // A value taken before a step and one taken after it bound exactly the frames mixed in
    // between, as a half-open range.
    size_t Now() { return cap().frames(); }  // the next frame mixed
    static constexpr size_t kSecond = kRate;
};

}  // namespace

TEST_F(AudioMixTest, CueVolumeAndPitchReachTheMix) {
    struct Case {
        float volume, pitch;
    };
    for (auto c : {Case{1, 1}, Case{0.5f, 1}, Case{1, 2}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pitch " << c.pitch);
        StepFrames(1);
        const size_t start = Now();
        Audio::PlaySound("tone", c.volume, 0, 0, c.pitch);
        StepSeconds(1.2f);
        // Pitch changes the length as well as the tone: at pitch 2 the 0.25 s clip lasts 0.125 s,
        // at 0.5 it lasts 0.5 s. The 1.2 s step outlasts every case.
        const size_t heard = static_cast<size_t>(0.25f * kRate / c.pitch);
        EXPECT_NEAR(Peak(cap().sounds, start, start + heard), 0.5f * c.volume, 2e-3f);
        // 441 Hz has 0.25 × 441 × 2 crossings in the clip, however fast it is played.
        EXPECT_NEAR(ZeroCrossings(cap().sounds, start, start + heard), 220, 3);
        EXPECT_TRUE(Silent(cap().sounds, start + heard + 1, Now())) << "it ends with its sound";
        EXPECT_TRUE(Audio::ActiveVoices().empty()) << "and so does its record";
    }
}

TEST_F(AudioMixTest, CueSoundsFromTheFrameThatAsksForItAfterItsDelay) {
    // Some silent frames come first, so the cue's start lies past index 0 and the check for
    // silence before it has something to examine.
    StepFrames(3);
    engine::SceneObject::Create("Player")->AddComponent<CuePlayer>()->delay = 0.5f;
    StepFrames(2);
    ASSERT_EQ(Audio::History().size(), 2u);
    const auto& now = Audio::History()[0];
    const size_t at = cap().FrameAt(now.startedAt);
    EXPECT_FLOAT_EQ(At(cap().sounds, at), 0.25f) << "the first frame of the cue is its frame's time";
    EXPECT_TRUE(Silent(cap().sounds, 0, at));
    StepSeconds(1);
    const auto& later = Audio::History()[1];
    const size_t due = cap().FrameAt(later.startedAt);
    // The delay is measured between two captured positions. The tolerance is kFrame plus a
    // millisecond.
    EXPECT_NEAR(static_cast<double>(due - at) / kRate, 0.5, kFrame + 1e-3);
    // The clip lasts 0.25 s, which is kRate / 4 frames, so the gap up to the delayed cue must be
    // silent. One frame is left for rounding.
    EXPECT_TRUE(Silent(cap().sounds, at + kRate / 4 + 1, due));
    EXPECT_FLOAT_EQ(At(cap().sounds, due), 0.25f);
}

TEST_F(AudioMixTest, ANewTrackReplacesTheMusicWhichLoopsUntilStopped) {
    Audio::PlayMusic("tone");
    StepSeconds(0.6f);
    // The last tenth of a second covers 0.5 to 0.6 s, well after a single pass of the clip would
    // have ended.
    EXPECT_GT(Peak(cap().music, Now() - kRate / 10, Now()), 0.45f) << "plays on past its 0.25 s: it loops";
    Audio::PlayMusic("dc", 0.5f);
    const size_t replaced = Now();
    StepSeconds(0.6f);
    // The new clip is a constant 0.25 at volume 0.5, so each sample must be 0.125. Any remainder
    // of the old tone would push samples off that value.
    for (size_t f = replaced; f < Now(); f += 101)
        ASSERT_FLOAT_EQ(At(cap().music, f), 0.125f) << "only the new track, frame " << f;
    EXPECT_TRUE(Silent(cap().sounds)) << "music is on its own bus";
    Audio::StopMusic();
    const size_t stopped = Now();
    StepSeconds(0.2f);
    EXPECT_TRUE(Silent(cap().mix, stopped, Now()));
}

TEST_F(AudioMixTest, MusicStartTimeSkipsIntoTheTrack) {
    Audio::PlayMusic("long", 1, 0, 1.0f);
    StepFrames(1);
    const auto tone = Sine(441, 2);
    // Starting 1 s in means captured frame f must equal sample kRate + f of the same generated
    // tone. Comparing samples catches an offset that a peak would miss.
    for (size_t f = 0; f < 200; f += 7) ASSERT_NEAR(At(cap().music, f), tone[kRate + f], 1e-6f) << f;
}

TEST_F(AudioMixTest, AttachedCueFadesWithItsDistanceFromTheMainCamera) {
    auto camera = engine::SceneObject::Create("Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 1, 0});
    // Full volume within 5 m, volume × 5 / distance beyond it, nothing past 100 m.
    struct Case {
        float distance, gain;
    };
    // By the rule above, 20 m gives 5 / 20 = 0.25 and 50 m gives 5 / 50 = 0.1. The clip is
    // constant, so one captured sample shows the gain: 0.25 × 0.25 = 0.0625 at 20 m.
    for (auto c : {Case{2, 1}, Case{20, 0.25f}, Case{50, 0.1f}, Case{150, 0}}) {
        SCOPED_TRACE(c.distance);
        auto horn = engine::SceneObject::Create("Horn");
        horn->transform().SetPosition({0, 1, c.distance});
        Audio::PlaySoundAttached("dc", horn->transform());
        StepFrames(2);
        EXPECT_NEAR(At(cap().sounds, Now() - 1), 0.25f * c.gain, 1e-5f);
        engine::Destroy(horn.get());
        // Longer than the 0.25 s clip, so nothing of this horn is left in the next case's sample.
        StepSeconds(0.3f);
    }
    // A source that moves away while it plays fades as it goes.
    auto car = engine::SceneObject::Create("Car");
    Audio::PlaySoundAttached("long", car->transform());
    StepFrames(3);
    const float near = Peak(cap().sounds, Now() - 1000, Now());
    car->transform().SetPosition({0, 1, 40});
    StepFrames(3);
    // At 40 m the gain is 5 / 40, an eighth of the full volume heard close by.
    EXPECT_NEAR(Peak(cap().sounds, Now() - 1000, Now()), near / 8, 2e-3f);
    // Without a main camera nothing is dimmed.
    engine::Destroy(camera.get());
    StepFrames(3);
    EXPECT_NEAR(Peak(cap().sounds, Now() - 1000, Now()), near, 2e-3f);
}

TEST_F(AudioMixTest, MutedBusesAreSilentFromTheirFrame) {
    Audio::PlayMusic("long");
    Audio::PlaySound("long");
    StepFrames(2);
    EXPECT_GT(Peak(cap().music, 0, Now()), 0.45f);
    EXPECT_GT(Peak(cap().sounds, 0, Now()), 0.45f);

    Audio::SetMuted(AudioBus::Sounds, true);
    const size_t soundsOff = Now();
    StepFrames(10);
    // A mute may take kRampFrames to fade out, so silence is required only after that many frames.
    EXPECT_TRUE(Silent(cap().sounds, soundsOff + engine::Mixer::kRampFrames, Now()));
    EXPECT_GT(Peak(cap().music, soundsOff, Now()), 0.45f);
    // The count covers both buses: one request as music and one as a sound.
    EXPECT_EQ(Audio::CountPlayed("long"), 2) << "muted is not stopped";

    Audio::SetMuted(AudioBus::Music, true);
    const size_t allOff = Now();
    Audio::PlaySound("tone");  // a cue asked for while muted stays unheard
    StepFrames(10);
    EXPECT_TRUE(Silent(cap().mix, allOff + engine::Mixer::kRampFrames, Now()));

    Audio::SetMuted(AudioBus::Sounds, false);
    StepFrames(2);
    EXPECT_GT(Peak(cap().sounds, Now() - 500, Now()), 0.45f) << "the cue plays on where it would be";
}

TEST_F(AudioMixTest, ACueWithoutASoundIsReportedOnceAndMixesNothing) {
    Audio::PlaySound("nosuch");
    Audio::PlaySound("nosuch");
    Audio::PlayMusic("nosuch");
    Audio::PlaySound("broken");
    Audio::PlaySound("broken");
    StepSeconds(0.5f);
    // Three requests, two as sounds and one as music, share a single report for the name.
    EXPECT_EQ(log.Count("no sound for the cue \"nosuch\""), 1);
    EXPECT_EQ(log.Count("cannot read the sound of the cue \"broken\""), 1);
    EXPECT_EQ(Audio::CountPlayed("nosuch"), 3) << "the request still counts as played";
    EXPECT_EQ(Audio::CurrentMusic(), "nosuch");
    // Shows that mixing went on during the 0.5 s step, since the silence check below would prove
    // nothing on an empty capture.
    EXPECT_GT(cap().frames(), kSecond / 3);
    EXPECT_TRUE(Silent(cap().mix));
    EXPECT_FALSE(log.Contains("no sound for the cue \"tone\""));
}

TEST_F(AudioMixTest, LoopingSourceFollowsVolumeAndPitchAndEndsWithItsObject) {
    auto car = engine::SceneObject::Create("Car");
    car->transform().SetPosition({0, 0, 80});  // a source is not faded by distance
    auto camera = engine::SceneObject::Create("Camera");
    camera->tag = "MainCamera";
    const int id = Audio::PlayLoop("tone", car->transform(), 0.2f, 1);
    StepSeconds(1);
    EXPECT_TRUE(Audio::IsPlaying(id)) << "plays on past the length of its sound";
    // Volume 0.2 × amplitude 0.5 = 0.1. Fading over the 80 m would have left a sixteenth of that.
    EXPECT_NEAR(Peak(cap().sounds, Now() - kRate / 10, Now()), 0.1f, 1e-3f);
    const int slow = ZeroCrossings(cap().sounds, Now() - kRate / 5, Now());

    Audio::SetVolume(id, 0.8f);
    Audio::SetPitch(id, 1.5f);
    // One frame passes before measuring, so the window holds only sound at the new volume and
    // pitch.
    StepFrames(1);
    const size_t changed = Now();
    StepSeconds(0.3f);
    EXPECT_NEAR(Peak(cap().sounds, changed, Now()), 0.4f, 1e-3f);
    // A fifth of a second of 441 Hz has about 176 crossings, and at pitch 1.5 about 265. The
    // window fits inside the 0.3 s mixed since the change.
    EXPECT_NEAR(ZeroCrossings(cap().sounds, Now() - kRate / 5, Now()), slow * 1.5, 3);
    ASSERT_EQ(Audio::ActiveVoices().size(), 1u);
    EXPECT_FLOAT_EQ(Audio::ActiveVoices()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(Audio::ActiveVoices()[0].pitch, 1.5f);

    engine::Destroy(car.get());
    StepFrames(2);
    EXPECT_FALSE(Audio::IsPlaying(id));
    const size_t gone = Now();
    StepFrames(5);
    EXPECT_TRUE(Silent(cap().mix, gone, Now()));
}

TEST_F(AudioMixTest, StoppedCueFallsSilentAndTheCaptureCanStop) {
    const int id = Audio::PlaySound("long");
    StepFrames(2);
    Audio::StopSound(id);
    const size_t stopped = Now();
    StepFrames(2);
    // Unlike a mute, a stop gets no ramp allowance here: silence is required from the first frame
    // mixed after it.
    EXPECT_TRUE(Silent(cap().sounds, stopped, Now()));
    Audio::StopCapture();
    // The captured frames stay readable after the capture stops, and further game frames must not
    // add to them.
    const size_t frames = cap().frames();
    StepFrames(5);
    EXPECT_EQ(cap().frames(), frames);
}

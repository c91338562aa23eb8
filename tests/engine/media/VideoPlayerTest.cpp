// The video player over real files: clips are written at test time with the same libraries, each
// frame one flat colour, so a decoded frame tells its number. Playback time follows the virtual
// clock; the tests wait (in real time) only for the decoder's worker, never on timings.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/media/VideoClipWriter.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoPlayer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::VideoPlayer;

// Video coding is lossy, so each colour channel may be off by up to the tolerance; alpha is not
// compared. The 8-bit channels are promoted to int before the subtraction, so 10 - 30 gives -20
// and not a wrapped value.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The frame number a flat picture shows (-1 when it matches none of the first six colours).
int FrameOf(engine::Color32 c) {
    // The first match wins. The colours repeat after six frames, so callers compare with the frame
    // number modulo 6: frame 7 shows colour 1.
    for (int i = 0; i < 6; ++i)
        if (Near(c, engine::VideoClipWriter::FrameColor(i))) return i;
    return -1;
}

class VideoPlayerTest : public testing_support::EngineFixture {
protected:
    VideoPlayerTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}

    // Writes a clip into the test's own folder and returns its path. A failed write marks the test
    // as failed but does not end it, and the path is returned all the same.
    std::string Clip(const std::string& name, engine::VideoClipShape shape = {}) {
        const std::string path = (std::filesystem::path(dir.path()) / name).string();
        std::string error;
        EXPECT_TRUE(engine::VideoClipWriter::Write(path, shape, error)) << error;
        return path;
    }
    // Makes a player on a new scene object. With playOnAwake off, nothing starts until the test
    // calls Play, so listeners and sound settings can be put in place first. The reference is good
    // only as long as the object lives in the scene.
    VideoPlayer& NewPlayer(const std::string& url, bool loop = false) {
        auto o = engine::SceneObject::Create("Video");
        auto p = o->AddComponent<VideoPlayer>();
        p->playOnAwake = false;
        p->source = engine::VideoSource::Url;
        p->isLooping = loop;
        p->url = url;
        return *p;
    }
    // Real time only: lets the worker fill its queue (or reach the end) before the next frame.
    static void WaitDecoded(const VideoPlayer& p, int n = VideoPlayer::kFramesAhead) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The check for the end is needed because near the end of a clip fewer than n frames are
        // left to buffer. Running into the five seconds is no failure here; the checks that follow
        // would show it.
        while (p.bufferedFrames() < n && !p.decodedToEnd() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Steps one game frame of dt once the decoder is ahead.
    void StepVideo(const VideoPlayer& p, float dt) {
        // Waiting comes first: the player holds its clock when frames are missing, so a late
        // decoder would make the step advance less than dt.
        WaitDecoded(p);
        StepFrames(1, dt);
    }
    bool Prepared(VideoPlayer& p) {
        // Also stops on failure, so a broken clip does not use up the five seconds; the second
        // check then turns that into false. The tests count on frame 0 being shown when this
        // returns true.
        return PumpUntil([&] { return p.isPrepared() || p.hasFailed(); }, std::chrono::seconds(5), 0) && p.isPrepared();
    }
    int Shown(const VideoPlayer& p) {
        auto t = p.texture();
        // Samples the middle of the picture, away from the white band at its top edge. No texture
        // and an unknown colour both give -1.
        return t ? FrameOf(t->GetPixel32(t->width() / 2, t->height() / 2)) : -1;
    }

    testing_support::TempDir dir;
};

TEST_F(VideoPlayerTest, TheDecoderReadsSizeRateCountAndEveryFrameInOrder) {
    const std::string path = Clip("count.mp4", {.width = 64, .height = 36, .frames = 12, .frameRate = 10});
    engine::VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(path, error)) << error;
    EXPECT_EQ(d.info().width, 64);
    EXPECT_EQ(d.info().height, 36);
    EXPECT_DOUBLE_EQ(d.info().frameRate, 10.0);
    EXPECT_EQ(d.info().frameCount, 12u);
    EXPECT_EQ(d.info().audioTrackCount, 0);
    engine::VideoPicture pic;
    int n = 0;
    // Next returns false at the end of the clip, so n ends up as the number of pictures really
    // decoded, to be compared with the count announced in info().
    while (d.Next(pic, error)) {
        SCOPED_TRACE(n);
        ASSERT_EQ(pic.pixels.size(), 64u * 36u);
        EXPECT_EQ(pic.index, n);
        // At 10 frames a second picture n is due at n * 0.1 s, so picture 7 has the time 0.7.
        EXPECT_NEAR(pic.time, n * 0.1, 1e-6);
        // Row 18, column 32 is the centre of the 64x36 picture.
        EXPECT_EQ(FrameOf(pic.pixels[18 * 64 + 32]), n % 6);
        ++n;
    }
    EXPECT_EQ(n, 12);
    // The decoder stands at the end here, so this shows that Rewind makes it deliver pictures
    // again.
    ASSERT_TRUE(d.Rewind());
    ASSERT_TRUE(d.Next(pic, error));
    EXPECT_EQ(pic.index, 0);
    EXPECT_EQ(FrameOf(pic.pixels[18 * 64 + 32]), 0) << "rewound to the first picture";
}

TEST_F(VideoPlayerTest, TheTopOfThePictureIsTheTopOfTheTexture) {
    VideoPlayer& p = NewPlayer(Clip("rows.mp4", {.width = 64, .height = 36, .frames = 2}));
    p.Play();
    ASSERT_TRUE(Prepared(p));
    auto t = p.texture();
    ASSERT_TRUE(t);
    const engine::Color32 white{255, 255, 255, 255};
    // Texture rows count from the bottom, so y 35 is the top row of 36. A flat picture would look
    // the same upside down; the white band makes a flipped one fail.
    EXPECT_TRUE(Near(t->GetPixel32(10, 35), white)) << "the band along the top edge";
    EXPECT_TRUE(Near(t->GetPixel32(10, 0), engine::VideoClipWriter::FrameColor(0)));
}

TEST_F(VideoPlayerTest, LocationsNameFilesWithOrWithoutTheFileSchemeAndNothingElse) {
    struct Case {
        const char* location;
        const char* path;
    };
    // Leading slashes shrink to one, with or without the file scheme, and a relative path stays as
    // it is. Other schemes give an empty path.
    for (auto c : {Case{"/tmp/a.mp4", "/tmp/a.mp4"}, Case{"file:///tmp/a.mp4", "/tmp/a.mp4"},
                   Case{"file:////tmp/a.mp4", "/tmp/a.mp4"}, Case{"//tmp/a.mp4", "/tmp/a.mp4"},
                   Case{"clips/a.mp4", "clips/a.mp4"}, Case{"https://127.0.0.1/a.mp4", ""},
                   Case{"rtmp://host/live", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(engine::VideoDecoder::FilePathOf(c.location), c.path);
    }
}

TEST_F(VideoPlayerTest, ALocationItCannotOpenNeverPrepares) {
    const std::string text = (std::filesystem::path(dir.path()) / "notes.mp4").string();
    std::ofstream(text) << "not a video at all";
    const std::string cut = Clip("cut.mp4", {.frames = 20});
    // 200 bytes keep the beginning of a real clip but not its pictures. For this case the test
    // looks for the quoted path in the log and leaves the wording of the reason open.
    std::filesystem::resize_file(cut, 200);  // a copy cut short
    struct Case {
        std::string url;
        std::string why;
    };
    for (const Case& c : {Case{dir.path() + "/missing.mp4", "no such file"}, Case{text, "cannot open"},
                          Case{"https://127.0.0.1:1/clip.mp4", "only local files"}, Case{cut, "\"" + cut + "\""}}) {
        SCOPED_TRACE(c.url);
        // Cleared for each case, so that the count of one below belongs to this player alone.
        log.Clear();
        VideoPlayer& p = NewPlayer(c.url);
        p.Play();
        // The result is not used here, because hasFailed() is checked right after the extra
        // frames.
        PumpUntil([&] { return p.hasFailed(); }, std::chrono::seconds(5));
        // Three more frames give a repeated message the chance to show up.
        StepFrames(3);
        EXPECT_TRUE(p.hasFailed());
        EXPECT_FALSE(p.isPrepared());
        EXPECT_FALSE(p.isPlaying());
        EXPECT_FALSE(p.texture());
        EXPECT_EQ(p.frame(), -1);
        EXPECT_EQ(log.Count("VideoPlayer: cannot play"), 1) << "one line, not one a frame";
        EXPECT_TRUE(log.Contains(c.why));
    }
    ExpectLogLine("VideoPlayer: cannot play");
}

TEST_F(VideoPlayerTest, PlayingShowsEachFrameInItsTimeAndSpeedScalesIt) {
    // The path is absolute, so the location starts with four slashes after the colon, one of the
    // forms FilePathOf accepts.
    VideoPlayer& p = NewPlayer("file:///" + Clip("play.mp4", {.frames = 30, .frameRate = 10}));
    p.Play();
    EXPECT_TRUE(p.isPlaying()) << "playing while it prepares";
    ASSERT_TRUE(Prepared(p));
    EXPECT_EQ(p.width(), 64);
    EXPECT_EQ(p.height(), 36);
    EXPECT_EQ(p.frameCount(), 30u);
    ASSERT_TRUE(p.texture());
    EXPECT_EQ(p.texture()->width(), 64);
    EXPECT_EQ(p.frame(), 0);
    EXPECT_EQ(Shown(p), 0);
    for (int i = 1; i <= 4; ++i) {
        StepVideo(p, 0.1f);
        EXPECT_EQ(p.frame(), i);
        EXPECT_EQ(Shown(p), i % 6);
    }
    // The clock stands at 0.4 s. Half a step makes 0.45, still frame 4, and the next half makes
    // 0.5, frame 5.
    StepVideo(p, 0.05f);
    EXPECT_EQ(p.frame(), 4) << "half a frame's time shows no new frame";
    StepVideo(p, 0.05f);
    EXPECT_EQ(p.frame(), 5);
    p.SetPlaybackSpeed(2);
    // 0.1 s at double speed moves the clock from 0.5 to 0.7, so frame 6 is passed over and frame 7
    // shown.
    StepVideo(p, 0.1f);
    EXPECT_EQ(p.frame(), 7) << "twice the speed, two frames in one frame's time";
    EXPECT_EQ(Shown(p), 7 % 6);
    p.SetPlaybackSpeed(0.5f);
    // At half speed each step adds 0.05 s, so it takes two to get from 0.7 to 0.8, which is frame
    // 8.
    StepVideo(p, 0.1f);
    StepVideo(p, 0.1f);
    EXPECT_EQ(p.frame(), 8);
}

TEST_F(VideoPlayerTest, PlaybackWaitsForTheDecoderInsteadOfSkipping) {
    VideoPlayer& p = NewPlayer(Clip("slow.mp4", {.frames = 30, .frameRate = 10}));
    p.Play();
    ASSERT_TRUE(Prepared(p));
    WaitDecoded(p);
    // Steps directly and not through StepVideo, so the 2 s pass with no wait for more frames.
    // Frame 0 is on show and the buffered ones follow it, so the player can get no further than
    // kFramesAhead.
    StepFrames(1, 2.0f);  // twenty frames' time, with three decoded
    EXPECT_EQ(p.frame(), VideoPlayer::kFramesAhead);
    StepVideo(p, 0.1f);
    // If the clock had run on to 2 s, the player would now hurry towards frame 20. The margin of
    // two leaves room for the one new step.
    EXPECT_LE(p.frame(), VideoPlayer::kFramesAhead + 2) << "the clock was held at the last decoded frame";
}

TEST_F(VideoPlayerTest, PauseHoldsTheFrameAndStopLetsGoOfEverything) {
    VideoPlayer& p = NewPlayer(Clip("pause.mp4", {.frames = 20}));
    p.Play();
    ASSERT_TRUE(Prepared(p));
    StepVideo(p, 0.1f);
    StepVideo(p, 0.1f);
    ASSERT_EQ(p.frame(), 2);
    p.Pause();
    EXPECT_TRUE(p.isPaused());
    EXPECT_FALSE(p.isPlaying());
    // Half a second would be five frames. The step after Play then shows frame 3, so the paused
    // time is not made up for later.
    StepVideo(p, 0.5f);
    EXPECT_EQ(p.frame(), 2);
    p.Play();
    EXPECT_FALSE(p.isPaused());
    StepVideo(p, 0.1f);
    EXPECT_EQ(p.frame(), 3) << "goes on where it paused";
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.isPrepared());
    EXPECT_FALSE(p.texture());
    EXPECT_EQ(p.frame(), -1);
    p.Play();
    // Stop gave up the prepared state, so the clip has to be prepared again before a frame can be
    // checked.
    ASSERT_TRUE(Prepared(p));
    EXPECT_EQ(p.frame(), 0) << "after a stop it starts from the beginning";
}

TEST_F(VideoPlayerTest, TheEndRaisesTheLoopPointAndALoopingPlayerStartsOver) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        VideoPlayer& p = NewPlayer(Clip(loop ? "loop.mp4" : "once.mp4", {.frames = 4}), loop);
        int ends = 0;
        p.loopPointReached.AddListener([&] { ++ends; });
        p.Play();
        ASSERT_TRUE(Prepared(p));
        // Four frames last 0.4 s. These steps reach 0.3 s and the last frame, whose own time still
        // has to pass before the end is raised.
        for (int i = 1; i <= 3; ++i) StepVideo(p, 0.1f);
        ASSERT_EQ(p.frame(), 3);
        EXPECT_EQ(ends, 0);
        StepVideo(p, 0.1f);
        EXPECT_EQ(ends, 1);
        if (loop) {
            EXPECT_TRUE(p.isPlaying());
            EXPECT_EQ(p.frame(), 0);
            EXPECT_EQ(Shown(p), 0);
            // The restart already shows frame 0, so four steps make one full pass: frames 1, 2 and
            // 3, then the end and frame 0 again.
            for (int i = 0; i < 4; ++i) StepVideo(p, 0.1f);
            EXPECT_EQ(ends, 2) << "every pass ends with the notice";
            EXPECT_EQ(p.frame(), 0);
        } else {
            EXPECT_FALSE(p.isPlaying());
            EXPECT_EQ(p.frame(), 3) << "the last frame stays";
            EXPECT_EQ(Shown(p), 3);
            // Time passing after the end must not raise the notice a second time.
            StepVideo(p, 0.5f);
            EXPECT_EQ(ends, 1);
            p.isLooping = true;
            // Play on a finished player begins at frame 0 instead of staying on the last frame.
            p.Play();
            ASSERT_TRUE(Prepared(p));
            EXPECT_TRUE(p.isPlaying());
            EXPECT_EQ(p.frame(), 0) << "played again from the start";
        }
        p.loopPointReached.RemoveAllListeners();  // ends goes out of scope
        p.Stop();
    }
}

TEST_F(VideoPlayerTest, AOneFrameLoopingClipEndsAPassEveryFrameTime) {
    VideoPlayer& p = NewPlayer(Clip("still.mp4", {.frames = 1}), true);
    int ends = 0;
    p.loopPointReached.AddListener([&] { ++ends; });
    p.Play();
    ASSERT_TRUE(Prepared(p));
    // The clip lasts one step of 0.1 s, so every step ends a pass although the picture never
    // changes.
    for (int i = 0; i < 5; ++i) StepVideo(p, 0.1f);
    EXPECT_EQ(ends, 5);
    EXPECT_EQ(Shown(p), 0);
    p.loopPointReached.RemoveAllListeners();
}

TEST_F(VideoPlayerTest, TheSoundIsDecodedUpToItsCapAndStopsWhenAsked) {
    const std::string path = Clip("tone.mp4", {.frames = 20, .frameRate = 10, .withSound = true});
    const int rate = 8000;
    struct Case {
        const char* name;
        bool cancel;
        double maxSeconds;
        double expectSeconds;  // of stereo floats; -1: all of it (about 2 s)
        bool expectCut;
    };
    // The cap of 0.5 s at 8000 samples a second on two channels makes 8000 floats. The whole clip
    // has 20 frames at 10 a second, so about 2 s of sound.
    for (const Case c : {Case{"whole", false, 120, -1, false}, Case{"capped", false, 0.5, 0.5, true},
                         Case{"cancelled", true, 120, 0, false}}) {
        SCOPED_TRACE(c.name);
        engine::VideoDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.Open(path, error)) << error;
        // The flag is set before decoding starts, so the cancelled case must return no sound at
        // all.
        std::atomic<bool> cancel{c.cancel};
        const std::vector<float> sound = decoder.DecodeAudio(rate, error, &cancel, c.maxSeconds);
        // The samples of both channels lie in one vector, hence the division by 2 before the rate.
        const double seconds = sound.size() / 2.0 / rate;
        if (c.expectSeconds < 0)
            EXPECT_NEAR(seconds, 2.0, 0.2);
        else
            EXPECT_DOUBLE_EQ(seconds, c.expectSeconds);
        // A cut is reported through the error text even though the sound up to the cap is
        // returned, so a text here does not mean that decoding failed.
        EXPECT_EQ(error.find("the sound is cut at") != std::string::npos, c.expectCut) << error;
    }
}

TEST_F(VideoPlayerTest, SoundGoesToTheTargetAudioSourceAndFollowsItsMute) {
    auto o = engine::SceneObject::Create("Speaker");
    auto source = o->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    // The clip lasts 4 s and loops, so the tone does not run out during the repeated measurements.
    VideoPlayer& p = NewPlayer(Clip("sound.mp4", {.frames = 40, .frameRate = 10, .withSound = true}), true);
    p.audioOutputMode = engine::VideoAudioOutputMode::AudioSource;
    p.controlledAudioTrackCount = 1;
    p.SetTargetAudioSource(0, source);
    p.Play();
    ASSERT_TRUE(Prepared(p));
    EXPECT_EQ(p.audioTrackCount(), 1);
    // Plays some frames and returns the root mean square of the second half of the captured mix,
    // or 0 when nothing was captured. A steady sine with a peak of 0.5 would give about 0.35.
    auto loudness = [&](int frames) {
        engine::Audio::StartCapture();
        for (int i = 0; i < frames; ++i) StepVideo(p, 0.05f);
        const auto& mix = engine::Audio::Capture().mix;
        double sum = 0;
        // The last half only: the gain glides after a change.
        for (size_t i = mix.size() / 2; i < mix.size(); ++i) sum += mix[i] * mix[i];
        return mix.empty() ? 0.0 : std::sqrt(sum / (mix.size() / 2));
    };
    // The worker decodes the sound after opening; wait for the first voice.
    const double heard = [&] {
        double l = 0;
        // Each round plays 0.2 s. After 50 rounds the last value is returned, and the check below
        // then fails instead of waiting forever.
        for (int tries = 0; tries < 50 && l < 0.05; ++tries) l = loudness(4);
        return l;
    }();
    EXPECT_GT(heard, 0.1) << "the 440 Hz tone is heard";
    // Mute is set on the AudioSource and not on the player, which shows that the sound passes
    // through the source.
    source->mute = true;
    EXPECT_LT(loudness(4), 0.001) << "a muted source silences it";
    source->mute = false;
    EXPECT_GT(loudness(4), 0.1);
    // The mode is changed during playback and must take effect without another Play.
    p.audioOutputMode = engine::VideoAudioOutputMode::None;
    EXPECT_LT(loudness(4), 0.001) << "no sound output, no sound";
}

}  // namespace

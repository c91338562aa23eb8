// The mixer on its own: rendered buffers of in-memory clips.
#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "tests/engine/audio/SoundTestKit.h"

using engine::AudioBus;
using engine::Mixer;
using namespace soundtest;

namespace {

// Returns the next stretch of the mix; a second call on the same mixer goes on where the first one
// ended. The optional bus buffers are resized and zeroed here, so callers may pass empty or used
// vectors.
std::vector<float> Render(Mixer& m, int frames, std::vector<float>* music = nullptr,
                          std::vector<float>* sounds = nullptr) {
    std::vector<float> out(static_cast<size_t>(frames) * kCh);
    if (music) music->assign(out.size(), 0);
    if (sounds) sounds->assign(out.size(), 0);
    m.Render(out.data(), frames, music ? music->data() : nullptr, sounds ? sounds->data() : nullptr);
    return out;
}

// Voices keep the default bus and start position unless the caller sets them afterwards; the tests
// count on that bus being Sounds.
Mixer::Voice VoiceOf(std::shared_ptr<engine::SoundClip> clip, float volume = 1, float pitch = 1, bool loop = false) {
    Mixer::Voice v;
    v.clip = std::move(clip);
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

}  // namespace

TEST(MixerTest, VolumeScalesTheAmplitudeAndVoicesAdd) {
    const auto tone = Sine(441, 0.05f);
    const int n = static_cast<int>(tone.size());
    for (float volume : {1.0f, 0.5f, 0.25f, 0.0f}) {
        SCOPED_TRACE(volume);
        Mixer m;
        m.Start(1, VoiceOf(Clip(tone), volume));
        auto out = Render(m, n);
        // Steps of 37 frames share no factor with the 100-frame period, so the checks land on many
        // different phases of the wave.
        for (int f = 0; f < n; f += 37) ASSERT_NEAR(At(out, f), volume * tone[f], 1e-6f) << f;
        EXPECT_NEAR(Peak(out, 0, n), volume * 0.5f, 1e-3f);
    }
    Mixer two;
    two.Start(1, VoiceOf(Clip(tone), 0.5f));
    two.Start(2, VoiceOf(Clip(tone), 0.5f));
    auto sum = Render(two, n);
    for (int f = 0; f < n; f += 37) ASSERT_NEAR(At(sum, f), tone[f], 1e-6f) << "two halves make one whole, frame " << f;
}

TEST(MixerTest, PitchScalesThePeriodAndTheLength) {
    const auto tone = Sine(441, 0.1f);  // 100 frames a period, 44 periods
    const int n = static_cast<int>(tone.size());
    struct Case {
        float pitch;
        int crossingsInClip;
        int framesHeard;
    };
    // Pitch changes how fast the clip is read, not what is in it: all cases keep 44 periods, thus
    // 88 crossings, while 4410 frames become 2205 at pitch 2 and 8820 at pitch 0.5. Rendering
    // three clip lengths leaves silence to check even after the slowest.
    for (auto c : {Case{1, 88, n}, Case{2, 88, n / 2}, Case{0.5f, 88, n * 2}}) {
        SCOPED_TRACE(c.pitch);
        Mixer m;
        m.Start(1, VoiceOf(Clip(tone), 1, c.pitch));
        auto out = Render(m, n * 3);
        EXPECT_FALSE(m.IsPlaying(1)) << "the voice ends with its clip";
        EXPECT_NEAR(ZeroCrossings(out, 0, c.framesHeard), c.crossingsInClip, 2);
        // This window and the silence check below leave out the two frames at the boundary, where
        // the exact end depends on rounding.
        EXPECT_GT(Peak(out, c.framesHeard - 60, c.framesHeard - 1), 0.1f) << "heard up to its end";
        EXPECT_TRUE(Silent(out, c.framesHeard + 1)) << "and nothing after";
    }
    Mixer octave;
    octave.Start(1, VoiceOf(Clip(tone), 1, 2));
    auto up = Render(octave, n / 2);
    for (int f = 0; f < n / 2; f += 13) ASSERT_NEAR(At(up, f), tone[2 * f], 1e-5f) << "every other sample, frame " << f;
}

TEST(MixerTest, LoopingVoiceRunsOnAcrossItsEndAndStartsWhereAsked) {
    const auto tone = Sine(441, 0.05f);
    const int n = static_cast<int>(tone.size());
    Mixer m;
    m.Start(1, VoiceOf(Clip(tone), 1, 1, true));
    // Two and a half rounds of the clip. It holds 22.05 periods, so the wave does not join up at
    // the wrap and a position off by one frame would show.
    auto out = Render(m, n * 5 / 2);
    EXPECT_TRUE(m.IsPlaying(1));
    for (int f = 0; f < n; f += 29) ASSERT_NEAR(At(out, n + f), At(out, f), 1e-6f) << f;

    auto skip = VoiceOf(Clip(tone));
    skip.position = 100;
    // Without this the looping voice would still sound and add to the sample compared below.
    m.StopAll();
    m.Start(2, skip);
    auto late = Render(m, 10);
    EXPECT_NEAR(At(late, 0), tone[100], 1e-6f);

    auto past = VoiceOf(Clip(tone));
    past.position = n + 5;
    m.Start(3, past);
    EXPECT_FALSE(m.IsPlaying(3)) << "started past its end, a cue has nothing to play";
    past.loop = true;
    m.Start(3, past);
    EXPECT_TRUE(m.IsPlaying(3)) << "a loop comes round";
}

TEST(MixerTest, MutedBusIsSilentButKeepsTime) {
    const auto tone = Sine(441, 0.05f);
    const int block = 512;
    Mixer muted, reference;
    // Both mixers get the same voices and must render the same number of blocks throughout; a
    // block given to only one of them would shift the frames compared later.
    for (Mixer* m : {&muted, &reference}) {
        m->Start(1, VoiceOf(Clip(tone), 1, 1, true));
        auto music = VoiceOf(Clip(Constant(0.25f, 0.05f)), 1, 1, true);
        music.bus = AudioBus::Music;
        m->Start(2, music);
        Render(*m, block);
    }
    muted.SetMuted(AudioBus::Sounds, true);
    std::vector<float> music, sounds;
    Render(muted, block, &music, &sounds);  // fades out over the first frames
    Render(reference, block);
    auto mix = Render(muted, block, &music, &sounds);
    Render(reference, block);
    EXPECT_TRUE(Silent(sounds));
    EXPECT_NEAR(At(music, 100), 0.25f, 1e-6f) << "the other bus plays on";
    EXPECT_NEAR(At(mix, 100), 0.25f, 1e-6f);

    muted.SetMuted(AudioBus::Sounds, false);
    // This block takes up the fade back in. The one after it covers frames 2048 to 2559, which
    // includes the loop's wrap at 2205, so a voice that had stood still while muted would be out
    // of step.
    Render(muted, block);
    Render(reference, block);
    auto back = Render(muted, block);
    auto expected = Render(reference, block);
    for (int f = 0; f < block; f += 17)
        ASSERT_NEAR(At(back, f), At(expected, f), 1e-6f) << "in step again, frame " << f;

    muted.SetMuted(AudioBus::Music, true);
    muted.SetMuted(AudioBus::Sounds, true);
    Render(muted, block);
    EXPECT_TRUE(Silent(Render(muted, block)));
}

TEST(MixerTest, GainChangesGlideInsteadOfJumping) {
    Mixer m;
    m.Start(1, VoiceOf(Clip(Constant(1, 0.1f)), 1, 1, true));
    Render(m, 64);
    m.SetVolume(1, 0);
    auto out = Render(m, 256);
    // The ramp is linear and its first frame is already one step down, so the last ramp frame, f =
    // kRampFrames - 1, reaches exactly 0. The clip is constant, which leaves the gain as the only
    // thing that changes.
    for (int f = 0; f < Mixer::kRampFrames; ++f)
        ASSERT_NEAR(At(out, f), 1 - float(f + 1) / Mixer::kRampFrames, 1e-5f) << f;
    EXPECT_TRUE(Silent(out, Mixer::kRampFrames));
    m.SetGain(1, 0.5f);
    m.SetVolume(1, 1);
    out = Render(m, 256);
    EXPECT_NEAR(At(out, 255), 0.5f, 1e-6f) << "volume and distance gain multiply";
}

TEST(MixerTest, MixIsClippedWhileEachBusIsKeptApart) {
    Mixer m;
    auto music = VoiceOf(Clip(Constant(0.8f, 0.05f)), 1, 1, true);
    music.bus = AudioBus::Music;
    m.Start(1, music);
    m.Start(2, VoiceOf(Clip(Constant(-0.3f, 0.05f)), 1, 1, true));
    m.Start(3, VoiceOf(Clip(Constant(0.8f, 0.05f)), 1, 1, true));
    std::vector<float> musicBus, soundBus;
    // The sounds bus adds up to -0.3 + 0.8 = 0.5 and music stays at 0.8. Their sum of 1.3 is cut
    // to 1.0 in the mix alone.
    auto mix = Render(m, 100, &musicBus, &soundBus);
    EXPECT_NEAR(At(musicBus, 50), 0.8f, 1e-6f);
    EXPECT_NEAR(At(soundBus, 50), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(At(mix, 50), 1.0f);
    // A stopped voice leaves the count at once, with no render in between; voices 1 and 3 remain.
    m.Stop(2);
    EXPECT_FALSE(m.IsPlaying(2));
    EXPECT_EQ(m.VoiceCount(), 2);
}

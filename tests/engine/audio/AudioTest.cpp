/*
 * Exercises the sound front end through its static calls. A test requests cues or music, usually
 * lets the engine run for some frames, and then reads back the active voices, the play counts and
 * the request history. Music has a channel of its own and does not appear among the active voices.
 * History entries stand in the order of the requests, so h[0] is the first request of the test,
 * whether or not it has been played.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "tests/support/EngineFixture.h"

using engine::Audio;

class AudioTest : public testing_support::EngineFixture {
protected:
    AudioTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

TEST_F(AudioTest, MusicChannelHoldsOneTrackAndStopsOnRequest) {
    Audio::PlayMusic("mainmenuBgm");
    Audio::PlayMusic("gameBgm");
    EXPECT_EQ(Audio::CurrentMusic(), "gameBgm");
    EXPECT_EQ(Audio::CountPlayed("mainmenuBgm"), 1);
    EXPECT_TRUE(Audio::ActiveVoices().empty()) << "music does not use a cue voice";

    Audio::StopMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::MusicStopCount(), 1);
}

TEST_F(AudioTest, DelaysRunOnUnscaledTimeAndStopDropsWaitingMusic) {
    engine::Time::SetTimeScale(0);  // a paused game still hears its delayed cues
    Audio::PlaySound("win", 1, 0.5f);
    Audio::PlayMusic("gameBgm", 1, 0.5f);
    StepSeconds(0.4f);
    EXPECT_EQ(Audio::CountPlayed("win"), 0);
    EXPECT_EQ(Audio::CurrentMusic(), "");
    Audio::StopMusic();
    StepSeconds(0.2f);
    EXPECT_EQ(Audio::CountPlayed("win"), 1);
    EXPECT_EQ(Audio::CurrentMusic(), "") << "a stop also cancels music that was still waiting";

    const auto& h = Audio::History();
    ASSERT_EQ(h.size(), 2u);
    // A start falls on a frame, so the measured delay may exceed 0.5 s by up to one frame.
    EXPECT_NEAR(h[0].startedAt - h[0].requestedAt, 0.5, kFrame + 1e-6);
    EXPECT_LT(h[1].startedAt, 0) << "cancelled music never started";
}

TEST_F(AudioTest, RequestKeepsVolumeDelayAndStartTimeClamped) {
    Audio::PlayMusic("mainmenuBgm", 2.0f, 0, 12.5f);
    Audio::PlaySound("carHit", -1.0f, -3.0f);
    const auto& h = Audio::History();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_TRUE(h[0].music);
    EXPECT_FLOAT_EQ(h[0].volume, 1);
    EXPECT_FLOAT_EQ(h[0].startTime, 12.5f);
    EXPECT_FALSE(h[1].music);
    EXPECT_FLOAT_EQ(h[1].volume, 0);
    EXPECT_FLOAT_EQ(h[1].delay, 0);
    EXPECT_GE(h[1].startedAt, 0) << "a negative delay plays at once";
}

TEST_F(AudioTest, CueEndsAfterItsLength) {
    Audio::SetCueLength("beep", 0.25f);
    int beep = Audio::PlaySound("beep");
    Audio::PlaySound("other");  // default length
    StepSeconds(0.2f);
    EXPECT_EQ(Audio::ActiveVoices().size(), 2u);
    // The total is now 0.3 s: past the 0.25 s set for "beep", but within the default length.
    StepSeconds(0.1f);
    auto voices = Audio::ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].cue, "other");
    StepSeconds(Audio::kDefaultCueLength);
    EXPECT_TRUE(Audio::ActiveVoices().empty());
    Audio::StopSound(beep);  // stopping an ended cue is harmless
}

TEST_F(AudioTest, AttachedCueFollowsItsTransformAndEndsWithIt) {
    Audio::SetCueLength("engine", 100);
    auto car = engine::SceneObject::Create("Car");
    car->transform().SetPosition({1, 0, 0});
    Audio::PlaySoundAttached("engine", car->transform());
    Audio::PlaySound("free");
    car->transform().SetPosition({5, 2, 0});
    // The position is read after a frame has run, since a voice follows its transform as frames go
    // by.
    StepFrames(1);
    auto voices = Audio::ActiveVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].position.x, 5);
    EXPECT_FLOAT_EQ(voices[0].position.y, 2);
    EXPECT_TRUE(Audio::History()[0].attached);

    engine::Destroy(car.get());
    // Destruction waits for the end of the frame, so the cue is only expected to be gone after
    // this step.
    StepFrames(1);
    voices = Audio::ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].cue, "free");
}

TEST_F(AudioTest, DelayedAttachedCueOfAGoneObjectNeverPlays) {
    auto obj = engine::SceneObject::Create("Horn");
    Audio::PlaySoundAttached("horn", obj->transform(), 1, 0.5f);
    engine::Destroy(obj.get());
    // One second goes well past the 0.5 s delay, so a count of zero means dropped, not late.
    StepSeconds(1);
    EXPECT_EQ(Audio::CountPlayed("horn"), 0);
    EXPECT_TRUE(Audio::ActiveVoices().empty());
}

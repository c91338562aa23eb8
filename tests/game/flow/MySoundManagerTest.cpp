/*
 * Checks how the sound manager turns music types and cue names into playback, read back from the
 * audio history. Requests go through the sound switch in the game state, which the first sound
 * creates if it is missing. PlaySoundOnStart is the exception tested last: it plays without asking
 * the switch.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/flow/PlaySoundOnStart.h"
#include "tests/support/EngineFixture.h"

using engine::Audio;
using Bgm = MySoundManager::BgmType;

class MySoundManagerTest : public testing_support::EngineFixture {};

TEST_F(MySoundManagerTest, PlaysMusicByTypeOnTheMusicChannel) {
    auto& sound = MySoundManager::GetInstance();
    sound.PlayBgm(Bgm::MainmenuBgm);
    EXPECT_EQ(Audio::CurrentMusic(), "mainmenuBgm");
    sound.PlayBgm(Bgm::GameBgm);
    EXPECT_EQ(Audio::CurrentMusic(), "gameBgm");
    // No enumerator has this value, so the request must fall through: the old track stays and the
    // history holds two entries for three calls.
    sound.PlayBgm(static_cast<Bgm>(7));
    EXPECT_EQ(Audio::CurrentMusic(), "gameBgm") << "an unknown type plays nothing";
    EXPECT_EQ(Audio::History().size(), 2u);
}

TEST_F(MySoundManagerTest, StartTimeAppliesToMenuMusicOnly) {
    auto& sound = MySoundManager::GetInstance();
    sound.PlayBgm(Bgm::MainmenuBgm, 12.5f);
    sound.PlayBgm(Bgm::GameBgm, 12.5f);
    const auto& h = Audio::History();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].cue, "mainmenuBgm");
    EXPECT_FLOAT_EQ(h[0].startTime, 12.5f);
    EXPECT_FLOAT_EQ(h[0].volume, 1);
    EXPECT_EQ(h[1].cue, "gameBgm");
    EXPECT_FLOAT_EQ(h[1].startTime, 0);
}

TEST_F(MySoundManagerTest, FirstSoundCreatesTheGameStateAndObeysItsSwitch) {
    // The static reference is read directly, since GetInstance would create the object whose
    // absence is checked.
    EXPECT_FALSE(MyGameManager::single);
    MySoundManager::GetInstance().PlaySound("carHit");
    ASSERT_TRUE(MyGameManager::single);
    EXPECT_EQ(Audio::CountPlayed("carHit"), 1);

    MyGameManager::single->IsSoundOn = false;
    MySoundManager::GetInstance().PlaySound("carHit");
    MySoundManager::GetInstance().PlaySound("carHit", 0.2f);
    // Half a second outlasts the 0.2 s delay, so a delayed cue that slipped past the switch would
    // be in the history by now.
    StepSeconds(0.5f);
    EXPECT_EQ(Audio::History().size(), 1u);
}

TEST_F(MySoundManagerTest, DelayedSoundStartsLaterFromItsBeginning) {
    MySoundManager::GetInstance().PlaySound("huanDang", 0.3f);
    EXPECT_EQ(Audio::CountPlayed("huanDang"), 0);
    // The 0.3 s delay has just passed. It postpones the cue and is not used as an offset into the
    // sound, so startTime stays 0.
    StepSeconds(0.35f);
    ASSERT_EQ(Audio::CountPlayed("huanDang"), 1);
    EXPECT_FLOAT_EQ(Audio::History()[0].startTime, 0);
    EXPECT_FLOAT_EQ(Audio::History()[0].volume, 1);
}

TEST_F(MySoundManagerTest, PlaySoundOnStartPlaysOnceAttachedWhateverTheSwitch) {
    MyGameManager::GetInstance()->IsSoundOn = false;
    auto horn = engine::SceneObject::Create("Horn");
    horn->AddComponent<PlaySoundOnStart>()->audioID = "carHit_move";
    // This component has no audioID set and must add nothing, which makes the single history entry
    // below the horn's.
    engine::SceneObject::Create("Silent")->AddComponent<PlaySoundOnStart>();
    EXPECT_EQ(Audio::CountPlayed("carHit_move"), 0) << "plays on its first frame, not when created";
    // Three frames rather than one, to show that the cue is not repeated on later frames.
    StepFrames(3);
    ASSERT_EQ(Audio::History().size(), 1u);
    EXPECT_EQ(Audio::History()[0].cue, "carHit_move");
    EXPECT_TRUE(Audio::History()[0].attached);
    ASSERT_EQ(Audio::ActiveVoices().size(), 1u);
    EXPECT_EQ(Audio::ActiveVoices()[0].follow.get(), &horn->transform());
}

// The main screen set end to end, from the splash through its scene files: a first level won and
// the next one begun, progress shown back on the level select; a lost level restarted; switches
// that stay off into a level.
#include <gtest/gtest.h>

#include "game/flow/screens/Level.h"
#include "game/play/level/UI_Game.h"
#include "tests/game/flow/screens/ScreenTestKit.h"

using namespace engine;

namespace {

class MainScreenSetTest : public screentest::ScreenTest {
protected:
    // From the splash to a level through the cover and the level select.
    void IntoLevel(const std::string& button) {
        ASSERT_TRUE(LoadScene("Splash"));
        ASSERT_TRUE(WaitForScene("Conver", 15));
        StepFrames(1, kDt);
        Tap("PlayButton");
        ASSERT_EQ(Scene(), "LevelSelect");
        StepFrames(1, kDt);
        Tap(button);
        ASSERT_TRUE(WaitForScene("Loading", 2.5f)) << "at once, or after the vehicle cross-fade";
        ASSERT_TRUE(WaitForScene("City", 3));
        StepSeconds(0.5f, kDt);  // the car settles on the ground
    }
    // The gas held for a number of frames, then the car coasts.
    void Gas(int frames) {
        ASSERT_TRUE(spritetest::Press("GasButton", 0, kDt));
        StepFrames(frames, kDt);
        spritetest::Release(0, kDt);
    }
    static bool Exists(const std::string& name) {
        auto o = Named(name);
        return o && o->activeInHierarchy();
    }
    bool WaitFor(const std::string& name, float seconds) {
        return StepUntil([&] { return Exists(name); }, seconds, kDt);
    }
    static Ref<Level> Button(int n) { return Named("Level0" + std::to_string(n))->GetComponent<Level>(); }

    // 2.1 s of gas from the start of level 1 brings the car to rest in the slot.
    static constexpr int kParkLevel1 = 126;
    static constexpr int kIntoTheBarrier = 240;
};

TEST_F(MainScreenSetTest, WinningLevelOneUnlocksLevelTwoAndTheLevelSelectShowsIt) {
    IntoLevel("Level01");
    EXPECT_EQ(gm().curLevel, 1);
    EXPECT_TRUE(Exists("Level1(Clone)"));
    EXPECT_EQ(Audio::CurrentMusic(), "gameBgm");

    Gas(kParkLevel1);
    ASSERT_TRUE(WaitFor("UI_Win(Clone)", 8));
    EXPECT_TRUE(gm().isWin);
    StepSeconds(3, kDt);  // stars revealed, then the panel's buttons
    EXPECT_EQ(Prefs::GetInt("level"), 2);
    const int stars = Prefs::GetInt("levelGainStar1");
    EXPECT_GE(stars, 1);

    Tap("NextButton");
    ASSERT_EQ(Scene(), "Loading");
    ASSERT_TRUE(WaitForScene("City", 3));
    StepFrames(1, kDt);
    EXPECT_EQ(gm().curLevel, 2);
    EXPECT_FALSE(gm().isWin) << "the loading screen reset the state";
    EXPECT_TRUE(Exists("Level2(Clone)"));

    Tap("PauseButton");
    ASSERT_TRUE(WaitFor("UI_Pause(Clone)", 1));
    StepSeconds(1, kDt);
    Tap("LevelSelectButton");
    ASSERT_EQ(Scene(), "Loading");
    ASSERT_TRUE(WaitForScene("LevelSelect", 3));
    StepFrames(1, kDt);

    EXPECT_TRUE(Button(2)->isHaveBtnEvent) << "level 2 is unlocked";
    EXPECT_FALSE(Shown(&Button(2)->lockSp->transform()));
    EXPECT_TRUE(Shown(&Button(3)->lockSp->transform())) << "level 3 is still locked";
    EXPECT_FALSE(Button(3)->isHaveBtnEvent);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(Shown(Child("Level01", "Star" + std::to_string(s))), s <= stars) << "star " << s << " of " << stars;
    EXPECT_EQ(Named("Window01")->GetComponent<SpriteRenderer>()->color, Color::white());
}

TEST_F(MainScreenSetTest, ARestartAfterALossReplaysTheSameLevel) {
    Prefs::SetInt("level", 4);
    Prefs::SetInt("hasStartUpBefore", 0);
    IntoLevel("Level04");  // level 4's picture differs from the shown one: entered after the fade
    EXPECT_EQ(gm().curLevel, 4);

    Gas(kIntoTheBarrier);
    ASSERT_TRUE(WaitFor("UI_Lose(Clone)", 8));
    EXPECT_TRUE(gm().isLose);
    EXPECT_EQ(Prefs::GetInt("level"), 4) << "a loss saves nothing";
    StepSeconds(1, kDt);
    Tap("RestartButton");
    ASSERT_EQ(Scene(), "Loading");
    ASSERT_TRUE(WaitForScene("City", 3));
    StepFrames(1, kDt);
    EXPECT_EQ(gm().curLevel, 4);
    EXPECT_FALSE(gm().isLose);
    EXPECT_TRUE(gm().IsComputeTime) << "the countdown runs again";
    EXPECT_TRUE(Exists("Level4(Clone)"));
    EXPECT_FALSE(Exists("UI_Lose(Clone)"));
}

TEST_F(MainScreenSetTest, SwitchesTurnedOffOnTheCoverStayOffInTheLevel) {
    ASSERT_TRUE(LoadScene("Splash"));
    ASSERT_TRUE(WaitForScene("Conver", 15));
    StepFrames(1, kDt);
    Tap("SettingsButton");
    StepSeconds(0.35f, kDt);
    Tap("MusicToggle");
    Tap("SoundToggle");
    Tap("SettingsButton");
    StepSeconds(0.35f, kDt);
    Tap("PlayButton");
    StepFrames(1, kDt);
    Tap("Level01");
    ASSERT_TRUE(WaitForScene("City", 3));
    StepSeconds(0.5f, kDt);
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::CountPlayed("gameBgm"), 0);

    Gas(kIntoTheBarrier);
    ASSERT_TRUE(WaitFor("UI_Lose(Clone)", 8));
    EXPECT_EQ(Audio::CountPlayed("lose"), 0) << "the sound switch silences the cue";
    EXPECT_EQ(Audio::CountPlayed("carHit"), 0);
}

}  // namespace

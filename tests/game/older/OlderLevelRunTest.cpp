// The older set played as a player plays it, headless: from the start screen into level 1,
// parked and won, the grade kept and level 2 opened on the level choice; then level 1 again,
// lost by the countdown and retried.
#include "tests/game/older/OlderLevelKit.h"

using namespace engine;

namespace {

class OlderLevelRunTest : public oldertest::OlderLevelTest {
protected:
    void IntoLevel(const std::string& levelButton) {
        ASSERT_TRUE(WaitForScene("ChooseLevel", 3));
        StepFrames(2, kDt);
        if (Named("HintOkButton") && Named("HintOkButton")->activeInHierarchy()) Tap("HintOkButton");
        Tap(levelButton);
        ASSERT_TRUE(WaitForScene("LoadLevelScene", 2.2f));
        StepFrames(2, kDt);
        ASSERT_TRUE(Find());
    }
    bool LevelButtonOpen(int n) {
        auto b = Named("LevelBt" + std::to_string(n));
        return b && !b->transform().Find("Lock")->gameObject().activeSelf() && b->GetComponent<UIItem>()->enabled();
    }
};

TEST_F(OlderLevelRunTest, LevelOneParkedAndWonOpensLevelTwoThenLostByTheCountdownAndRetried) {
    ASSERT_TRUE(LoadScene("StartSurface"));
    Named("DailyBonusBlocker")->SetActive(false);  // the daily bonus's close button's work
    Named("DailyBonusDialog")->SetActive(false);  // its window, which takes presses over the screen
    StepFrames(1, kDt);
    Tap("StartButton");
    IntoLevel("LevelBt1");
    ASSERT_FALSE(GameData::isPC);  // the phone's wheel steers
    EXPECT_EQ(GameData::currentLevel, 1);
    EXPECT_FALSE(LevelButtonOpen(2));

    ParkAhead();
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(WinMenu()); }, 3, kDt)) << "car at z " << CarInStageFrame().z;
    EXPECT_TRUE(GameData::isWin && GameData::isStop);
    const float left = GameData::gameTime;
    EXPECT_GT(left, 0);
    const int grade = GameWinMenu::Grade(left, GameData::winGold, GameData::winGilver, GameData::winCopper);
    EXPECT_GE(grade, 1);
    StepSeconds(1, kDt);
    EXPECT_FLOAT_EQ(GameData::gameTime, left);  // the countdown stands still after the win
    EXPECT_FALSE(over->isOn);
    EXPECT_EQ(Prefs::GetInt("Level1", -1), grade);
    StepSeconds(3, kDt);
    Tap("WinChooseButton");
    ASSERT_TRUE(WaitForScene("ChooseLevel", 0.5f));
    StepFrames(2, kDt);
    EXPECT_TRUE(LevelButtonOpen(2));
    EXPECT_FALSE(LevelButtonOpen(3));

    // Level 1 again, left to run out.
    Tap("LevelBt1");
    ASSERT_TRUE(WaitForScene("LoadLevelScene", 2.2f));
    StepFrames(2, kDt);
    ASSERT_TRUE(Find());
    EXPECT_NEAR(GameData::gameTime, 59, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return over->isOn; }, 60, kDt));
    EXPECT_TRUE(GameData::isGameOver && GameData::isStop);
    EXPECT_EQ(driver->Timetext->committedText(), "Time:0s");
    EXPECT_FALSE(WinMenu());
    StepSeconds(1, kDt);
    EXPECT_EQ(Played("lose"), 1);
    Tap("OverRetryButton");
    StepFrames(3, kDt);
    ASSERT_TRUE(Find());
    EXPECT_EQ(Scene(), "LoadLevelScene");
    EXPECT_FALSE(over->isOn || GameData::isGameOver || GameData::isStop);
    EXPECT_NEAR(GameData::gameTime, 59, 0.05f);
    EXPECT_EQ(Prefs::GetInt("Level1", -1), grade);  // the loss takes nothing away
    // And the retried level can be won again.
    ParkAhead();
    EXPECT_TRUE(StepUntil([&] { return static_cast<bool>(WinMenu()); }, 3, kDt));
}

}  // namespace

namespace {

TEST_F(OlderLevelRunTest, EveryShippedLevelIsWonByDrivingAheadOntoItsStage) {
    for (int level = 1; level <= GameData::totalLevel; ++level) {
        SCOPED_TRACE(level);
        Restart();
        GameData::isPC = false;
        ASSERT_TRUE(PlayLevel(level));
        EXPECT_FLOAT_EQ(driver->time, static_cast<float>(60 - level));
        ParkAhead();
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(WinMenu()); }, 3, kDt))
            << "car at " << CarInStageFrame().x << ", " << CarInStageFrame().z;
        EXPECT_GE(GameWinMenu::Grade(GameData::gameTime, GameData::winGold, GameData::winGilver, GameData::winCopper),
                  2);
    }
}

}  // namespace

// The older set's win, game-over and pause menus in the shipped level scene: grades, stars,
// the stored best grade, sounds, next level, and the game-over menu's once-only opening.
#include "engine/tween/HashTween.h"
#include "tests/game/older/OlderLevelKit.h"

using namespace engine;

namespace {

// PlayLevel must have succeeded before Win, since Win hangs the menu under the loaded level's
// object tagged "UIManager". The game-over menu is reached the other way, by letting gameTime run
// out.
class MenusTest : public oldertest::OlderLevelTest {
protected:
    // The win as the parking stage raises it, with this much time left.
    Ref<GameWinMenu> Win(float secondsLeft) {
        // The time and both flags are set before the menu exists, so its first frame already finds
        // a stopped, won level.
        GameData::gameTime = secondsLeft;
        GameData::isStop = true;
        GameData::isWin = true;
        auto menu = Instantiate(Templates::Load("Prefab/WinMenu"));
        if (!menu) return {};
        menu->transform().SetParent(&SceneObject::FindWithTag("UIManager")->transform());
        return menu->GetComponent<GameWinMenu>();
    }
    // Menu parts appear by growing from scale 0, so the x scale stands for visibility and 0.01
    // leaves out the hidden state.
    static bool Shown(const Ref<SceneObject>& o) { return o && o->transform().localScale().x > 0.01f; }
    static bool Shown(const Ref<UIItem>& b) { return b && b->transform().localScale().x > 0.01f; }
    static int StarsShown(const GameWinMenu& m) { return Shown(m.s1) + Shown(m.s2) + Shown(m.s3); }
    static bool ButtonsShown(const GameWinMenu& m) {
        return Shown(m.nextButton) && Shown(m.resetButton) && Shown(m.backButton) && Shown(m.chooseButton);
    }
    // Not the opposite of ButtonsShown: false here proves that none of the four is out yet,
    // whereas a false ButtonsShown would still allow three.
    static bool AnyButtonShown(const GameWinMenu& m) {
        return Shown(m.nextButton) || Shown(m.resetButton) || Shown(m.backButton) || Shown(m.chooseButton);
    }
};

TEST_F(MenusTest, TheGradeCountsTheSecondsLeftAgainstTheThresholdsEqualityIncluded) {
    struct Case {
        float left;
        int grade;
    };
    // Each threshold is tried at its value and just below it: 10 seconds left give grade 2, 9.99
    // give 1. Negative time counts as grade 0.
    for (const Case c : {Case{20.0f, 3}, Case{19.99f, 2}, Case{10.0f, 2}, Case{9.99f, 1}, Case{5.0f, 1},
                         Case{4.99f, 0}, Case{-1.0f, 0}, Case{100.0f, 3}}) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(GameWinMenu::Grade(c.left, 20, 10, 5), c.grade);
    }
}

TEST_F(MenusTest, ThreeStarsPopOneEveryPointEightSecondsWithRisingPitchThenTheButtons) {
    GameData::soundValue = 0.6f;
    ASSERT_TRUE(PlayLevel(1));
    // Loading the level sets the thresholds, so this must come after PlayLevel. Level 1's own gold
    // is 44; lowered to 20, it is just reached by the 20 seconds below.
    GameData::winGold = 20;
    auto menu = Win(20.0f);
    ASSERT_TRUE(menu);
    StepFrames(1, kDt);
    EXPECT_FLOAT_EQ(menu->showtime, 2.4f);
    EXPECT_EQ(StarsShown(*menu), 0);
    EXPECT_FALSE(AnyButtonShown(*menu));
    // The grade is stored in the menu's first frame, before a star shows, so it doesn't depend on
    // the show being watched to its end.
    EXPECT_EQ(Prefs::GetInt("Level1", -1), 3);
    struct Moment {
        float at;
        int stars;
        bool buttons;
    };
    float now = kDt;
    // The moments sit on both sides of each event: stars at 0.8, 1.6 and 2.4 seconds, buttons one
    // second after the last star, at 3.4.
    for (const Moment m : {Moment{0.75f, 0, false}, Moment{0.85f, 1, false}, Moment{1.55f, 1, false},
                           Moment{1.65f, 2, false}, Moment{2.35f, 2, false}, Moment{2.45f, 3, false},
                           Moment{3.35f, 3, false}, Moment{3.5f, 3, true}}) {
        StepSeconds(m.at - now, kDt);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(StarsShown(*menu), m.stars);
        EXPECT_EQ(ButtonsShown(*menu), m.buttons);
    }
    StepSeconds(0.3f, kDt);
    EXPECT_EQ(menu->s3->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(menu->nextButton->transform().localScale(), Vector3(1, 1, 1));
    std::vector<float> pitches;
    for (const auto& p : Audio::History())
        if (p.cue == "showStar") {
            pitches.push_back(p.pitch);
            EXPECT_FLOAT_EQ(p.volume, 0.6f);
        }
    EXPECT_EQ(pitches, (std::vector<float>{1.0f, 1.2f, 1.6f}));
    EXPECT_EQ(Played("win"), 1);
}

TEST_F(MenusTest, NoStarBelowCopperShowsTheButtonsAfterOneSecondAndStoresZero) {
    ASSERT_TRUE(PlayLevel(1));
    // With copper at 5, the 4.99 seconds miss the lowest grade by a hundredth. showtime is then 0,
    // which leaves just the one-second wait for the buttons.
    GameData::winCopper = 5;
    auto menu = Win(4.99f);
    ASSERT_TRUE(menu);
    StepFrames(1, kDt);
    EXPECT_FLOAT_EQ(menu->showtime, 0);
    EXPECT_EQ(Prefs::GetInt("Level1", -1), 0);
    StepSeconds(0.9f, kDt);
    EXPECT_FALSE(AnyButtonShown(*menu));
    StepSeconds(0.35f, kDt);
    EXPECT_TRUE(ButtonsShown(*menu));
    StepSeconds(2, kDt);
    EXPECT_EQ(StarsShown(*menu), 0);
    EXPECT_EQ(Played("showStar"), 0);
    EXPECT_EQ(Prefs::GetInt("Level1", -1), 0);
}

TEST_F(MenusTest, TheBestGradeIsKeptUnderTheLevelsKey) {
    struct Case {
        int stored;  // -1: nothing stored
        float left;  // level 3: gold 42, silver 32, copper 22
        int kept;
    };
    // At level 3, 50 seconds give grade 3 and replace a stored 2; 25 seconds give 1, which leaves
    // a stored 2 alone but is written when nothing is stored; 35 seconds give 2 and leave a 3.
    for (const Case c : {Case{2, 50, 3}, Case{2, 25, 2}, Case{2, 0, 2}, Case{-1, 25, 1}, Case{3, 35, 3}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", " << c.left << " s left");
        Restart();
        Prefs::DeleteKey("Level3");
        if (c.stored >= 0) Prefs::SetInt("Level3", c.stored);
        ASSERT_TRUE(PlayLevel(3));
        ASSERT_TRUE(Win(c.left));
        StepFrames(1, kDt);
        EXPECT_EQ(Prefs::GetInt("Level3", -1), c.kept);
        EXPECT_FALSE(Prefs::HasKey("DebugLevel3"));
    }
    // The debug version keeps its grades apart.
    Restart();
    Prefs::DeleteKey("Level3");
    GameData::isDebugVersioin = true;
    ASSERT_TRUE(PlayLevel(3));
    ASSERT_TRUE(Win(50));
    StepFrames(1, kDt);
    EXPECT_EQ(Prefs::GetInt("DebugLevel3", -1), 3);
    EXPECT_FALSE(Prefs::HasKey("Level3"));
}

TEST_F(MenusTest, TheSwitchesSilenceTheStarsTheWinSoundAndTheGameOverSound) {
    struct Case {
        bool sound, music;
    };
    // Sound governs the star cue, music governs the win and lose cues, so each switch is turned
    // off alone and then both together.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
        Restart();
        GameData::isOnSound = c.sound;
        GameData::isOnBgm = c.music;
        ASSERT_TRUE(PlayLevel(1));
        auto menu = Win(100);
        StepSeconds(4, kDt);
        EXPECT_EQ(StarsShown(*menu), 3);  // silent or not, the stars appear
        EXPECT_EQ(Played("showStar"), c.sound ? 3 : 0);
        EXPECT_EQ(Played("win"), c.music ? 1 : 0);

        Restart();
        GameData::isOnSound = c.sound;
        GameData::isOnBgm = c.music;
        ASSERT_TRUE(PlayLevel(1));
        GameData::gameTime = 0;
        StepSeconds(1.5f, kDt);
        EXPECT_TRUE(over->isOn);
        EXPECT_EQ(Played("lose"), c.music ? 1 : 0);
    }
}

TEST_F(MenusTest, NextLevelLoadsTheFollowingLevelAfterItsWaitAndPastTheLastTheLevelChoice) {
    ASSERT_TRUE(PlayLevel(1));
    auto menu = Win(100);
    // A three-star win brings its buttons out at 3.4 seconds, so the tap has to wait for them.
    StepSeconds(3.6f, kDt);
    TapControl("WinNextButton");
    EXPECT_EQ(GameData::currentLevel, 2);
    EXPECT_EQ(Count("OlderLoading(Clone)"), 1);
    EXPECT_FALSE(GameData::isWin || GameData::isStop);
    // A second tap lands on the overlay.
    EXPECT_FALSE(spritetest::Tap("WinNextButton", oldertest::kTapFinger, kDt) && GameData::currentLevel != 2);
    EXPECT_EQ(GameData::currentLevel, 2);
    // The level number is raised at the tap, but the old scene stays for more than a second under
    // the overlay, then goes within the next half second.
    StepSeconds(1.0f, kDt);
    EXPECT_TRUE(WinMenu());  // still the won level
    ASSERT_TRUE(StepUntil([&] { return !WinMenu(); }, 0.5f, kDt));
    EXPECT_EQ(Scene(), "LoadLevelScene");
    StepFrames(2, kDt);
    ASSERT_TRUE(Find());
    EXPECT_NEAR(GameData::gameTime, 58, 0.05f);  // level 2's countdown

    Restart();
    // Level 20 is the last, so the raised number 21 has no level to load. The choice screen opens
    // within half a second, and the 2 further seconds show that no delayed level load follows.
    ASSERT_TRUE(PlayLevel(20));
    Win(100);
    StepSeconds(3.6f, kDt);
    TapControl("WinNextButton");
    ASSERT_TRUE(WaitForScene("ChooseLevel", 0.5f));
    EXPECT_EQ(GameData::currentLevel, 21);  // kept raised until a level button sets it
    StepSeconds(2, kDt);
    EXPECT_EQ(Scene(), "ChooseLevel");
}

TEST_F(MenusTest, TheGameOverMenuPopsOnceWhenTheCountdownEndsWithItsSoundHalfASecondLater) {
    GameData::bgmValue = 0.8f;
    ASSERT_TRUE(PlayLevel(1));
    EXPECT_EQ(over->transform().localScale(), Vector3(0, 0, 1));
    GameData::gameTime = 0.05f;
    ASSERT_TRUE(StepUntil([&] { return over->isOn; }, 0.2f, kDt));
    EXPECT_TRUE(GameData::isGameOver);
    EXPECT_TRUE(GameData::isStop);
    const double shownAt = Time::time();
    StepSeconds(0.25f, kDt);
    const float midway = over->transform().localScale().x;
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 1.2f);  // on its way, a little past 1 at most
    StepSeconds(0.3f, kDt);
    EXPECT_EQ(over->transform().localScale(), Vector3(1, 1, 1));
    // The countdown stays at or below 0 for these three seconds, so a menu that opened on that
    // alone would pop and sound again; the count of 1 rules it out.
    StepSeconds(3, kDt);
    ASSERT_EQ(Played("lose"), 1);
    for (const auto& p : Audio::History())
        if (p.cue == "lose") {
            EXPECT_NEAR(p.requestedAt - shownAt, 0.5, 0.04);
            EXPECT_FLOAT_EQ(p.volume, 0.8f);
        }
    EXPECT_LE(GameData::gameTime, 0);
    EXPECT_EQ(over->transform().localScale(), Vector3(1, 1, 1));

    // Hide, offered for binding, stops the pop and lets the level go on.
    GameData::gameTime = 0.05f;
    // Clearing all three flags by hand lets the same menu open a second time in the loaded level.
    over->isOn = false;
    GameData::isGameOver = GameData::isStop = false;
    ASSERT_TRUE(StepUntil([&] { return over->isOn; }, 0.2f, kDt));
    // Hide comes just as the pop starts. If it only reset the scale, the running pop would grow
    // the menu again during the next half second.
    over->Hide();
    StepSeconds(0.5f, kDt);
    EXPECT_EQ(over->transform().localScale(), Vector3(0, 0, 1));
    EXPECT_FALSE(GameData::isStop);
}

TEST_F(MenusTest, ALevelWonInTheCountdownsLastFrameShowsNoGameOverMenu) {
    ASSERT_TRUE(PlayLevel(1));
    // The countdown crosses zero in the frame the stage wins: the driver counts before the stage.
    GameData::gameTime = kDt / 2;
    // Starting from half a frame, one counted frame leaves -1/120 second with isWin already set,
    // the state in which a run-out countdown and a win meet.
    auto menu = Win(kDt / 2);
    GameData::isStop = false;  // the driver counts this frame down below 0
    StepFrames(1, kDt);
    GameData::isStop = true;
    StepSeconds(1, kDt);
    EXPECT_FALSE(over->isOn);
    EXPECT_FALSE(GameData::isGameOver);
    EXPECT_EQ(over->transform().localScale(), Vector3(0, 0, 1));
    EXPECT_TRUE(menu);
}

TEST_F(MenusTest, RetryFromEachMenuLoadsTheLevelAnewWithTheSameLevel) {
    for (const char* retry : {"WinRetryButton", "OverRetryButton", "PauseRetryButton"}) {
        SCOPED_TRACE(retry);
        Restart();
        ASSERT_TRUE(PlayLevel(4));
        const std::string r = retry;
        if (r == "WinRetryButton") {
            Win(100);
            StepSeconds(3.6f, kDt);
        } else if (r == "OverRetryButton") {
            GameData::gameTime = 0;
            StepSeconds(0.6f, kDt);
        } else {
            TapControl("PauseButton");
        }
        // The old driver reference turns empty once its scene is destroyed, which proves a real
        // reload; the scene's name is the same before and after.
        auto oldDriver = driver;
        TapControl(retry);
        ASSERT_TRUE(StepUntil([&] { return !oldDriver; }, 0.2f, kDt));
        StepFrames(2, kDt);
        ASSERT_TRUE(Find());
        EXPECT_EQ(GameData::currentLevel, 4);
        EXPECT_FALSE(GameData::isStop || GameData::isWin || GameData::isGameOver);
        EXPECT_NEAR(GameData::gameTime, 56, 0.05f);
        EXPECT_FALSE(WinMenu());
    }
}

TEST_F(MenusTest, ChooseLevelAndBackLeaveFromEveryMenu) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c : {Case{"WinChooseButton", "ChooseLevel"}, Case{"WinBackButton", "StartSurface"},
                         Case{"OverChooseButton", "ChooseLevel"}, Case{"OverBackButton", "StartSurface"},
                         Case{"PauseChooseButton", "ChooseLevel"}, Case{"PauseBackButton", "StartSurface"}}) {
        SCOPED_TRACE(c.button);
        Restart();
        ASSERT_TRUE(PlayLevel(1));
        const std::string b = c.button;
        // rfind with position 0 is a starts-with test: the button's prefix chooses which menu must
        // be opened first, and with what wait.
        if (b.rfind("Win", 0) == 0) {
            Win(100);
            StepSeconds(3.6f, kDt);
        } else if (b.rfind("Over", 0) == 0) {
            GameData::gameTime = 0;
            StepSeconds(0.6f, kDt);
        } else {
            TapControl("PauseButton");
        }
        TapControl(c.button);
        // Leaving goes straight to the target scene, without the wait of more than a second that
        // the next level has.
        EXPECT_TRUE(WaitForScene(c.scene, 0.2f));
    }
}

}  // namespace

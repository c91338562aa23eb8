// The win, lose and pause panels of a level, made from their templates over a running level:
// what the win panel stores and reveals, that the lose panel stores nothing, their buttons with
// the touch blocker, and the pause panel's two ways back into the game.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/input/InputSystem.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/store/Prefs.h"
#include "game/flow/MyGameManager.h"
#include "game/timescale/TimeManager.h"
#include "game/flow/screens/UI_Pause.h"
#include "game/flow/screens/UI_Win.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::kDt;
// Start of the log line that marks an interstitial request. Tests compare its count before and
// after opening a panel, so earlier lines do not matter.
const char* kInterstitialLine = "ShowInterstitialAdByCheckAllAdTypes:";

class LevelPanelsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gm = MyGameManager::GetInstance();
        gm->ResetGameData();
        // Panels hold the game by bringing the scale to 0, which can be seen only if it starts at
        // 1.
        TimeManager::SetScale(1);
        // The in-level screen's camera, where the panels place themselves in front of it.
        auto cam = SceneObject::Create("Camera");
        cam->transform().SetPosition({0, 300, -10});
        cam->AddComponent<SpriteCamera>()->depth = 10;
        StepFrames(1, kDt);
    }
    // No frame is stepped here, so whatever a test reads right after this call was done while the
    // panel was being created.
    Ref<SceneObject> Open(const std::string& panel) {
        auto t = Templates::Load(panel);
        EXPECT_TRUE(t) << panel;
        return t ? Instantiate(t) : Ref<SceneObject>();
    }
    // A missing object gives -1, which cannot be mistaken for the 0 of a hidden one.
    static float Scale(const std::string& name) {
        auto o = SceneObject::Find(name);
        return o ? o->transform().localScale().x : -1;
    }
    Ref<MyGameManager> gm;
};

TEST_F(LevelPanelsTest, WinStoresTheBestStarsAndUnlocksOneStepAboveTheStoredLevel) {
    struct Case {
        int level;
        int stars;        // reported by the objective
        int storedStars;  // -1: no key
        int storedLevel;  // -1: no key
        int starsAfter;   // -1: still no key
        int levelAfter;
        int starsShown;
    };
    const Case cases[] = {
        {2, 1, -1, 2, 3, 3, 3},   // level 2 always counts as three stars
        {3, 0, -1, 3, -1, 4, 1},  // no stars: one star shows, nothing stored
        {4, 2, 3, 9, 3, 9, 2},    // a worse result keeps the best; an older level unlocks nothing
        {4, 2, 1, 4, 2, 5, 2},     {5, 3, -1, 5, 3, 6, 3},  // the highest unlocked level N gives N + 1
        {1, 1, -1, -1, 1, 1, 1},                            // no "level" yet: winning level 1 stores 1
        {24, 3, -1, 24, 3, 25, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " with " << c.stars << " stars");
        // Keys from the previous row would otherwise stand in for the ones this row says are
        // missing.
        Prefs::DeleteAll();
        if (c.storedStars >= 0) Prefs::SetInt("levelGainStar" + std::to_string(c.level), c.storedStars);
        if (c.storedLevel >= 0) Prefs::SetInt("level", c.storedLevel);
        gm->curLevel = c.level;
        gm->curLevelGainStarNum = c.stars;
        // The audio history runs on through all rows, so the stars of one row are counted as a
        // difference.
        const int starCues = Audio::CountPlayed("showStar");
        auto panel = Open("UI_Win");
        ASSERT_TRUE(panel);
        // Long enough for three stars to appear one after another, even though the panel has
        // stopped game time.
        StepSeconds(1.5f, kDt);
        const std::string key = "levelGainStar" + std::to_string(c.level);
        if (c.starsAfter < 0)
            EXPECT_FALSE(Prefs::HasKey(key));
        else
            EXPECT_EQ(Prefs::GetInt(key), c.starsAfter);
        // Follow the fourth row: level 4 is won with "level" at 4, so 5 is stored. In the third
        // row "level" is 9, already past 4, and stays 9.
        EXPECT_EQ(Prefs::GetInt("level"), c.levelAfter);
        EXPECT_EQ(Audio::CountPlayed("showStar") - starCues, c.starsShown);
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(Scale("Star" + std::to_string(s)), s <= c.starsShown ? 1 : 0) << s;
        // Stars are looked up by name, so the old panel must be gone before the next row opens one
        // with the same names.
        Destroy(panel.get());
        StepFrames(1, kDt);
    }
}

TEST_F(LevelPanelsTest, WinPanelHoldsTheGameAndRevealsStarsThenButtonsOnRealTime) {
    gm->curLevel = 3;
    gm->curLevelGainStarNum = 3;
    const int asked = log.Count(kInterstitialLine);
    auto panel = Open("UI_Win");
    // Checked before any frame runs: the panel stops the game and asks for the ad as it is
    // created.
    EXPECT_EQ(Time::timeScale(), 0);
    // The panel takes the camera's x and y and sits 4 units in front of it, from z -10 to -6.
    EXPECT_EQ(panel->transform().position(), Vector3(0, 300, -6));
    EXPECT_EQ(log.Count(kInterstitialLine), asked + 1);
    EXPECT_EQ(Scale("NextButton"), 0) << "the button group starts hidden";
    StepFrames(1, kDt);
    // This lands between two reveals: the first star is at full size, the second is not there yet
    // and the third has not begun.
    StepSeconds(0.32f, kDt);
    EXPECT_EQ(Scale("Star1"), 1);
    EXPECT_LT(Scale("Star2"), 1);
    EXPECT_EQ(Scale("Star3"), 0);
    StepSeconds(0.6f, kDt);
    EXPECT_EQ(Scale("Star3"), 1);
    // About 1.27 s in all. The buttons come last, so their full size also shows that the star
    // sequence has ended.
    StepSeconds(0.35f, kDt);
    EXPECT_EQ(Scale("NextButton"), 1) << "shown once the stars and the rate prompt are done";
    EXPECT_EQ(Scale("TwitterButton"), 1);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(LevelPanelsTest, WinPanelMissingAStarSkipsItAndStillShowsItsButtons) {
    gm->curLevel = 3;
    gm->curLevelGainStarNum = 3;
    auto panel = Open("UI_Win");
    // The list is cut before the first frame, so the reveal finds only two of the three stars it
    // has to show.
    panel->GetComponent<UI_Win>()->stars.resize(2);
    StepSeconds(1.2f, kDt);
    EXPECT_TRUE(log.Contains("star 3 is not set"));
    EXPECT_EQ(Scale("Star2"), 1);
    EXPECT_EQ(Scale("NextButton"), 1);
    // The stored result comes from the reported star count, not from how many star objects could
    // be shown.
    EXPECT_EQ(Prefs::GetInt("levelGainStar3"), 3);
}

TEST_F(LevelPanelsTest, LosePanelStoresNothing) {
    Prefs::SetInt("level", 4);
    // This is the value that would give a win away: three stars on level 3 would raise it from 2
    // to 3, while "level" at 4 would stay in either case.
    Prefs::SetInt("levelGainStar3", 2);
    gm->curLevel = 3;
    gm->curLevelGainStarNum = 3;
    const int asked = log.Count(kInterstitialLine);
    Open("UI_Lose");
    StepSeconds(1, kDt);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(log.Count(kInterstitialLine), asked + 1);
    EXPECT_EQ(Prefs::GetInt("level"), 4);
    EXPECT_EQ(Prefs::GetInt("levelGainStar3"), 2);
}

TEST_F(LevelPanelsTest, ButtonsLeaveThroughTheLoadingScreen) {
    struct Case {
        const char* panel;
        const char* button;
        const char* logLine;  // "" for none
        const char* next;
    };
    for (auto c :
         {Case{"UI_Lose", "RestartButton", "PressReStartBtn", "City"},
          Case{"UI_Lose", "LevelSelectButton", "PressSelectLevelBtn", "LevelSelect"},
          Case{"UI_Lose", "MenuButton", "", "Conver"}, Case{"UI_Pause", "RestartButton", "PressReStartBtn", "City"},
          Case{"UI_Pause", "MenuButton", "", "Conver"}}) {
        SCOPED_TRACE(testing::Message() << c.panel << " " << c.button);
        // Emptied so that the name checked below must come from this press and not from the
        // previous row.
        gm->loadingSceneName.clear();
        auto panel = Open(c.panel);
        StepFrames(1, kDt);
        log.Clear();
        auto button = SceneObject::Find(c.button);
        ASSERT_TRUE(button);
        spritetest::Tap(*button, 0, kDt);
        // This is the final destination; the active scene checked next is only the stop on the way
        // to it.
        EXPECT_EQ(gm->loadingSceneName, c.next);
        EXPECT_EQ(Scenes::ActiveSceneName(), "Loading");
        if (*c.logLine)
            EXPECT_EQ(log.Count(c.logLine), 1);
        else
            EXPECT_FALSE(log.Contains("Press")) << "the main-menu button writes no line";
        // The scene change may already have destroyed the panel, which leaves the reference empty.
        if (panel) Destroy(panel.get());
        StepFrames(1, kDt);
    }
}

TEST_F(LevelPanelsTest, SecondButtonInTheSameTapFindsTheBlockerInFront) {
    Open("UI_Lose");
    StepFrames(1, kDt);
    auto restart = SceneObject::Find("RestartButton");
    auto select = SceneObject::Find("LevelSelectButton");
    auto& input = InputSystem::Get();
    // Both touches begin before one frame and end before another, so neither button gets a frame
    // to itself.
    input.BeginTouch(0, spritetest::ScreenPointOf(*restart));
    input.BeginTouch(1, spritetest::ScreenPointOf(*select));
    StepFrames(1, kDt);
    input.EndTouch(0);
    input.EndTouch(1);
    StepFrames(1, kDt);
    // Which handler ran is told by the line below: City belongs to restart, the button under touch
    // 0. The blocker then keeps the second release from reaching level select.
    EXPECT_EQ(log.Count("PressReStartBtn") + log.Count("PressSelectLevelBtn"), 1);
    EXPECT_EQ(gm->loadingSceneName, "City");
}

TEST_F(LevelPanelsTest, PressedButtonIsDisabledAndTheBlockerMovesInFront) {
    auto panel = Open("UI_Win");
    auto win = panel->GetComponent<UI_Win>();
    auto item = SceneObject::Find("RestartButton")->GetComponent<UIItem>();
    win->PressReStartBtn(item);
    EXPECT_FALSE(item->enabled());
    // The camera looks from z -10, so a negative z brings the collider towards it and ahead of the
    // buttons.
    EXPECT_EQ(win->bg->center, Vector3(0, 0, -2));
}

TEST_F(LevelPanelsTest, NextLevelWithoutAnInLevelScreenSaysSo) {
    auto panel = Open("UI_Win");
    panel->GetComponent<UI_Win>()->PressNextLevelBtn(SceneObject::Find("NextButton")->GetComponent<UIItem>());
    EXPECT_TRUE(log.Contains("PressNextLevelBtn"));
    EXPECT_TRUE(log.Contains("no in-level screen"));
    // Without a screen to start the next level in, the press leaves the level number as it was.
    EXPECT_EQ(gm->curLevel, 1);
}

TEST_F(LevelPanelsTest, ContinueResumesAtOnceAndLeavesTheSliderFlag) {
    gm->SliderTouchIsActive = false;  // as the pause button leaves it
    Open("UI_Pause");
    StepFrames(2, kDt);
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(spritetest::Tap("ContinueButton", 0, kDt));
    // The scale returns within the tap itself, with no closing animation to wait for; the panel
    // object is gone a frame later.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(gm->SliderTouchIsActive);
    StepFrames(1, kDt);
    EXPECT_FALSE(SceneObject::Find("UI_Pause(Clone)"));
}

TEST_F(LevelPanelsTest, AnimatedCloseSlidesOutOnRealTimeThenResumes) {
    gm->SliderTouchIsActive = false;
    auto panel = Open("UI_Pause");
    auto pause = panel->GetComponent<UI_Pause>();
    StepFrames(1, kDt);
    pause->Hide();
    // A point partway through the slide: the item has left its shown place but not reached its
    // hidden one, and the game must still be held.
    StepSeconds(0.25f, kDt);
    const float x = pause->itemObj->transform().localPosition().x;
    EXPECT_LT(x, -4.3f);
    EXPECT_GT(x, -9.5f);
    EXPECT_EQ(Time::timeScale(), 0);
    StepSeconds(0.3f, kDt);
    EXPECT_EQ(Time::timeScale(), 1);
    // The animated close turns the slider back on, whereas the continue button leaves the flag to
    // others.
    EXPECT_TRUE(gm->SliderTouchIsActive);
    EXPECT_FALSE(panel);
}

TEST_F(LevelPanelsTest, ShowSlidesInAndTheStarPulsesAndSpins) {
    auto panel = Open("UI_Pause");
    auto pause = panel->GetComponent<UI_Pause>();
    // Moved out by hand first, so that Show has a distance to cover and the final position proves
    // it ran.
    pause->itemObj->transform().SetLocalPosition(UI_Pause::kHiddenPosition);
    pause->Show();
    pause->ShowStar();
    StepSeconds(0.55f, kDt);
    EXPECT_EQ(pause->itemObj->transform().localPosition(), UI_Pause::kShownPosition);
    StepSeconds(1.0f, kDt);
    const Transform& star = pause->star->transform();
    // The pulse stays between half and full size, so both limits are checked instead of an exact
    // value that depends on timing.
    EXPECT_LT(star.localScale().x, 1);
    EXPECT_GT(star.localScale().x, 0.5f);
    EXPECT_GT(star.localEulerAngles().z, 100) << "spinning while the game is held";
}

TEST_F(LevelPanelsTest, PausePanelsStarPulsesAndSpinsFromItsFirstFrame) {
    auto panel = Open("UI_Pause");
    ASSERT_TRUE(panel);
    // ShowStar is not called here, unlike in the test above: the panel has to start the animation
    // by itself.
    const Transform& star = panel->GetComponent<UI_Pause>()->star->transform();
    EXPECT_EQ(star.localScale(), Vector3::one());
    StepSeconds(1.0f, kDt);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_LT(star.localScale().x, 0.9f) << "shrinking towards half its size";
    EXPECT_GT(star.localScale().x, 0.5f);
    EXPECT_GT(star.localEulerAngles().z, 60) << "turning on real time";
    StepSeconds(1.5f, kDt);
    EXPECT_GT(star.localEulerAngles().z, 180) << "each turn adds to the last";
}

TEST_F(LevelPanelsTest, FreezeLockHeldElsewhereLeavesTheWantedScale) {
    auto holder = SceneObject::Create("Screenshot");
    // The freeze belongs to this object, and only its release lets the wanted scale take effect
    // again.
    TimeManager::FreezeTime(*holder);
    StepFrames(1, kDt);
    Open("UI_Lose");
    // Had the panel stored 0 as the wanted scale, releasing the lock would leave the game stopped.
    // Since it wrote nothing, the earlier 1 comes back even with the lose panel open.
    EXPECT_EQ(TimeManager::GetInstance()->preTimeScale, 1) << "the scale already reads 0, so nothing is written";
    TimeManager::UnFreezeTime(*holder);
    StepFrames(1, kDt);
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace

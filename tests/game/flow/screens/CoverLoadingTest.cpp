// The cover, its settings panel, the help screen and the loading screen with its widgets, played
// from their scene files.
#include <gtest/gtest.h>

#include "engine/sprite2d/UIItem.h"
#include "game/flow/screens/LoadingWidgetControl.h"
#include "game/flow/screens/LoadingWidgetInstance.h"
#include "game/flow/MySoundManager.h"
#include "game/timescale/TimeManager.h"
#include "game/flow/screens/UI_Conver.h"
#include "game/flow/screens/changeScene.h"
#include "tests/game/flow/screens/ScreenTestKit.h"

using namespace engine;

namespace {

class CoverLoadingTest : public screentest::ScreenTest {
protected:
    // Reads what the toggle displays, not the switch in the game state, so a test can check that
    // the two agree.
    bool Toggle(const std::string& name) { return Named(name)->GetComponent<ToggleButton>()->IsOn(); }
    // Counts requests in the history, because the name of the current track cannot show that the
    // same music was started again.
    static int MusicRequests(const std::string& cue) {
        int n = 0;
        for (auto& p : Audio::History())
            if (p.music && p.cue == cue) ++n;
        return n;
    }
};

TEST_F(CoverLoadingTest, TheCoverUnlocksLevelOneOnceAndOpensUsable) {
    // The game is left frozen on purpose, so the scale of 1 checked below must have been set by
    // the cover.
    TimeManager::SetScale(0);
    ASSERT_TRUE(LoadScene("Conver"));
    StepFrames(1, kDt);
    // The default of -1 separates a missing key from a stored 1.
    EXPECT_EQ(Prefs::GetInt("level", -1), 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Audio::CurrentMusic(), "mainmenuBgm");
    EXPECT_FALSE(Named("Blocker")->GetComponent<UICollider>()->enabled());
    // A closed panel is squeezed to zero width and keeps its height; opening it brings x back to
    // 1.
    EXPECT_EQ(Named("SettingsPanel")->transform().localScale(), Vector3(0, 1, 1));

    // 7 differs from the 1 that the cover stores when the key is missing, so an overwrite would
    // show after the restart.
    Prefs::SetInt("level", 7);
    Restart();
    ASSERT_TRUE(LoadScene("Conver"));
    StepFrames(1, kDt);
    EXPECT_EQ(Prefs::GetInt("level"), 7) << "an existing key is never changed";
}

TEST_F(CoverLoadingTest, ANavigationPressDisablesItsButtonAndBlocksTheScreen) {
    ASSERT_TRUE(LoadScene("Conver"));
    StepFrames(1, kDt);
    auto cover = Named("UI_Conver")->GetComponent<UI_Conver>();
    auto play = Named("PlayButton")->GetComponent<UIItem>();
    // The handler is called directly so that the disabled button and the blocker can be seen
    // before the next frame changes the scene. The help button below goes through a real tap,
    // after which the scene has already changed.
    cover->PressStartBtn(play);
    EXPECT_FALSE(play->enabled());
    EXPECT_TRUE(Named("Blocker")->GetComponent<UICollider>()->enabled());
    StepFrames(1, kDt);
    EXPECT_EQ(Scene(), "LevelSelect");

    ASSERT_TRUE(LoadScene("Conver"));
    StepFrames(1, kDt);
    Tap("HelpButton");
    EXPECT_EQ(Scene(), "Help");
    StepFrames(1, kDt);
    EXPECT_EQ(Audio::CurrentMusic(), "mainmenuBgm");
    EXPECT_FALSE(Named("Blocker")->GetComponent<UICollider>()->enabled());
    Tap("CloseButton");
    EXPECT_EQ(Scene(), "Conver");
}

TEST_F(CoverLoadingTest, TheSettingsSwitchesSilenceMusicAndLaterCuesUntilTheProcessEnds) {
    ASSERT_TRUE(LoadScene("Conver"));
    StepFrames(1, kDt);
    Tap("SettingsButton");
    StepSeconds(0.35f, kDt);
    EXPECT_EQ(Named("SettingsPanel")->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(Toggle("MusicToggle"));

    Tap("MusicToggle");
    EXPECT_FALSE(gm().IsBgmOn);
    EXPECT_FALSE(Audio::IsMusicPlaying()) << "the music stops at once";
    // Pressing a toggle logs its new value. This line is what the later check looks for when the
    // toggles are only being displayed.
    EXPECT_TRUE(log.Contains("False"));
    Tap("SoundToggle");
    EXPECT_FALSE(gm().IsSoundOn);
    MySoundManager::GetInstance().PlaySound("fanYe");
    StepFrames(1, kDt);
    EXPECT_EQ(Audio::CountPlayed("fanYe"), 0);

    // Another menu screen keeps quiet, and the toggles show the switches when the cover returns.
    ASSERT_TRUE(LoadScene("LevelSelect"));
    StepFrames(2, kDt);
    EXPECT_FALSE(Audio::IsMusicPlaying());
    ASSERT_TRUE(LoadScene("Conver"));
    StepFrames(1, kDt);
    // The presses above already wrote "False", so the log must be emptied before checking that
    // opening the panel writes none.
    log.Clear();
    Tap("SettingsButton");
    StepSeconds(0.35f, kDt);
    EXPECT_FALSE(Toggle("MusicToggle"));
    EXPECT_FALSE(Toggle("SoundToggle"));
    EXPECT_FALSE(log.Contains("False")) << "showing a switch is not pressing it";

    // The cover has already asked for this track in this test, so only the difference shows that
    // the toggle started it again.
    const int before = MusicRequests("mainmenuBgm");
    Tap("MusicToggle");
    EXPECT_TRUE(gm().IsBgmOn);
    EXPECT_EQ(MusicRequests("mainmenuBgm"), before + 1);
    EXPECT_EQ(Audio::History().back().startTime, 0) << "from its beginning";
    Tap("SettingsButton");
    StepSeconds(0.35f, kDt);
    EXPECT_EQ(Named("SettingsPanel")->transform().localScale(), Vector3(0, 1, 1));

    Restart();
    // Both switches return to on after a restart, unlike the "level" key, which survives one.
    EXPECT_TRUE(gm().IsBgmOn);
    EXPECT_TRUE(gm().IsSoundOn);
}

TEST_F(CoverLoadingTest, TheLoadingScreenResetsTheStateAndHoldsTheLevelAtTwentyFour) {
    struct Case {
        int level, entered;
    };
    // Only a level above the limit changes: 25 is entered as 24, while 24 and 23 stay as they are.
    for (const Case c : {Case{25, 24}, Case{24, 24}, Case{23, 23}}) {
        SCOPED_TRACE(c.level);
        gm().curLevel = c.level;
        // A lost level with a stopped countdown is set up as stale state. The loading screen must
        // clear it, yet keep loadingSceneName, which it still needs to know where to go.
        gm().isLose = true;
        gm().IsComputeTime = false;
        gm().loadingSceneName = "Help";
        ASSERT_TRUE(LoadScene("Loading"));
        StepFrames(1, kDt);
        EXPECT_EQ(gm().curLevel, c.entered);
        EXPECT_FALSE(gm().isLose);
        EXPECT_TRUE(gm().IsComputeTime);
        EXPECT_EQ(Named("ProgressBar")->transform().localScale().x, 0);
        // With the frame already stepped this is still short of 1 s; the wait below then allows up
        // to half a second more.
        StepSeconds(0.9f, kDt);
        EXPECT_EQ(Scene(), "Loading") << "the load starts after 1 s";
        ASSERT_TRUE(WaitForScene("Help", 0.5f));
        EXPECT_EQ(gm().loadingSceneName, "Help");
    }
}

TEST_F(CoverLoadingTest, SpinnerDotsAndTheSmallCarRunWhileTheLoadingScreenStays) {
    gm().loadingSceneName = "";  // names no scene: the engine reports it and the screen stays
    ASSERT_TRUE(LoadScene("Loading"));
    StepFrames(1, kDt);
    auto& spinner = Named("Spinner")->transform();
    auto dots = [&] {
        int n = 0;
        for (int i = 1; i <= 3; ++i) n += Shown(&Named("Dot" + std::to_string(i))->transform()) ? 1 : 0;
        return n;
    };
    StepSeconds(0.55f, kDt);  // the scene's starter calls the first step at 0.5 s
    EXPECT_EQ(dots(), 1);
    // Each check falls just after another half-second step: two dots at about 1.05 s, three at
    // 1.55 s, and none at 2.05 s, when the cycle starts over.
    StepSeconds(0.5f, kDt);
    EXPECT_EQ(dots(), 2);
    StepSeconds(0.5f, kDt);
    EXPECT_EQ(dots(), 3);
    StepSeconds(0.5f, kDt);
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(Scene(), "Loading");

    auto& car = Named("LoadingWidget")->transform().Find("Car")->gameObject().transform();
    // The car moves to the right in steps and halts once it reaches the end, so it may overshoot
    // slightly: anything from 0.93 to just under 0.98 passes.
    EXPECT_GE(car.localPosition().x, LoadingWidgetControl::kEndX);
    EXPECT_LT(car.localPosition().x, LoadingWidgetControl::kEndX + 0.05f) << "stops at 0.93";
    EXPECT_GT(Named("LoadingWidget")->GetComponent<LoadingWidgetControl>()->scaleX, 0.8f);

    TimeManager::SetScale(0);
    StepFrames(2, kDt);
    const float z = spinner.localEulerAngles().z;
    StepFrames(3, kDt);
    // DeltaAngle takes the shortest way round, so passing 360 degrees between the two readings
    // does not upset the result, and fabs accepts either direction.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(z, spinner.localEulerAngles().z)), 20)
        << "the spinner ignores the time scale";
}

TEST_F(CoverLoadingTest, ACarAlreadyAtTheEndDoesNotMove) {
    auto widget = SceneObject::Create("Widget")->AddComponent<LoadingWidgetControl>();
    widget->car = SceneObject::Create("Car")->AddComponent<SpriteRenderer>();
    widget->LoadingStripe = SceneObject::Create("Stripe")->AddComponent<SpriteRenderer>();
    // 1.5 lies beyond the end position of 0.93, so the car has nowhere left to go.
    widget->car->transform().SetLocalPosition({1.5f, 0, 0});
    StepFrames(10, kDt);
    EXPECT_EQ(widget->car->transform().localPosition().x, 1.5f);
    // The stripe's growth goes with the car's movement: after ten frames it is still at its small
    // starting scale, placed at the left.
    EXPECT_FLOAT_EQ(widget->scaleX, 0.05f);
    EXPECT_FLOAT_EQ(widget->LoadingStripe->transform().localPosition().x, -1.18f);
}

TEST_F(CoverLoadingTest, TheFixedSceneWidgetPrintsItsProgressAndTheInstanceReportsItsFrames) {
    // The name is static and would leak into later tests. The checks before it is put back are
    // EXPECTs, which do not leave the function, so a failure cannot skip that.
    const std::string saved = changeScene::changeSceneName;
    changeScene::changeSceneName = "Help";
    auto o = SceneObject::Create("Widget");
    o->AddComponent<changeScene>()->text = o->AddComponent<TextMesh>();
    o->AddComponent<LoadingWidgetInstance>();
    StepFrames(2, kDt);
    EXPECT_GT(o->GetComponent<TextMesh>()->commitCount(), 0);
    // The widget logs one line per frame, and two frames have been stepped.
    EXPECT_GE(log.Count("Update Instantiate"), 2);
    EXPECT_TRUE(WaitForScene("Help", 2));
    changeScene::changeSceneName = saved;
}

}  // namespace

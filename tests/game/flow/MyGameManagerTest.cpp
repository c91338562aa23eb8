/*
 * Checks what calls on the shared game state and the sound manager leave behind in flags, scenes,
 * played audio and opened pages. Before each fixture test, City is loaded and the game music
 * started, so a lost level has a track to stop. A test usually writes fields straight on the state
 * object, makes one call, and then checks the fields that must stay as well as those that change.
 * Frames are stepped where an effect is deferred, as with scene loads and component updates. The
 * last test builds its own engine in edit mode, where no state object exists.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "sdk/device/Device.h"
#include "tests/support/EngineFixture.h"

namespace {

// A lose trigger: runs the level-lost sequence in its per-frame call.
class LoseTrigger : public engine::Component {
    ENGINE_COMPONENT(LoseTrigger, engine::Component)
public:
    bool armed = false;

protected:
    void Update() override {
        // The flag is dropped right after the call, so one arming gives exactly one LoseLevel call
        // however many frames follow.
        if (armed) MyGameManager::GetInstance()->LoseLevel();
        armed = false;
    }
};
ENGINE_REGISTER(LoseTrigger) {}

int CountObjects(const std::string& name) {
    int n = 0;
    engine::Engine::Get().ForEachObject([&](engine::SceneObject& o) {
        // An object already being destroyed is left out even while the engine still lists it, so
        // the result counts only those that will remain.
        if (o.name == name && !o.IsDestroying()) ++n;
    });
    return n;
}

}  // namespace

class MyGameManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("City"));
        gm = MyGameManager::GetInstance();
        ASSERT_TRUE(gm);
        MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::GameBgm);
        // The checks that losing stops this track, or leaves it alone, mean something only if it
        // is playing here; a failed ASSERT in SetUp skips the test body.
        ASSERT_EQ(engine::Audio::CurrentMusic(), "gameBgm");
    }
    engine::Ref<MyGameManager> gm;
};

TEST_F(MyGameManagerTest, OneObjectForTheWholeProcess) {
    EXPECT_EQ(MyGameManager::GetInstance(), gm);
    EXPECT_EQ(gm->gameObject().name, "MyGameManager");
    // A marker value: had the scene change replaced the object, the new one would not carry 7.
    gm->curLevel = 7;
    ASSERT_TRUE(LoadScene("Conver"));
    ASSERT_TRUE(gm) << "scene changes keep the game state";
    EXPECT_EQ(MyGameManager::GetInstance()->curLevel, 7);
    EXPECT_EQ(CountObjects("MyGameManager"), 1);
}

TEST_F(MyGameManagerTest, TwoLoseTriggersInOneFrameEndTheLevelOnce) {
    auto a = engine::SceneObject::Create("Countdown")->AddComponent<LoseTrigger>();
    auto b = engine::SceneObject::Create("Obstacle")->AddComponent<LoseTrigger>();
    // Both components get one frame unarmed, so the next step shows only what their armed Update
    // calls do.
    StepFrames(1);
    a->armed = b->armed = true;
    StepFrames(1);

    // Both triggers call LoseLevel within the same frame. The second call must find the level
    // already lost, so the cue, the music stop and the panel each count one, not two.
    EXPECT_EQ(engine::Audio::CountPlayed("lose"), 1);
    EXPECT_EQ(engine::Audio::MusicStopCount(), 1);
    EXPECT_EQ(CountObjects("UI_Lose(Clone)"), 1);
    EXPECT_TRUE(gm->isLose);
    EXPECT_FALSE(gm->SliderTouchIsActive);

    gm->LoseLevel();  // a delayed trigger arriving after the loss
    EXPECT_EQ(engine::Audio::CountPlayed("lose"), 1);
    EXPECT_EQ(CountObjects("UI_Lose(Clone)"), 1);
}

TEST_F(MyGameManagerTest, LoseAfterWinDoesNothing) {
    // Only isWin is set, so that flag alone must hold back the cue, the panel, the music stop and
    // the slider change.
    gm->isWin = true;
    gm->LoseLevel();
    EXPECT_FALSE(gm->isLose);
    EXPECT_TRUE(gm->SliderTouchIsActive);
    EXPECT_EQ(engine::Audio::CountPlayed("lose"), 0);
    EXPECT_EQ(engine::Audio::CurrentMusic(), "gameBgm");
    EXPECT_EQ(CountObjects("UI_Lose(Clone)"), 0);
}

TEST_F(MyGameManagerTest, LoseLeavesCountdownAndControlFlagsAlone) {
    gm->IsComputeTime = true;
    gm->isCanControll = true;
    gm->LoseLevel();
    EXPECT_TRUE(gm->IsComputeTime);
    EXPECT_TRUE(gm->isCanControll);
}

TEST_F(MyGameManagerTest, SoundSwitchOffSilencesOnlyTheCue) {
    gm->IsSoundOn = false;
    gm->LoseLevel();
    EXPECT_EQ(engine::Audio::CountPlayed("lose"), 0);
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
    EXPECT_EQ(CountObjects("UI_Lose(Clone)"), 1);
    EXPECT_TRUE(gm->isLose);
}

TEST_F(MyGameManagerTest, MusicSwitchOffLeavesThePlayingTrack) {
    gm->IsBgmOn = false;
    // The playing track is gameBgm from SetUp. Asking for the other type, without and then with a
    // start time, shows that a refused request neither replaces nor stops it.
    MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::MainmenuBgm);
    MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::MainmenuBgm, 3);
    EXPECT_EQ(engine::Audio::CurrentMusic(), "gameBgm");
    EXPECT_EQ(engine::Audio::MusicStopCount(), 0);
    MySoundManager::GetInstance().PlaySound("win");
    EXPECT_EQ(engine::Audio::CountPlayed("win"), 1) << "the music switch does not gate cues";
    MySoundManager::GetInstance().StopBgm();
    EXPECT_FALSE(engine::Audio::IsMusicPlaying()) << "stopping ignores the switches";
}

TEST_F(MyGameManagerTest, ResetGameDataPreparesALevelAndKeepsTheRest) {
    auto car = engine::SceneObject::Create("Car");
    // Fields that the reset handles start away from their reset values, and fields it must keep
    // get recognisable ones, so a skipped or an extra write shows up.
    gm->isPause = gm->isWin = gm->isLose = gm->touchMove = true;
    gm->SliderTouchIsActive = gm->IsComputeTime = gm->isCanControll = false;
    gm->curLevelGainStarNum = 3;
    gm->collectRubbishes = {car};
    gm->arrowTargets = {engine::Ref<engine::Transform>(&car->transform())};
    gm->targetIndex = gm->targetCount = 4;
    gm->curLevel = 5;
    gm->loadingSceneName = "City";
    gm->curLevelTotalNum = 6;
    gm->IsSoundOn = gm->IsBgmOn = false;
    gm->fiveCars = {car};
    gm->curFiveCarIndex = 2;

    gm->ResetGameData();

    EXPECT_FALSE(gm->isPause || gm->isWin || gm->isLose || gm->touchMove);
    EXPECT_TRUE(gm->SliderTouchIsActive && gm->IsComputeTime && gm->isCanControll);
    EXPECT_EQ(gm->curLevelGainStarNum, 0);
    EXPECT_TRUE(gm->collectRubbishes.empty());
    EXPECT_TRUE(gm->arrowTargets.empty());
    // Both counters restart at 1, while the star count restarts at 0.
    EXPECT_EQ(gm->targetIndex, 1);
    EXPECT_EQ(gm->targetCount, 1);
    EXPECT_EQ(gm->curLevel, 5);
    EXPECT_EQ(gm->loadingSceneName, "City");
    EXPECT_EQ(gm->curLevelTotalNum, 6);
    EXPECT_FALSE(gm->IsSoundOn || gm->IsBgmOn);
    EXPECT_EQ(gm->fiveCars.size(), 1u);
    EXPECT_EQ(gm->curFiveCarIndex, 2);
}

TEST_F(MyGameManagerTest, ReSetGameDataTouchesOnlyTwoFlags) {
    gm->SliderTouchIsActive = gm->IsComputeTime = gm->isCanControll = false;
    gm->isLose = true;
    // The name differs from ResetGameData only in its capital S, but the effect is narrower: the
    // full reset would also turn isCanControll on and clear isLose.
    gm->ReSetGameData();
    EXPECT_TRUE(gm->SliderTouchIsActive && gm->IsComputeTime);
    EXPECT_FALSE(gm->isCanControll);
    EXPECT_TRUE(gm->isLose);
}

TEST_F(MyGameManagerTest, NavigationLoadsItsSceneAndAimsTheLoadingScreen) {
    struct Case {
        void (MyGameManager::*go)();
        const char* loadingSceneName;  // nullptr: unchanged
        const char* scene;
    };
    const Case cases[] = {
        {&MyGameManager::GotoHelpScene, nullptr, "Help"},
        {&MyGameManager::GotoLevelSelectScene, nullptr, "LevelSelect"},
        {&MyGameManager::GotoConverScene, nullptr, "Conver"},
        {&MyGameManager::GotoGameScene, nullptr, "City"},
        {&MyGameManager::GotoLoadingScene, "City", "Loading"},
        {&MyGameManager::GotoLoadingConver, "Conver", "Loading"},
        {&MyGameManager::GotoLoadingLevelSelect, "LevelSelect", "Loading"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Splash is no case's target. Without it, the second of the three methods that go to
        // Loading would start there, and the check before the frame step would fail.
        ASSERT_TRUE(LoadScene("Splash"));
        // The marker tells the two kinds of method apart: GotoConverScene leaves "before" in
        // place, while GotoLoadingConver replaces it with "Conver" and makes Loading the active
        // scene.
        gm->loadingSceneName = "before";
        (gm.get()->*c.go)();
        EXPECT_NE(engine::Scenes::ActiveSceneName(), c.scene) << "the load applies at the end of the frame";
        StepFrames(1);
        EXPECT_EQ(engine::Scenes::ActiveSceneName(), c.scene);
        EXPECT_EQ(gm->loadingSceneName, c.loadingSceneName ? c.loadingSceneName : "before");
    }
}

TEST_F(MyGameManagerTest, MoreGamesButtonOpensThePublisherPageWithoutPromotedGames) {
    gm->PressMoreGamesBtn();
    EXPECT_TRUE(log.Contains("PressMoreGamesBtn"));
    // This must be fatal, because calling back() on an empty list is undefined.
    ASSERT_FALSE(sdk::Device::OpenedUrls().empty());
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "market://search?q=pub:CityWorks Studio");
}

TEST_F(MyGameManagerTest, SocialButtonsOpenThePublisherPages) {
    gm->PressFbBtn();
    gm->PressTtBtn();
    EXPECT_TRUE(log.Contains("PressFbBtn"));
    EXPECT_TRUE(log.Contains("PressTtBtn"));
    ASSERT_EQ(sdk::Device::OpenedUrls().size(), 2u);
    EXPECT_EQ(sdk::Device::OpenedUrls()[0], "https://www.facebook.com/cityworks.studio");
    EXPECT_EQ(sdk::Device::OpenedUrls()[1], "https://twitter.com/cityworks_studio");
}

TEST(MyGameManagerEditMode, CreatesNothingAndPlaysNothing) {
    // Declared before the engine, so it is destroyed after it and the data folder outlives its
    // user.
    testing_support::TempDir dir;
    engine::EngineSettings s;
    s.app.dataRoot = dir.path();
    s.app.editMode = true;
    engine::Engine e(s);
    // The reference is empty in edit mode, so the sound calls below run without any switches to
    // read and must still return without playing.
    EXPECT_FALSE(MyGameManager::GetInstance());
    MySoundManager::GetInstance().PlaySound("win");
    MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::GameBgm);
    EXPECT_TRUE(engine::Audio::History().empty());
    int objects = 0;
    e.ForEachObject([&](engine::SceneObject&) { ++objects; });
    EXPECT_EQ(objects, 0);
}

#include "services/SDKDemoScene.h"

#include <fstream>

#include "services/MessageBox.h"

#include "engine/input/InputSystem.h"
#include "engine/store/Prefs.h"
#include "game/timescale/TimeManager.h"
#include "sdk/ads/Ads.h"
#include "sdk/analytics/Analytics.h"
#include "tests/promotion/ui/DemoControls.h"
#include "tests/services/FacadeFixture.h"

namespace {

using Flag = QuelixResponseBodyQuelixFlag;

class SDKDemoSceneTest : public facade_fixture::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        controls = std::make_unique<demo_controls::Controls>();
        StepFrames(1);  // the canvas takes the screen's size
    }
    // A console made the way a scene makes it: its fields set before it is created.
    engine::Ref<SDKDemoScene> MakeScene(const std::string& gameScene) {
        auto holder = engine::SceneObject::Create("Console");
        holder->SetActive(false);
        auto demo = holder->AddComponent<SDKDemoScene>();
        demo->gameScenName = gameScene;
        // The level field starts with a text and the index field without one, as the console
        // writes its count there in its first frame. No frame is stepped here, so a caller can
        // still add parts before that.
        demo->levelInputField = controls->Field("Level", "3");
        demo->levelIndexInputField = controls->Field("Index");
        holder->SetActive(true);
        return demo;
    }
    // Looks for the text anywhere inside an event name, so it also finds names built from several
    // parts.
    bool AnyEventWith(const std::string& text) const {
        for (const auto& name : sdk::Analytics::EventNames())
            if (name.find(text) != std::string::npos) return true;
        return false;
    }
    std::unique_ptr<demo_controls::Controls> controls;
};

TEST_F(SDKDemoSceneTest, AnEmptyGameSceneNameAsksAtEveryCreationAndCountsNothing) {
    Switch(&Flag::enable_cash_ad_interstitial, true);
    struct Case {
        const char* gameScene;
        int asks;
    };
    // The empty text and "Hel" both occur inside "Help", the scene named in the last test, while
    // "Level" does not. The first two ask for an interstitial and the third does not.
    for (const Case& c : {Case{"", 1}, Case{"Hel", 1}, Case{"Level", 0}}) {
        SCOPED_TRACE(c.gameScene);
        // Each name is tried twice to show that the request belongs to every creation and is not
        // made once per run.
        for (int creation = 0; creation < 2; ++creation) {
            // An interstitial has to be ready before each creation, so that a count of 0 means
            // none was asked for and not that none was loaded.
            ASSERT_TRUE(StepUntil([] { return sdk::Ads::IsInterstitialReady(); }, 2));
            const int shown = sdk::Ads::CallCount("ShowInterstitial");
            MakeScene(c.gameScene);
            EXPECT_EQ(sdk::Ads::CallCount("ShowInterstitial") - shown, c.asks) << "creation " << creation;
            StepFrames(3);
        }
    }
    StepSeconds(11);  // analytics of the first ten seconds are held until then
    EXPECT_FALSE(AnyEventWith("popup")) << "a request without a menu name counts nothing";
    EXPECT_TRUE(AnyEventWith("Change")) << "the first frame's event is sent";
}

TEST_F(SDKDemoSceneTest, LevelIndexIsTheFieldsWholeNumberElseZero) {
    auto demo = MakeScene("Level");
    struct Case {
        const char* text;
        int count;
    };
    // Spaces around the number and a leading sign are accepted. The whole text has to be a number,
    // so "12abc" gives 0 and not 12, and 99999999999 gives 0 because it does not fit a 32-bit int.
    for (const Case& c : {Case{"12", 12}, Case{" 7 ", 7}, Case{"-3", -3}, Case{"+4", 4}, Case{"abc", 0},
                          Case{"12abc", 0}, Case{"1.5", 0}, Case{"", 0}, Case{"99999999999", 0}}) {
        SCOPED_TRACE(c.text);
        // 55 is the result of no case, so a 0 afterwards was really written and not left over from
        // the case before.
        SDKDemoScene::count = 55;
        demo->levelIndexInputField->SetText(c.text);
        demo->LevelIndexChange();
        EXPECT_EQ(SDKDemoScene::count, c.count);
    }
}

TEST_F(SDKDemoSceneTest, TheFirstFrameShowsTheCountAndTestEventsCarryTheNextOne) {
    SDKDemoScene::count = 4;
    auto demo = MakeScene("Level");
    StepFrames(1);
    EXPECT_EQ(demo->levelIndexInputField->text(), "4");
    demo->levelInputField->SetText("Win");
    // Without an argument the text comes from the level field, here "Win"; the next call passes
    // its own. Each call raises the count by one, from 4 to 5 to 6.
    demo->TestAnalytics();
    demo->TestAnalytics("Lose");
    EXPECT_EQ(SDKDemoScene::count, 6);
    // Waits past the ten seconds for which analytics events are held back.
    StepSeconds(11);
    EXPECT_TRUE(AnyEventWith("Win"));
    EXPECT_TRUE(AnyEventWith("Lose"));
}

TEST_F(SDKDemoSceneTest, AnInvalidPositionChoiceIsLoggedAndKeepsThePosition) {
    // Built by hand because the position list has to be set before the console is activated, and
    // MakeScene does not set it. The level and index fields stay empty here, so the console also
    // has to start without them.
    auto holder = engine::SceneObject::Create("Console");
    holder->SetActive(false);
    auto demo = holder->AddComponent<SDKDemoScene>();
    demo->gameScenName = "Level";
    demo->adPositionDownItem = controls->DropDown("Positions");
    holder->SetActive(true);
    StepFrames(1);
    auto dd = demo->adPositionDownItem;
    EXPECT_EQ(dd->itemList, DropDownItem::GetEnumStringList<InterstitialAdPosition>());
    EXPECT_EQ(dd->Value(), "SplashScreen");

    dd->SetValue("GameFail");
    EXPECT_EQ(demo->adPosition, InterstitialAdPosition::GameFail);
    dd->SetValue("Bogus");  // the list raises "" after logging the bad choice
    EXPECT_EQ(dd->Value(), "");
    // The list now shows an empty value, but the console keeps the last position that parsed.
    EXPECT_EQ(demo->adPosition, InterstitialAdPosition::GameFail);
    EXPECT_TRUE(log.Contains("Parse Value() to  EnumType(InterstitialAdPosition) Exception :"));
}

TEST_F(SDKDemoSceneTest, TheDotMovesTowardsTheLastPressAtItsSpeed) {
    auto demo = MakeScene("Level");
    // The dot is joined after the console is created but before its first frame, which reads the
    // dot's place.
    demo->dot = controls->Rect("Dot", controls->Root(), {20, 20});
    demo->dot->transform().SetPosition({100, 100, 0});
    demo->speed = 60;
    StepFrames(1);  // the first frame takes the dot's place as the target
    auto& in = engine::InputSystem::Get();
    in.MoveMouse({400, 100});
    in.PressMouse(0);
    StepFrames(1);
    in.ReleaseMouse(0);
    in.MoveMouse({900, 900});  // moving without a press is no new target
    // With the frame of the press this makes 60 frames, or one second, so the dot goes from 100 to
    // about 160. The tolerance of 1.5 leaves room for about one frame's step of one unit.
    StepFrames(59);
    const float x = demo->dot->transform().position().x;
    EXPECT_NEAR(x, 160, 1.5f) << "one second at 60 units per second";
    EXPECT_NEAR(demo->dot->transform().position().y, 100, 0.01f);
    // The remaining 240 units take four seconds at this speed. Six are stepped, so the dot also
    // has to stop at 400 without running past it.
    StepSeconds(6);
    EXPECT_NEAR(demo->dot->transform().position().x, 400, 0.01f);
}

TEST_F(SDKDemoSceneTest, TimeScaleButtonsAndTheirText) {
    auto demo = MakeScene("Level");
    demo->timeScaleText = controls->Rect("Scale", controls->Root(), {80, 30})->gameObject().AddComponent<engine::Text>();
    demo->SetTimeScaleFreeze();
    // The text has to be refreshed even while the time scale is 0, so its update cannot depend on
    // scaled time.
    StepFrames(1);
    EXPECT_EQ(demo->timeScaleText->text, "0");
    demo->SetTimeScaleNormal();
    StepFrames(1);
    EXPECT_EQ(demo->timeScaleText->text, "1");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SDKDemoSceneTest, InATestSceneWipingTheStoreAsksToRestartAndNoClosesTheQuestion) {
    testing_support::TempDir dir;
    const std::string file = dir.path() + "/WipeConsole.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene is loaded. The directory object has to live until then.
    std::ofstream(file) << R"({"objects": []})";
    engine::Scenes::AddSceneOutsideBuild("WipeConsole", file);
    ASSERT_TRUE(LoadScene("WipeConsole"));
    controls = std::make_unique<demo_controls::Controls>();  // the old scene's canvas went with it
    engine::Prefs::SetInt("Level_3_Stars", 3);
    auto demo = MakeScene("Level");
    demo->DeleteAllPlayerPrefs();
    // The data is gone before the question is answered; the answer only concerns the restart.
    EXPECT_FALSE(engine::Prefs::HasKey("Level_3_Stars"));
    auto box = MessageBox::_instance;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->messageText->text, "All stored data has been deleted. Please quit the game and start it again.");
    EXPECT_EQ(box->yesButtonText->text, "Yes");
    EXPECT_EQ(box->noButtonText->text, "No");
    ASSERT_TRUE(box->noAction);
    box->noAction();
    StepFrames(1);
    EXPECT_FALSE(MessageBox::_instance);
    // Choosing No closes the box and must not ask the application to quit.
    EXPECT_FALSE(engine::App::quitRequested());
}

TEST_F(SDKDemoSceneTest, TheOfferWallRewardIsShownInATip) {
    auto demo = MakeScene("Level");
    demo->OnOfferWallReward(12);
    auto box = MessageBox::_instance;
    ASSERT_TRUE(box);
    // The amount passed in appears between the brackets, and the tip is there without a frame
    // being stepped.
    EXPECT_EQ(box->messageText->text, "Offer Wall Reward (12)");
    EXPECT_EQ(box->okButtonText->text, "OK");
}

TEST_F(SDKDemoSceneTest, WipingTheStoreIsRefusedInAScene) {
    engine::Prefs::SetInt("Level_3_Stars", 3);
    auto demo = MakeScene("Level");
    demo->DeleteAllPlayerPrefs();  // "Help" is one of the game's scenes
    // The default of 0 tells a wiped key from a kept one: 3 can only come from the stored value.
    EXPECT_EQ(engine::Prefs::GetInt("Level_3_Stars", 0), 3);
    EXPECT_TRUE(log.Contains("DeleteAllPlayerPrefs refused"));
}

}  // namespace

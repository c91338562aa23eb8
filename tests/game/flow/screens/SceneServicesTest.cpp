// Scene services: loads by name and index with and without the progress display, the drop-down
// scene switcher, the screen sleep time-out, and the frame-rate read-out.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/SceneLoading.h"
#include "game/flow/ScreenSleepManager.h"
#include "game/flow/ShowFPS.h"
#include "tests/game/flow/screens/ScreenTestKit.h"
#include "ui/DropDownItem.h"

using namespace engine;

namespace {

// Builds the scene services by hand on bare objects and checks them through the active scene's
// name, the log and App's sleep time-out. A SceneLoading loads directly unless it is given a
// progress display, in which case it loads in the background and activates later. The switcher
// tests join a list of scene names to a drop-down, whose chosen element then triggers a load.
// Fields are wired before the first StepFrames, since set-up happens while frames run.
class SceneServicesTest : public screentest::ScreenTest {
protected:
    // A drop-down with a selection box and one template element on a canvas.
    Ref<DropDownItem> MakeDropDown() {
        auto canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // Parents each new object before giving it a RectTransform, and returns it so that the
        // caller can add what it needs.
        auto rect = [&](const char* name, Transform& parent) {
            auto o = SceneObject::Create(name);
            o->transform().SetParent(&parent, false);
            o->AddComponent<RectTransform>();
            return o;
        };
        auto list = rect("SceneSwitch", canvas->transform());
        auto dd = list->AddComponent<DropDownItem>();
        auto box = rect("Selection", list->transform());
        // The selection box is an element of the same type as the list entries, with its own text
        // to show the current choice.
        dd->selectValue = box->AddComponent<DropDownItemElement>();
        dd->selectValue->elementText = box->AddComponent<Text>();
        auto root = rect("Items", list->transform());
        auto item = rect("Item", root->transform());
        // A template rather than an entry: the list makes one button per scene name from it, and
        // tests click those through itemButtons.
        dd->itemPrefab = item->AddComponent<DropDownItemElement>();
        dd->itemPrefab->elementText = item->AddComponent<Text>();
        dd->itemButtonRoot = root->GetComponent<RectTransform>();
        dd->menuBgMask = rect("Mask", list->transform())->GetComponent<RectTransform>();
        // Each element's toggle reports that element to the list, as the scenes wire it.
        dd->itemPrefab->toggleEvent.persistent.push_back(
            {Ref<Object>(dd.get()), "OnElementToggle", Ref<Object>(dd->itemPrefab.get())});
        dd->_menuRoot = Ref<Transform>(&root->transform());
        return dd;
    }
};

TEST_F(SceneServicesTest, AnEmptyNameLoadsTheFirstSceneAtOnceAndNamesLoadThemselves) {
    auto loading = SceneObject::Create("Services")->AddComponent<SceneLoading>();
    EXPECT_FALSE(loading->asyncFlag());
    // An empty name falls back to index 0, which is Splash. The log line is there at once, while
    // the scene is checked a frame later.
    loading->LoadScene("");
    EXPECT_TRUE(log.Contains("ApplicationLoadLevel -> index0 -> isAsyncFalse Time "));
    StepFrames(1, kDt);
    EXPECT_EQ(Scene(), "Splash");
    EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "Splash");

    auto again = SceneObject::Create("Services")->AddComponent<SceneLoading>();
    again->LoadScene("Help");
    EXPECT_TRUE(log.Contains("ApplicationLoadLevel -> name:Help -> isAsync:False-> Time "));
    EXPECT_FALSE(again->loadingAsync);
    StepFrames(1, kDt);
    EXPECT_EQ(Scene(), "Help");
}

TEST_F(SceneServicesTest, WithAProgressDisplayLoadsRunInTheBackgroundAndActivateASecondLater) {
    auto services = SceneObject::Create("Services");
    auto loading = services->AddComponent<SceneLoading>();
    auto display = SceneObject::Create("Progress");
    display->transform().SetParent(&services->transform(), false);
    // This reference is what switches the component to background loading; the test above leaves
    // it unset and gets asyncFlag false.
    loading->loadingProcessInfoRoot = Ref<Transform>(&display->transform());
    loading->loadingPercentText = SceneObject::Create("Percent")->AddComponent<Text>();
    loading->loadingSprite = SceneObject::Create("Bar")->AddComponent<Image>();
    StepFrames(2, kDt);
    EXPECT_FALSE(display->activeSelf()) << "hidden while nothing loads";
    EXPECT_EQ(loading->loadingSprite->fillAmount, 0);

    // With game time stopped, a delay counted in scaled time would never end, so reaching Help
    // below proves that real time is used.
    Time::SetTimeScale(0);  // the activation delay is real time
    loading->LoadScene("Help");
    EXPECT_TRUE(loading->loadingAsync);
    // Just short of the one-second delay, so the load must still be pending. Nothing was loaded
    // earlier in this test, hence the empty scene name. The bar and the text show the same
    // progress, 0.9 as a fill and "90.00%" as text.
    StepSeconds(0.9f, kDt);
    EXPECT_EQ(Scene(), "");
    EXPECT_TRUE(display->activeSelf());
    EXPECT_NEAR(loading->loadingSprite->fillAmount, 0.9f, 1e-4);
    EXPECT_EQ(loading->loadingPercentText->text, "90.00%");
    // Allows up to about 1.2 s in total, which brackets the activation between 0.9 and 1.2 s.
    EXPECT_TRUE(WaitForScene("Help", 0.3f));
}

TEST_F(SceneServicesTest, TheSwitcherStartsOnTheActiveSceneAndLoadsTheChosenOne) {
    ASSERT_TRUE(LoadScene("Help"));
    auto dd = MakeDropDown();
    auto list = SceneObject::Create("SceneList")->AddComponent<SceneLoadingList>();
    list->sceneList = {"Conver", "Help", "LevelSelect"};
    auto loading = SceneObject::Create("Services")->AddComponent<SceneLoading>();
    loading->sceneListPrefa = list;
    // The empty second entry must be logged by its index, 1, and skipped without stopping the
    // set-up of the first.
    loading->changeButton = {dd, Ref<DropDownItem>()};
    StepFrames(1, kDt);
    EXPECT_EQ(dd->Value(), "Help");
    EXPECT_EQ(dd->itemButtons.size(), 3u);
    // Selecting the active scene during set-up must not count as a choice, or the switcher would
    // reload the scene it has just opened in.
    EXPECT_EQ(Scene(), "Help") << "initialising selects without loading";
    EXPECT_TRUE(log.Contains("Init items Null Element Item At Index 1 -> "));

    dd->itemButtons[2]->Toggle();  // the element of "LevelSelect" clicked
    StepFrames(1, kDt);
    EXPECT_EQ(Scene(), "LevelSelect");
}

TEST_F(SceneServicesTest, AnActiveSceneMissingFromTheListLeavesTheSwitcherEmptyAndLoadsNothing) {
    ASSERT_TRUE(LoadScene("Help"));
    auto dd = MakeDropDown();
    auto list = SceneObject::Create("SceneList")->AddComponent<SceneLoadingList>();
    // Help, the active scene, is left out on purpose, so the initial selection finds no match.
    list->sceneList = {"Conver", "LevelSelect"};
    auto loading = SceneObject::Create("Services")->AddComponent<SceneLoading>();
    loading->sceneListPrefa = list;
    loading->changeButton = {dd};
    // More frames than set-up needs, to give an unwanted load time to show itself.
    StepFrames(3, kDt);
    EXPECT_FALSE(log.Contains("ApplicationLoadLevel")) << "the switcher listens only once it is set up";
    ASSERT_EQ(Scene(), "Help");
    EXPECT_EQ(dd->Value(), "");
    EXPECT_TRUE(log.Contains("didn't have a selection of Value(Help)"));

    // The failed initial selection must not leave the list deaf: element 0 is Conver, and toggling
    // it loads that scene.
    dd->itemButtons[0]->Toggle();  // a later choice still loads
    StepFrames(1, kDt);
    EXPECT_EQ(Scene(), "Conver");
}

TEST_F(SceneServicesTest, SleepTimeOutFollowsPauseFocusAndQuitWhenSwitchedOn) {
    struct Case {
        bool on;
        int afterStart, afterPause, afterResume, afterFocusLost;
    };
    // With the switches on, start and resume set -1, while pause and loss of focus set -2. With
    // them off, the 7 set beforehand survives every step.
    for (const Case c : {Case{true, -1, -2, -1, -2}, Case{false, 7, 7, 7, 7}}) {
        SCOPED_TRACE(c.on);
        // Each case needs a fresh start, because a second ScreenSleepManager destroys itself while
        // an earlier one is still registered.
        Restart();
        // A value the manager doesn't set in either case, so any change to it is visible.
        App::SetSleepTimeout(7);
        auto sleep = SceneObject::Create("Sleep")->AddComponent<ScreenSleepManager>();
        sleep->disableScreenSleepWhenFocuson = c.on;
        sleep->enableScreenSlepWhenQuit = c.on;
        StepFrames(1, kDt);
        EXPECT_EQ(App::sleepTimeout(), c.afterStart);
        engine().SendApplicationPause(true);
        EXPECT_EQ(App::sleepTimeout(), c.afterPause);
        engine().SendApplicationPause(false);
        EXPECT_EQ(App::sleepTimeout(), c.afterResume);
        // Sent after the resume has put -1 back, so the -2 expected here comes from the lost focus
        // and is not left over from the pause.
        engine().SendApplicationFocus(false);
        EXPECT_EQ(App::sleepTimeout(), c.afterFocusLost);
        if (c.on) {
            EXPECT_TRUE(log.Contains("OnApplicationPause : True Sleep Time Out -2"));
            EXPECT_TRUE(log.Contains("OnApplicationPause : False Sleep Time Out -1"));
            EXPECT_TRUE(log.Contains("OnApplicationFocus : False Sleep Time Out -2"));
        }
    }
    // The manager of the last case is still alive, so this one is the duplicate. Its Ref turns
    // false once the object is destroyed, and the instance remains set.
    auto second = SceneObject::Create("Sleep2")->AddComponent<ScreenSleepManager>();
    StepFrames(2, kDt);
    EXPECT_FALSE(second) << "a later copy destroys itself";
    EXPECT_TRUE(ScreenSleepManager::instance);
}

TEST_F(SceneServicesTest, TheFrameRateReadOutHidesItselfAndCountsRealTime) {
    auto fps = SceneObject::Create("Fps");
    auto show = fps->AddComponent<ShowFPS>();
    show->fpsText = fps->AddComponent<TextMesh>();
    StepFrames(1, kDt);
    // Hidden by a zero scale rather than by deactivating the object, so the component keeps
    // running and updating its text.
    EXPECT_EQ(fps->transform().localScale(), Vector3::zero());
    // Steps of 0.02 s make 1 / 0.02 = 50 frames per second; 0.6 s is long enough for a reading to
    // be written.
    StepSeconds(0.6f, 0.02f);
    const std::string text = show->fpsText->committedText();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    ASSERT_EQ(text.rfind("FPS:", 0), 0u) << text;
    // From the point to the end there must be three characters, the point and two digits:
    // "FPS:50.00" has 9 characters with the point at index 6. Both ASSERTs come before std::stof,
    // which throws on text that holds no number.
    ASSERT_EQ(text.size() - text.find('.'), 3u) << "two decimals: " << text;
    EXPECT_NEAR(std::stof(text.substr(4)), 50, 2) << "frames of 0.02 s";
}

}  // namespace

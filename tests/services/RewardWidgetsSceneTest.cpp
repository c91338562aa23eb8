// The test scene holding every reward and house-ad widget, played by taps: each widget's bound
// event reaches its target in the scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/Prefs.h"
#include "engine/ui/UITestInput.h"
#include "sdk/ads/Ads.h"
#include "sdk/device/Device.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "services/InterstitalHouseAdPanel.h"
#include "services/MoreGameAnimation.h"
#include "services/WatchAdGetReward.h"
#include "tests/services/FacadeFixture.h"
#include "ui/UITween.h"

namespace {

class RewardWidgetsSceneTest : public facade_fixture::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so without this check
        // the scene would be loaded on a fixture that is half built.
        if (HasFatalFailure()) return;
        engine::App::SetScreenSize(1280, 720);
        engine::Scenes::AddSceneOutsideBuild(
            "RewardWidgets", (std::filesystem::path(__FILE__).parent_path() / "data/scenes/RewardWidgets.json").string());
        ASSERT_TRUE(LoadScene("RewardWidgets"));
        StepFrames(2);
    }
    // Whether the object of that name in the scene (found among inactive ones too) is active.
    static const engine::SceneObject* Named(const engine::Transform& t, std::string_view name) {
        // Searches depth first, the object itself before its children, and returns the first
        // match. With two objects of one name, the earlier in the tree is the one tested. Null
        // means the name is nowhere below the start.
        if (t.gameObject().name == name) return &t.gameObject();
        for (auto* child : t.children())
            if (auto* found = Named(*child, name)) return found;
        return nullptr;
    }
    // A missing object fails the test by itself, so a misspelt name cannot slip through an
    // EXPECT_FALSE on the result. The answer also depends on the parents: an active child of an
    // inactive parent counts as inactive.
    bool Active(const char* name) const {
        auto root = engine::SceneObject::Find("RewardWidgets");
        const engine::SceneObject* o = root ? Named(root->transform(), name) : nullptr;
        EXPECT_TRUE(o) << name << " is in the scene";
        return o && o->activeInHierarchy();
    }
    static bool Tap(const char* name) { return engine::uitest::Tap(name); }
};

// No video and no promoted list; the network interstitial is loaded.
TEST_F(RewardWidgetsSceneTest, EveryWidgetIsThereWithItsLooksForWhatIsReady) {
    for (const char* shown : {"NoAvailable", "NoAdButton", "Ready", "PublisherLabel", "MoreGamesIdleIcon"}) {
        SCOPED_TRACE(shown);
        EXPECT_TRUE(Active(shown));
    }
    // Several names here are the counterparts of names above, such as Available to NoAvailable and
    // NotReady to Ready. Checking both halves shows that a widget has one look on and the other
    // off.
    for (const char* hidden : {"Available", "WatchButton", "WaitButton", "NotReady", "PromotedLabel", "MoreGamesIcon",
                               "HouseAdPanel", "NoVideoNote", "TwoStateRewardBadge", "QuotaRewardBadge"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(Active(hidden));
    }
}

TEST_F(RewardWidgetsSceneTest, TheWatchButtonsRaiseTheirBoundEvents) {
    // No video is available yet, so this tap takes the other path and shows the note. It still
    // counts as a tap: with the tap after the video becomes available, the stored number below is
    // 2.
    ASSERT_TRUE(Tap("TwoStateWatchButton"));
    EXPECT_TRUE(Active("NoVideoNote")) << "onNoAvailable";

    sdk::Ads::SetRewardedVideoAvailable(true);
    // The widgets need frames to notice that a video is there and to change their looks before
    // they can be tapped.
    StepFrames(2);
    EXPECT_TRUE(Active("Available"));
    EXPECT_TRUE(Active("WatchButton"));
    ASSERT_TRUE(Tap("TwoStateWatchButton"));
    StepFrames(6);
    EXPECT_TRUE(Active("TwoStateRewardBadge")) << "OnReward";
    EXPECT_EQ(engine::Prefs::GetInt("testScene_tap times {0}"), 2);

    StepSeconds(1);
    ASSERT_TRUE(Tap("WatchButton"));
    StepFrames(6);
    EXPECT_TRUE(Active("QuotaRewardBadge"));
    // This button keeps its own count under its own key, so the video watched through the other
    // button is not in it.
    EXPECT_EQ(engine::Prefs::GetInt("testSceneCanWatchTimes"), 1);
    // Three taps were made but only two videos asked for, as the first tap found none available.
    EXPECT_EQ(sdk::Ads::CallCount("ShowRewardedVideo"), 2);
}

TEST_F(RewardWidgetsSceneTest, TheInterstitialAndTheStoreButtons) {
    // The interstitial has to be loaded first, and one more frame lets the widget take its ready
    // look.
    ASSERT_TRUE(StepUntil([] { return sdk::Ads::IsInterstitialReady(); }, 1));
    StepFrames(1);
    EXPECT_TRUE(Active("Ready"));
    // The count is compared with its value just before the tap, so shows made earlier in the run
    // do not matter.
    const int shows = sdk::Ads::CallCount("ShowInterstitial");
    ASSERT_TRUE(Tap("InterstitialButton"));
    EXPECT_EQ(sdk::Ads::CallCount("ShowInterstitial"), shows + 1);

    ASSERT_TRUE(Tap("OpenAppButton"));
    // Stops the test here if nothing was opened, since calling back() on an empty list is
    // undefined.
    ASSERT_FALSE(sdk::Device::OpenedUrls().empty());
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "market://details?id=com.cityworks.harbour");

    ASSERT_TRUE(Tap("MoreGamesButton"));
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "market://search?q=pub:CityWorks Studio") << "no promoted list";
    EXPECT_EQ(engine::Prefs::GetInt("testScene tap times {0}"), 1);
}

TEST_F(RewardWidgetsSceneTest, ThePanelOpensFromItsButtonAndItsButtonsAreBound) {
    ASSERT_TRUE(Tap("HouseAdPanelButton"));
    // An ASSERT, because the taps that follow are on buttons inside the panel and mean nothing
    // while it is closed.
    ASSERT_TRUE(Active("HouseAdPanel"));
    // The panel's new game is shown by its text here, and the picture stays off.
    EXPECT_TRUE(Active("NewGameText"));
    EXPECT_FALSE(Active("NewGamePicture"));
    ASSERT_TRUE(Tap("NewGameButton"));
    ASSERT_FALSE(sdk::Device::OpenedUrls().empty());
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "market://details?id=com.cityworks.harbour");
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(Active("HouseAdPanel"));
}

TEST_F(RewardWidgetsSceneTest, TheIconAnimatesOnceTheMoreGamesListIsReady) {
    Promotion(true);
    // One game is enough for the promoted list. The two settings after it belong to the list's
    // class and not to an object, so they are set without looking up an instance, and before the
    // frames in which the widgets read the new state.
    m->quelixGames = {facade_fixture::Game("g1")};
    QuelixMoreGamesList::minWaitForInit = -1;
    QuelixMoreGamesList::cachePreReadyToShow = true;  // as after the list's first show in a run
    StepFrames(2);
    EXPECT_TRUE(Active("MoreGamesIcon"));
    EXPECT_FALSE(Active("MoreGamesIdleIcon"));
    EXPECT_TRUE(Active("PromotedLabel"));
    auto icon = engine::FindObjectOfType<MoreGameAnimation>();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isPlaying);
    // The icon's animation ends by itself. The shake tween is looked for only after that, so the
    // test covers the passage from one to the other.
    ASSERT_TRUE(StepUntil([&] { return !icon->isPlaying; }, 2));
    EXPECT_TRUE(UITween::GetIsTweening("woboShake"));
}

}  // namespace

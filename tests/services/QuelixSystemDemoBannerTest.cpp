// The promotion demo's test banner and interstitial button, through the services layer.
#include "promotion/ui/QuelixSystemDemo.h"
#include "sdk/ads/Ads.h"
#include "services/SDKBannerAdComponent.h"
#include "tests/promotion/ui/DemoControls.h"
#include "tests/services/FacadeFixture.h"

namespace {

using Flag = QuelixResponseBodyQuelixFlag;

// Joins a real banner component to the demo's drop-downs, so that a choice in a list can be
// followed through the banner's options to the calls recorded by the ads layer.
class QuelixSystemDemoBannerTest : public facade_fixture::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        Switch(&Flag::enable_cash_ad_banner, true);
        controls = std::make_unique<demo_controls::Controls>();
        banner = engine::SceneObject::Create("TestBanner")->AddComponent<SDKBannerAdComponent>();
        // Neither field is left to chance: the first test expects both lists to start on these
        // values, and "Banner" is the second entry of its list, so a list that merely selects its
        // first entry fails.
        banner->ShowOption = BannerShowOptions(sdk::AdBannerPosition::TOP, QuelixBannerType::Banner);
        demo = controls->canvasObject->AddComponent<QuelixSystemDemo>();
        demo->bannerType = controls->DropDown("BannerType");
        demo->bannerPosition = controls->DropDown("BannerPosition");
        demo->bannerAdItem = engine::Ref<engine::Component>(banner.get());
        StepSeconds(1.1f);
    }
    std::unique_ptr<demo_controls::Controls> controls;
    engine::Ref<SDKBannerAdComponent> banner;
    engine::Ref<QuelixSystemDemo> demo;
};

TEST_F(QuelixSystemDemoBannerTest, TheListsSelectTheBannersOptionsAndMoveIt) {
    EXPECT_EQ(demo->bannerType->itemList, (std::vector<std::string>{"SmartBanner", "Banner"}));
    EXPECT_EQ(demo->bannerType->Value(), "Banner");
    EXPECT_EQ(demo->bannerPosition->itemList, (std::vector<std::string>{"TOP", "BOTTOM"}));
    EXPECT_EQ(demo->bannerPosition->Value(), "TOP");

    // Taken before the change because setting up may already have hidden the banner; only the
    // growth counts.
    const int hides = sdk::Ads::CallCount("HideBanner");
    demo->bannerPosition->SetValue("BOTTOM");
    StepFrames(3);
    EXPECT_EQ(banner->ShowOption.Position, sdk::AdBannerPosition::BOTTOM);
    EXPECT_EQ(sdk::Ads::bannerPosition(), sdk::AdBannerPosition::BOTTOM);
    EXPECT_GT(sdk::Ads::CallCount("HideBanner"), hides) << "closed, then loaded again";
    demo->bannerType->SetValue("SmartBanner");
    StepFrames(3);
    EXPECT_EQ(banner->ShowOption.Size, QuelixBannerType::SmartBanner);
    EXPECT_EQ(sdk::Ads::bannerSize(), sdk::AdBannerSize::SMART);
}

TEST_F(QuelixSystemDemoBannerTest, ABannerValueThatDoesNotParseChangesNothing) {
    // Lets calls still under way finish before the count is taken, or they would look like a
    // reload caused by the bad values.
    StepFrames(3);
    const BannerShowOptions before = banner->ShowOption;
    // Counts all ads calls and not just hides, so a stray load is noticed as well.
    const size_t calls = sdk::Ads::Calls().size();
    demo->bannerType->SetValue("Huge");
    demo->bannerPosition->SetValue("LEFT");
    StepFrames(3);
    EXPECT_EQ(banner->ShowOption, before);
    EXPECT_EQ(sdk::Ads::Calls().size(), calls) << "no close, no load";
    EXPECT_TRUE(log.Contains("Parse Value() to  EnumType(AdBannerPosition) Exception :"));
}

TEST_F(QuelixSystemDemoBannerTest, ShowAndHideButtonsLoadAndCloseTheBanner) {
    // Hiding comes first, so the banner seen at the end can only be the work of ShowBannerAd and
    // not a leftover of SetUp.
    demo->HideBannerAd();
    StepFrames(2);
    EXPECT_FALSE(sdk::Ads::bannerVisible());
    demo->ShowBannerAd();
    StepFrames(3);
    EXPECT_TRUE(sdk::Ads::bannerVisible());
}

TEST_F(QuelixSystemDemoBannerTest, TheInterstitialButtonAsksForAHouseInterstitial) {
    House(false, true, false);
    demo->ShowInterstitialAds();
    StepFrames(2);
    // Asks the manager whether its current interstitial is on display, which shows that the house
    // one was used.
    EXPECT_TRUE(QuelixSystemManagers::IsInDisplaying(m->currentQuelixInterstital));
}

}  // namespace

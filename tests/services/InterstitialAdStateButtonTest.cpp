// The interstitial state button's item groups against the facade's three readiness answers.
#include <gtest/gtest.h>

#include "sdk/ads/Ads.h"
#include "services/InterstitialAdStateButton.h"
#include "tests/services/FacadeFixture.h"

using Flag = QuelixResponseBodyQuelixFlag;
using Kind = SDKManager::InterstitialAdsType;

namespace {

// The button picks up readiness on its frames, so tests set it with Ready() and then step a frame
// before they look at the item groups.
class InterstitialAdStateButtonTest : public facade_fixture::FacadeFixture {
protected:
    engine::Ref<InterstitialAdStateButton> Make(bool autoDetect, Kind type) {
        auto root = engine::SceneObject::Create("InterstitialButton");
        auto b = root->AddComponent<InterstitialAdStateButton>();
        // The fields are filled in after the component is added but before any frame runs, in time
        // for the button's first update.
        b->autoDetectAdStateAndChangeType = autoDetect;
        b->adType = type;
        for (int i = 0; i < 2; ++i) {
            b->availableStateItems.push_back(engine::SceneObject::Create("Ready" + std::to_string(i)));
            b->noAvailableStateItems.push_back(engine::SceneObject::Create("NotReady" + std::to_string(i)));
        }
        b->noAvailableStateItems.emplace_back();  // a missing entry is skipped
        return b;
    }
    // Both groups have to agree: for ready = true every available item is active and every other
    // one inactive, for false the reverse. Empty entries are passed over, as in the button itself.
    static bool Shows(const InterstitialAdStateButton& b, bool ready) {
        for (auto& o : b.availableStateItems)
            if (o && o->activeSelf() != ready) return false;
        for (auto& o : b.noAvailableStateItems)
            if (o && o->activeSelf() == ready) return false;
        return true;
    }
    // Which kinds are ready: the network one (loaded or used up) and the two house kinds.
    void Ready(bool network, bool house, bool fullScreen) {
        // House() also turns promotion on and clears the media types, so a listed game counts as
        // ready without a download.
        House(false, house, fullScreen);
        if (network)
            ASSERT_TRUE(StepUntil([] { return sdk::Ads::IsInterstitialReady(); }, 1));
        else if (sdk::Ads::IsInterstitialReady())
            sdk::Ads::ShowInterstitial();
        // Showing the ad uses it up, but the wrapper asks for another when it closes. With the
        // switch off, the network kind stays not ready even if that new ad arrives before the
        // button looks.
        Switch(&Flag::enable_cash_ad_interstitial, network);
    }
};

TEST_F(InterstitialAdStateButtonTest, AutoModeCountsAnyKindAndOtherwiseOnlyItsOwn) {
    struct Case {
        const char* what;
        bool autoDetect;
        Kind type;
        bool network, house, fullScreen;
        bool ready;
    };
    // The same readiness gives different answers by mode: with only the full-screen kind ready,
    // auto mode says ready although its type is the house kind, while a button fixed to the
    // network kind says not ready.
    const Case cases[] = {
        {"auto, only the full-screen house kind", true, Kind::InterstitialHouseAd, false, false, true, true},
        {"auto, only the house kind", true, Kind::InterstitialAd, false, true, false, true},
        {"auto, nothing", true, Kind::InterstitialHouseAd, false, false, false, false},
        {"network kind, only full-screen ready", false, Kind::InterstitialAd, false, false, true, false},
        {"network kind, the network ad ready", false, Kind::InterstitialAd, true, false, false, true},
        {"house kind, only the network ad", false, Kind::InterstitialHouseAd, true, false, false, false},
        {"house kind, house ready", false, Kind::InterstitialHouseAd, false, true, false, true},
        {"full-screen kind, house ready", false, Kind::FullScreenInterstitialHouseAd, false, true, false, false},
        {"full-screen kind, full-screen ready", false, Kind::FullScreenInterstitialHouseAd, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ready(c.network, c.house, c.fullScreen);
        auto b = Make(c.autoDetect, c.type);
        StepFrames(1);
        EXPECT_EQ(b->adStateFlag, c.ready);
        EXPECT_TRUE(Shows(*b, c.ready));
        // The three separate flags keep the facade's answers whatever the mode, so they are
        // compared with the inputs and not with c.ready.
        EXPECT_EQ(b->isInterstitialAdReadyFlag, c.network);
        EXPECT_EQ(b->isInterstitialHouseAdReadyFlag, c.house);
        EXPECT_EQ(b->isFullScreenInterstitialHouseAdReadyFlag, c.fullScreen);
        engine::Destroy(&b->gameObject());
    }
}

TEST_F(InterstitialAdStateButtonTest, TheFirstFrameSetsTheGroupsEvenWhenTheAnswerMatchesTheDefault) {
    Ready(false, false, false);
    auto b = Make(true, Kind::InterstitialHouseAd);
    // Equal to the answer of the coming frame, so a test for change alone would leave the freshly
    // made, active items as they are.
    b->preAdStateFalg = false;  // as if already switched to "not ready", with every item still up
    StepFrames(1);
    EXPECT_TRUE(Shows(*b, false));
    // Later frames switch only on a change.
    for (auto& o : b->availableStateItems) o->SetActive(true);
    StepFrames(2);
    EXPECT_TRUE(b->availableStateItems[0]->activeSelf());
    // Goes to ready and back, so that the groups are seen to switch in both directions.
    Ready(false, true, false);
    StepFrames(1);
    EXPECT_TRUE(Shows(*b, true));
    Ready(false, false, false);
    StepFrames(1);
    EXPECT_TRUE(Shows(*b, false));
}

TEST_F(InterstitialAdStateButtonTest, PressingShowsThroughTheFacade) {
    Ready(true, false, false);
    auto b = Make(false, Kind::InterstitialAd);
    StepFrames(1);
    // Compared as a difference, since shows made before this point would be in the count too.
    const int shows = sdk::Ads::CallCount("ShowInterstitial");
    b->ShowInterstitialAds();
    EXPECT_EQ(sdk::Ads::CallCount("ShowInterstitial"), shows + 1);
}

}  // namespace

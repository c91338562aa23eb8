/*
 * Plays the network banner and the house banner against each other and checks which one is up, and
 * where. The tests change what is wanted, loaded, locked or allowed by the server, then step
 * frames so that the arbitration can react. They read the outcome from the ad SDK's visibility,
 * the fixture's house banner state, the saved house options and the log. SetUp leaves a ready
 * house banner and a loaded network banner, and the expectations build on that start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/ui/RectTransform.h"
#include "promotion/ui/QuelixItem.h"
#include "services/BannerToggler.h"
#include "services/SDKBannerAdComponent.h"
#include "tests/services/FacadeFixture.h"

using facade_fixture::FacadeFixture;
using Flag = QuelixResponseBodyQuelixFlag;
using Option = SDKBannerAdComponent::QuelixBannerOption;
using sdk::AdBannerPosition;
using sdk::Ads;
using Wrapper = IronSourceAdsManagers;

class BannerArbitrationTest : public FacadeFixture {
protected:
    // A failed ASSERT here keeps the test body from running, so no test is judged from a different
    // starting state.
    void SetUp() override {
        FacadeFixture::SetUp();
        House(true, false, false);
        ASSERT_TRUE(m->IsQuelixBannerReady());
        ASSERT_TRUE(Wrapper::bannerLoaded);
    }
    // A screen's banner request, up from the next frame.
    SDKBannerAdComponent& Screen(const char* name, Option option, BannerShowOptions where = {},
                                 bool destroyToClose = false) {
        // The object stays inactive until its fields are filled in, so the component becomes
        // active with its final option, place and close behaviour rather than the defaults.
        auto o = engine::SceneObject::Create(name);
        o->SetActive(false);
        auto c = o->AddComponent<SDKBannerAdComponent>();
        c->quelixBannerOption = option;
        c->ShowOption = where;
        c->destroyToClose = destroyToClose;
        o->SetActive(true);
        return *c;
    }
    engine::SceneObject& Popup(const char* name) {
        auto o = engine::SceneObject::Create(name);
        o->SetActive(false);
        // With both flags set, showing the popup takes a banner lock and hiding it gives the lock
        // back. Tests therefore drive the lock through SetActive alone.
        auto t = o->AddComponent<BannerToggler>();
        t->autoLockBanner = true;
        t->autoUnLockBanner = true;
        o->SetActive(true);
        return *o;
    }
    // Asks the ad SDK what is visible, not the wrapper what is wanted: a wanted banner that is
    // locked or still loading reads false.
    static bool NetworkUp() { return Ads::bannerVisible(); }
    QuelixBannerShowOptions HouseOptions() const { return QuelixSystemManagers::preBannerShowOptions; }
};

// The cases form one story: each starts from the banners, locks and screens the previous one left.
// Moving, removing or running one alone changes what the later ones see.
TEST_F(BannerArbitrationTest, TheBannerPlaceCaseByCase) {
    const BannerShowOptions bottomBanner(AdBannerPosition::BOTTOM, QuelixBannerType::Banner);
    SDKBannerAdComponent* forcing = nullptr;
    SDKBannerAdComponent* plain = nullptr;
    engine::SceneObject* popup = nullptr;
    struct Case {
        const char* what;
        std::function<void()> arrange;  // then one frame passes
        bool network;
        std::optional<bool> house;  // unset: not judged here
        std::optional<QuelixBannerPosition> housePosition;
    };
    // The lambdas capture by reference, so a screen or popup made in one case is still at hand
    // when a later case closes or reopens it.
    const Case cases[] = {
        {"nothing wants a banner: a house banner that shows is hidden",
         [&] { m->ShowBannerAd(); }, false, false, {}},
        {"a loaded, unlocked network banner: the house banner is hidden",
         [&] {
             ads->ShowBannerAd();
             m->ShowBannerAd();
         },
         true, false, {}},
        {"a wanted network banner still loading: the house banner takes its place and size",
         [&] {
             // The loaded banner is dropped first, so that the next load follows the script. One
             // frame passes here and five plus one in the next case, seven in all, which takes the
             // scripted 6 past its end.
             ads->DestroyBannerAd();
             Ads::ScriptBannerLoads({sdk::AdOutcome::Ok(6)});
             ads->ShowBannerAd(&bottomBanner);
         },
         false, true, QuelixBannerPosition::Botton},
        {"the first frame after the network banner loaded: the house banner goes",
         [&] { StepFrames(5); }, true, false, {}},
        {"a failed network load, still wanted and unlocked: the house banner fills the place",
         [&] {
             // The first load fails and the following outcome is held back by 30, so no network
             // banner is ready after this case's two frames. Null options keep the place given in
             // the loading case, hence the expected Botton.
             ads->DestroyBannerAd();
             Ads::ScriptBannerLoads({sdk::AdOutcome::Fail(606, "no fill"), sdk::AdOutcome::Ok(30)});
             ads->ShowBannerAd(nullptr);
             StepFrames(1);
         },
         false, true, QuelixBannerPosition::Botton},
        {"a forcing screen with the house banner ready: network locked, house up",
         [&] {
             // These frames let the held-back load finish before the screen takes its lock. The
             // network banner is then loaded but locked, so it can appear as soon as the lock
             // goes.
             StepFrames(30);
             forcing = &Screen("Forcing", Option::ForceQuelixBanner);
             StepFrames(1);
         },
         false, true, QuelixBannerPosition::Top},
        // The house widget's own content check takes down a banner with nothing to show.
        {"the forcing screen with the house banner not ready: its lock is released",
         [&] { House(false, false, false); }, true, {}, {}},
        {"the house banner ready again: the forcing screen locks once more",
         [&] {
             // Checked before the house banner is made ready again, because the forcing screen
             // takes a new lock once it is.
             EXPECT_TRUE(ads->lockBannerItems.empty()) << "the special item's lock was released";
             House(true, false, false);
             StepFrames(1);
         },
         false, true, {}},
        {"a popup over the forcing screen: neither banner",
         [&] { popup = &Popup("Popup"); }, false, false, {}},
        {"the popup goes: the house banner is back",
         [&] {
             // The popup is hidden, not destroyed, and the plain screen's case shows the same
             // object again.
             popup->SetActive(false);
             StepFrames(1);
         },
         false, true, {}},
        {"the forcing screen closes: nothing wanted, nothing shown",
         [&] {
             forcing->gameObject().SetActive(false);
             StepFrames(1);
         },
         false, false, {}},
        {"a plain screen shows the network banner",
         [&] {
             plain = &Screen("Plain", Option::None, bottomBanner);
             StepFrames(1);
         },
         true, false, {}},
        {"a popup over the plain screen: neither; the network banner returns after it",
         [&] {
             // The table judges only the end of a case, so the state under the popup is checked
             // here, halfway through.
             popup->SetActive(true);
             StepFrames(1);
             EXPECT_FALSE(NetworkUp());
             EXPECT_FALSE(HouseBannerUp());
             popup->SetActive(false);
         },
         true, false, {}},
        {"the server switches network banners off: the plain screen turns to the house banner",
         [&] {
             // The screen was opened with None. Losing network banners makes the component rewrite
             // its own option, which the last line of the test confirms.
             Switch(&Flag::enable_cash_ad_banner, false);
             StepFrames(1);
         },
         false, true, QuelixBannerPosition::Botton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        StepFrames(1);
        EXPECT_EQ(NetworkUp(), c.network);
        if (c.house) {
            EXPECT_EQ(HouseBannerUp(), *c.house);
        }
        // The enum names are compared so that a failure prints words instead of raw values.
        if (c.housePosition) {
            EXPECT_EQ(engine::EnumName(HouseOptions().Position), engine::EnumName(*c.housePosition));
        }
    }
    EXPECT_EQ(plain->quelixBannerOption, Option::ForceQuelixBanner);
}

// CheckBannerOptions writes the network place and size into the house options and returns true
// when they already matched. BOTTOM with SmartBanner over topSmart returns false and leaves
// Botton; TOP with SmartBanner over the same start returns true.
TEST_F(BannerArbitrationTest, OptionCopyMapsTheNetworkPlaceAndTellsWhetherItChanged) {
    struct Case {
        AdBannerPosition position;
        QuelixBannerType size;
        QuelixBannerShowOptions before;
        bool same;
        QuelixBannerPosition housePosition;
    };
    const QuelixBannerShowOptions topSmart(QuelixBannerPosition::Top, QuelixBannerType::SmartBanner);
    const QuelixBannerShowOptions bottomBanner(QuelixBannerPosition::Botton, QuelixBannerType::Banner);
    const Case cases[] = {
        {AdBannerPosition::TOP, QuelixBannerType::SmartBanner, topSmart, true, QuelixBannerPosition::Top},
        {AdBannerPosition::BOTTOM, QuelixBannerType::SmartBanner, topSmart, false, QuelixBannerPosition::Botton},
        {AdBannerPosition::TOP, QuelixBannerType::Banner, topSmart, false, QuelixBannerPosition::Top},
        {AdBannerPosition::BOTTOM, QuelixBannerType::Banner, bottomBanner, true, QuelixBannerPosition::Botton},
        {AdBannerPosition::TOP, QuelixBannerType::Banner, bottomBanner, false, QuelixBannerPosition::Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.position) << "," << engine::EnumName(c.size));
        // A fresh copy for each case, since the call writes into it.
        QuelixBannerShowOptions o = c.before;
        EXPECT_EQ(SDKManager::CheckBannerOptions(c.position, c.size, o), c.same);
        EXPECT_EQ(o.Position, c.housePosition);
        EXPECT_EQ(o.Size, c.size);
    }

    // While the house banner stands in, a change of the network place shows it again there.
    ads->DestroyBannerAd();
    // Both loads are scripted far longer than the two frames stepped below, so the house banner
    // stands in throughout.
    Ads::ScriptBannerLoads({sdk::AdOutcome::Ok(20), sdk::AdOutcome::Ok(20)});
    ads->ShowBannerAd(nullptr);
    StepFrames(1);
    ASSERT_TRUE(HouseBannerUp());
    EXPECT_EQ(HouseOptions().Position, QuelixBannerPosition::Top);
    auto banner = m->currentQuelixBannerItem.As<QuelixBanner>();
    ASSERT_TRUE(banner && banner->detailItem);
    // The card is fetched once and read again after the move, so the second anchor check proves
    // that the card already on screen was laid out anew: y goes from 1 at the top to 0 at the
    // bottom.
    auto card = banner->detailItem->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(card);
    EXPECT_FLOAT_EQ(card->anchorMin().y, 1) << "laid out at the top";
    const BannerShowOptions bottom(AdBannerPosition::BOTTOM, QuelixBannerType::Banner);
    ads->ShowBannerAd(&bottom);
    StepFrames(1);
    EXPECT_TRUE(HouseBannerUp());
    EXPECT_EQ(HouseOptions().Position, QuelixBannerPosition::Botton);
    EXPECT_EQ(HouseOptions().Size, QuelixBannerType::Banner);
    EXPECT_FLOAT_EQ(card->anchorMin().y, 0) << "shown again, at the bottom, while it was showing";
}

TEST_F(BannerArbitrationTest, ClosingWithDestroyToCloseLeavesAFreshHiddenBannerThatTheNextLoadShows) {
    const BannerShowOptions bottom(AdBannerPosition::BOTTOM, QuelixBannerType::Banner);
    auto& screen = Screen("Screen", Option::None, bottom, true);
    StepFrames(3);
    ASSERT_TRUE(NetworkUp());
    // Counts are compared with this baseline because opening the screen may already have destroyed
    // banners.
    const int destroys = Ads::CallCount("DestroyBanner");
    screen.gameObject().SetActive(false);
    EXPECT_EQ(Ads::CallCount("DestroyBanner"), destroys + 2) << "destroyed, then destroyed again to load";
    StepFrames(2);
    EXPECT_TRUE(Ads::bannerLoaded());
    EXPECT_FALSE(NetworkUp()) << "loaded again and kept hidden";
    EXPECT_EQ(Ads::bannerPosition(), AdBannerPosition::BOTTOM);
    EXPECT_TRUE(screen.isBannerAdReadyFlag());

    // Taken after the hidden reload, so an unchanged count later proves that reopening used the
    // prepared banner instead of requesting another.
    const int loads = Ads::CallCount("LoadBanner:BANNER,BOTTOM");
    screen.gameObject().SetActive(true);
    screen.LoadBannerAd();
    // No frame is stepped after reopening: the banner has to be visible within the call itself.
    EXPECT_TRUE(NetworkUp()) << "shown at once";
    EXPECT_EQ(Ads::CallCount("LoadBanner:BANNER,BOTTOM"), loads);

    // Without destroyToClose, closing only hides.
    screen.destroyToClose = false;
    // The destroy count stays at the earlier two, and the banner remains loaded for the next
    // opening.
    screen.gameObject().SetActive(false);
    EXPECT_EQ(Ads::CallCount("DestroyBanner"), destroys + 2);
    EXPECT_TRUE(Ads::bannerLoaded());
    EXPECT_FALSE(NetworkUp());
}

TEST_F(BannerArbitrationTest, ASecondForcingScreenReleasesTheFirstOnesLock) {
    auto& first = Screen("First", Option::ForceQuelixBanner);
    StepFrames(2);
    auto& second = Screen("Second", Option::ForceQuelixBanner);
    StepFrames(2);
    EXPECT_EQ(facade->specialQuelixBannerOptionBanenr.get(), &second.gameObject());
    // Fatal on purpose, since front() on an empty list is undefined.
    ASSERT_EQ(ads->lockBannerItems.size(), 1u) << "the replaced screen holds no lock";
    EXPECT_EQ(ads->lockBannerItems.front().get(), &second.gameObject());
    EXPECT_TRUE(HouseBannerUp()) << "the special item is the only lock";
    EXPECT_FALSE(NetworkUp());

    // The second closes while the first is still there: a plain screen's network banner shows.
    second.gameObject().SetActive(false);
    // The first screen is still active but no longer the special item, so it takes no lock again
    // and the plain screen's request gets through.
    Screen("Plain", Option::None);
    StepFrames(2);
    EXPECT_TRUE(NetworkUp());
    EXPECT_TRUE(first.gameObject().activeSelf());
}

TEST_F(BannerArbitrationTest, FacadeBannerCallsLogAndReachTheWrapper) {
    // The expected texts stop at "Time :" because the value after it varies. Loading with hide set
    // leaves the banner unwanted until ShowBannerAd asks for it.
    facade->LoadBannerAd(BannerShowOptions(), true);
    EXPECT_TRUE(log.Contains("LoadBannerAd : True --> Hide : True --> Time :"));
    EXPECT_FALSE(Wrapper::isBannerWantShowNow);
    facade->ShowBannerAd(nullptr);
    EXPECT_TRUE(log.Contains("ShowBanner : True--> Time :"));
    EXPECT_TRUE(NetworkUp());
    // A lock belongs to the object that took it, so the same object is passed to release it. No
    // frames are stepped in this test: the calls act on the network banner at once.
    auto& locker = *engine::SceneObject::Create("Locker");
    SDKManager::LockBanner(&locker);
    EXPECT_FALSE(NetworkUp());
    SDKManager::UnLockBanner(&locker);
    EXPECT_TRUE(NetworkUp());
    facade->HideBannerAd();
    EXPECT_TRUE(log.Contains("HideBannerAd : --> Time :"));
    EXPECT_FALSE(NetworkUp());
    facade->DestroyBannerAd();
    EXPECT_TRUE(log.Contains("DestroyBannerAd : --> Time :"));
    EXPECT_FALSE(Wrapper::bannerLoaded);
}

/*
 * Checks how the ad wrapper turns banner, interstitial and reward requests into SDK calls, and
 * what it does when the SDK answers. A test makes the wrapper, sends a request, compares the
 * recorded calls, then steps frames, because the answers arrive on later frames and not inside the
 * request. Whether a banner is visible depends on three things working together: one is loaded,
 * one is wanted, and no listed object locks it. Template settings and scripted load results have
 * to be in place before the wrapper is made, since its creation already starts the SDK and loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sdk/ads/Ads.h"
#include "services/IronSourceAdsManagers.h"
#include "tests/support/EngineFixture.h"

using sdk::AdBannerPosition;
using sdk::AdOutcome;
using sdk::Ads;
using Wrapper = IronSourceAdsManagers;

// Works without the facade: loading the scene makes no wrapper and no SDK call, so the call list
// is empty until the first Instance().
class IronSourceAdsManagersTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Help"));
    }
    // The template's settings before the wrapper is made from it.
    Wrapper& TemplateSettings() {
        // This is the component on the template itself and not a copy, so a change reaches a
        // wrapper only if it is made before Make().
        auto original = engine::Templates::Load("IronSourceAdsManagers");
        EXPECT_TRUE(original);
        return *original->GetComponent<Wrapper>();
    }
    engine::Ref<Wrapper> Make() {
        auto w = Wrapper::Instance();
        EXPECT_TRUE(w);
        return w;
    }
    // Started, with the start-up interstitial and banner answered.
    engine::Ref<Wrapper> Started() {
        auto w = Make();
        // Calls made at creation are answered during these frames; a test that wants to see the
        // time before the answers uses Make() alone.
        StepFrames(2);
        return w;
    }
    static int Calls(const std::string& call) { return Ads::CallCount(call); }
    // The scene keeps the object alive, so the plain pointer stays good until the object is
    // destroyed.
    engine::SceneObject* Lock(const char* name) {
        auto* o = engine::SceneObject::Create(name).get();
        Wrapper::LockBanner(o);
        return o;
    }
};

TEST_F(IronSourceAdsManagersTest, CreationStartsTheSdkAndAsksForAnInterstitialAndAHiddenBanner) {
    TemplateSettings().appKey = "dummy-key-0451";
    auto w = Make();
    EXPECT_EQ(w->gameObject().name, "IronSourceAdsManagers");
    EXPECT_TRUE(w->inited);
    // The whole list is compared, so order counts: the settings before Init come first, any old
    // banner is destroyed before a new one is loaded, and the hide comes last because no one has
    // asked for a banner. All of it happens in Make(), before any frame runs.
    EXPECT_EQ(Ads::Calls(),
              (std::vector<std::string>{"SetClientSideCallbacks:True", "GetAdvertiserId",
                                        "Init:rewardedvideo,interstitial,banner", "SetAdaptersDebug:True",
                                        "LoadInterstitial", "DestroyBanner", "LoadBanner:SMART,TOP", "HideBanner"}));
    EXPECT_EQ(Ads::initAppKey(), "dummy-key-0451");
    auto receiver = w->transform().Find("AdsEventReceiver(Clone)");
    ASSERT_TRUE(receiver) << "the SDK's event receiver is a child of the wrapper";
    EXPECT_TRUE(receiver->gameObject().GetComponent<sdk::AdsEventReceiver>());

    EXPECT_FALSE(log.Contains("InterstitialAdReadyEvent")) << "no answer inside the request";
    EXPECT_FALSE(Wrapper::bannerLoaded);
    StepFrames(2);
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.InterstitialAdReadyEvent --> Time:"));
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.BannerAdLoadedEvent:TOP,SmartBanner --> Time:"));
    EXPECT_TRUE(Wrapper::bannerLoaded);
    // Loaded and visible are separate: the banner is held ready but hidden until a show is
    // requested.
    EXPECT_FALSE(Ads::bannerVisible()) << "nothing wants a banner yet";
    EXPECT_TRUE(Wrapper::IsInterstitialAdReady());

    ASSERT_TRUE(LoadScene("Conver"));
    EXPECT_EQ(Wrapper::Instance(), w) << "kept across scene changes";
    // The key is handed to the SDK but must stay out of the log, so every line written so far is
    // searched for its beginning.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("dummy-key"), std::string::npos) << line.text;
}

TEST_F(IronSourceAdsManagersTest, ASecondCopyGoesAndTheTemplateIsUsedOnlyOnce) {
    auto w = Make();
    // Bypasses Instance() to get a second copy, as an extra wrapper placed in a scene would be.
    auto copy = engine::Instantiate(engine::Templates::Load("IronSourceAdsManagers"));
    StepFrames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Wrapper::Instance(), w);
    EXPECT_EQ(Calls("Init:rewardedvideo,interstitial,banner"), 1) << "only the first copy starts the SDK";
    // One load comes from the first wrapper and one from the copy, which gets that far before it
    // is removed at the end of the frame.
    EXPECT_EQ(Calls("LoadInterstitial"), 2) << "the condemned copy still fetches";
    // With the only wrapper gone, Instance() returns an empty reference and makes no new one, so
    // callers have to cope with that.
    engine::Destroy(&w->gameObject());
    StepFrames(1);
    EXPECT_FALSE(Wrapper::Instance()) << "never made again in the same run";
}

TEST_F(IronSourceAdsManagersTest, EqualOptionsOnlyDisplayAndNewOnesReload) {
    auto w = Started();
    const BannerShowOptions topSmart, bottomBanner(AdBannerPosition::BOTTOM, QuelixBannerType::Banner);
    struct Case {
        BannerShowOptions options;
        bool reloads;
        const char* load;  // the SDK's load request when it reloads
    };
    // The first case equals the start-up load (TOP, smart), so it only displays. The second
    // changes position and type, the third repeats it, the fourth changes the type alone and the
    // fifth the position alone; any difference is enough for a reload.
    const Case cases[] = {
        {topSmart, false, ""},
        {bottomBanner, true, "LoadBanner:BANNER,BOTTOM"},
        {bottomBanner, false, ""},
        {BannerShowOptions(AdBannerPosition::BOTTOM, QuelixBannerType::SmartBanner), true, "LoadBanner:SMART,BOTTOM"},
        {topSmart, true, "LoadBanner:SMART,TOP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Wrapper::GetOptionsInfo(c.options));
        // Lets the answer to the previous case's load arrive first, so that bannerLoaded is true
        // when the next request is made.
        StepFrames(2);
        const auto before = Ads::Calls().size();
        w->ShowBannerAd(&c.options);
        // Only the calls added by this one request, cut from the end of the recorded list.
        std::vector<std::string> made(Ads::Calls().begin() + before, Ads::Calls().end());
        if (c.reloads)
            EXPECT_EQ(made, (std::vector<std::string>{"DestroyBanner", c.load}));
        else
            EXPECT_EQ(made, std::vector<std::string>{"DisplayBanner"});
        EXPECT_TRUE(Wrapper::isBannerWantShowNow);
        EXPECT_TRUE(Wrapper::preBannerShowOptions == c.options);
        // Kept as it is: a banner loaded under other options counts as loaded for the new ones.
        EXPECT_TRUE(Wrapper::bannerLoaded);
        EXPECT_TRUE(Wrapper::IsBannerAdReady(c.options));
    }
    // Written by the fourth case, where the position stays BOTTOM and only the type differs.
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.DestroyBannerAd To Reload:Banner Loaded True --> PreOption "
                             ":BOTTOM,Banner --> now Option BOTTOM,SmartBanner --> Time:"));
    StepFrames(1);
    EXPECT_TRUE(Ads::bannerVisible());
    EXPECT_EQ(Ads::bannerPosition(), AdBannerPosition::TOP);
}

TEST_F(IronSourceAdsManagersTest, TwoLocksKeepTheBannerHiddenUntilBothAreLifted) {
    auto w = Started();
    w->ShowBannerAd();
    ASSERT_TRUE(Ads::bannerVisible());
    auto* a = Lock("PopupA");
    auto* b = Lock("PopupB");
    // Locking the same object again must not add an entry; with two entries for it, a single
    // unlock would leave the banner hidden.
    Wrapper::LockBanner(a);
    EXPECT_EQ(w->lockBannerItems.size(), 2u) << "an object locks once";
    EXPECT_FALSE(Ads::bannerVisible());
    Wrapper::UnLockBanner(a);
    EXPECT_FALSE(Ads::bannerVisible());
    EXPECT_TRUE(Wrapper::HasLockByItems());
    Wrapper::UnLockBanner(b);
    EXPECT_TRUE(Ads::bannerVisible());
    EXPECT_FALSE(Wrapper::HasLockByItems());

    // Unlocking while no banner is wanted shows nothing.
    w->HideBannerAd();
    Lock("PopupC");
    Wrapper::UnLockBanner(engine::SceneObject::Find("PopupC").get());
    EXPECT_FALSE(Ads::bannerVisible());
}

TEST_F(IronSourceAdsManagersTest, ADestroyedLockStopsCountingAtTheNextCheckAndTheNextShowBringsTheBannerBack) {
    auto w = Started();
    w->ShowBannerAd();
    auto* gone = Lock("Gone");
    engine::Destroy(gone);
    StepFrames(1);
    EXPECT_FALSE(Ads::bannerVisible()) << "nothing shows the banner when its lock goes";
    EXPECT_EQ(w->lockBannerItems.size(), 1u) << "still listed until a lock check";
    // The question itself cleans up: entries whose object is destroyed are dropped from the list
    // while it is checked, which is why the list is empty right after.
    EXPECT_FALSE(Wrapper::HasLockByItems());
    EXPECT_TRUE(w->lockBannerItems.empty());
    w->ShowBannerAd();
    EXPECT_TRUE(Ads::bannerVisible());

    // Kept as it is: unlocking counts a destroyed lock that no check has dropped yet.
    auto* stays = Lock("Stays");
    auto* dies = Lock("Dies");
    engine::Destroy(dies);
    StepFrames(1);
    // Removes its own entry only. The destroyed object still fills one place, so the list holds 1
    // and the banner stays hidden.
    Wrapper::UnLockBanner(stays);
    EXPECT_FALSE(Ads::bannerVisible());
    EXPECT_EQ(w->lockBannerItems.size(), 1u);
}

TEST_F(IronSourceAdsManagersTest, ABannerThatLoadsWhileLockedStaysHidden) {
    auto w = Started();
    Lock("Popup");
    const BannerShowOptions bottom(AdBannerPosition::BOTTOM, QuelixBannerType::Banner);
    // The options differ from the start-up ones, so this starts a new load whose answer arrives
    // while the lock is in place.
    w->ShowBannerAd(&bottom);
    StepFrames(1);
    EXPECT_TRUE(Ads::bannerLoaded());
    EXPECT_FALSE(Ads::bannerVisible());
    // The lock hides the banner but does not cancel the request; this flag is what lets the unlock
    // below show it.
    EXPECT_TRUE(Wrapper::isBannerWantShowNow);
    EXPECT_FALSE(Wrapper::IsWaitingLoadingBanner()) << "locked, so not waiting";
    w->ShowBannerAd();
    EXPECT_EQ(Ads::Calls().back(), "HideBanner") << "a show request while locked displays and hides at once";
    EXPECT_FALSE(Ads::bannerVisible());
    Wrapper::UnLockBanner(engine::SceneObject::Find("Popup").get());
    EXPECT_TRUE(Ads::bannerVisible());

    // The loaded event itself hides a shown banner when a lock is listed.
    w->lockBannerItems.push_back(engine::SceneObject::Create("Listed"));
    ASSERT_TRUE(Ads::bannerVisible());
    // The scheduled event is raised while a frame is stepped, the way the SDK's own answers come
    // in.
    Ads::ScheduleEvent([](const sdk::AdsEvents& e) { e.onBannerAdLoadedEvent.Raise(); });
    StepFrames(1);
    EXPECT_FALSE(Ads::bannerVisible());
}

TEST_F(IronSourceAdsManagersTest, LocksNeedAWrapper) {
    auto item = engine::SceneObject::Create("Popup");
    Wrapper::LockBanner(item.get());
    // Both calls have to do nothing here, since there is no wrapper to hold a list of locks.
    Wrapper::UnLockBanner(item.get());
    EXPECT_FALSE(Wrapper::HasLockByItems());
    EXPECT_TRUE(Ads::Calls().empty()) << "no wrapper: the SDK is not touched";
}

TEST_F(IronSourceAdsManagersTest, TheLastRewardRequestIsRewardedOnce) {
    auto w = Started();
    Ads::SetRewardedVideoAvailable(true);
    StepFrames(1);
    int first = 0, second = 0;
    w->ShowRewardAd([&] { ++first; });
    // There is room for one callback, so this request replaces the first one's before any reward
    // arrives. The first caller is never called.
    w->ShowRewardAd([&] { ++second; });
    EXPECT_EQ(log.Count("IronSourceAdsManagers.ShowRewardVideo : True --> Time:"), 2);
    StepFrames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Emptied once it has run, so that a second rewarded event cannot pay out the same request
    // twice.
    EXPECT_FALSE(w->rewardVideoCompleteCallBack);

    // A rewarded event without a new request only logs.
    log.Clear();
    Ads::ScheduleEvent([](const sdk::AdsEvents& e) { e.onRewardedVideoAdRewardedEvent.Raise({"Home", "Coins", 3}); });
    StepFrames(1);
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.RewardedVideoAdRewardedEvent, amount = 3 name = Coins"));
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.ShowRewardVideo : Complete   --> Time:"));
    EXPECT_EQ(second, 1);
}

TEST_F(IronSourceAdsManagersTest, ARewardRequestWithoutAVideoWaitsForTheReward) {
    auto w = Started();
    int rewarded = 0;
    // With no video available the SDK is not asked to show one, but the callback is stored all the
    // same.
    w->ShowRewardAd([&] { ++rewarded; });
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.ShowRewardVideo : False --> Time:"));
    EXPECT_EQ(Calls("ShowRewardedVideo"), 0);
    // A failed show keeps the callback; a later reward still reaches it.
    Ads::ScheduleEvent([](const sdk::AdsEvents& e) { e.onRewardedVideoAdShowFailedEvent.Raise({520, "x"}); });
    StepFrames(1);
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.RewardedVideoAdShowFailedEvent, code :  520, description : x"));
    EXPECT_TRUE(w->rewardVideoCompleteCallBack);
    Ads::ScheduleEvent([](const sdk::AdsEvents& e) { e.onRewardedVideoAdRewardedEvent.Raise({}); });
    StepFrames(1);
    EXPECT_EQ(rewarded, 1);
}

TEST_F(IronSourceAdsManagersTest, EveryLoadFailureRefetchesOnceAndTheSdkPacesIt) {
    // Scripted before Make(), as creation makes the first request. That one fails with code 1, the
    // refetch with code 2, and the third finds the script used up and succeeds, which gives 3
    // loads in all.
    Ads::ScriptInterstitialLoads({AdOutcome::Fail(1, "no fill"), AdOutcome::Fail(2, "timeout")});
    Ads::ScriptBannerLoads({AdOutcome::Fail(606, "no fill")});
    auto w = Make();
    EXPECT_EQ(Calls("LoadInterstitial"), 1);
    StepFrames(1);
    EXPECT_EQ(Calls("LoadInterstitial"), 2) << "one failure, one new request";
    EXPECT_EQ(Calls("LoadBanner:SMART,TOP"), 2);
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.InterstitialAdLoadFailedEvent, code: 1, description : no fill"));
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.BannerAdLoadFailedEvent, code: 606, description : no fill"));
    EXPECT_FALSE(Ads::bannerVisible());
    StepFrames(1);
    EXPECT_EQ(Calls("LoadInterstitial"), 3);
    EXPECT_EQ(Calls("LoadBanner:SMART,TOP"), 2) << "the second banner load succeeded";
    EXPECT_TRUE(Wrapper::bannerLoaded);
    EXPECT_FALSE(Ads::bannerVisible()) << "refetched hidden: nothing wants a banner";
    // After a success the requests stop: three more frames leave the count at 3.
    StepFrames(3);
    EXPECT_EQ(Calls("LoadInterstitial"), 3);
    EXPECT_TRUE(Wrapper::IsInterstitialAdReady());

    // A show asks for the next one when it closes; a failed show asks again too.
    w->ShowInterstitialAds();
    EXPECT_EQ(Calls("ShowInterstitial"), 1);
    // The show ends within these frames, and its close event makes the fourth load; the failed
    // show below makes the fifth.
    StepFrames(2);
    EXPECT_EQ(Calls("LoadInterstitial"), 4);
    Ads::ScheduleEvent([](const sdk::AdsEvents& e) { e.onInterstitialAdShowFailedEvent.Raise({7, "busy"}); });
    StepFrames(1);
    EXPECT_EQ(Calls("LoadInterstitial"), 5);
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.InterstitialAdShowFailEvent, code :  7, description : busy"));
}

TEST_F(IronSourceAdsManagersTest, WithoutAutoRefetchAFailedLoadIsNotAskedAgain) {
    // Set on the template, because the start-up loads are sent during creation and this must apply
    // to their failures.
    TemplateSettings().autoRefetchWhileFetchFail = false;
    Ads::ScriptInterstitialLoads({AdOutcome::Fail(1, "no fill")});
    Ads::ScriptBannerLoads({AdOutcome::Fail(606, "no fill")});
    Make();
    StepFrames(3);
    EXPECT_EQ(Calls("LoadInterstitial"), 1);
    EXPECT_EQ(Calls("LoadBanner:SMART,TOP"), 1);
    EXPECT_FALSE(Wrapper::bannerLoaded);
}

TEST_F(IronSourceAdsManagersTest, NotReadyInterstitialShowFetchesInstead) {
    Ads::ScriptInterstitialLoads({AdOutcome::Ok(5)});
    auto w = Make();
    // No frame has run since Make(), so the start-up load is still unanswered and nothing can be
    // shown. The second load is the one this request makes in place of a show.
    w->ShowInterstitialAds();
    EXPECT_EQ(Calls("ShowInterstitial"), 0);
    EXPECT_EQ(Calls("LoadInterstitial"), 2);
}

TEST_F(IronSourceAdsManagersTest, DebugLogGoesToTheLogAndTheExtraReceiverOnlyWhileOn) {
    auto w = Make();
    std::vector<std::string> received;
    w->additionLogInfo = [&](const std::string& s) { received.push_back(s); };
    w->FetchIntrstitialAd();
    ASSERT_EQ(received.size(), 1u);
    // A position of 0 means that the line begins with this text; the time after it changes from
    // run to run.
    EXPECT_EQ(received[0].rfind("IronSourceAdsManagers.Fetch IntrstitialAd --> Time:", 0), 0u) << received[0];
    EXPECT_TRUE(log.Contains(received[0]));

    w->showDebugLog = false;
    log.Clear();
    received.clear();
    // Fetch, show, hide and pause each write a debug line while logging is on, so together they
    // show that the flag silences them all.
    w->FetchAds();
    w->ShowBannerAd();
    w->HideBannerAd();
    StepFrames(2);
    engine().SendApplicationPause(true);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(log.Contains("IronSourceAdsManagers.")) << "no debug line at all";
    EXPECT_EQ(Calls("OnApplicationPause:True"), 1) << "the pause still reaches the SDK";
}

TEST_F(IronSourceAdsManagersTest, WithDebugOffTheSdkAdaptersStayQuiet) {
    // Has to be off before creation, because the adapter debug call is sent along with Init.
    TemplateSettings().showDebugLog = false;
    Make();
    EXPECT_EQ(Calls("SetAdaptersDebug:True"), 0);
    EXPECT_FALSE(log.Contains("IronSourceAdsManagers."));
}

TEST_F(IronSourceAdsManagersTest, PauseAndResumeReachTheSdk) {
    Make();
    engine().SendApplicationPause(true);
    engine().SendApplicationPause(false);
    EXPECT_EQ(Calls("OnApplicationPause:True"), 1);
    EXPECT_EQ(Calls("OnApplicationPause:False"), 1);
    // The flag is written as "True" or "False", with a capital, both in the log and in the SDK
    // call.
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.OnApplicationPause = True --> Time:"));
    EXPECT_TRUE(log.Contains("IronSourceAdsManagers.OnApplicationPause = False --> Time:"));
}

TEST_F(IronSourceAdsManagersTest, DestroyClearsTheBannerState) {
    auto w = Started();
    w->ShowBannerAd();
    w->DestroyBannerAd();
    // A destroy also takes back the wish for a banner. Otherwise the next fetch would bring one up
    // without a new show request.
    EXPECT_FALSE(Wrapper::isBannerWantShowNow);
    EXPECT_FALSE(Wrapper::bannerLoaded);
    EXPECT_FALSE(Ads::bannerLoaded());
    // The next fetch loads again, kept hidden since nothing wants it.
    w->FetchBannerAd();
    StepFrames(1);
    EXPECT_TRUE(Wrapper::bannerLoaded);
    EXPECT_FALSE(Ads::bannerVisible());
    EXPECT_FALSE(Wrapper::isBannerWantShowNow);
}

// Uses an asset folder of its own, "data" next to this source file, in which the wrapper has no
// template.
class IronSourceAdsManagersWithoutTemplateTest : public testing_support::EngineFixture {
protected:
    IronSourceAdsManagersWithoutTemplateTest()
        : EngineFixture({.assetsRoot = (std::filesystem::path(__FILE__).parent_path() / "data").string()}) {}
};

TEST_F(IronSourceAdsManagersWithoutTemplateTest, NoTemplateMeansNoWrapperAndNoNetworkAds) {
    ExpectLogLine("there is no template \"IronSourceAdsManagers\"");
    ASSERT_TRUE(LoadScene("Plain"));
    EXPECT_FALSE(Wrapper::Instance());
    // The static questions have to answer false when there is no wrapper, so callers can ask them
    // without checking for one first.
    EXPECT_FALSE(Wrapper::IsInterstitialAdReady());
    EXPECT_FALSE(Wrapper::IsRewardAdReady());
    EXPECT_FALSE(Wrapper::IsBannerAdReady());
    EXPECT_TRUE(Ads::Calls().empty());
}

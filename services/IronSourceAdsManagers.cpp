/*
 * Runs interstitials, a banner and rewarded videos of the ad SDK from one kept scene object. Awake
 * claims the static instance, initialises the SDK, subscribes the handlers and requests the first
 * interstitial and banner. After that, callers' show and hide requests and the SDK's events drive
 * everything, with closed or failed ads leading to new loads. The banner depends on shared static
 * state, namely whether it is wanted, whether it is loaded and its last options, together with the
 * wrapper's list of locks; a lock holds the banner back without cancelling the wish to show it.
 */
#include "services/IronSourceAdsManagers.h"

#include <algorithm>

#include "services/ServiceText.h"

ENGINE_REGISTER(IronSourceAdsManagers) {
    t.Field("eventReceiverTemplate", &IronSourceAdsManagers::eventReceiverTemplate);
    t.Field("appKey", &IronSourceAdsManagers::appKey);
    t.Field("autoRefetchWhileFetchFail", &IronSourceAdsManagers::autoRefetchWhileFetchFail);
    t.Field("showDebugLog", &IronSourceAdsManagers::showDebugLog);
    t.Method("FetchAds", &IronSourceAdsManagers::FetchAds);
    t.Method("FetchIntrstitialAd", &IronSourceAdsManagers::FetchIntrstitialAd);
    t.Method("FetchBannerAd", &IronSourceAdsManagers::FetchBannerAd);
    t.Method("HideBannerAd", &IronSourceAdsManagers::HideBannerAd);
    t.Method("DestroyBannerAd", &IronSourceAdsManagers::DestroyBannerAd);
    t.Method("ShowInterstitialAds", &IronSourceAdsManagers::ShowInterstitialAds);
    t.Method("validateIntegration", &IronSourceAdsManagers::validateIntegration);
}

bool IronSourceAdsManagers::isBannerWantShowNow = false;
bool IronSourceAdsManagers::bannerLoaded = false;
// The options of the latest load request. ShowBannerAd compares new options with these to choose
// between displaying again and reloading.
BannerShowOptions IronSourceAdsManagers::preBannerShowOptions;
engine::Ref<IronSourceAdsManagers> IronSourceAdsManagers::instance;
bool IronSourceAdsManagers::firstInit = true;

namespace {

using service_text::Bool;
constexpr const char* kName = "IronSourceAdsManagers";

// A new engine is a new run: the run-wide state starts as at start-up.
class IronSourceAdsManagersRunState : public engine::System {
public:
    IronSourceAdsManagersRunState() {
        IronSourceAdsManagers::isBannerWantShowNow = false;
        IronSourceAdsManagers::bannerLoaded = false;
        IronSourceAdsManagers::preBannerShowOptions = {};
        IronSourceAdsManagers::instance.Reset();
        IronSourceAdsManagers::firstInit = true;
    }
};

bool Holds(const std::vector<engine::Ref<engine::SceneObject>>& list, const engine::SceneObject* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& r) { return r.get() == item; });
}

// Code 7 with the description "no fill" becomes "7, description : no fill".
std::string ErrorText(const sdk::AdError& error) {
    return std::to_string(error.code) + ", description : " + error.description;
}

}  // namespace

ENGINE_SYSTEM(IronSourceAdsManagersRunState, 100);

// ---- singleton and start --------------------------------------------------------------------------

engine::Ref<IronSourceAdsManagers> IronSourceAdsManagers::Instance() {
    if (!instance) {
        // The order is the registered wrapper, then one already in the scene, then the template. A
        // wrapper that is being destroyed is passed over, since registering it would leave the
        // reference pointing at an object about to go.
        if (auto found = engine::FindObjectOfType<IronSourceAdsManagers>(); found && !found->IsDestroying()) {
            instance = found;
            firstInit = false;
            instance->gameObject().name = kName;
        }
    }
    if (!instance && firstInit) {
        // Cleared before the attempt, so a missing or unusable template is tried and reported once
        // per run instead of on every call.
        firstInit = false;
        auto original = engine::Templates::Load(kName);
        if (!original) {
            engine::Log::Error("IronSourceAdsManagers: there is no template \"IronSourceAdsManagers\", so this run has "
                               "no network ads");
            return instance;
        }
        auto copy = engine::Instantiate(original);
        engine::Ref<IronSourceAdsManagers> made = copy ? copy->GetComponent<IronSourceAdsManagers>() : nullptr;
        if (!made) {
            engine::Log::Error("IronSourceAdsManagers: the template \"IronSourceAdsManagers\" holds no "
                               "IronSourceAdsManagers");
            // Without the component the copy is of no use, so it is removed rather than left in
            // the scene.
            if (copy) engine::Destroy(copy.get());
            return instance;
        }
        // InitIronSource may already have condemned this copy in favour of another wrapper, and
        // such a copy must not be registered.
        if (!made->IsDestroying()) {
            instance = made;
            instance->gameObject().name = kName;
        }
    }
    return instance;
}

void IronSourceAdsManagers::Awake() {
    // Initialisation has to come first: it sets up the SDK and the handlers that the two requests
    // below rely on.
    InitIronSource();
    // Also on a copy that InitIronSource has just condemned.
    FetchIntrstitialAd();
    FetchBannerAd();
}

void IronSourceAdsManagers::InitIronSource() {
    // A second wrapper destroys its own object here. One that Instance registered before its Awake
    // passes, because instance already equals this. Call this once per component, since a repeat
    // call takes the same branch and destroys the object.
    if (inited || (instance && instance.get() != this)) {
        engine::Destroy(&gameObject());
        return;
    }
    inited = true;
    instance = engine::Ref<IronSourceAdsManagers>(this);
    engine::Scenes::DontDestroyOnLoad(gameObject());

    if (eventReceiverTemplate) {
        auto receiver = engine::Instantiate(eventReceiverTemplate, engine::Vector3::zero(), engine::Quaternion::identity());
        // As a child of the kept object, the receiver stays with the wrapper across scene changes.
        if (receiver) receiver->transform().SetParent(&transform(), false);
    } else {
        engine::Log::Error("IronSourceAdsManagers: no event receiver template is set, so the ad SDK's events will "
                           "not arrive",
                           this);
    }
    sdk::Ads::SetClientSideCallbacks(true);
    sdk::Ads::GetAdvertiserId();
    Append("InitIronSource: engine of this project (unversioned), app version " + engine::App::version());
    // States that a key is in use without writing its value to the log.
    Append("InitIronSource: initialising the ad SDK with the configured app key");
    sdk::Ads::Init(appKey, {sdk::Ads::kRewardedVideo, sdk::Ads::kInterstitial, sdk::Ads::kBanner});
    // Done before Awake requests the first ads, so the events of those loads find their handlers
    // in place.
    SubscribeEvents();
    // Read once at start: changing showDebugLog later affects Append but not the adapters.
    if (showDebugLog) sdk::Ads::SetAdaptersDebug(true);
}

void IronSourceAdsManagers::SubscribeEvents() {
    auto& e = sdk::Ads::Events();
    engine::Ref<IronSourceAdsManagers> self(this);
    // A handler of a wrapper that is gone does nothing.
    auto on = [self](auto member) {
        // The generic lambda forwards whatever arguments an event carries, so one helper serves
        // handlers that take nothing, an error, a placement or a bool.
        return [self, member](auto&&... args) {
            if (self) (self.get()->*member)(args...);
        };
    };
    e.onBannerAdLoadedEvent += on(&IronSourceAdsManagers::BannerAdLoadedEvent);
    e.onBannerAdLoadFailedEvent += on(&IronSourceAdsManagers::BannerAdLoadFailedEvent);
    e.onBannerAdClickedEvent += on(&IronSourceAdsManagers::BannerAdClickedEvent);
    e.onBannerAdScreenPresentedEvent += on(&IronSourceAdsManagers::BannerAdScreenPresentedEvent);
    e.onBannerAdScreenDismissedEvent += on(&IronSourceAdsManagers::BannerAdScreenDismissedEvent);
    e.onBannerAdLeftApplicationEvent += on(&IronSourceAdsManagers::BannerAdLeftApplicationEvent);
    e.onInterstitialAdReadyEvent += on(&IronSourceAdsManagers::InterstitialAdReadyEvent);
    e.onInterstitialAdShowSucceededEvent += on(&IronSourceAdsManagers::InterstitialAdShowSucceededEvent);
    e.onInterstitialAdShowFailedEvent += on(&IronSourceAdsManagers::InterstitialAdShowFailEvent);
    e.onInterstitialAdClickedEvent += on(&IronSourceAdsManagers::InterstitialAdClickedEvent);
    e.onInterstitialAdLoadFailedEvent += on(&IronSourceAdsManagers::InterstitialAdLoadFailedEvent);
    e.onInterstitialAdOpenedEvent += on(&IronSourceAdsManagers::InterstitialAdOpenedEvent);
    e.onInterstitialAdClosedEvent += on(&IronSourceAdsManagers::InterstitialAdClosedEvent);
    e.onRewardedVideoAdRewardedEvent += on(&IronSourceAdsManagers::RewardedVideoAdRewardedEvent);
    e.onRewardedVideoAdShowFailedEvent += on(&IronSourceAdsManagers::RewardedVideoAdShowFailedEvent);
    e.onRewardedVideoAdClickedEvent += on(&IronSourceAdsManagers::RewardedVideoAdClickedEvent);
    e.onRewardedVideoAdOpenedEvent += on(&IronSourceAdsManagers::RewardedVideoAdOpenedEvent);
    e.onRewardedVideoAdClosedEvent += on(&IronSourceAdsManagers::RewardedVideoAdClosedEvent);
    e.onRewardedVideoAvailabilityChangedEvent += on(&IronSourceAdsManagers::RewardedVideoAvailabilityChangedEvent);
    e.onRewardedVideoAdStartedEvent += on(&IronSourceAdsManagers::RewardedVideoAdStartedEvent);
    e.onRewardedVideoAdEndedEvent += on(&IronSourceAdsManagers::RewardedVideoAdEndedEvent);
}

void IronSourceAdsManagers::OnApplicationPause(bool paused) {
    Append(std::string("OnApplicationPause = ") + Bool(paused));
    // Forwarded for both pausing and resuming, so the SDK sees each change.
    sdk::Ads::OnApplicationPause(paused);
}

// ---- debug log ------------------------------------------------------------------------------------

void IronSourceAdsManagers::Append(const std::string& str) {
    // Switching the log off also silences additionLogInfo, which receives the same text.
    if (!showDebugLog) return;
    std::string message = std::string(kName) + "." + str + " --> Time:" + engine::Time::realtimeAsText();
    engine::Log::Info(message, this);
    if (additionLogInfo) additionLogInfo(message);
}

std::string IronSourceAdsManagers::GetOptionsInfo(const BannerShowOptions& options) {
    return engine::EnumName(options.Position) + "," + engine::EnumName(options.Size);
}

// ---- interstitial -----------------------------------------------------------------------------------

void IronSourceAdsManagers::FetchIntrstitialAd() {
    Append("Fetch IntrstitialAd");
    sdk::Ads::LoadInterstitial();
}

void IronSourceAdsManagers::FetchAds() {
    FetchIntrstitialAd();
    FetchBannerAd();
}

void IronSourceAdsManagers::ShowInterstitialAds() {
    Append("ShowInterstitialAds");
    // When no ad is ready the call only starts a load. InterstitialAdReadyEvent does not show the
    // ad when it arrives, so the caller has to ask again.
    if (sdk::Ads::IsInterstitialReady())
        sdk::Ads::ShowInterstitial();
    else
        FetchIntrstitialAd();
}

// Asking for readiness can itself create the wrapper. With none available the SDK is not asked and
// the answer is false.
bool IronSourceAdsManagers::IsInterstitialAdReady() { return Instance() && sdk::Ads::IsInterstitialReady(); }

void IronSourceAdsManagers::ShowInterstitialHouseAd() { Append("ShowInterstitialHouseAd"); }

void IronSourceAdsManagers::validateIntegration() {
    Append("validateIntegration");
    sdk::Ads::ValidateIntegration();
}

// ---- banner ------------------------------------------------------------------------------------------

void IronSourceAdsManagers::FetchBannerAd() {
    Append("Fetch FetchBannerAd");
    // A loaded banner is left alone, so fetching again does not throw it away.
    if (bannerLoaded) return;
    // ShowBannerAd sets the wish to true, so the earlier value is saved first. At start-up it is
    // false: the banner is loaded with the stored options, then HideBannerAd hides it and puts the
    // wish back to false.
    const bool wanted = isBannerWantShowNow;
    ShowBannerAd(&preBannerShowOptions);
    if (!wanted) HideBannerAd();
}

void IronSourceAdsManagers::LoadBanner(const BannerShowOptions& options, bool hide) {
    ShowBannerAd(&options);
    // Unlike FetchBannerAd, hiding here does not look at the earlier wish, so a banner that was
    // wanted before the call is no longer wanted after it.
    if (hide) HideBannerAd();
}

void IronSourceAdsManagers::ShowBannerAd(const BannerShowOptions* options) {
    isBannerWantShowNow = true;
    // A null pointer means the last requested options. The copy is independent of
    // preBannerShowOptions, which FetchBannerAd passes by address and which is reassigned below.
    const BannerShowOptions wanted = options ? *options : preBannerShowOptions;
    Append("Show Banner Ad:" + GetOptionsInfo(wanted));
    // Displaying again needs both a loaded banner and equal options. If A is loaded, a request for
    // A only displays it, while a request for B destroys it, stores B and loads anew. A banner
    // that is not loaded takes the reload path even when the options are unchanged.
    if (bannerLoaded && wanted == preBannerShowOptions) {
        sdk::Ads::DisplayBanner();
    } else {
        Append(std::string("DestroyBannerAd To Reload:Banner Loaded ") + Bool(bannerLoaded) + " --> PreOption :" +
               GetOptionsInfo(preBannerShowOptions) + " --> now Option " + GetOptionsInfo(wanted));
        sdk::Ads::DestroyBanner();
        preBannerShowOptions = wanted;
        sdk::Ads::LoadBanner(wanted.GetBannerSize(), wanted.Position);
    }
    // A lock wins over a show request. The wish stays recorded, so releasing the last lock can
    // bring the banner back.
    if (CheckIsLockBanner()) sdk::Ads::HideBanner();
}

void IronSourceAdsManagers::HideBannerAd() {
    // Only the wish is cleared; bannerLoaded stays as it is, so a later request with the same
    // options can display the banner without another load.
    isBannerWantShowNow = false;
    Append("HideBannerAd:");
    sdk::Ads::HideBanner();
}

void IronSourceAdsManagers::DestroyBannerAd() {
    Append("DestroyBannerAd:");
    isBannerWantShowNow = false;
    // With the banner gone the flag must fall too, or the next show would try to display it
    // instead of loading. The options are kept for that next request.
    bannerLoaded = false;
    sdk::Ads::DestroyBanner();
}

void IronSourceAdsManagers::LockBanner(engine::SceneObject* item) {
    // Like unlocking, locking needs the wrapper: without one there is no banner to hide.
    if (!instance || !item) return;
    auto& locks = instance->lockBannerItems;
    // An item holds at most one lock, so a single UnLockBanner releases it however often it was
    // locked.
    if (Holds(locks, item)) return;
    // Calls the SDK directly because HideBannerAd would also clear the wish, and then unlocking
    // would not show the banner again.
    sdk::Ads::HideBanner();
    locks.push_back(engine::Ref<engine::SceneObject>(item));
}

void IronSourceAdsManagers::UnLockBanner(engine::SceneObject* item) {
    if (!instance || !item) return;
    auto& locks = instance->lockBannerItems;
    auto it = std::find_if(locks.begin(), locks.end(), [item](const auto& r) { return r.get() == item; });
    // An item that held no lock ends here, so a stray unlock cannot bring the banner up.
    if (it == locks.end()) return;
    // With locks A and B, releasing A leaves B and shows nothing; releasing B empties the list and
    // shows the banner if it is still wanted.
    locks.erase(it);
    // Counted as they are: a destroyed lock still counts here.
    if (isBannerWantShowNow && locks.empty()) instance->ShowBannerAd();
}

bool IronSourceAdsManagers::CheckIsLockBanner() {
    // Drops the entries whose objects are gone, so a destroyed item cannot hold the banner back
    // for good. The check therefore changes the list as well as reading it.
    std::erase_if(lockBannerItems, [](const engine::Ref<engine::SceneObject>& r) { return !r; });
    return !lockBannerItems.empty();
}

bool IronSourceAdsManagers::HasLockByItems() { return instance && instance->CheckIsLockBanner(); }

bool IronSourceAdsManagers::IsWaitingBySpecialItem(engine::SceneObject* item) {
    // True means that this item alone holds back a wanted banner. The list is not pruned first, so
    // entries of destroyed objects count towards its size.
    if (!isBannerWantShowNow || !item || !instance) return false;
    const auto& locks = instance->lockBannerItems;
    return locks.size() == 1 && locks.front().get() == item;
}

bool IronSourceAdsManagers::IsWaitingLoadingBanner() {
    // For a wanted banner without locks, this and IsInShowingBanner are opposites, decided by
    // bannerLoaded. With a lock, or without the wish, both are false.
    return isBannerWantShowNow && !bannerLoaded && !HasLockByItems();
}

bool IronSourceAdsManagers::IsInShowingBanner() { return isBannerWantShowNow && bannerLoaded && !HasLockByItems(); }

bool IronSourceAdsManagers::IsBannerAdReady(const BannerShowOptions& targetShowOptions) {
    // The result is not needed; the call is made because it can create the wrapper, whose Awake
    // requests the first banner.
    Instance();
    // A banner loaded with other options does not count as ready, since showing the requested one
    // would mean a reload.
    return bannerLoaded && targetShowOptions == preBannerShowOptions;
}

bool IronSourceAdsManagers::IsBannerAdReady() { return IsBannerAdReady(preBannerShowOptions); }

// ---- rewarded video ------------------------------------------------------------------------------------

void IronSourceAdsManagers::ShowRewardAd(std::function<void()> rewardCallback) {
    // Replaces a callback that is still waiting. When no video is available nothing is shown and
    // the caller is not told; the callback stays stored until a reward event runs it or another
    // request replaces it.
    rewardVideoCompleteCallBack = std::move(rewardCallback);
    const bool available = sdk::Ads::IsRewardedVideoAvailable();
    Append(std::string("ShowRewardVideo : ") + Bool(available));
    if (available) sdk::Ads::ShowRewardedVideo();
}

bool IronSourceAdsManagers::IsRewardAdReady() { return Instance() && sdk::Ads::IsRewardedVideoAvailable(); }

void IronSourceAdsManagers::CompleteRewardVideo() {
    Append("ShowRewardVideo : Complete  ");
    // A reward event with no callback waiting has nothing to run.
    if (!rewardVideoCompleteCallBack) return;
    // The callback is taken out and the member cleared before the call, so one request is rewarded
    // at most once. It also lets the callback request another video: clearing afterwards would
    // wipe the newly stored one. The explicit null is needed because a moved-from std::function is
    // not guaranteed to be empty.
    auto callback = std::move(rewardVideoCompleteCallBack);
    rewardVideoCompleteCallBack = nullptr;
    callback();
}

// ---- the SDK's events ------------------------------------------------------------------------------------

void IronSourceAdsManagers::BannerAdLoadedEvent() {
    Append("BannerAdLoadedEvent:" + GetOptionsInfo(preBannerShowOptions));
    bannerLoaded = true;
    // Applies a lock that was taken while the load was still under way.
    if (CheckIsLockBanner()) sdk::Ads::HideBanner();
}

void IronSourceAdsManagers::BannerAdLoadFailedEvent(const sdk::AdError& error) {
    Append("BannerAdLoadFailedEvent, code: " + ErrorText(error));
    // Must be cleared before the retry, because FetchBannerAd returns at once while it is true.
    bannerLoaded = false;
    if (autoRefetchWhileFetchFail) FetchBannerAd();
}

// This handler and the three below only log; among the banner handlers, just the loaded and failed
// ones change state.
void IronSourceAdsManagers::BannerAdClickedEvent() { Append("BannerAdClickedEvent"); }
void IronSourceAdsManagers::BannerAdScreenPresentedEvent() { Append("BannerAdScreenPresentedEvent"); }
void IronSourceAdsManagers::BannerAdScreenDismissedEvent() { Append("BannerAdScreenDismissedEvent"); }
void IronSourceAdsManagers::BannerAdLeftApplicationEvent() { Append("BannerAdLeftApplicationEvent"); }
void IronSourceAdsManagers::InterstitialAdReadyEvent() { Append("InterstitialAdReadyEvent"); }
void IronSourceAdsManagers::InterstitialAdShowSucceededEvent() { Append("InterstitialAdShowSucceededEvent"); }

void IronSourceAdsManagers::InterstitialAdShowFailEvent(const sdk::AdError& error) {
    Append("InterstitialAdShowFailEvent, code :  " + ErrorText(error));
    // Loads again whatever autoRefetchWhileFetchFail says, since that setting governs failed loads
    // and not failed shows.
    FetchIntrstitialAd();
}

void IronSourceAdsManagers::InterstitialAdClickedEvent() { Append("InterstitialAdClickedEvent"); }

void IronSourceAdsManagers::InterstitialAdLoadFailedEvent(const sdk::AdError& error) {
    Append("InterstitialAdLoadFailedEvent, code: " + ErrorText(error));
    if (autoRefetchWhileFetchFail) FetchIntrstitialAd();
}

void IronSourceAdsManagers::InterstitialAdOpenedEvent() { Append("InterstitialAdOpenedEvent"); }

void IronSourceAdsManagers::InterstitialAdClosedEvent() {
    Append("InterstitialAdClosedEvent");
    // The closed ad has been used, so the next one is requested now to be ready for a later show.
    FetchIntrstitialAd();
}

void IronSourceAdsManagers::RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement) {
    Append("RewardedVideoAdRewardedEvent, amount = " + std::to_string(placement.rewardAmount) +
           " name = " + placement.rewardName);
    // The reward hangs on this event; the opened, ended and closed handlers only log, so their
    // order relative to it does not matter.
    CompleteRewardVideo();
}

void IronSourceAdsManagers::RewardedVideoAdShowFailedEvent(const sdk::AdError& error) {
    Append("RewardedVideoAdShowFailedEvent, code :  " + ErrorText(error));
}

void IronSourceAdsManagers::RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement) {
    Append("RewardedVideoAdClickedEvent, name = " + placement.placementName);
}

void IronSourceAdsManagers::RewardedVideoAdOpenedEvent() { Append("RewardedVideoAdOpenedEvent"); }
void IronSourceAdsManagers::RewardedVideoAdClosedEvent() { Append("RewardedVideoAdClosedEvent"); }

void IronSourceAdsManagers::RewardedVideoAvailabilityChangedEvent(bool value) {
    // The value is logged but not stored, because IsRewardAdReady and ShowRewardAd ask the SDK
    // afresh each time.
    Append(std::string("RewardedVideoAvailabilityChangedEvent, value = ") + Bool(value));
}

void IronSourceAdsManagers::RewardedVideoAdStartedEvent() { Append("RewardedVideoAdStartedEvent"); }
void IronSourceAdsManagers::RewardedVideoAdEndedEvent() { Append("RewardedVideoAdEndedEvent"); }
void IronSourceAdsManagers::InterstitialAdRewardedEvent() { Append("InterstitialAdRewardedEvent"); }

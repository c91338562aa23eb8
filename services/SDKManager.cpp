/*
 * Puts one facade in front of the ad networks, the house promotion, the more-games list and the
 * publisher and rating pages. Instance finds or makes it, and Awake brings up the services it
 * relies on. Interstitial requests fall from the network ad to the more-games list and then to
 * house ads, depending on what is allowed and ready. For banners, a screen can claim the place for
 * the house banner; the claim locks the network banner, and Update reconciles the two each frame.
 * The promotion switches and the ad wrapper's static state are read afresh on each request rather
 * than copied here.
 */
#include "services/SDKManager.h"

#include "engine/store/Prefs.h"
#include "promotion/core/QuelixPlatform.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "services/AnalyticsEvent.h"
#include "services/AppInfos.h"
#include "services/AppVersionAction.h"
#include "services/DeviceInfo.h"
#include "services/FirebaseSington.h"
#include "services/IronSourceAdsManagers.h"
#include "services/PublisherInfos.h"
#include "services/SDKBannerAdComponent.h"
#include "services/SDKComponent.h"
#include "services/ServiceText.h"

ENGINE_REGISTER(SDKManager) {
    t.Field("showHouseAdWhileNoInterstitialAds", &SDKManager::showHouseAdWhileNoInterstitialAds);
    t.Field("publisherInfos", &SDKManager::publisherInfos);
    t.Field("appInfos", &SDKManager::appInfos);
    t.Field("specialQuelixBannerOptionBanenr", &SDKManager::specialQuelixBannerOptionBanenr);
    t.Method("OpenTwitter", &SDKManager::OpenTwitter);
    t.Method("OpenFacebook", &SDKManager::OpenFacebook);
    t.Method("ShowGameRatePage", &SDKManager::ShowGameRatePage);
    t.Method("ResetRateme", &SDKManager::ResetRateme);
    t.Method("HideBannerAd", &SDKManager::HideBannerAd);
    t.Method("DestroyBannerAd", &SDKManager::DestroyBannerAd);
    t.Method("FreashSDKComponents", &SDKManager::FreashSDKComponents);
}

engine::Ref<SDKManager> SDKManager::instance;
// True until the facade is found or its creation is tried. SDKBannerAdComponent reads it to avoid
// creating a facade just to close a banner.
bool SDKManager::firstInit = true;

namespace {

// A new engine is a new run of the game: the facade may be created once more. The more-games
// list sits below the facade and asks it for network interstitials through its hook.
class SDKManagerRunState : public engine::System {
public:
    SDKManagerRunState() {
        // Reference and flag are reset together: a cleared reference with firstInit false would
        // leave Instance unable to make a facade.
        SDKManager::instance.Reset();
        SDKManager::firstInit = true;
        // The hook asks for the facade at call time, so it doesn't hold on to one from an earlier
        // run.
        QuelixMoreGamesList::isInterstitialAdReady = [] {
            auto facade = SDKManager::Instance();
            return facade && facade->IsInterstitialAdReady();
        };
    }
};

using service_text::Bool;
using Kind = SDKManager::InterstitialAdsType;

QuelixSystemManagers* Promotion() { return promotion_manager::Get(); }

// To hide the house banner: only when it shows.
void HideHouseBanner() {
    // Tested first because CheckQuelixBannerState comes here on every frame in which no house
    // banner is wanted.
    if (QuelixSystemManagers::IsInShowingBanner())
        if (auto* m = Promotion()) m->HideBannerAd();
}

std::string NameOrNull(const engine::Ref<engine::SceneObject>& o) { return o ? o->name : " null"; }

}  // namespace

ENGINE_SYSTEM(SDKManagerRunState, 100);

// Prefers a facade already in a scene and otherwise makes one, at most once per run. If that
// attempt fails, or the facade is destroyed later, the result stays empty unless a scene brings
// another one, so callers must test it.
engine::Ref<SDKManager> SDKManager::Instance() {
    if (!instance) {
        // An object already on its way out is passed over, or callers would get a facade that
        // vanishes shortly after.
        if (auto found = engine::FindObjectOfType<SDKManager>(); found && !found->IsDestroying()) {
            instance = found;
            firstInit = false;
        }
    }
    if (!instance && firstInit) {
        // Cleared before the copy is made, so a request arriving during creation can't start a
        // second one.
        firstInit = false;
        engine::Ref<SDKManager> made;
        if (auto original = engine::Templates::Load("SDKManager")) {
            auto copy = engine::Instantiate(original);
            if (copy) made = copy->GetComponent<SDKManager>();
            if (!made) engine::Log::Error("SDKManager: the template \"SDKManager\" holds no SDKManager");
        } else {
            engine::Log::Warning("SDKManager: there is no template \"SDKManager\"; the facade has no AppInfos and no "
                                 "PublisherInfos");
            auto obj = engine::SceneObject::Create("SDKManager");
            made = obj->AddComponent<SDKManager>();
        }
        if (made && !made->IsDestroying()) {
            instance = made;
            instance->gameObject().name = "SDKManager";
        }
    }
    return instance;
}

void SDKManager::Awake() {
    if (instance && instance.get() != this) {
        // Gone before any of its other components start.
        gameObject().SetActive(false);
        engine::Destroy(&gameObject());
        return;
    }
    // Set before the services start, so code they run finds this facade through Instance instead
    // of looking for another.
    instance = engine::Ref<SDKManager>(this);
    engine::Scenes::DontDestroyOnLoad(gameObject());
    // The promotion manager gets the zone and language before CheckRequireItems starts the
    // remaining services.
    InitQuelixSystem();
    CheckRequireItems();
}

void SDKManager::OnReset() { gameObject().name = "SDKManager"; }

void SDKManager::InitQuelixSystem() {
    auto manager = QuelixSystemManagers::Instance();
    const std::string locationZone = DeviceInfo::GetLocationZoneName();
    const std::string deviceLanguage = DeviceInfo::GetLanguage();
    if (!manager) {
        engine::Log::Error("SDKManager: there is no promotion manager, so promotion stays off in this run", this);
        return;
    }
    manager->Init(locationZone, deviceLanguage);
}

void SDKManager::CheckRequireItems() {
    // These calls are made for their side effect: asking for each service brings it up early. The
    // results aren't needed here.
    FirebaseSington::Sington();
    IronSourceAdsManagers::Instance();
    QuelixSystemManagers::Instance();
    // Made once per surviving facade, because a duplicate leaves Awake before this point.
    engine::SceneObject::Create("AppVersionAction")->AddComponent<AppVersionAction>();
}

// Checked every frame, so a banner finishing its load, a changed switch or a released lock is
// picked up without an event.
void SDKManager::Update() { CheckQuelixBannerState(specialQuelixBannerOptionBanenr.get()); }

// ---- queries ---------------------------------------------------------------------------------------

bool SDKManager::CheckIfEnableCashAd_Banner() const { return promotion_manager::enableCashAd_Banner(); }
bool SDKManager::CheckIfEnableCashAd_Interstitial() const { return promotion_manager::enableCashAd_Interstitial(); }
bool SDKManager::CheckIfEnableCashAd_RewardVideo() const { return promotion_manager::enableCashAd_RewardVideo(); }
bool SDKManager::CheckIfEnableMoregameInterstitial() const { return promotion_manager::enableMoreGameInsterstitial(); }
bool SDKManager::IsInterstitialHouseAdReady() const { return promotion_manager::IsQuelixInterstitialReady(); }
bool SDKManager::IsFullScreenInterstitialHouseAdReady() const {
    return promotion_manager::IsQuelixFullScreenInterstitialReady();
}
bool SDKManager::IsInterstitialAdReady() const {
    // Ready means both allowed and loaded: a loaded network ad counts as not ready while its
    // switch is off. The rewarded and banner queries follow the same rule.
    return CheckIfEnableCashAd_Interstitial() && IronSourceAdsManagers::IsInterstitialAdReady();
}
bool SDKManager::IsRewardAdReady() const {
    return CheckIfEnableCashAd_RewardVideo() && IronSourceAdsManagers::IsRewardAdReady();
}
bool SDKManager::IsBannerAdReady() const {
    return CheckIfEnableCashAd_Banner() && IronSourceAdsManagers::IsBannerAdReady();
}
bool SDKManager::IsBannerAdReady(const BannerShowOptions& options) const {
    return CheckIfEnableCashAd_Banner() && IronSourceAdsManagers::IsBannerAdReady(options);
}

bool SDKManager::CheckMoreGameHadLoadQuelix(MoreGameDialogType dialogType) {
    // The splash list reports its own readiness; the other dialog types depend on whether the
    // promotion's game list has loaded.
    if (dialogType == MoreGameDialogType::SplashMoreGameList) {
        auto list = QuelixMoreGamesList::Instance();
        return list && list->readyToShow();
    }
    return promotion_manager::hasLoadQuelixGameList();
}

std::string SDKManager::GetGameMarketUrl() {
    // An address from the promotion data wins over the one in AppInfos, and with neither source
    // the result is empty.
    std::string url = promotion_manager::game_url();
    if (!url.empty()) return url;
    if (!appInfos) {
        engine::Log::Warning("GetGameMarketUrl: this SDKManager has no AppInfos", this);
        return "";
    }
    return appInfos->GetGameMarketUrl();
}

bool SDKManager::IsRatemeDisabled() const {
    // A facade made without its template has no AppInfos: the switch is read under its default key.
    return appInfos ? appInfos->IsRatemeDisabled() : engine::Prefs::GetInt("ratemeDisabled", 0) == 1;
}

// ---- interstitials -----------------------------------------------------------------------------------

void SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition adPosition, bool ignoreMoreGameList) {
    // The position is checked only here; ShowInterstitialAdWithoutAdPosition skips that rule. The
    // position's name then serves as the analytics name.
    if (!promotion_manager::CheckAllowInterstitialAd(adPosition)) return;
    ShowInterstitialAdWithoutAdPosition(ignoreMoreGameList, engine::EnumName(adPosition));
}

// Tries the sources in a fixed order and stops at the first that can show: network ad, more-games
// list, house ad. With the network ad not loaded and ignoreMoreGameList true, for example, it goes
// directly to the house ads.
void SDKManager::ShowInterstitialAdWithoutAdPosition(bool ignoreMoreGameList, const std::string& menuAnalyticsName) {
    auto facade = Instance();
    if (!facade) {
        engine::Log::Error("ShowInterstitialAdWithoutAdPosition: there is no SDKManager");
        return;
    }
    engine::Log::Info(std::string("ShowInterstitialAdByCheckAllAdTypes:") + "\n    IsInterstitialAdReady:(" +
                          Bool(facade->IsInterstitialAdReady()) + "), CheckIfEnableCashAd_Interstitial:(" +
                          Bool(facade->CheckIfEnableCashAd_Interstitial()) + ")" + "\n    ignoreMoreGameList:(" +
                          Bool(ignoreMoreGameList) + "), CheckIfEnableMoregameInterstitial:(" +
                          Bool(facade->CheckIfEnableMoregameInterstitial()) + ")" +
                          "\n    IsInterstitialHouseAdReady:(" + Bool(facade->IsInterstitialHouseAdReady()) + ")" +
                          "\n    IsFullScreenInterstitialHouseAdReady:(" +
                          Bool(facade->IsFullScreenInterstitialHouseAdReady()) + ")" + "\n    ->Time:(" +
                          engine::Time::realtimeAsText() + ")",
                      facade.get());
    if (facade->IsInterstitialAdReady()) {
        AnalyticsEvent::LogEventCount(menuAnalyticsName, "interstitial popup times {0}");
        // Detection is off because the readiness test above already covers the switch and the
        // load.
        facade->ShowInterstitialAds(Kind::InterstitialAd, false);
        return;
    }
    if (!ignoreMoreGameList && facade->CheckIfEnableMoregameInterstitial()) {
        auto list = QuelixMoreGamesList::Instance();
        // A list that isn't ready falls through to the house ads instead of ending the request.
        if (list && list->readyToShow()) {
            AnalyticsEvent::LogEventCount(menuAnalyticsName, "house-ad page popup times {0}");
            list->ShowAndCheckRightNow(nullptr, nullptr, false);
            return;
        }
    }
    bool h = facade->IsInterstitialHouseAdReady(), f = facade->IsFullScreenInterstitialHouseAdReady();
    // With nothing to show, the method ends without counting a popup.
    if (!h && !f) return;
    AnalyticsEvent::LogEventCount(menuAnalyticsName, "house interstitial popup times {0}");
    auto kind = Kind::InterstitialHouseAd;
    // The smaller house ad is only the starting point; the roll may replace it with the
    // full-screen one. If just one of them is ready, that one is chosen whatever the roll.
    CheckRandomHouseAdType(kind, h, f);
    facade->ShowInterstitialAds(kind, false);
}

// Varies the two house ads without choosing one that isn't ready while the other is. With both
// ready, a roll of 30 swaps the kind and a roll of 70 keeps it. With only the other ready, both
// rolls swap; with only the current one ready, both keep it.
void SDKManager::CheckRandomHouseAdType(InterstitialAdsType& targetType, bool isInterstitialHouseAdReadyFlag,
                                        bool isFullScreenInterstitialHouseAdReadyFlag) {
    InterstitialAdsType other;
    bool currentReady, otherReady;
    if (targetType == Kind::InterstitialHouseAd) {
        other = Kind::FullScreenInterstitialHouseAd;
        currentReady = isInterstitialHouseAdReadyFlag;
        otherReady = isFullScreenInterstitialHouseAdReadyFlag;
    } else if (targetType == Kind::FullScreenInterstitialHouseAd) {
        other = Kind::InterstitialHouseAd;
        currentReady = isFullScreenInterstitialHouseAdReadyFlag;
        otherReady = isInterstitialHouseAdReadyFlag;
    } else {
        // A network ad isn't part of the roll and stays as it is.
        return;
    }
    int r = engine::Random::Range(0, 100);
    if (r <= 50) {
        if (otherReady) targetType = other;
    } else if (!currentReady && otherReady) {
        targetType = other;
    }
}

void SDKManager::ShowInterstitialAds(InterstitialAdsType adType) {
    // The scene's setting decides whether a kind that isn't ready may be replaced by another.
    ShowInterstitialAds(adType, showHouseAdWhileNoInterstitialAds);
}

// Shows the requested kind, or a replacement. Detection runs when the caller asks for it, or when
// the switch behind the requested kind is off: the network switch for InterstitialAd, the
// promotion switch for the two house kinds. Otherwise the kind is passed on unchanged, even if it
// isn't loaded.
void SDKManager::ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType) {
    engine::Log::Info(std::string("ShowInterstitialAds : True --> ad type :") + engine::EnumName(adType) +
                          ", interstital Ad State: " + Bool(IsInterstitialAdReady()) +
                          ", autoDetectAdStateAndChangeType:" + Bool(autoDetectAdStateAndChangeType) +
                          ", --> Time : " + engine::Time::realtimeAsText(),
                      this);
    InterstitialAdsType target = adType;
    if (autoDetectAdStateAndChangeType) {
        target = DetectTargetAdType(adType);
    } else if (adType == Kind::InterstitialAd) {
        if (!CheckIfEnableCashAd_Interstitial()) target = DetectTargetAdType(adType);
    } else if (!promotion_manager::enableQuelix()) {
        target = DetectTargetAdType(adType);
    }
    // Each branch tests its switch again, because detection returns the requested kind when
    // nothing is ready. A network ad asked for with its switch off and no house ad loaded thus
    // ends here without showing anything.
    switch (target) {
        case Kind::InterstitialHouseAd:
            if (promotion_manager::enableQuelix()) Promotion()->ShowInterstitialAds();
            break;
        case Kind::FullScreenInterstitialHouseAd:
            if (promotion_manager::enableQuelix()) Promotion()->ShowFullScreenInterstitialAds();
            break;
        case Kind::InterstitialAd:
            if (CheckIfEnableCashAd_Interstitial()) {
                if (auto ads = IronSourceAdsManagers::Instance())
                    ads->ShowInterstitialAds();
                else
                    engine::Log::Warning("ShowInterstitialAds: there is no ad wrapper", this);
            }
            break;
    }
}

// Keeps the requested kind if it is ready and otherwise takes the first ready substitute. A
// network ad gives way to the normal house ad, then the full-screen one; a house ad gives way to
// the other house ad, then the network ad.
SDKManager::InterstitialAdsType SDKManager::DetectTargetAdType(InterstitialAdsType sourceAdType) {
    bool n = IsInterstitialAdReady(), h = IsInterstitialHouseAdReady(), f = IsFullScreenInterstitialHouseAdReady();
    InterstitialAdsType target = sourceAdType;
    switch (sourceAdType) {
        case Kind::InterstitialAd:
            if (!n) {
                if (h)
                    target = Kind::InterstitialHouseAd;
                else if (f)
                    target = Kind::FullScreenInterstitialHouseAd;
            }
            break;
        case Kind::InterstitialHouseAd:
            if (!h) {
                if (f)
                    target = Kind::FullScreenInterstitialHouseAd;
                else if (n)
                    target = Kind::InterstitialAd;
            }
            break;
        case Kind::FullScreenInterstitialHouseAd:
            if (!f) {
                if (h)
                    target = Kind::InterstitialHouseAd;
                else if (n)
                    target = Kind::InterstitialAd;
            }
            break;
    }
    // The roll also applies when the requested house ad was ready, so asking for one house kind
    // may show the other. With only the full-screen ad ready, an InterstitialAd request becomes
    // full-screen above and the roll leaves it so.
    CheckRandomHouseAdType(target, h, f);
    engine::Log::Info(std::string("DetectTargetAdType: Ad State ") + Bool(n) + ", " + Bool(h) + ", " + Bool(f) +
                          ", SourceType" + engine::EnumName(sourceAdType) + ", TargetType " + engine::EnumName(target) +
                          " -- -> Time : " + engine::Time::realtimeAsText(),
                      this);
    return target;
}

// ---- rewarded video ------------------------------------------------------------------------------------

void SDKManager::WatchRewardAd(SDKComponent& target) {
    if (!IsRewardAdReady()) {
        engine::Log::Info("ignore WatchRewardAd action while reward ad didn't ready yet.", this);
        return;
    }
    auto ads = IronSourceAdsManagers::Instance();
    if (!ads) return;  // not ready without a wrapper
    // Stored before the video starts, so the completion finds its receiver. There is one slot: a
    // later request replaces the receiver.
    rewardResultMessTarget = engine::Ref<SDKComponent>(&target);
    engine::Ref<SDKManager> self(this);
    ads->ShowRewardAd([self] {
        if (self) self->WatchRewardAdComplete();
    });
}

void SDKManager::WatchRewardAdComplete() {
    // The component that started the video may be gone when it completes, for instance after a
    // scene change; the reward then has no receiver and is only logged.
    if (rewardResultMessTarget) {
        rewardResultMessTarget->OnRewardAdCompleted();
        return;
    }
    engine::Log::Error("Null Error rewardResultMessTarget" + service_text::Float(engine::Time::time()), this);
}

// Has the found components re-apply their state. For a banner component that means another
// LoadBannerAd.
void SDKManager::FreashSDKComponents() {
    for (auto& c : engine::FindObjectsOfType<SDKComponent>())
        if (c) c->FreashData();
}

// ---- more games, publisher, social and rate pages ----------------------------------------------------

void SDKManager::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod) {
    // An empty keyword skips the count but still opens the page.
    if (!keyWrod.empty()) AnalyticsEvent::LogEventCount(keyWrod + " tap times {0}");
    // Without a loaded game list there is nothing to list, so the publisher page takes its place.
    if (publisherPageFlag || !promotion_manager::hasLoadQuelixGameList()) {
        GoToPublisherPage();
        return;
    }
    OpenGameList(dialogType);
}

void SDKManager::OpenGameList(MoreGameDialogType moreGameDialogType) {
    engine::Log::Info("OpenGameList", this);
    if (!promotion_manager::enableQuelix()) return;
    // The splash list is opened through its own object and receives the publisher page as a
    // callback; other types go through the promotion manager.
    if (moreGameDialogType == MoreGameDialogType::SplashMoreGameList) {
        engine::Ref<SDKManager> self(this);
        if (auto list = QuelixMoreGamesList::Instance())
            list->ShowAndCheck(
                nullptr,
                [self] {
                    if (self) self->GoToPublisherPage();
                },
                false, false, false);
        return;
    }
    Promotion()->OpenQuelixMoreGames(false);
}

// Prefers the promotion's page, which needs both an account address and the promotion switched on.
// If either is lacking, PublisherInfos opens its own page.
void SDKManager::GoToPublisherPage() {
    if (!promotion_manager::account_url().empty() && promotion_manager::enableQuelix()) {
        Promotion()->OpenQuelixMoreGames(true);
        return;
    }
    if (!publisherInfos) {
        engine::Log::Warning("GoToPublisherPage: this SDKManager has no PublisherInfos", this);
        return;
    }
    publisherInfos->GoToPublisherPage();
}

void SDKManager::OpenTwitter() {
    AnalyticsEvent::LogEventName("OpenTwitterWebsite");
    if (publisherInfos)
        publisherInfos->OpenTwitterWebsite();
    else
        engine::Log::Warning("OpenTwitter: this SDKManager has no PublisherInfos", this);
}

void SDKManager::OpenFacebook() {
    AnalyticsEvent::LogEventName("OpenFacebookWebsite");
    if (publisherInfos)
        publisherInfos->OpenFacebookWebsite();
    else
        engine::Log::Warning("OpenFacebook: this SDKManager has no PublisherInfos", this);
}

void SDKManager::ShowGameRatePage() {
    // AppInfos is required even when the promotion supplies the address, because the switch that
    // stops further prompts is set through it.
    if (!appInfos) {
        engine::Log::Warning("ShowGameRatePage: this SDKManager has no AppInfos", this);
        return;
    }
    if (promotion_manager::game_url().empty()) {
        appInfos->ShowGameRatePage();
        return;
    }
    // Set before the market page opens. RatemeLevelHandler reads this switch in its due check, so
    // no later level makes a prompt due until the switch is reset.
    appInfos->SetIsRatemeDisabled(true);
    Promotion()->OpenGameMarketPage();
}

void SDKManager::ResetRateme() {
    if (appInfos)
        appInfos->ResetRateme();
    else
        engine::Log::Warning("ResetRateme: this SDKManager has no AppInfos", this);
}

bool SDKManager::OpenMarketPage(const std::string& url) {
    if (url.empty()) return false;
    return QuelixPlatform::OpenMarketPage(url);
}

// ---- banners ---------------------------------------------------------------------------------------------

void SDKManager::LockBanner(engine::SceneObject* item) {
    // The lock holds back the network banner on the item's behalf. The house banner is hidden as
    // well, and CheckQuelixBannerState brings it back once it is ready and wanted.
    IronSourceAdsManagers::LockBanner(item);
    if (auto* m = Promotion()) m->HideBannerAd();
}

void SDKManager::UnLockBanner(engine::SceneObject* item) { IronSourceAdsManagers::UnLockBanner(item); }

void SDKManager::LoadBannerAd(const BannerShowOptions& options, bool hide) {
    engine::Log::Info(std::string("LoadBannerAd : True --> Hide : ") + Bool(hide) + " --> Time :" + engine::Time::realtimeAsText(),
                      this);
    // With hide set, the banner is loaded but kept out of sight; SDKBannerAdComponent uses this to
    // have a fresh one ready after destroying the old.
    if (auto ads = IronSourceAdsManagers::Instance()) ads->LoadBanner(options, hide);
}

void SDKManager::ShowBannerAd(const BannerShowOptions* options) {
    engine::Log::Info("ShowBanner : True--> Time :" + engine::Time::realtimeAsText(), this);
    if (auto ads = IronSourceAdsManagers::Instance()) ads->ShowBannerAd(options);
}

void SDKManager::HideBannerAd() {
    engine::Log::Info("HideBannerAd : --> Time :" + engine::Time::realtimeAsText(), this);
    if (auto ads = IronSourceAdsManagers::Instance()) ads->HideBannerAd();
}

void SDKManager::DestroyBannerAd() {
    engine::Log::Info("DestroyBannerAd : --> Time :" + engine::Time::realtimeAsText(), this);
    if (auto ads = IronSourceAdsManagers::Instance()) ads->DestroyBannerAd();
}

void SDKManager::AddSpecialQuelixBannerOptionComponent(SDKBannerAdComponent& target) {
    engine::Log::Info("AddSpecialQuelixBannerOption :" + engine::EnumName(target.quelixBannerOption) +
                          " --> Pre Special :" + NameOrNull(specialQuelixBannerOptionBanenr) + " --> Time :" +
                          engine::Time::realtimeAsText(),
                      this);
    // A component without the forced option makes no claim, so callers may pass any banner
    // component after loading.
    if (target.quelixBannerOption != SDKBannerAdComponent::QuelixBannerOption::ForceQuelixBanner) return;
    engine::SceneObject* item = &target.gameObject();
    // The replaced item's lock would otherwise hide the network banner for as long as it lives.
    if (specialQuelixBannerOptionBanenr && specialQuelixBannerOptionBanenr.get() != item)
        UnLockBanner(specialQuelixBannerOptionBanenr.get());
    // There is one slot and the latest forced screen takes it. Registering the same object again
    // keeps its lock and only repeats the LockBanner call.
    specialQuelixBannerOptionBanenr = engine::Ref<engine::SceneObject>(item);
    LockBanner(item);
}

void SDKManager::RemoveSpecialQuelixBannerOptionComponent(SDKBannerAdComponent& target) {
    engine::Log::Info("RemoveSpecialQuelixBannerOption " + engine::EnumName(target.quelixBannerOption) +
                          " --> Pre Special" + NameOrNull(specialQuelixBannerOptionBanenr) + " --> Time " +
                          engine::Time::realtimeAsText(),
                      this);
    // Only the holder may clear the slot: if screen B has replaced screen A, closing A later must
    // not release B's lock. The option isn't consulted, so a holder whose option has since changed
    // can still let go.
    if (specialQuelixBannerOptionBanenr.get() != &target.gameObject()) return;
    UnLockBanner(specialQuelixBannerOptionBanenr.get());
    specialQuelixBannerOptionBanenr.Reset();
}

// Brings the house options in line with the requested ones and returns whether they already
// matched. With Botton stored and TOP requested, it writes Top and returns false. Positions other
// than TOP map to Botton.
bool SDKManager::CheckBannerOptions(sdk::AdBannerPosition position, QuelixBannerType size,
                                    QuelixBannerShowOptions& quelixOptions) {
    bool same = true;
    const QuelixBannerPosition housePosition =
        position == sdk::AdBannerPosition::TOP ? QuelixBannerPosition::Top : QuelixBannerPosition::Botton;
    if (quelixOptions.Position != housePosition) {
        quelixOptions.Position = housePosition;
        same = false;
    }
    if (quelixOptions.Size != size) {
        quelixOptions.Size = size;
        same = false;
    }
    return same;
}

// Decides for this frame whether the house banner shows. It stands in while the network banner is
// still loading, or while specialitem holds the place; in the other cases it is hidden.
void SDKManager::CheckQuelixBannerState(engine::SceneObject* specialitem) {
    using Ads = IronSourceAdsManagers;
    if (!Ads::isBannerWantShowNow) {
        HideHouseBanner();
        return;
    }
    if (!Ads::IsWaitingLoadingBanner()) {
        // The network banner is no longer being waited for and no screen claims the place, so the
        // house banner steps aside.
        if (!specialitem) {
            HideHouseBanner();
            return;
        }
        QuelixSystemManagers* m = Promotion();
        const bool houseReady = m && m->IsQuelixBannerReady();
        // The claim can't be met yet and network banners are allowed, so the lock is released
        // rather than leaving the place empty. When the house banner becomes ready, a later frame
        // gets past this test and takes the lock again below.
        if (!houseReady && promotion_manager::enableCashAd_Banner()) {
            UnLockBanner(specialitem);
            HideHouseBanner();
            return;
        }
        // If no item holds a lock, specialitem takes it and the house banner may show. If others
        // hold one and specialitem isn't among them, the place isn't its to fill and the house
        // banner stays hidden.
        if (!Ads::HasLockByItems()) {
            LockBanner(specialitem);
        } else if (!Ads::IsWaitingBySpecialItem(specialitem)) {
            HideHouseBanner();
            return;
        }
    }
    QuelixSystemManagers* m = Promotion();
    if (!m) return;
    // Also writes the requested position and size into the shared house options, so it has to run
    // before ShowBannerAd.
    const bool changed =
        !CheckBannerOptions(Ads::preBannerPosition(), Ads::preBannerSize(), QuelixSystemManagers::preBannerShowOptions);
    // Shown only on a change or when not yet visible; without this test ShowBannerAd would be
    // called every frame.
    if ((changed || !QuelixSystemManagers::IsInShowingBanner()) && m->IsQuelixBannerReady()) m->ShowBannerAd();
}

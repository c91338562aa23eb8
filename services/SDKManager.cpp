#include "services/SDKManager.h"

#include "engine/store/Prefs.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "sdk/device/Device.h"
#include "services/AnalyticsEvent.h"
#include "services/AppInfos.h"
#include "services/FirebaseSington.h"
#include "services/PublisherInfos.h"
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
}

engine::Ref<SDKManager> SDKManager::instance;
bool SDKManager::firstInit = true;

namespace {

// A new engine is a new run of the game: the facade may be created once more. The more-games
// list sits below the facade and asks it for network interstitials through its hook.
class SDKManagerRunState : public engine::System {
public:
    SDKManagerRunState() {
        SDKManager::instance.Reset();
        SDKManager::firstInit = true;
        QuelixMoreGamesList::isInterstitialAdReady = [] {
            auto facade = SDKManager::Instance();
            return facade && facade->IsInterstitialAdReady();
        };
    }
};

// What the ad wrapper answers with no ad loaded.
namespace ad_wrapper {
bool IsInterstitialAdReady() { return false; }
}  // namespace ad_wrapper

using service_text::Bool;

}  // namespace

ENGINE_SYSTEM(SDKManagerRunState, 100);

engine::Ref<SDKManager> SDKManager::Instance() {
    if (!instance) {
        if (auto found = engine::FindObjectOfType<SDKManager>()) {
            instance = found;
            firstInit = false;
        }
    }
    if (!instance && firstInit) {
        firstInit = false;
        engine::Ref<SDKManager> made;
        if (auto original = engine::Templates::Load("SDKManager")) {
            auto copy = engine::Instantiate(original);
            if (copy) made = copy->GetComponent<SDKManager>();
            if (!made) engine::Log::Error("SDKManager: the template \"SDKManager\" holds no SDKManager");
        } else {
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
    instance = engine::Ref<SDKManager>(this);
    engine::Scenes::DontDestroyOnLoad(gameObject());
    InitQuelixSystem();
    CheckRequireItems();
}

void SDKManager::OnReset() { gameObject().name = "SDKManager"; }

void SDKManager::InitQuelixSystem() {
    // Nothing to start: the promotion manager's answers are those before its flag arrives.
}

void SDKManager::CheckRequireItems() { FirebaseSington::Sington(); }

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
    return CheckIfEnableCashAd_Interstitial() && ad_wrapper::IsInterstitialAdReady();
}

bool SDKManager::CheckMoreGameHadLoadQuelix(MoreGameDialogType dialogType) {
    if (dialogType == MoreGameDialogType::SplashMoreGameList) {
        auto list = QuelixMoreGamesList::Instance();
        return list && list->readyToShow();
    }
    return promotion_manager::hasLoadQuelixGameList();
}

std::string SDKManager::GetGameMarketUrl() {
    std::string url = promotion_manager::game_url();
    if (!url.empty()) return url;
    return appInfos ? appInfos->GetGameMarketUrl() : std::string();
}

bool SDKManager::IsRatemeDisabled() const {
    // A facade made without its template has no AppInfos: the switch is read under its default key.
    return appInfos ? appInfos->IsRatemeDisabled() : engine::Prefs::GetInt("ratemeDisabled", 0) == 1;
}

// ---- interstitials -----------------------------------------------------------------------------------

void SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition adPosition, bool ignoreMoreGameList) {
    if (!promotion_manager::CheckAllowInterstitialAd(adPosition)) return;
    ShowInterstitialAdWithoutAdPosition(ignoreMoreGameList, engine::EnumName(adPosition));
}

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
        facade->ShowInterstitialAds(InterstitialAdsType::InterstitialAd, false);
        return;
    }
    if (!ignoreMoreGameList && facade->CheckIfEnableMoregameInterstitial()) {
        auto list = QuelixMoreGamesList::Instance();
        if (list && list->readyToShow()) {
            AnalyticsEvent::LogEventCount(menuAnalyticsName, "house-ad page popup times {0}");
            list->ShowAndCheckRightNow(nullptr, nullptr, false);
            return;
        }
    }
    bool h = facade->IsInterstitialHouseAdReady(), f = facade->IsFullScreenInterstitialHouseAdReady();
    if (!h && !f) return;
    AnalyticsEvent::LogEventCount(menuAnalyticsName, "house interstitial popup times {0}");
    auto kind = InterstitialAdsType::InterstitialHouseAd;
    CheckRandomHouseAdType(kind, h, f);
    facade->ShowInterstitialAds(kind, false);
}

void SDKManager::CheckRandomHouseAdType(InterstitialAdsType& targetType, bool isInterstitialHouseAdReadyFlag,
                                        bool isFullScreenInterstitialHouseAdReadyFlag) {
    InterstitialAdsType other;
    bool currentReady, otherReady;
    if (targetType == InterstitialAdsType::InterstitialHouseAd) {
        other = InterstitialAdsType::FullScreenInterstitialHouseAd;
        currentReady = isInterstitialHouseAdReadyFlag;
        otherReady = isFullScreenInterstitialHouseAdReadyFlag;
    } else if (targetType == InterstitialAdsType::FullScreenInterstitialHouseAd) {
        other = InterstitialAdsType::InterstitialHouseAd;
        currentReady = isFullScreenInterstitialHouseAdReadyFlag;
        otherReady = isInterstitialHouseAdReadyFlag;
    } else {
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
    ShowInterstitialAds(adType, showHouseAdWhileNoInterstitialAds);
}

void SDKManager::ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType) {
    engine::Log::Info(std::string("ShowInterstitialAds : True --> ad type :") + engine::EnumName(adType) +
                          ", interstital Ad State: " + Bool(IsInterstitialAdReady()) +
                          ", autoDetectAdStateAndChangeType:" + Bool(autoDetectAdStateAndChangeType) +
                          ", --> Time : " + engine::Time::realtimeAsText(),
                      this);
    InterstitialAdsType target = adType;
    if (autoDetectAdStateAndChangeType) {
        target = DetectTargetAdType(adType);
    } else if (adType == InterstitialAdsType::InterstitialAd) {
        if (!CheckIfEnableCashAd_Interstitial()) target = DetectTargetAdType(adType);
    } else if (!promotion_manager::enableQuelix()) {
        target = DetectTargetAdType(adType);
    }
    switch (target) {
        case InterstitialAdsType::InterstitialHouseAd:
        case InterstitialAdsType::FullScreenInterstitialHouseAd:
            // Promotion is off before the manager's flag arrives: no house interstitial to show.
            break;
        case InterstitialAdsType::InterstitialAd:
            // The ad wrapper has no network interstitial loaded: nothing to show.
            break;
    }
}

SDKManager::InterstitialAdsType SDKManager::DetectTargetAdType(InterstitialAdsType sourceAdType) {
    bool n = IsInterstitialAdReady(), h = IsInterstitialHouseAdReady(), f = IsFullScreenInterstitialHouseAdReady();
    InterstitialAdsType target = sourceAdType;
    switch (sourceAdType) {
        case InterstitialAdsType::InterstitialAd:
            if (!n) {
                if (h)
                    target = InterstitialAdsType::InterstitialHouseAd;
                else if (f)
                    target = InterstitialAdsType::FullScreenInterstitialHouseAd;
            }
            break;
        case InterstitialAdsType::InterstitialHouseAd:
            if (!h) {
                if (f)
                    target = InterstitialAdsType::FullScreenInterstitialHouseAd;
                else if (n)
                    target = InterstitialAdsType::InterstitialAd;
            }
            break;
        case InterstitialAdsType::FullScreenInterstitialHouseAd:
            if (!f) {
                if (h)
                    target = InterstitialAdsType::InterstitialHouseAd;
                else if (n)
                    target = InterstitialAdsType::InterstitialAd;
            }
            break;
    }
    CheckRandomHouseAdType(target, h, f);
    engine::Log::Info(std::string("DetectTargetAdType: Ad State ") + Bool(n) + ", " + Bool(h) + ", " + Bool(f) +
                          ", SourceType" + engine::EnumName(sourceAdType) + ", TargetType " + engine::EnumName(target) +
                          " -- -> Time : " + engine::Time::realtimeAsText(),
                      this);
    return target;
}

// ---- more games, publisher, social and rate pages ----------------------------------------------------

void SDKManager::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod) {
    if (!keyWrod.empty()) AnalyticsEvent::LogEventCount(keyWrod + " tap times {0}");
    if (publisherPageFlag || !promotion_manager::hasLoadQuelixGameList()) {
        GoToPublisherPage();
        return;
    }
    OpenGameList(dialogType);
}

void SDKManager::OpenGameList(MoreGameDialogType moreGameDialogType) {
    engine::Log::Info("OpenGameList", this);
    if (!promotion_manager::enableQuelix()) return;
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
    // The other dialog kinds have no window to show.
}

void SDKManager::GoToPublisherPage() {
    if (!promotion_manager::account_url().empty() && promotion_manager::enableQuelix()) {
        OpenMarketPage(promotion_manager::account_url());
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
    if (promotion_manager::game_url().empty()) {
        if (appInfos)
            appInfos->ShowGameRatePage();
        else
            engine::Log::Warning("ShowGameRatePage: this SDKManager has no AppInfos", this);
        return;
    }
    if (appInfos) appInfos->SetIsRatemeDisabled(true);
    OpenMarketPage(promotion_manager::game_url());
}

void SDKManager::ResetRateme() {
    if (appInfos) appInfos->ResetRateme();
}

// A link is opened as it stands; an empty link opens nothing.
bool SDKManager::OpenMarketPage(const std::string& url) {
    if (url.empty()) return false;
    return sdk::Device::OpenURL(url);
}

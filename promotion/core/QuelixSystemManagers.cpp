#include "promotion/core/QuelixSystemManagers.h"

#include <algorithm>

#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixCache.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixPlatform.h"
#include "promotion/core/QuelixPlayerPrefs.h"
#include "promotion/core/ServerConnector.h"

// The attribution records as asset fields: their JSON form, as the record store writes them.
template <>
struct engine::Serde<std::shared_ptr<InnerInstallOtherRecordData>> {
    static void Write(const std::shared_ptr<InnerInstallOtherRecordData>& v, Json& out, WriteContext&) {
        if (v)
            quelix_json::Write(*v, out);
        else
            out = nullptr;
    }
    static void Read(const Json& in, std::shared_ptr<InnerInstallOtherRecordData>& v, ReadContext&) {
        if (in.is_null()) {
            v.reset();
            return;
        }
        auto record = std::make_shared<InnerInstallOtherRecordData>();
        quelix_json::Read(in, *record);
        v = std::move(record);
    }
};

ENGINE_REGISTER(QuelixSystemManagers) {
    t.Field("_bundle", &QuelixSystemManagers::_bundle);
    t.Field("_platform", &QuelixSystemManagers::_platform);
    t.Field("_country", &QuelixSystemManagers::_country);
    t.Field("_lang", &QuelixSystemManagers::_lang);
    t.Field("debugFlag", &QuelixSystemManagers::debugFlag);
    t.Field("simulateInstallInEditor", &QuelixSystemManagers::simulateInstallInEditor);
    t.Field("simulateInstallPercent", &QuelixSystemManagers::simulateInstallPercent);
    t.Field("_cullInstalledGames", &QuelixSystemManagers::_cullInstalledGames);
    t.Field("_cullEmptyOfferWallReward", &QuelixSystemManagers::_cullEmptyOfferWallReward);
    t.Field("failReconnectDelay", &QuelixSystemManagers::failReconnectDelay);
    t.Field("autoFreshResourceTypeTimeInterval", &QuelixSystemManagers::autoFreshResourceTypeTimeInterval);
    t.Field("quelixListResourceTypes", &QuelixSystemManagers::quelixListResourceTypes);
    t.Field("quelixListReplaceRequireResourceTypes", &QuelixSystemManagers::quelixListReplaceRequireResourceTypes);
    t.Field("quelixBannerResourceTypes", &QuelixSystemManagers::quelixBannerResourceTypes);
    t.Field("quelixInterstitialResourceTypes", &QuelixSystemManagers::quelixInterstitialResourceTypes);
    t.Field("quelixFullScreenInterstitialResourceTypes",
            &QuelixSystemManagers::quelixFullScreenInterstitialResourceTypes);
    t.Field("quelixVideoResourceTypes", &QuelixSystemManagers::quelixVideoResourceTypes);
    t.Field("maxVideoCacheResourceCount", &QuelixSystemManagers::maxVideoCacheResourceCount);
    t.Field("maxImageCacheResourceCount", &QuelixSystemManagers::maxImageCacheResourceCount);
    t.Field("preLoadQuelixInterstitialResourceCount", &QuelixSystemManagers::preLoadQuelixInterstitialResourceCount);
    t.Field("maxResourceLoading", &QuelixSystemManagers::maxResourceLoading);
    t.Field("maxExpiresResourceUrlCount", &QuelixSystemManagers::maxExpiresResourceUrlCount);
    t.Field("minSendEventOffsetTime", &QuelixSystemManagers::minSendEventOffsetTime);
    const engine::InspectorReadOnlyAttribute readOnly;
    t.Field("nowSendInstallOtherData", &QuelixSystemManagers::nowSendInstallOtherData, readOnly);
    t.Field("nowSendFirstClickData", &QuelixSystemManagers::nowSendFirstClickData, readOnly);
    t.Field("waitForSendFirstClickDatas", &QuelixSystemManagers::waitForSendFirstClickDatas, readOnly);
    t.Field("nowSendEachClickData", &QuelixSystemManagers::nowSendEachClickData, readOnly);
    t.Field("waitForSendEachClickDatas", &QuelixSystemManagers::waitForSendEachClickDatas, readOnly);
}

engine::Ref<QuelixSystemManagers> QuelixSystemManagers::_instance;
bool QuelixSystemManagers::firstInit = true;
std::recursive_mutex QuelixSystemManagers::loaderListLockObj;
bool QuelixSystemManagers::isBannerWantShowNow = false;
QuelixBannerShowOptions QuelixSystemManagers::preBannerShowOptions;
QuelixSystemManagers::Games QuelixSystemManagers::temp_Cache_randomGamesList;
QuelixResponseBroadcastInfo::List QuelixSystemManagers::tempBroadcastReadyList;
std::function<void()> QuelixSystemManagers::createOrientationManager;

namespace {

const char* kName = "QuelixSystemManagers";
std::string Bool(bool b) { return b ? "True" : "False"; }

std::string WithoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// A new engine is a new run of the game.
class QuelixManagerRunState : public engine::System {
public:
    QuelixManagerRunState() { QuelixSystemManagers::ResetForRun(); }
};
ENGINE_SYSTEM(QuelixManagerRunState, 101);

void MakeOrientationManager() {
    if (QuelixSystemManagers::createOrientationManager) QuelixSystemManagers::createOrientationManager();
}

}  // namespace

void QuelixSystemManagers::ResetForRun() {
    _instance.Reset();
    firstInit = true;
    isBannerWantShowNow = false;
    preBannerShowOptions = {};
    temp_Cache_randomGamesList.clear();
    tempBroadcastReadyList.clear();
}

// ---- singleton and lifecycle ---------------------------------------------------------------------------

engine::Ref<QuelixSystemManagers> QuelixSystemManagers::Instance() {
    if (!_instance) {
        _instance = engine::FindObjectOfType<QuelixSystemManagers>();
        if (_instance) {
            firstInit = false;
            _instance->gameObject().name = kName;
            MakeOrientationManager();
        }
    }
    if (!_instance && firstInit) {
        firstInit = false;
        if (auto original = engine::Templates::Load(kName)) {
            auto copy = engine::Instantiate(original);
            engine::Ref<QuelixSystemManagers> made = copy ? copy->GetComponent<QuelixSystemManagers>() : nullptr;
            if (made && !made->IsDestroying()) {
                _instance = made;
                // A template never fixes the application id: the running application's is sent.
                _instance->_bundle.clear();
                _instance->gameObject().name = kName;
                MakeOrientationManager();
            }
        }
    }
    return _instance;
}

void QuelixSystemManagers::Awake() {
    // A second manager (one placed in a scene beside the template's) would send the same stored
    // records again from its own per-frame work.
    if (_instance && _instance.get() != this) {
        gameObject().SetActive(false);
        engine::Destroy(&gameObject());
        return;
    }
    QuelixDebug::SetDebug(debugFlag);
    engine::Scenes::DontDestroyOnLoad(gameObject());
}

// ---- properties -------------------------------------------------------------------------------------------

const std::string& QuelixSystemManagers::bundle() {
    if (_bundle.empty()) _bundle = engine::App::identifier();
    return _bundle;
}

QuelixPlatformType QuelixSystemManagers::platform() {
    // We stand in for an Android phone; no run of ours is iOS.
    if (_platform == QuelixPlatformType::Unknown) _platform = QuelixPlatformType::Android;
    return _platform;
}

void QuelixSystemManagers::set_country(const std::string& value) { _country = WithoutBlanks(value); }
void QuelixSystemManagers::set_lang(const std::string& value) { _lang = WithoutBlanks(value); }

void QuelixSystemManagers::set_cullInstalledGames(bool value) {
    QuelixDebug::PrintMessage("Change cullInstalledGames from :" + Bool(_cullInstalledGames) + " -> To " + Bool(value));
    _cullInstalledGames = value;
}

void QuelixSystemManagers::set_cullEmptyOfferWallReward(bool value) {
    QuelixDebug::PrintMessage("Change _cullEmptyOfferWallReward from :" + Bool(_cullEmptyOfferWallReward) + " -> To " +
                              Bool(value));
    _cullEmptyOfferWallReward = value;
}

// ---- initialisation ------------------------------------------------------------------------------------------

void QuelixSystemManagers::Init(const std::string& locationZone, const std::string& deviceLanguage) {
    QuelixDebug::Log(std::string(kName) + ".Init. locationZone:(" + locationZone + "), deviceLanguage:(" +
                     deviceLanguage + "), hasSetCountryAndLang:(" + Bool(hasSetCountryAndLang) + ")");
    hasSetCountryAndLang = true;
    set_country(locationZone.empty() ? unknownCountryOrLang : locationZone);
    set_lang(deviceLanguage.empty() ? unknownCountryOrLang : deviceLanguage);
    Init(true);
}

void QuelixSystemManagers::Init(bool forceClearAll) {
    // Also the task that called us (a flag callback, an expired download): the engine reaps
    // stopped tasks after the current step, and the requests below start afresh.
    StopAllCoroutines();
    if (forceClearAll) ClampCacheResourceCount();
    QuelixPlatform::ClearCacheInstalledInfos();
    autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
    requireAutoFreshResourceTypes.clear();

    for (auto* widget : {&currentQuelixBannerItem, &currentQuelixInterstital, &currentQuelixFullScreenInterstital,
                         &currentQuelixMoregames}) {
        if (*widget) engine::Destroy(&(*widget)->gameObject());
        widget->Reset();
    }

    if (forceClearAll) {
        quelixFlag = std::make_shared<QuelixResponseBodyQuelixFlag>();
        hasRetryRequestQuelixFlag = false;
    }
    hasRetryRequestQuelixList = false;
    quelixGamesInfo = std::make_shared<QuelixResponseBodyOnQuelixGames>();

    for (auto* list : {&quelixGames, &quelixBannerResourceReadyGames, &quelixInterstitialGames,
                       &quelixInterstitialResourceReadyGames, &quelixFullScreenInterstitialGames,
                       &quelixFullScreenInterstitialResourceReadyGames, &quelixVideoGames,
                       &quelixVideoResourceReadyGames, &quelixGames_Installed, &quelixGames_Addition})
        list->clear();
    for (auto& group : unSpeicalItemResourceReadyInfoList)
        if (group) group->resourceReadyGames.clear();

    unQuelixGamesCurrentPage = 1;
    unQuelixGamesPageElementCount = -1;
    unQuelixGames.clear();

    if (forceClearAll) _quelixBroadcasts = std::make_shared<QuelixResponseBodyGameBroadcasts>();

    {
        std::lock_guard lock(loaderListLockObj);
        inRequestingInfoLoaderList.clear();
        waitingInfoLoaderList.clear();
        expiresUrlInfoLoaderList.clear();
        if (forceClearAll) {
            items.clear();
        } else {
            // Downloaded media stay usable.
            for (auto& group : items)
                if (group)
                    std::erase_if(group->loaders, [](const QuelixResourceInfoLoader::Ptr& l) {
                        return !l || l->state != QuelixResourceInfoLoaderState::Success;
                    });
        }
    }

    lockBannerItems.clear();
    isBannerWantShowNow = false;
    preBannerShowOptions = QuelixBannerShowOptions{QuelixBannerPosition::Top, QuelixBannerType::Banner};

    // Statistics not yet sent are dropped; attribution queues are kept.
    nextSendClickEventTime = 0;
    nextSendDisplayEventTime = 0;
    currentClickEventIds.clear();
    inSendingClickEventIds.clear();
    currentDisplayedEventIds.clear();
    inSendingDisplayedEventIds.clear();

    cacheGetQuelixGameInfosCallbacks.clear();
    cacheGetUnQuelixGameInfosCallbacks.clear();

    if (forceClearAll) {
        RequestQuelixFlagFromServer();
    } else {
        RequestQuelixListFromServer();
        RequestQuelixBroadcastsFromServer();
    }
}

// ---- flag --------------------------------------------------------------------------------------------------------

void QuelixSystemManagers::RequestQuelixFlagFromServer() {
    QuelixDebug::PrintMessage("RequestQuelixFlagFromServer:", this);
    engine::Ref<QuelixSystemManagers> self(this);
    Start(ServerConnector::RequestGameQuelixFlag(
        bundle(), static_cast<int>(platform()),
        [self](std::shared_ptr<QuelixResponseBodyQuelixFlag> flag) {
            if (self) self->RequestQuelixFlagSuccess(flag);
        },
        [self](const std::string& text) {
            if (self) self->RequestQuelixFlagFail(text);
        }));
}

void QuelixSystemManagers::RequestQuelixFlagSuccess(const std::shared_ptr<QuelixResponseBodyQuelixFlag>& flag) {
    QuelixDebug::PrintMessage("RequestQuelixFlagSuccess:" + flag->ResponeState());
    quelixFlag = flag;
    SendGameStartEventToServer();
    SendGameInstalledEventToServer();
    RequestQuelixListFromServer();
    RequestQuelixBroadcastsFromServer();
}

void QuelixSystemManagers::RequestQuelixFlagFail(const std::string& text) {
    QuelixDebug::LogError("RequestQuelixFlagFail:" + text, this);
    if (hasRetryRequestQuelixFlag) return;
    hasRetryRequestQuelixFlag = true;
    // Kept as it stands: "2001" anywhere in a text that also holds "code" counts as the server's
    // own refusal, so an answer that merely mentions the number is not retried either.
    if (!text.empty() && text.find("code") != std::string::npos && text.find("2001") != std::string::npos) return;
    QuelixDebug::PrintMessage("Retry RequestQuelixFlagFromServer");
    RequestQuelixFlagFromServer();
}

// ---- promoted list and broadcasts ----------------------------------------------------------------------------

void QuelixSystemManagers::RequestQuelixListFromServer() {
    QuelixDebug::PrintMessage("RequestQuelixListFromServer:", this);
    if (!quelixFlag->enable_promote_other) {
        RequestQuelixListFail(QuelixDebug::HasDisableQuelix);
        return;
    }
    engine::Ref<QuelixSystemManagers> self(this);
    Start(ServerConnector::RequestQuelixGameList(
        bundle(), static_cast<int>(platform()), quelixListResourceTypes,
        [self](std::shared_ptr<QuelixResponseBodyOnQuelixGames> list) {
            if (self) self->RequestQuelixListSuccess(list);
        },
        [self](const std::string& text) {
            if (self) self->RequestQuelixListFail(text);
        }));
}

void QuelixSystemManagers::RequestQuelixListSuccess(const std::shared_ptr<QuelixResponseBodyOnQuelixGames>& list) {
    // The game lists, replacements and downloads that follow come with the game-list work.
    quelixGamesInfo = list;
}

void QuelixSystemManagers::RequestQuelixListFail(const std::string& text) {
    QuelixDebug::LogError("RequestQuelixListFail:" + text, this);
    if (enableQuelix() && !hasRetryRequestQuelixList) {
        hasRetryRequestQuelixList = true;
        QuelixDebug::PrintMessage("Retry RequestQuelixListFromServer");
        RequestQuelixListFromServer();
    }
}

void QuelixSystemManagers::RequestQuelixBroadcastsFromServer() {
    QuelixDebug::PrintMessage("RequestQuelixBroadcastsFromServer. hasSetCountryAndLang(" + Bool(hasSetCountryAndLang) +
                                  "). ",
                              this);
    if (!hasSetCountryAndLang) {
        QuelixDebug::LogError(
            "Require  Call  SetCountryAndLang Method to set require infos. before call "
            "RequestQuelixBroadcastsFromServer",
            this);
        return;
    }
    engine::Ref<QuelixSystemManagers> self(this);
    Start(ServerConnector::RequestGameBroadcastList(
        quelixFlag->game_id, lang(),
        [self](std::shared_ptr<QuelixResponseBodyGameBroadcasts> answer) {
            if (self) self->RequestQuelixBroadcastsSuccess(answer);
        },
        [self](const std::string& text) {
            if (self) self->RequestQuelixBroadcastsFail(text);
        }));
}

void QuelixSystemManagers::RequestQuelixBroadcastsSuccess(
    const std::shared_ptr<QuelixResponseBodyGameBroadcasts>& answer) {
    QuelixDebug::PrintMessage("RequestQuelixBroadcastsSuccess:" + answer->ResponeState(), this);
    // Culling the broadcasts by media and display type comes with the readiness work.
    _quelixBroadcasts = answer;
}

void QuelixSystemManagers::RequestQuelixBroadcastsFail(const std::string& text) {
    QuelixDebug::LogError("RequestQuelixBroadcastsFail:" + text, this);
}

// ---- start and install statistics -------------------------------------------------------------------------------

void QuelixSystemManagers::SendGameStartEventToServer() {
    QuelixDebug::PrintMessage("SendGameStartEventToServer:", this);
    Start(ServerConnector::SendGameStartEvent(
        bundle(), static_cast<int>(platform()),
        [](std::shared_ptr<QuelixResponseBodyBaseMessage> r) {
            QuelixDebug::PrintMessage("SendGameStartEventSuccess:" + r->ResponeState());
        },
        [](const std::string& text) { QuelixDebug::LogError("SendGameStartEventFail:" + text); }));
}

void QuelixSystemManagers::SendGameInstalledEventToServer() {
    QuelixDebug::PrintMessage(
        "SendGameInstalledEventToServer. hasSetCountryAndLang(" + Bool(hasSetCountryAndLang) + "). ", this);
    if (!hasSetCountryAndLang) {
        QuelixDebug::LogError(
            "Require  Call  SetCountryAndLang Method to set require infos. before call SendGameInstalledEventToServer",
            this);
        return;
    }
    bool sent = QuelixPlayerPrefs::hasSendInstalledEvent();
    QuelixDebug::PrintMessage("SendGameInstallEventToServer.hasSendInstalledEvent:(" + Bool(sent) + ")");
    if (sent) return;
    Start(ServerConnector::SendGameInstalledEvent(
        quelixFlag->game_id, country(), lang(),
        [](std::shared_ptr<QuelixResponseBodyBaseMessage> r) {
            QuelixPlayerPrefs::SetHasSendInstalledEvent(true);
            QuelixDebug::PrintMessage("SendGameInstalledEventSuccess:" + r->ResponeState());
        },
        [](const std::string& text) { QuelixDebug::LogError("SendGameInstalledEventFail:" + text); }));
}

// ---- switches ---------------------------------------------------------------------------------------------------

bool QuelixSystemManagers::enableQuelix() const { return quelixFlag->enable_promote_other; }
bool QuelixSystemManagers::enableCashAd_Banner() const {
    return JsonCustom::StringForceToBool(quelixFlag->enable_cash_ad_banner, true);
}
bool QuelixSystemManagers::enableCashAd_Interstitial() const {
    return JsonCustom::StringForceToBool(quelixFlag->enable_cash_ad_interstitial, true);
}
bool QuelixSystemManagers::enableCashAd_RewardVideo() const {
    return JsonCustom::StringForceToBool(quelixFlag->enable_cash_ad_rewardedvideo, true);
}
bool QuelixSystemManagers::enableOfferWall() const {
    return enableQuelix() && JsonCustom::StringForceToBool(quelixFlag->enable_offerwall, true);
}
bool QuelixSystemManagers::enableMoreGameInsterstitial() const {
    return enableQuelix() && JsonCustom::StringForceToBool(quelixFlag->enable_moregame_interstitial, true);
}
int QuelixSystemManagers::quelixGamesCount() const {
    return enableQuelix() ? static_cast<int>(quelixGames.size()) : 0;
}
bool QuelixSystemManagers::CheckAllowInterstitialAd(InterstitialAdPosition adPosition) const {
    return quelixFlag->CheckAllowInterstitialAd(adPosition);
}

bool QuelixSystemManagers::IsInstalled(const QuelixResponseGameInfo& gameInfo) { return IsInstalled(gameInfo.url); }
bool QuelixSystemManagers::IsInstalled(const std::string& gameUrl) {
    return QuelixPlatform::IsInstalled(platform(), gameUrl, simulateInstallInEditor ? simulateInstallPercent : 0);
}

void QuelixSystemManagers::SetDebug(bool debugFlag) { QuelixDebug::SetDebug(debugFlag); }
bool QuelixSystemManagers::inActioning() { return ServerConnector::inActioning; }

void QuelixSystemManagers::ClampCacheResourceCount() {
    QuelixCache::ClaimCachesDirFiles(maxVideoCacheResourceCount, maxImageCacheResourceCount);
}

bool QuelixSystemManagers::IsInDisplaying(const engine::Ref<engine::Component>& widget) {
    return widget && widget->gameObject().activeSelf();
}

// ---- per frame and focus -------------------------------------------------------------------------------------------

void QuelixSystemManagers::Update() {
    if (!_instance) _instance = engine::Ref<QuelixSystemManagers>(this);
    const std::string& scene = engine::Scenes::ActiveSceneName();
    if (nowLoadScene.empty()) {
        nowLoadScene = scene;
    } else if (nowLoadScene != scene) {
        CheckAndRemoveInstallGames();
        CheckSendInnerInstallOtherEvent();
    }
    CheckAutoFreshResourceReadyGameList();
    checkAutoSendTime = NowTime() - minSendEventOffsetTime;
    CheckAutoSendEvents();
    if (nextSendInnerInstallOtherEventTime > 0 && nextSendInnerInstallOtherEventTime <= NowTime() &&
        !nowSendInstallOtherData)
        CheckSendInnerInstallOtherEvent();
    CheckAndSendClickRecords();
}

void QuelixSystemManagers::CheckAutoFreshResourceReadyGameList() {
    if (requireAutoFreshResourceTypes.empty()) return;
    if (autoFreshResourceTypeTimeLeft > 0) {
        autoFreshResourceTypeTimeLeft -= engine::Time::unscaledDeltaTime();
        return;
    }
    autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
    FreshResourceReadyGameList();
}

void QuelixSystemManagers::OnApplicationFocus(bool focused) {
    if (focused) CheckSendInnerInstallOtherEvent();
}

// ---- seams of the game-list, readiness and attribution work ----------------------------------------------------------

void QuelixSystemManagers::CheckAndRemoveInstallGames() {
    nowLoadScene = engine::Scenes::ActiveSceneName();
    // Culling installed games from the broadcasts and from the promoted lists comes with the
    // game-list work.
    if (!cullInstalledGames()) return;
    if (!enableQuelix() || quelixGames.empty()) {
        QuelixDebug::PrintMessage("CheckAndRemoveInstallGameCount :  enableQuelix -> " + Bool(enableQuelix()) +
                                  " -> quelixGames count -> " + std::to_string(quelixGames.size()));
        return;
    }
}

void QuelixSystemManagers::CheckSendInnerInstallOtherEvent() {}
void QuelixSystemManagers::CheckAutoSendEvents() {}
void QuelixSystemManagers::CheckAndSendClickRecords() {}
void QuelixSystemManagers::FreshResourceReadyGameList() { requireAutoFreshResourceTypes.clear(); }

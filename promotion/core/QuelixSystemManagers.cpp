/*
 * Drives the promotion from start to finish: it fetches the server's flag, then the promoted list,
 * the pages of other games and the broadcasts, downloads their media and hands ready games to
 * banners, interstitials and list views. Init starts the chain and each successful answer starts
 * the next request. Games move between the lists as they turn out to be installed or as their
 * media arrive. Update does the timed work: install checks, ready-list refreshes, statistics
 * batches and click records. Country and language must be set through Init first, because
 * broadcasts and the install event are refused without them.
 */
#include "promotion/core/QuelixSystemManagers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/net/HttpRequest.h"
#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixCache.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixPlatform.h"
#include "promotion/core/QuelixPlayerPrefs.h"
#include "promotion/core/ServerConnector.h"

// The attribution records as asset fields: their JSON form, as the record store writes them.
template <>
struct engine::Serde<std::shared_ptr<InnerInstallOtherRecordData>> {
    // An empty slot is written as JSON null, so that Read can tell it from a record whose values
    // are all blank.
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
        // A new record is made for each read. Filling the old one in place would also change it
        // for whoever else shares the pointer.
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
    // The fields below show what the attribution senders are doing at run time. They are passed
    // with the read-only attribute because the senders compare and reset these pointers
    // themselves.
    const engine::InspectorReadOnlyAttribute readOnly;
    t.Field("nowSendInstallOtherData", &QuelixSystemManagers::nowSendInstallOtherData, readOnly);
    t.Field("nowSendFirstClickData", &QuelixSystemManagers::nowSendFirstClickData, readOnly);
    t.Field("waitForSendFirstClickDatas", &QuelixSystemManagers::waitForSendFirstClickDatas, readOnly);
    t.Field("nowSendEachClickData", &QuelixSystemManagers::nowSendEachClickData, readOnly);
    t.Field("waitForSendEachClickDatas", &QuelixSystemManagers::waitForSendEachClickDatas, readOnly);
}

engine::Ref<QuelixSystemManagers> QuelixSystemManagers::_instance;
// True until a manager has been found or the template has been tried. It limits Instance to one
// attempt at the template per run, whether or not that attempt succeeds.
bool QuelixSystemManagers::firstInit = true;
// Recursive because StartLoadNextResourceDatas holds it while it starts a load. If the same thread
// then reaches EndLoadResourceDatas, it can take the lock again instead of blocking on itself.
std::recursive_mutex QuelixSystemManagers::loaderListLockObj;
// The wish to have a banner, not its visibility. It stays true while a lock hides the banner, and
// UnLockBanner reads it to decide whether to bring the banner back.
bool QuelixSystemManagers::isBannerWantShowNow = false;
// The options of the latest show. They are used when ShowBannerAd gets none, and compared with new
// ones to decide between reusing the banner and loading it again.
QuelixBannerShowOptions QuelixSystemManagers::preBannerShowOptions;
// Scratch space for GetRandomGamsInfo, emptied after a pick so that it keeps no game alive. The
// broadcast list below serves GetQuelixBroadcastInfo in the same way.
QuelixSystemManagers::Games QuelixSystemManagers::temp_Cache_randomGamesList;
QuelixResponseBroadcastInfo::List QuelixSystemManagers::tempBroadcastReadyList;
// These hooks connect the manager to cards, offer wall and widgets. Each is tested before it is
// called, so an unset one skips its step or counts as a refusal. ResetForRun leaves them in place.
std::function<void()> QuelixSystemManagers::createOrientationManager;
std::function<bool(engine::Component&, std::shared_ptr<QuelixResponseGameInfoAndResource>&, std::vector<std::string>&)>
    QuelixSystemManagers::readCard;
std::function<void(engine::Component&)> QuelixSystemManagers::offerWallAddItem;
std::function<void()> QuelixSystemManagers::offerWallCheckUpdateErrorRewardValue;
std::function<bool(const QuelixResponseGameInfo&)> QuelixSystemManagers::offerWallAllowGame;
std::function<bool(bool)> QuelixSystemManagers::offerWallNeedClaimReward;
std::function<void(engine::Ref<engine::Component>&)> QuelixSystemManagers::showQuelixMoregames;
QuelixSystemManagers::WidgetHooks QuelixSystemManagers::widgetHooks;

namespace {

const char* kName = "QuelixSystemManagers";
using engine::text::Bool;

// Removes spaces everywhere, not just at the ends: " en US" becomes "enUS". Tabs and other blanks
// stay.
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

// Statics outlive the engine that used them, so the reference to the former run's manager must be
// dropped here. Setting firstInit again allows the new run its own attempt at the template.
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
    // A manager placed in a scene is preferred. The template is copied when the scene has none,
    // and null is returned when that fails too, so callers must test the result.
    if (!_instance) {
        _instance = engine::FindObjectOfType<QuelixSystemManagers>();
        if (_instance) {
            // A manager found in the scene uses up the first attempt as well: if it is destroyed
            // later, no template copy takes its place.
            firstInit = false;
            _instance->gameObject().name = kName;
            MakeOrientationManager();
        }
    }
    if (!_instance && firstInit) {
        // Cleared before the load. A failed load is then not repeated on each call, and a call to
        // Instance from within Instantiate cannot make a second copy.
        firstInit = false;
        if (auto original = engine::Templates::Load(kName)) {
            auto copy = engine::Instantiate(original);
            engine::Ref<QuelixSystemManagers> made = copy ? copy->GetComponent<QuelixSystemManagers>() : nullptr;
            // A copy that is already being destroyed is not adopted; the result then stays null.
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
    // The manager has to survive scene changes: its lists and downloads belong to the whole run,
    // and Update notices a change by comparing the scene name it remembered.
    engine::Scenes::DontDestroyOnLoad(gameObject());
}

// ---- properties -------------------------------------------------------------------------------------------

const std::string& QuelixSystemManagers::bundle() {
    // Resolved on first use and kept. A template copy has its id emptied in Instance, which leads
    // it through this line to the running application's id.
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
    // Set before Init(true), because the flag answer leads to the install event and the broadcast
    // request, and both turn away while this is false.
    hasSetCountryAndLang = true;
    set_country(locationZone.empty() ? unknownCountryOrLang : locationZone);
    set_lang(deviceLanguage.empty() ? unknownCountryOrLang : deviceLanguage);
    Init(true);
}

// With true everything is reset, and the chain starts again at the flag. With false the flag, the
// current broadcasts and finished downloads are kept, and the list and broadcasts are requested at
// once. The second form is used after too many expired URLs and when every promoted game has been
// installed.
void QuelixSystemManagers::Init(bool forceClearAll) {
    // Also the task that called us (a flag callback, an expired download): the engine reaps
    // stopped tasks after the current step, and the requests below start afresh.
    StopAllCoroutines();
    // The stopped requests never answer: an attribution record left marked in flight would hold
    // its sender back for the rest of the run. The records stay in their lists and queues.
    nowSendInstallOtherData.reset();
    nowSendFirstClickData.reset();
    nowSendEachClickData.reset();
    if (forceClearAll) ClampCacheResourceCount();
    // Install answers remembered from before are dropped, so that the lists about to arrive are
    // compared with what is on the device now.
    QuelixPlatform::ClearCacheInstalledInfos();
    autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
    requireAutoFreshResourceTypes.clear();

    for (auto* widget : {&currentQuelixBannerItem, &currentQuelixInterstital, &currentQuelixFullScreenInterstital,
                         &currentQuelixMoregames}) {
        // Destroy and Reset go together: once the reference is empty, later calls such as
        // ShowBannerAd treat the widget as missing instead of using one that is being destroyed.
        if (*widget) engine::Destroy(&(*widget)->gameObject());
        widget->Reset();
    }

    if (forceClearAll) {
        // A blank flag rather than null. Methods such as enableQuelix and the request starters
        // read quelixFlag without testing it, so it must point to an object from here on.
        quelixFlag = std::make_shared<QuelixResponseBodyQuelixFlag>();
        hasRetryRequestQuelixFlag = false;
    }
    // One retry of the list is allowed after each Init, while the retry of the flag is renewed by
    // a full reset alone.
    hasRetryRequestQuelixList = false;
    quelixGamesInfo = std::make_shared<QuelixResponseBodyOnQuelixGames>();

    for (auto* list : {&quelixGames, &quelixBannerResourceReadyGames, &quelixInterstitialGames,
                       &quelixInterstitialResourceReadyGames, &quelixFullScreenInterstitialGames,
                       &quelixFullScreenInterstitialResourceReadyGames, &quelixVideoGames,
                       &quelixVideoResourceReadyGames, &quelixGames_Installed, &quelixGames_Addition})
        list->clear();
    // The groups are emptied but not removed. Callers keep a group between calls as their target;
    // one taken out of this list would still look valid to them but would no longer be cleared by
    // the next Init.
    for (auto& group : unSpeicalItemResourceReadyInfoList)
        if (group) group->resourceReadyGames.clear();

    // Paging starts over. A page size of -1 means unknown and is replaced by the first page that
    // holds games; a current page of -1 will later mark the end.
    unQuelixGamesCurrentPage = 1;
    unQuelixGamesPageElementCount = -1;
    unQuelixGames.clear();

    if (forceClearAll) _quelixBroadcasts = std::make_shared<QuelixResponseBodyGameBroadcasts>();

    {
        std::lock_guard lock(loaderListLockObj);
        inRequestingInfoLoaderList.clear();
        waitingInfoLoaderList.clear();
        // Clearing this list also restarts the count of expired URLs that leads to Init(false).
        // Without it the next single expiry would start everything over again.
        expiresUrlInfoLoaderList.clear();
        if (forceClearAll) {
            items.clear();
        } else {
            // Downloaded media stay usable.
            for (auto& group : items)
                if (group)
                    std::erase_if(group->loaders, [](const QuelixResourceInfoLoader::Ptr& l) {
                        // Loaders whose task was stopped above are dropped together with failed
                        // and waiting ones. A new loader is made when their media is asked for
                        // again.
                        return !l || l->state != QuelixResourceInfoLoaderState::Success;
                    });
        }
    }

    // The locks and the wish to show go together: after Init a banner appears again when
    // ShowBannerAd is called, not through an unlock left over from before.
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

    // Handles still waiting are forgotten without a call, so whoever still needs a list has to ask
    // for it again after Init.
    cacheGetQuelixGameInfosCallbacks.clear();
    cacheGetUnQuelixGameInfosCallbacks.clear();

    // After a full reset the flag is blank, and its answer starts the list and the broadcasts.
    // Otherwise the flag is still held and both can be requested directly.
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
    // The answer can arrive after this object has been destroyed. The reference then tests false
    // and the answer is dropped, where a captured this would dangle. The other requests below use
    // the same pattern.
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
    // Stored before anything is sent: the calls below take the running game's id and the promotion
    // switch from this flag.
    quelixFlag = flag;
    SendGameStartEventToServer();
    SendGameInstalledEventToServer();
    RequestQuelixListFromServer();
    RequestQuelixBroadcastsFromServer();
}

void QuelixSystemManagers::RequestQuelixFlagFail(const std::string& text) {
    QuelixDebug::LogError("RequestQuelixFlagFail:" + text, this);
    // One retry in all. A first failure such as "timeout" asks again, and a second one ends here.
    // The list and the broadcasts are requested from the success path, so they then wait for a
    // later Init.
    if (hasRetryRequestQuelixFlag) return;
    // Set before the refusal test, so a refusal uses up the retry as well.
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
    // A switched-off promotion takes the failure path, which logs it. The retry there requires
    // enableQuelix, so it cannot loop back to this point.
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

void QuelixSystemManagers::RequestQuelixListFail(const std::string& text) {
    QuelixDebug::LogError("RequestQuelixListFail:" + text, this);
    if (enableQuelix() && !hasRetryRequestQuelixList) {
        // Must be set before the repeated request. When that request fails it comes back here,
        // finds the flag set and stops.
        hasRetryRequestQuelixList = true;
        QuelixDebug::PrintMessage("Retry RequestQuelixListFromServer");
        RequestQuelixListFromServer();
    }
}

void QuelixSystemManagers::RequestQuelixBroadcastsFromServer() {
    QuelixDebug::PrintMessage(
        "RequestQuelixBroadcastsFromServer. hasSetCountryAndLang(" + Bool(hasSetCountryAndLang) + "). ", this);
    // The request carries the language, so it is refused until Init has been given one. The
    // refusal is logged and nothing is queued for later.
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
    _quelixBroadcasts = answer;
    auto& list = _quelixBroadcasts->result;
    // Nulls go first, because the predicate and the sort below read through each pointer.
    std::erase(list, nullptr);
    const std::optional<std::string>& running = quelixFlag->game_id;
    std::erase_if(list, [&running](const std::shared_ptr<QuelixResponseBroadcastInfo>& b) {
        // Keeps whatever is not an advert for the running game itself. An unset running id
        // compares unequal to every string, so in that case nothing is culled.
        if (!b->type_bool() || QuelixResponseGameInfo::IsNullOrEmpty(b->game.get()) || b->game->game_id != running)
            return false;
        QuelixDebug::LogWarning("Cull target Broadcast Game is current runing game:" + b->game->ToString());
        return true;
    });
    CullInstalledBroadcasts();
    // Compared directly (a clamped difference overflows for extreme values), equal ones in the
    // server's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const std::shared_ptr<QuelixResponseBroadcastInfo>& a,
                        const std::shared_ptr<QuelixResponseBroadcastInfo>& b) { return a->sort < b->sort; });
    GetQuelixBroadcastInfo(nullptr);  // starts the media of the broadcasts that need them
}

// Gives the broadcast to show after preShowItem, in list order and starting over at the end. With
// A, B and C showable, A is followed by B, and C or an unknown item by A. A single showable one is
// returned even if it was just shown. The readiness test also starts missing downloads.
std::shared_ptr<QuelixResponseBroadcastInfo> QuelixSystemManagers::GetQuelixBroadcastInfo(
    const std::shared_ptr<QuelixResponseBroadcastInfo>& preShowItem,
    const std::vector<QuelixBroadcastType>& displayTypes) {
    if (!_quelixBroadcasts) {
        QuelixDebug::LogError("error: null quelixBroadcasts");
        return nullptr;
    }
    tempBroadcastReadyList.clear();
    // With this flag off the ready list stays empty, and the result is null.
    if (_quelixBroadcasts->ExplainedValueFlag()) {
        for (const auto& b : _quelixBroadcasts->result) {
            if (!b) continue;
            const QuelixBroadcastType kind = b->CheckBroadcastType();
            if (!QuelixResponseBroadcastInfo::CheckContainInDisplayTypes(displayTypes, kind)) continue;
            // The picture first: the video is not even asked for when the picture is there.
            const bool showable = kind != QuelixBroadcastType::MediaOnly ||
                                  IsResourceReady(true, b->imageResourceInfo()) ||
                                  IsResourceReady(true, b->videoResourceInfo());
            if (showable) tempBroadcastReadyList.push_back(b);
        }
    }
    std::shared_ptr<QuelixResponseBroadcastInfo> next;
    if (tempBroadcastReadyList.size() == 1) {
        next = tempBroadcastReadyList[0];
    } else if (!tempBroadcastReadyList.empty()) {
        auto it = std::find(tempBroadcastReadyList.begin(), tempBroadcastReadyList.end(), preShowItem);
        next = it == tempBroadcastReadyList.end() || std::next(it) == tempBroadcastReadyList.end()
                   ? tempBroadcastReadyList.front()
                   : *std::next(it);
    }
    tempBroadcastReadyList.clear();
    return next;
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
            // Stored when the server confirms, not when the event goes out, so a failed send is
            // repeated after the next flag answer.
            QuelixPlayerPrefs::SetHasSendInstalledEvent(true);
            QuelixDebug::PrintMessage("SendGameInstalledEventSuccess:" + r->ResponeState());
        },
        [](const std::string& text) { QuelixDebug::LogError("SendGameInstalledEventFail:" + text); }));
}

// ---- switches ---------------------------------------------------------------------------------------------------

bool QuelixSystemManagers::enableQuelix() const { return quelixFlag->enable_promote_other; }
// The cash-ad switches are read without regard to enableQuelix. The offer wall and the more-games
// interstitial below need that switch on as well.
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
// Reports zero while promotion is off, even though the list may still hold games, so callers need
// no test of their own.
int QuelixSystemManagers::quelixGamesCount() const { return enableQuelix() ? static_cast<int>(quelixGames.size()) : 0; }
bool QuelixSystemManagers::CheckAllowInterstitialAd(InterstitialAdPosition adPosition) const {
    return quelixFlag->CheckAllowInterstitialAd(adPosition);
}
bool QuelixSystemManagers::CheckAllowOfferWallButton() const {
    // Without reward culling, one promoted game is enough. With it, the hook must accept at least
    // one game; an unset hook accepts none, and the answer then rests on an unclaimed reward.
    if (enableOfferWall() && quelixGamesCount() > 0) {
        if (!cullEmptyOfferWallReward()) return true;
        for (const auto& game : quelixGames)
            if (game && offerWallAllowGame && offerWallAllowGame(*game)) return true;
    }
    // A reward waiting for its claim keeps the entry even after the server switched the wall off.
    return offerWallNeedClaimReward && offerWallNeedClaimReward(true);
}

bool QuelixSystemManagers::IsInstalled(const QuelixResponseGameInfo& gameInfo) { return IsInstalled(gameInfo.url); }
bool QuelixSystemManagers::IsInstalled(const std::string& gameUrl) {
    // A percentage of 0 is passed unless simulation is switched on. CheckAndRemoveInstallGames
    // switches it off again after its pass over the promoted list.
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
    // A manager placed in a scene becomes the instance here if nobody has called Instance yet.
    // Static methods such as LockBanner look at _instance alone and do nothing while it is empty.
    if (!_instance) _instance = engine::Ref<QuelixSystemManagers>(this);
    const std::string& scene = engine::Scenes::ActiveSceneName();
    // The first frame just notes the scene. Later, a different name triggers the install checks
    // once, because CheckAndRemoveInstallGames stores the new name.
    if (nowLoadScene.empty()) {
        nowLoadScene = scene;
    } else if (nowLoadScene != scene) {
        CheckAndRemoveInstallGames();
        CheckSendInnerInstallOtherEvent();
    }
    CheckAutoFreshResourceReadyGameList();
    CheckAutoSendEvents();
    // Zero or less means that no check is planned. Sending an install record plans the next check
    // one interval later: with an interval of 30 and a send at 100, it falls due at 130. While the
    // record is still on its way the check waits for its answer.
    if (nextSendInnerInstallOtherEventTime > 0 && nextSendInnerInstallOtherEventTime <= NowTime() &&
        !nowSendInstallOtherData)
        CheckSendInnerInstallOtherEvent();
    // Called every frame, but it takes at most one record from the queues per call.
    CheckAndSendClickRecords();
}

void QuelixSystemManagers::CheckAutoFreshResourceReadyGameList() {
    if (requireAutoFreshResourceTypes.empty()) return;
    // The countdown runs only while some type is waiting, and in unscaled time, so a paused game
    // still refreshes. Downloads that finish within one interval share a single refresh.
    if (autoFreshResourceTypeTimeLeft > 0) {
        autoFreshResourceTypeTimeLeft -= engine::Time::unscaledDeltaTime();
        return;
    }
    autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
    FreshResourceReadyGameList(false);
}

void QuelixSystemManagers::OnApplicationFocus(bool focused) {
    // Regaining focus is a likely moment to find a newly installed game, for example after a visit
    // to the store.
    if (focused) CheckSendInnerInstallOtherEvent();
}

// ---- promoted list ----------------------------------------------------------------------------------------------

namespace {

using Handles = std::vector<std::shared_ptr<GetGameInfoRequest>>;

std::string Count(size_t n) { return std::to_string(n); }

// Walks the handles in order: one whose owner is gone is dropped without a call, one that is
// served is dropped after it. Callbacks may register handles or re-initialise, so the walk goes
// over a copy and only touches handles still listed.
template <class F>
void WalkHandles(Handles& list, F&& tryServe) {
    Handles snapshot = list;
    for (const auto& handle : snapshot) {
        // A callback served earlier in this walk may have emptied the list through Init. Its
        // handles are still in the copy, but they must not be called any more.
        if (std::find(list.begin(), list.end(), handle) == list.end()) continue;
        bool drop = !handle || !handle->item;
        if (!drop) {
            tryServe(handle);
            // A handle that was not served stays listed for a later walk.
            drop = handle->isDone();
        }
        if (drop) std::erase(list, handle);
    }
}

}  // namespace

// Rebuilds the promoted lists from the answer. Installed games are set aside first, then the
// interstitial, full-screen and video lists are derived from what is left and narrowed to games
// with the needed media. After that the downloads start and the first page of other games is
// requested.
void QuelixSystemManagers::RequestQuelixListSuccess(const std::shared_ptr<QuelixResponseBodyOnQuelixGames>& list) {
    try {
        quelixGamesInfo = list;
        quelixGames.clear();
        quelixGames_Installed.clear();
        int count = list->SetQuelixGameList(quelixGames);
        // Must come before the loops below, which read through each pointer.
        std::erase(quelixGames, nullptr);
        QuelixDebug::PrintMessage("RequestQuelixListSuccess:" + list->ResponeState() +
                                  ", game count:" + std::to_string(count));
        if (cullInstalledGames()) {
            Games kept;
            // Installed games are kept in their own list rather than dropped: each one there is an
            // open place that a game from the un-promoted pages may fill.
            for (auto& game : quelixGames) (IsInstalled(*game) ? quelixGames_Installed : kept).push_back(game);
            quelixGames = std::move(kept);
        }
        quelixInterstitialGames.clear();
        for (auto& game : quelixGames)
            if (game->interstitial) quelixInterstitialGames.push_back(game);
        // If no game is marked for interstitials, all remaining promoted games qualify.
        if (quelixInterstitialGames.empty()) quelixInterstitialGames = quelixGames;
        // Both copies are taken before the first cull. Taken afterwards, the full-screen and video
        // lists would also lose games that merely lack the interstitial's media.
        quelixFullScreenInterstitialGames = quelixInterstitialGames;
        quelixVideoGames = quelixInterstitialGames;
        CullUnMatchResourceTypesGameList(quelixInterstitialGames, quelixInterstitialResourceTypes);
        CullUnMatchResourceTypesGameList(quelixFullScreenInterstitialGames, quelixFullScreenInterstitialResourceTypes);
        CullUnMatchResourceTypesGameList(quelixVideoGames, quelixVideoResourceTypes);
        // CheckResourceReady takes a ready list as long as its full list to be complete. An old
        // one that happened to have the new length would pass that test and offer games no longer
        // listed.
        quelixBannerResourceReadyGames.clear();
        quelixInterstitialResourceReadyGames.clear();
        quelixFullScreenInterstitialResourceReadyGames.clear();
        quelixVideoResourceReadyGames.clear();
        // The ready lists were just emptied, so each readiness check goes on to its getter, and
        // that starts the downloads.
        FreshResourceReadyGameList(true);
        // The promoted handles are served once the first page has been dealt with.
        RequestUnQuelixListFromServer();
    } catch (const std::exception& e) {
        QuelixDebug::LogError(std::string("Callback Excute Error:") + e.what());
    }
}

// ---- un-promoted pages --------------------------------------------------------------------------------------------

void QuelixSystemManagers::RequestUnQuelixListFromServer() {
    QuelixDebug::PrintMessage("RequestUnQuelixListFromServer : target Page " + std::to_string(unQuelixGamesCurrentPage),
                              this);
    if (!enableQuelix()) {
        RequestUnQuelixListFail(QuelixDebug::HasDisableQuelix);
        return;
    }
    // Reaching the end is reported as a failure with its own text. RequestUnQuelixListFail
    // recognises that text and returns after logging it.
    if (HasReachUnQuelixListEnd()) {
        RequestUnQuelixListFail(QuelixDebug::HasReachTheEnd);
        return;
    }
    engine::Ref<QuelixSystemManagers> self(this);
    Start(ServerConnector::RequestUnQuelixGameList(
        bundle(), static_cast<int>(platform()), unQuelixGamesCurrentPage,
        std::vector<QuelixResourceType>(unQuelixResourceTypes.begin(), unQuelixResourceTypes.end()),
        [self](std::shared_ptr<QuelixResponseBodyUnQuelixGames> answer) {
            if (self) self->RequestUnQuelixListSuccess(answer);
        },
        [self](const std::string& text) {
            if (self) self->RequestUnQuelixListFail(text);
        }));
}

void QuelixSystemManagers::RequestUnQuelixListFail(const std::string& text) {
    QuelixDebug::LogError("RequestUnQuelixListFail:" + text, this);
    // "Wait" still gets its answer, and at the end every handle has been served already. Any
    // other failure would leave the waiting lists loading for good: they get what is held, and
    // the page stays where it was for the next request.
    if (text == QuelixDebug::WaitForLastOneRequest || text == QuelixDebug::HasReachTheEnd) return;
    ServeWaitingHandlesWithWhatIsHeld();
}

void QuelixSystemManagers::RequestUnQuelixListSuccess(const std::shared_ptr<QuelixResponseBodyUnQuelixGames>& answer) {
    try {
        // A copy, because games are removed from it below and the answer should stay as the server
        // sent it.
        Games page = answer->games;
        std::erase(page, nullptr);
        QuelixDebug::PrintMessage("GetUnQuelixListSuccess:" + answer->ResponeState() + ", current page :" +
                                      std::to_string(unQuelixGamesCurrentPage) + ", game Count :" + Count(page.size()),
                                  this);
        if (page.empty()) {
            QuelixDebug::PrintMessage("RequestUnQuelixListSuccess Reach End page :" +
                                      std::to_string(unQuelixGamesCurrentPage));
            // An empty answer marks the end of the pages, and from now on no further page is
            // requested until Init. A page that is empty only after culling does not count as the
            // end.
            unQuelixGamesCurrentPage = -1;
            // Promoted handles that waited for this page would otherwise never be served.
            InvokeGetQuelixGameInfosCallbacks();
        } else {
            ++unQuelixGamesCurrentPage;
            // Taken from the first page before culling, so it is the server's page size. If 5 of
            // 20 games are culled, the size is still 20; a handle starting at 0 then finds 15 held
            // and waits for another page.
            if (unQuelixGamesPageElementCount <= 0) unQuelixGamesPageElementCount = static_cast<int>(page.size());
            CullUnMatchResourceTypesGameList(
                page, std::vector<QuelixResourceType>(unQuelixResourceTypes.begin(), unQuelixResourceTypes.end()));
            if (cullInstalledGames())
                std::erase_if(page, [this](const std::shared_ptr<QuelixResponseGameInfoAndResource>& game) {
                    return IsInstalled(*game);
                });
            // The two lists run in parallel: the addition at place i is meant to replace the
            // installed game at place i. With 3 installed and 1 addition, start is 1, and the
            // first two games of this page are paired with installed games 1 and 2.
            if (quelixGames_Addition.size() < quelixGames_Installed.size() && !page.empty()) {
                const size_t start = quelixGames_Addition.size();
                Games additions;
                std::vector<size_t> taken;
                for (size_t i = 0; start + i < quelixGames_Installed.size() && i < page.size(); ++i) {
                    try {
                        if (cullInstalledGames() && !IsInstalled(*page[i])) {
                            QuelixDebug::PrintMessage(
                                "Replace Quelix Target :" + quelixGames_Installed[start + i]->ToString() +
                                " with :" + page[i]->ToString());
                            quelixGames_Addition.push_back(page[i]);
                            additions.push_back(page[i]);
                            taken.push_back(i);
                        }
                    } catch (const std::exception& e) {
                        QuelixDebug::LogError("Deal Addition Game Error At " + page[i]->name + ", Error:" + e.what());
                    }
                }
                // Erased from the back, so that the places still to be erased keep their numbers.
                // With 0 and 2 taken, erasing 0 first would move the game at 2 to place 1.
                for (auto it = taken.rbegin(); it != taken.rend(); ++it)
                    page.erase(page.begin() + static_cast<std::ptrdiff_t>(*it));
                // Chosen games still lack the media that promoted games need. When some were
                // chosen, the promoted handles wait for that answer; otherwise they are served
                // now.
                if (!additions.empty())
                    RequestAdditionResourceFromServer(additions);
                else
                    InvokeGetQuelixGameInfosCallbacks();
            } else {
                InvokeGetQuelixGameInfosCallbacks();
            }
            // What was not taken as a replacement joins the un-promoted games. This has to happen
            // before their handles are served below, or those would miss the new page.
            unQuelixGames.insert(unQuelixGames.end(), page.begin(), page.end());
        }
        InvokeGetUnQuelixGameInfosCallbacks();
        if (offerWallCheckUpdateErrorRewardValue) offerWallCheckUpdateErrorRewardValue();
        // Goes on paging when culling left nothing of this page or when handles still wait for
        // more. After the last page this call is turned away by the end check, so the chain stops.
        if (page.empty() || !cacheGetUnQuelixGameInfosCallbacks.empty()) RequestUnQuelixListFromServer();
    } catch (const std::exception& e) {
        QuelixDebug::LogError(std::string("RequestUnQuelixListSuccess Error:") + e.what(), this);
    }
}

// ---- replacements of installed promoted games -------------------------------------------------------------------

void QuelixSystemManagers::RequestAdditionResourceFromServer(const Games& additions) {
    QuelixDebug::PrintMessage("RequestAdditionResourceFromServer:", this);
    if (!enableQuelix()) {
        RequestAdditionResourceFail(QuelixDebug::HasDisableQuelix);
        return;
    }
    std::vector<std::shared_ptr<QuelixRequestBodyGameIDResourceType>> ids;
    // The promoted list's own media types are requested here. The un-promoted pages were fetched
    // with a different set.
    for (const auto& game : additions)
        ids.push_back(std::make_shared<QuelixRequestBodyGameIDResourceType>(game->game_id, quelixListResourceTypes));
    engine::Ref<QuelixSystemManagers> self(this);
    Start(ServerConnector::RequestGameQuelixResources(
        std::move(ids),
        [self](std::shared_ptr<QuelixResponseBodyQuelixResources> answer) {
            if (self) self->RequestAdditionResourceSuccess(answer);
        },
        [self](const std::string& text) {
            if (self) self->RequestAdditionResourceFail(text);
        }));
}

// The place found here is valid in quelixGames_Installed too, because the two lists are paired by
// position.
int QuelixSystemManagers::GetAdditionGameIndex(const std::string& gameId) const {
    for (size_t i = 0; i < quelixGames_Addition.size(); ++i)
        if (quelixGames_Addition[i]->game_id == gameId) return static_cast<int>(i);
    return -1;
}

void QuelixSystemManagers::RequestAdditionResourceSuccess(
    const std::shared_ptr<QuelixResponseBodyQuelixResources>& answer) {
    try {
        QuelixDebug::PrintMessage("RequestAdditionResourceSuccess: result count " + Count(answer->results.size()) +
                                      " old Quelix Game Count " + Count(quelixGames.size()),
                                  this);
        for (const auto& entry : answer->results) {
            const std::string id = entry ? entry->game_id : "";
            try {
                int index = GetAdditionGameIndex(id);
                if (index < 0) {
                    QuelixDebug::LogError("Unknown Addition Game Id:" + id);
                    continue;
                }
                // Holds the game by its own pointer, since its entry in the additions is erased
                // further down.
                auto game = quelixGames_Addition[static_cast<size_t>(index)];
                // A replacement needs the required media. If it has them, it takes over the new
                // resources and joins the promoted list; if not, it goes back to the un-promoted
                // games unchanged.
                if (ContainTargetResourceTypes(*entry, quelixListReplaceRequireResourceTypes)) {
                    game->resources = entry->resources;
                    quelixGames.push_back(game);
                    QuelixDebug::PrintMessage(
                        "Replace Quelix Success :" + quelixGames_Installed[static_cast<size_t>(index)]->ToString() +
                        " with :" + game->ToString());
                } else {
                    QuelixDebug::LogError(
                        "Replace Quelix Fail, Un Contain Quelix Resource Type return back to unQuelix " + game->name);
                    unQuelixGames.push_back(game);
                }
                // The installed game is never replaced twice.
                quelixGames_Addition.erase(quelixGames_Addition.begin() + index);
                quelixGames_Installed.erase(quelixGames_Installed.begin() + index);
            } catch (const std::exception& e) {
                QuelixDebug::LogError("Error Deal Addition Game Id:" + id + "->" + e.what());
            }
        }
        FreshResourceReadyGameList(true);
        InvokeGetQuelixGameInfosCallbacks();
    } catch (const std::exception& e) {
        QuelixDebug::LogError(std::string("RequestAdditionResourceSuccess exception:") + e.what());
    }
}

void QuelixSystemManagers::RequestAdditionResourceFail(const std::string& text) {
    QuelixDebug::LogError("RequestAdditionResourceFail:" + text, this);
    // Paired again with the next page; the installed games keep waiting for them.
    unQuelixGames.insert(unQuelixGames.begin(), quelixGames_Addition.begin(), quelixGames_Addition.end());
    quelixGames_Addition.clear();
    // The promoted handles waited for this answer: they get the games held now.
    WalkHandles(cacheGetQuelixGameInfosCallbacks,
                [this](const std::shared_ptr<GetGameInfoRequest>& h) { TryInvokeQuelixGameInfos(h, true); });
}

// ---- list handles -----------------------------------------------------------------------------------------------

std::shared_ptr<GetGameInfoRequest> QuelixSystemManagers::GetQuelixGameInfos(engine::SceneObject* item,
                                                                             GameListCallback callback) {
    auto handle = std::make_shared<GetGameInfoRequest>();
    handle->item = engine::Ref<engine::SceneObject>(item);
    handle->callback = std::move(callback);
    handle->targetIndex = 0;
    handle->state = QuelixResourceInfoLoaderState::InRequesting;
    // Listed before the walk, which serves listed handles alone. If promoted games are already
    // held, the callback runs before this method returns. The item must be a live object, since a
    // handle without one is dropped without a call.
    cacheGetQuelixGameInfosCallbacks.push_back(handle);
    InvokeGetQuelixGameInfosCallbacks();
    return handle;
}

std::shared_ptr<GetGameInfoRequest> QuelixSystemManagers::GetUnQuelixGameInfos(engine::SceneObject* item,
                                                                               GameListCallback callback,
                                                                               int startIndex) {
    auto handle = std::make_shared<GetGameInfoRequest>();
    handle->item = engine::Ref<engine::SceneObject>(item);
    handle->callback = std::move(callback);
    // A negative start is turned away by TryInvokeUnQuelixGameInfos, so such a handle is not
    // served.
    handle->targetIndex = startIndex;
    handle->state = QuelixResourceInfoLoaderState::InRequesting;
    cacheGetUnQuelixGameInfosCallbacks.push_back(handle);
    InvokeGetUnQuelixGameInfosCallbacks();
    // While the page size is unknown (-1) this asks only for a start 2 or more beyond the games held.
    if (!inActioning() && static_cast<int>(unQuelixGames.size()) < unQuelixGamesPageElementCount + startIndex &&
        !HasReachUnQuelixListEnd())
        RequestUnQuelixListFromServer();
    return handle;
}

void QuelixSystemManagers::InvokeGetQuelixGameInfosCallbacks() {
    // With no promoted games the handles keep waiting. A replacement may still arrive, and the
    // failure paths serve them an empty list through evenEmpty.
    if (quelixGames.empty()) return;
    WalkHandles(cacheGetQuelixGameInfosCallbacks,
                [this](const std::shared_ptr<GetGameInfoRequest>& h) { TryInvokeQuelixGameInfos(h, false); });
}

void QuelixSystemManagers::InvokeGetUnQuelixGameInfosCallbacks() {
    // At the end the walk takes place even with nothing held, so that list views receive their
    // empty range and stop loading.
    if (unQuelixGames.empty() && !HasReachUnQuelixListEnd()) return;
    WalkHandles(cacheGetUnQuelixGameInfosCallbacks,
                [this](const std::shared_ptr<GetGameInfoRequest>& h) { TryInvokeUnQuelixGameInfos(h, false); });
}

void QuelixSystemManagers::ServeWaitingHandlesWithWhatIsHeld() {
    WalkHandles(cacheGetQuelixGameInfosCallbacks,
                [this](const std::shared_ptr<GetGameInfoRequest>& h) { TryInvokeQuelixGameInfos(h, true); });
    WalkHandles(cacheGetUnQuelixGameInfosCallbacks,
                [this](const std::shared_ptr<GetGameInfoRequest>& h) { TryInvokeUnQuelixGameInfos(h, true); });
}

bool QuelixSystemManagers::TryInvokeQuelixGameInfos(const std::shared_ptr<GetGameInfoRequest>& request,
                                                    bool evenEmpty) {
    // A served handle has an empty callback, so this test also keeps it from being served twice.
    if (!request->callback || (quelixGames.empty() && !evenEmpty)) return false;
    // The callback gets its own copy. It may change the list, or cause an Init that clears
    // quelixGames while it is still reading.
    Games games = quelixGames;
    // Marked as done before the call, so a callback that throws still ends its handle and
    // WalkHandles drops it.
    request->state = QuelixResourceInfoLoaderState::Success;
    // Moved out before it runs: if the callback causes another walk over the same handles, this
    // one is found empty and is not called again.
    auto callback = std::move(request->callback);
    request->callback = nullptr;
    try {
        callback(&games);
    } catch (const std::exception& e) {
        QuelixDebug::LogError(std::string("Invoke QuelixGameInfosCallback Error:") + e.what(), this);
    }
    return true;
}

bool QuelixSystemManagers::TryInvokeUnQuelixGameInfos(const std::shared_ptr<GetGameInfoRequest>& request,
                                                      bool withWhatIsHeld) {
    const bool end = HasReachUnQuelixListEnd();
    const int held = static_cast<int>(unQuelixGames.size());
    const int size = unQuelixGamesPageElementCount;
    if (!request->callback || request->targetIndex < 0) return false;
    // At the end a handle gets what is left even when no page ever gave a size.
    const bool due = (size > 0 && held >= request->targetIndex + size) || end || withWhatIsHeld;
    if (!due) return false;
    // A start beyond the games held gives an empty range, never a negative one.
    const int start = std::min(request->targetIndex, held);
    // With 45 games held, a page size of 20 and a start of 40, count is min(20, 5) = 5. A start of
    // 60 is first lowered to 45 and gives count 0. With an unknown page size everything from start
    // on is handed over.
    const int count = size > 0 ? std::min(size, held - start) : held - start;
    Games range(unQuelixGames.begin() + start, unQuelixGames.begin() + start + count);
    request->state = QuelixResourceInfoLoaderState::Success;
    auto callback = std::move(request->callback);
    request->callback = nullptr;
    try {
        callback(&range);
        // A second call with null tells the list that nothing follows. It is made when the pages
        // have ended and this range reaches the last game held, as 40 + 5 does with 45.
        if (end && start + count >= held) callback(nullptr);
    } catch (const std::exception& e) {
        QuelixDebug::LogError(std::string("Invoke UnQuelixGameInfosCallBack Error:") + e.what(), this);
    }
    return true;
}

// ---- install re-check and look-ups --------------------------------------------------------------------------------

void QuelixSystemManagers::CullInstalledBroadcasts() {
    if (!cullInstalledGames() || !_quelixBroadcasts) return;
    std::erase_if(_quelixBroadcasts->result, [this](const std::shared_ptr<QuelixResponseBroadcastInfo>& b) {
        if (!b || !b->type_bool() || !b->game || !IsInstalled(*b->game)) return false;
        QuelixDebug::LogWarning("Cull installed Broadcast Game " + b->game->ToString());
        return true;
    });
}

void QuelixSystemManagers::CheckAndRemoveInstallGames() {
    // Stored first, so that the early returns below also count as having dealt with the scene
    // change. Otherwise Update would come back here on every frame.
    nowLoadScene = engine::Scenes::ActiveSceneName();
    // Done before the tests on the promoted list, because broadcasts may name installed games even
    // when that list is empty or switched off.
    CullInstalledBroadcasts();
    if (!cullInstalledGames()) return;
    if (!enableQuelix() || quelixGames.empty()) {
        QuelixDebug::PrintMessage("CheckAndRemoveInstallGameCount :  enableQuelix -> " + Bool(enableQuelix()) +
                                  " -> quelixGames count -> " + std::to_string(quelixGames.size()));
        return;
    }
    // The ids are collected first and removed afterwards, since the removal changes the list being
    // walked here.
    std::vector<std::string> installed;
    for (const auto& game : quelixGames)
        if (IsInstalled(*game)) installed.push_back(game->game_id);
    // A simulated install counts for one such pass; later passes look at real installs.
    simulateInstallInEditor = false;
    QuelixDebug::PrintMessage("CheckAndRemoveInstallGames : quelixGames.count:(" + Count(quelixGames.size()) +
                              "), target Remove Count:(" + Count(installed.size()) + ")");
    for (const auto& id : installed)
        for (Games* list :
             {&quelixGames, &quelixBannerResourceReadyGames, &quelixInterstitialGames,
              &quelixInterstitialResourceReadyGames, &quelixFullScreenInterstitialGames,
              &quelixFullScreenInterstitialResourceReadyGames, &quelixVideoGames, &quelixVideoResourceReadyGames})
            RemoveInstallGameFromList(*list, id);
    if (!installed.empty() && quelixGames.empty()) {
        QuelixDebug::LogError("CheckAndRemoveInstallGames : Empty Game List -->  Init :");
        // All promoted games turned out to be installed. The flag still holds, so a new list is
        // requested without the full reset.
        Init(false);
    }
}

void QuelixSystemManagers::RemoveInstallGameFromList(Games& list, const std::string& gameId) {
    std::erase_if(list, [&gameId](const std::shared_ptr<QuelixResponseGameInfoAndResource>& game) {
        return game && game->game_id == gameId;
    });
}

std::shared_ptr<QuelixResponseGameInfoAndResource> QuelixSystemManagers::GetGameInfoFromAllGameList(
    const std::string& gameId) const {
    // Promoted games are searched first, so their record is returned when both lists hold the same
    // id.
    return GetGameInfoFromAllGameList(gameId, {&quelixGames, &unQuelixGames});
}

std::shared_ptr<QuelixResponseGameInfoAndResource> QuelixSystemManagers::GetGameInfoFromAllGameList(
    const std::string& gameId, const std::vector<const Games*>& lists) {
    for (const Games* list : lists) {
        if (!list) continue;
        for (const auto& game : *list)
            if (game && game->game_id == gameId) return game;
    }
    return nullptr;
}

// ---- statistics batches ---------------------------------------------------------------------------------------------

void QuelixSystemManagers::AddEventToList(engine::Component& item, EventIds& list) {
    std::shared_ptr<QuelixResponseGameInfoAndResource> game;
    std::vector<std::string> ids;
    // The hook reads the game and the ids of the displayed media from the card. If it is missing
    // or refuses, the card adds no event.
    if (!readCard || !readCard(item, game, ids)) {
        QuelixDebug::LogError("Not a promotion card: " + item.gameObject().name, &item);
        return;
    }
    const std::string name = game ? game->name : "";
    if (ids.empty()) {
        QuelixDebug::LogError(name + " -> Null Quelix Event Resource Ids of " + name + ", ", &item);
        return;
    }
    // A card without a game still counts, with an empty game id, as long as it names its media.
    list.push_back(std::make_shared<QuelixEventBodyQuelixIDs>(game ? game->game_id : "", std::move(ids)));
}

void QuelixSystemManagers::SendClickEvents() { SendEvents(true); }
void QuelixSystemManagers::SendDisplayedEvents() { SendEvents(false); }

// Clicks and displays each have two lists: one collects new events while the other holds the batch
// on its way. At most one batch per kind is in flight, and a new one goes out no sooner than
// minSendEventOffsetTime after the last.
void QuelixSystemManagers::SendEvents(bool clicks) {
    EventIds& collected = clicks ? currentClickEventIds : currentDisplayedEventIds;
    EventIds& inSending = clicks ? inSendingClickEventIds : inSendingDisplayedEventIds;
    float& nextSend = clicks ? nextSendClickEventTime : nextSendDisplayEventTime;
    if (collected.empty() || !inSending.empty()) return;
    if (nextSend > NowTime()) return;
    // Counted from the moment of sending, so a batch that fails also waits for the interval before
    // it is tried again.
    nextSend = NowTime() + minSendEventOffsetTime;
    inSending = std::move(collected);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before it
    // collects again.
    collected.clear();
    engine::Ref<QuelixSystemManagers> self(this);
    const std::string handler = clicks ? "SendClickEvent" : "SendDisplayedEvent";
    auto success = [self, clicks, handler](std::shared_ptr<QuelixResponseBodyBaseMessage> r) {
        if (!self) return;
        (clicks ? self->inSendingClickEventIds : self->inSendingDisplayedEventIds).clear();
        QuelixDebug::Log(handler + "Success:" + r->ResponeState());
    };
    auto fail = [self, clicks, handler](const std::string& text) {
        if (!self) return;
        EventIds& back = clicks ? self->currentClickEventIds : self->currentDisplayedEventIds;
        EventIds& sent = clicks ? self->inSendingClickEventIds : self->inSendingDisplayedEventIds;
        // Behind what was collected meanwhile.
        back.insert(back.end(), sent.begin(), sent.end());
        // The sent list must end up empty in both outcomes, since SendEvents refuses to start
        // another batch while it holds anything.
        sent.clear();
        QuelixDebug::LogError(handler + "Fail:" + text);
    };
    if (clicks)
        Start(ServerConnector::SendClickEvenst(inSending, success, fail));
    else
        Start(ServerConnector::SendDisplayedEvenst(inSending, success, fail));
}

void QuelixSystemManagers::CheckAutoSendEvents() {
    // The timed send waits one interval longer than a direct call needs to. With an interval of 10
    // and a batch sent at 100, a new click may go out from 110, while events left lying are sent
    // after 120.
    checkAutoSendTime = NowTime() - minSendEventOffsetTime;
    if (nextSendClickEventTime < checkAutoSendTime) SendClickEvents();
    if (checkAutoSendTime > nextSendDisplayEventTime) SendDisplayedEvents();
}

void QuelixSystemManagers::AddClickEvent(engine::Component& item) {
    AddEventToList(item, currentClickEventIds);
    SendClickEvents();
    std::shared_ptr<QuelixResponseGameInfoAndResource> game;
    std::vector<std::string> ids;
    // The card is read again because AddEventToList keeps its result to itself. A card without a
    // game ends here, with its click already counted in the statistics.
    if (!readCard || !readCard(item, game, ids) || QuelixResponseGameInfo::IsNullOrEmpty(game.get())) return;
    CheckAddInnerInstallOtherAndClickEvent(game, "");
    SendFavoriteTagEventToServer(game);
    if (offerWallAddItem) offerWallAddItem(item);
}

void QuelixSystemManagers::AddDisplayedEvent(engine::Component& item, bool checkSendCondition) {
    AddEventToList(item, currentDisplayedEventIds);
    // Without the condition the event is just collected, and goes out with a later batch or
    // through the timed send.
    if (checkSendCondition) SendDisplayedEvents();
}

void QuelixSystemManagers::SendFavoriteTagEventToServer(
    const std::shared_ptr<QuelixResponseGameInfoAndResource>& game) {
    // Callers must have checked the game for null; both of them do so through IsNullOrEmpty.
    if (game->tags.empty()) {
        QuelixDebug::Log("SendFavoriteTagEventToServer:, GameID:(" + game->game_id + ") didn't contain any tags ");
        return;
    }
    QuelixDebug::PrintMessage(
        "SendFavoriteTagEventToServer:, runging GameID:(" + quelixFlag->game_id.value_or("") + ")", this);
    Start(ServerConnector::SendGameFavoriteTagEventEvent(
        quelixFlag->game_id, game->GetTagIds(),
        [](std::shared_ptr<QuelixResponseBodyBaseMessage> r) {
            QuelixDebug::PrintMessage("SendFavoriteTagEventSuccess:" + r->ResponeState());
        },
        [](const std::string& text) { QuelixDebug::LogError("SendFavoriteTagEventFail:" + text); }));
}

// ---- attribution --------------------------------------------------------------------------------------------------

namespace {

// Waiting, or already on its way: a second click must not queue the same first click again.
bool Queued(const std::vector<QuelixSystemManagers::Record>& queue, const QuelixSystemManagers::Record& inFlight,
            const QuelixSystemManagers::Record& record) {
    // Records are compared as pointers: two separate records with equal values count as different.
    return record == inFlight || std::find(queue.begin(), queue.end(), record) != queue.end();
}

}  // namespace

// One click feeds three reports: an install record that is sent once the game is found installed,
// a first-click record sent once per game, and an each-click record for this click alone. The game
// must not be null. broadcastId is empty for a click on a card.
void QuelixSystemManagers::CheckAddInnerInstallOtherAndClickEvent(
    const std::shared_ptr<QuelixResponseGameInfoAndResource>& game, const std::string& broadcastId) {
    const std::string& id = game->game_id;
    auto old = QuelixPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent(id);
    // A new game gets an install record. An existing one is rewritten only if its install was
    // already reported and the game has been removed since, so a pending install keeps the values
    // of the click that led to it.
    const bool allow = !old || (old->hasSendInnerInstallOther && !IsInstalled(*game));
    QuelixDebug::Log("CheckAddInnerInstallOtherAndClickEvent: GameID:(" + id + "), oldData:(" + Bool(old != nullptr) +
                     "), allowAddCheckInstallFlag:(" + Bool(allow) + ")");

    std::optional<std::string> accountId, referringGameId;
    // Games on the special list carry the running game as referrer and no account. Others carry
    // the account, and name the running game only when the click came through a broadcast.
    if (quelixGamesInfo && quelixGamesInfo->CheckIfInSpecialGameList(id)) {
        accountId = "";
        referringGameId = quelixFlag->game_id;
    } else {
        accountId = quelixFlag->account_id;
        referringGameId = broadcastId.empty() ? std::optional<std::string>("") : quelixFlag->game_id;
    }

    if (allow) {
        if (old) {
            // The stored record is changed in place and then saved, so that the list in the
            // preferences keeps one entry for the game.
            old->ResetValues(game.get(), accountId, referringGameId, broadcastId);
            QuelixPlayerPrefs::SaveInnerInstallOtheRecordData();
        } else {
            QuelixPlayerPrefs::AddInnerInstallOtherClickEvent(game.get(), accountId, referringGameId, broadcastId);
        }
    }

    auto first = QuelixPlayerPrefs::CheckHasRecordInnerFirstClickEvent(id);
    if (!first) first = QuelixPlayerPrefs::AddInnerFirstClickEvent(game.get(), accountId, referringGameId, broadcastId);
    // An older record is queued again as long as the server has not confirmed it. In this way a
    // failed first click gets another chance with the next click.
    if (!first->hasSendInnerFirstClick && !Queued(waitForSendFirstClickDatas, nowSendFirstClickData, first))
        waitForSendFirstClickDatas.push_back(first);

    // A new record for every click, so that it keeps this click's values even if a stored record
    // is rewritten before it is sent.
    auto each = std::make_shared<InnerInstallOtherRecordData>();
    each->ResetValues(game.get(), accountId, referringGameId, broadcastId);
    waitForSendEachClickDatas.push_back(each);
}

void QuelixSystemManagers::SendBroadcastClickEvent(const std::shared_ptr<QuelixResponseBroadcastInfo>& broadcastInfo) {
    if (!broadcastInfo) return;
    // A broadcast that promotes a game is treated as a click on that game, with the broadcast's id
    // added. The rest of the method handles broadcasts without one, which are recorded under their
    // own id.
    if (broadcastInfo->type_bool() && !QuelixResponseGameInfo::IsNullOrEmpty(broadcastInfo->game.get())) {
        CheckAddInnerInstallOtherAndClickEvent(broadcastInfo->game, broadcastInfo->id);
        SendFavoriteTagEventToServer(broadcastInfo->game);
        return;
    }
    auto old = QuelixPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent(broadcastInfo->id);
    // A first click already confirmed stays as it is; one not yet sent takes the current values.
    const bool allow = !old || !old->hasSendInnerFirstClick;
    QuelixDebug::Log("CheckAddBroadcastClickkEvent: GameID:(" + quelixFlag->game_id.value_or("") + "), oldData:(" +
                     Bool(old != nullptr) + "), allowAddCheckFlag:(" + Bool(allow) + ")");
    // Starts with the old record, which is still needed for the each-click below when nothing may
    // be changed.
    Record record = old;
    if (allow) {
        if (old) {
            old->ResetValues(nullptr, "", quelixFlag->game_id, broadcastInfo->id);
            QuelixPlayerPrefs::SaveBroadcastFirstClickRecordData();
        } else {
            record = QuelixPlayerPrefs::AddBroadcastFirstClickEvent(quelixFlag->game_id, broadcastInfo->id);
        }
    }
    if (!record->hasSendInnerFirstClick && !Queued(waitForSendFirstClickDatas, nowSendFirstClickData, record))
        waitForSendFirstClickDatas.push_back(record);
    waitForSendEachClickDatas.push_back(record);
}

void QuelixSystemManagers::SendBroadcastDisplayEvent(
    const std::shared_ptr<QuelixResponseBroadcastInfo>& broadcastInfo) {
    if (!broadcastInfo) return;
    Start(ServerConnector::SendBroadcastDisplayEvent(
        quelixFlag->game_id, broadcastInfo->id,
        [](std::shared_ptr<QuelixResponseBodyBaseMessage> r) {
            QuelixDebug::Log("SendBroadcastDisplayEventSuccess:" + r->ResponeState());
        },
        [](const std::string& text) { QuelixDebug::LogError("SendBroadcastDisplayEventEventFail:" + text); }));
}

// Sends one record per call, with first clicks ahead of each-clicks. A game record of either kind
// on its way holds both queues back, so two waiting first clicks and one each-click leave one
// after another over several frames.
void QuelixSystemManagers::CheckAndSendClickRecords() {
    // A broadcast record in flight (no game id) does not hold the sender back.
    if (nowSendFirstClickData && !nowSendFirstClickData->gameId.empty()) return;
    if (nowSendEachClickData && !nowSendEachClickData->gameId.empty()) return;
    if (!waitForSendFirstClickDatas.empty()) {
        Record record = waitForSendFirstClickDatas.front();
        // Taken out of the queue before it is sent. The answer works on the record it captured and
        // does not put it back.
        waitForSendFirstClickDatas.erase(waitForSendFirstClickDatas.begin());
        if (record) SendInnerFirstClick(record);
        return;
    }
    if (!waitForSendEachClickDatas.empty()) {
        Record record = waitForSendEachClickDatas.front();
        waitForSendEachClickDatas.erase(waitForSendEachClickDatas.begin());
        if (record) SendInnerEachClick(record);
    }
}

// Each request keeps its own record: a broadcast record may take the slot while a game record
// is still on its way, and the answer must mark the record it sent.
void QuelixSystemManagers::SendInnerFirstClick(const Record& record) {
    nowSendFirstClickData = record;
    engine::Ref<QuelixSystemManagers> self(this);
    Start(ServerConnector::SendGameInnerFirstClickEvent(
        record->GetSendGameId(), record->quelix_account_id, record->quelix_game_id, record->quelix_broadcast_id,
        [self, record](std::shared_ptr<QuelixResponseBodyBaseMessage> r) {
            // Marked through the captured record, so the confirmation is saved even if the manager
            // has been destroyed in the meantime.
            record->hasSendInnerFirstClick = true;
            QuelixDebug::Log("SendGameInnerFirstClickEventSuccess:" + r->ResponeState() +
                             " -> Data:" + JsonCustom::ToJson(*record));
            // An empty game id identifies a broadcast record, and those are kept in a separate
            // store.
            if (record->gameId.empty())
                QuelixPlayerPrefs::SaveBroadcastFirstClickRecordData();
            else
                QuelixPlayerPrefs::SaveInnerFirstClickRecordData();
            // The slot is emptied only if it still holds this record. A later request may have
            // taken it, and clearing it then would let a further record out too early.
            if (self && self->nowSendFirstClickData == record) self->nowSendFirstClickData.reset();
        },
        [self, record](const std::string& text) {
            QuelixDebug::LogError("SendGameInnerFirstClickEventFail:" + text);
            if (!self) return;
            if (self->nowSendFirstClickData == record) self->nowSendFirstClickData.reset();
            // Reported as an each-click; the record stays unsent for the next click to queue.
            self->SendInnerEachClick(record);
        }));
}

void QuelixSystemManagers::SendInnerEachClick(const Record& record) {
    nowSendEachClickData = record;
    engine::Ref<QuelixSystemManagers> self(this);
    // Shared by both outcomes, because a slot left filled by a failed game click would hold back
    // both queues.
    auto done = [self, record] {
        if (self && self->nowSendEachClickData == record) self->nowSendEachClickData.reset();
    };
    Start(ServerConnector::SendGameInnerEachClickEvent(
        record->GetSendGameId(), record->quelix_account_id, record->quelix_game_id, record->quelix_broadcast_id,
        [done](std::shared_ptr<QuelixResponseBodyBaseMessage> r) {
            QuelixDebug::Log("SendGameInnerEachClickEventSuccess:" + r->ResponeState());
            done();
        },
        [done](const std::string& text) {
            // Dropped: each-clicks are not retried.
            QuelixDebug::LogError("SendGameInnerEachClickEventFail:" + text);
            done();
        }));
}

// Reports the first stored click whose game is now installed and not yet reported, one record per
// call. The timer set here brings Update back for the next one, or for the same one if the request
// failed.
void QuelixSystemManagers::CheckSendInnerInstallOtherEvent() {
    // A scene change or focus gain while one is on its way must not send it again.
    if (nowSendInstallOtherData) return;
    // Switches the timer off first. If no record qualifies it stays off, and the next check comes
    // with a scene change or a focus gain.
    nextSendInnerInstallOtherEventTime = -1;
    auto records = QuelixPlayerPrefs::GetInnerInstallOtherRecordData();
    for (const auto& record : *records) {
        if (!record || record->hasSendInnerInstallOther || !IsInstalled(record->gameUrl)) continue;
        nowSendInstallOtherData = record;
        nextSendInnerInstallOtherEventTime = NowTime() + minSendEventOffsetTime;
        engine::Ref<QuelixSystemManagers> self(this);
        Start(ServerConnector::SendGameInnerInstallOtherEvent(
            record->GetSendGameId(), record->quelix_account_id, record->quelix_game_id, record->quelix_broadcast_id,
            [self, record](std::shared_ptr<QuelixResponseBodyBaseMessage> r) {
                QuelixDebug::PrintMessage("SendInnerInstallOtherEventSuccess:" + r->ResponeState());
                record->hasSendInnerInstallOther = true;
                QuelixPlayerPrefs::SaveInnerInstallOtheRecordData();
                if (self && self->nowSendInstallOtherData == record) self->nowSendInstallOtherData.reset();
            },
            [self, record](const std::string& text) {
                QuelixDebug::LogError("SendInnerInstallOtherEventFail:" + text);
                if (self && self->nowSendInstallOtherData == record) self->nowSendInstallOtherData.reset();
            }));
        // Ends the walk after one record, since there is a single slot for a request in flight.
        return;
    }
}

// ---- readiness and picks ----------------------------------------------------------------------------------------------

bool QuelixSystemManagers::IsQuelixReady(const Games& list, const GetQuelixGameFunc& getGameFunc) {
    // One ready game is enough, and the list is not examined again. With an empty list the getter
    // is called instead, which looks for loaded media, starts missing downloads and finds a game
    // if one has become ready.
    if (!list.empty()) return true;
    return getGameFunc(nullptr) != nullptr;
}

bool QuelixSystemManagers::IsQuelixReady(const Games& list, ReadyInfo& target, Types& resourceTypes,
                                         const GetQuelixGameFunc2& getGameFunc) {
    if (!list.empty()) return true;
    return getGameFunc(target, resourceTypes, nullptr) != nullptr;
}

bool QuelixSystemManagers::IsQuelixBannerReady() {
    if (!enableQuelix()) return false;
    return IsQuelixReady(quelixBannerResourceReadyGames, [this](const Game& c) { return GetQuelixBannerInfo(c); });
}
bool QuelixSystemManagers::IsQuelixInterstitialReady() {
    if (!enableQuelix()) return false;
    return IsQuelixReady(quelixInterstitialResourceReadyGames,
                         [this](const Game& c) { return GetQuelixInterstitialInfo(c); });
}
bool QuelixSystemManagers::IsQuelixFullScreenInterstitialReady() {
    if (!enableQuelix()) return false;
    return IsQuelixReady(quelixFullScreenInterstitialResourceReadyGames,
                         [this](const Game& c) { return GetQuelixFullScreenInterstitialInfo(c); });
}
bool QuelixSystemManagers::IsQuelixVideoReady() {
    if (!enableQuelix()) return false;
    return IsQuelixReady(quelixVideoResourceReadyGames, [this](const Game& c) { return GetQuelixVideoInfo(c); });
}

bool QuelixSystemManagers::IsQuelixResourceReady(ReadyInfo& target, Types& resourceTypes) {
    if (resourceTypes.empty() || !enableQuelix()) return false;
    // target belongs to the caller and may be replaced here by the group that matches
    // resourceTypes. Kept between calls, it spares the search.
    CheckTargetTypeGroup(target, resourceTypes);
    if (!target) return false;
    return IsQuelixReady(
        target->resourceReadyGames, target, resourceTypes,
        [this](ReadyInfo& t, Types& types, const Game& c) { return GetQuelixResourceInfo(t, types, c); });
}

bool QuelixSystemManagers::IsQuelixResourceReady(int gameCount, const Types& resourceTypes) {
    // A count of zero or less is treated as one. The walk stops as soon as enough games are ready:
    // with 2 wanted and the first two complete, the third is not looked at and its downloads are
    // not started from here.
    const int wanted = std::max(gameCount, 1);
    int ready = 0;
    for (const auto& game : quelixGames)
        if (IsResourceReady(true, game, resourceTypes) && ++ready >= wanted) return true;
    return false;
}

QuelixSystemManagers::Game QuelixSystemManagers::GetQuelixBannerInfo(bool requireReady, const Game& cullItem) {
    // The limit of -1 means that the media of all banner games may be downloaded. The other
    // formats pass a preload count that restricts this to the front of their list.
    return GetQuelixInfo(requireReady, cullItem, -1, quelixGames, quelixBannerResourceReadyGames,
                         quelixBannerResourceTypes);
}
QuelixSystemManagers::Game QuelixSystemManagers::GetQuelixInterstitialInfo(bool requireReady, const Game& cullItem) {
    return GetQuelixInfo(requireReady, cullItem, preLoadQuelixInterstitialResourceCount, quelixInterstitialGames,
                         quelixInterstitialResourceReadyGames, quelixInterstitialResourceTypes);
}
QuelixSystemManagers::Game QuelixSystemManagers::GetQuelixFullScreenInterstitialInfo(bool requireReady,
                                                                                     const Game& cullItem) {
    return GetQuelixInfo(requireReady, cullItem, preLoadQuelixInterstitialResourceCount,
                         quelixFullScreenInterstitialGames, quelixFullScreenInterstitialResourceReadyGames,
                         quelixFullScreenInterstitialResourceTypes);
}
QuelixSystemManagers::Game QuelixSystemManagers::GetQuelixVideoInfo(bool requireReady, const Game& cullItem) {
    return GetQuelixInfo(requireReady, cullItem, preLoadQuelixInterstitialResourceCount, quelixVideoGames,
                         quelixVideoResourceReadyGames, quelixVideoResourceTypes);
}
QuelixSystemManagers::Game QuelixSystemManagers::GetQuelixResourceInfo(ReadyInfo& target, bool requireReady,
                                                                       Types& resourceTypes, const Game& cullItem) {
    CheckTargetTypeGroup(target, resourceTypes);
    if (!target) return nullptr;  // no group, no game
    return GetQuelixInfo(requireReady, cullItem, preLoadQuelixInterstitialResourceCount, quelixGames,
                         target->resourceReadyGames, target->resourceTypes);
}

void QuelixSystemManagers::CheckTargetTypeGroup(ReadyInfo& target, Types& resourceTypes) {
    // An array in a different order fails the comparison once. The look-up then sorts the caller's
    // array, so its next call matches straight away.
    if (!target || !CheckSameResourceTypesArray(target->resourceTypes, resourceTypes))
        target = ChechAndGetQuelixGameReadyInfo(resourceTypes);
}

QuelixSystemManagers::ReadyInfo QuelixSystemManagers::ChechAndGetQuelixGameReadyInfo(Types& resourceTypes) {
    return ChechAndGetQuelixGameReadyInfo(unSpeicalItemResourceReadyInfoList, resourceTypes);
}

QuelixSystemManagers::ReadyInfo QuelixSystemManagers::ChechAndGetQuelixGameReadyInfo(std::vector<ReadyInfo>& list,
                                                                                     Types& resourceTypes) {
    if (resourceTypes.empty()) return nullptr;
    // Kept as it stands: the caller's own array is put in order.
    if (resourceTypes.size() >= 2) std::sort(resourceTypes.begin(), resourceTypes.end());
    ReadyInfo found;
    for (const auto& group : list)
        if (group && CheckSameResourceTypesArray(group->resourceTypes, resourceTypes)) found = group;  // last wins
    if (found) return found;
    // No group for these types yet. The new one goes into the shared list, so that later callers
    // with the same types use the same ready games.
    auto group = std::make_shared<QuelixResourceReadyInfo>();
    group->resourceTypes = resourceTypes;
    list.push_back(group);
    return group;
}

// Order and duplicates count. It works for groups because both sides have been sorted before they
// are compared.
bool QuelixSystemManagers::CheckSameResourceTypesArray(const Types& a, const Types& b) { return a == b; }

bool QuelixSystemManagers::ContainOneTargetResourceType(const Types& list, const Types& types) {
    for (QuelixResourceType t : types)
        if (std::find(list.begin(), list.end(), t) != list.end()) return true;
    return false;
}

QuelixSystemManagers::Game QuelixSystemManagers::GetQuelixInfo(bool requireReady, const Game& cullItem,
                                                               int limitPreLoadCount, const Games& allGames,
                                                               Games& readyGames, const Types& types) {
    CheckResourceReady(readyGames, allGames, limitPreLoadCount, types);
    // When readiness is required, an empty ready list gives null. Otherwise ready games are still
    // preferred, and the full list serves as a fallback whose games may lack media.
    return GetRandomGamsInfo(requireReady || !readyGames.empty() ? readyGames : allGames, cullItem);
}

void QuelixSystemManagers::CheckResourceReady(Games& readyGames, const Games& allGames, int limitPreLoadCount,
                                              const Types& types) {
    // Equal length stands for "everything is ready". This holds as long as the ready list contains
    // nothing but games of the full list, which is why the two are cleared and reduced together
    // elsewhere.
    if (readyGames.size() == allGames.size()) return;
    readyGames.clear();
    for (size_t i = 0; i < allGames.size(); ++i) {
        // With a limit of 3 and ten games, games 0 to 2 may start new downloads. Game 7 is added
        // only if its media has already been requested and loaded for some other reason. A limit
        // of zero or less lifts the restriction.
        const bool forceLoad = limitPreLoadCount <= 0 || static_cast<int>(i) < limitPreLoadCount;
        if (IsResourceReady(forceLoad, allGames[i], types)) readyGames.push_back(allGames[i]);
    }
}

QuelixSystemManagers::Game QuelixSystemManagers::GetRandomGamsInfo(const Games& games, const Game& cullItem) {
    if (games.empty()) return nullptr;
    if (games.size() == 1) return games[0];  // even the game to avoid
    temp_Cache_randomGamesList = games;
    // At least two games are present here and at most one is removed, so n below is 1 or more and
    // the remainder is defined.
    if (cullItem && !cullItem->game_id.empty()) {
        auto it = std::find_if(temp_Cache_randomGamesList.begin(), temp_Cache_randomGamesList.end(),
                               [&cullItem](const Game& g) { return g && g->game_id == cullItem->game_id; });
        if (it != temp_Cache_randomGamesList.end()) temp_Cache_randomGamesList.erase(it);
    }
    const int n = static_cast<int>(temp_Cache_randomGamesList.size());
    // The remainder turns the draw into an index: with 3 games, a draw of 7 gives 1, the second
    // game.
    Game pick = temp_Cache_randomGamesList[static_cast<size_t>(engine::Random::Range(0, 100 * n) % n)];
    temp_Cache_randomGamesList.clear();
    return pick;
}

bool QuelixSystemManagers::IsResourceReady(bool forceLoad, const Game& game, const Types& types) {
    // A missing game is not ready, whereas a game with no types to check counts as ready.
    if (!game) return false;
    bool ready = true;
    // Every type is tested, so that each one's download starts.
    for (QuelixResourceType type : types)
        if (!IsResourceReady(forceLoad, QuelixResponseResourceInfo::GetResource(game->resources, type, false)))
            ready = false;
    return ready;
}

bool QuelixSystemManagers::IsResourceReady(bool forceLoad,
                                           const std::shared_ptr<QuelixResponseResourceInfo>& resourceInfo) {
    if (!resourceInfo) return false;
    // Asking is not passive: the loader is started if necessary, so a first question may be
    // answered with false and a later one with true.
    auto loader = GetResourceLoader(forceLoad, resourceInfo);
    return loader && loader->state == QuelixResourceInfoLoaderState::Success;
}

// ---- ready-list refresh --------------------------------------------------------------------------------------------

void QuelixSystemManagers::AddNewResourceLoad(QuelixResourceType resourceType) {
    // Noted once per type, however many downloads finish. The list is used up by
    // FreshResourceReadyGameList.
    if (std::find(requireAutoFreshResourceTypes.begin(), requireAutoFreshResourceTypes.end(), resourceType) ==
        requireAutoFreshResourceTypes.end())
        requireAutoFreshResourceTypes.push_back(resourceType);
}

void QuelixSystemManagers::FreshResourceReadyGameList(bool forceFresh) {
    auto due = [&](const Types& types) {
        return forceFresh || ContainOneTargetResourceType(requireAutoFreshResourceTypes, types);
    };
    // The results are ignored. The checks are called for what they do to an empty ready list: fill
    // it with loaded games and start what is missing.
    if (due(quelixBannerResourceTypes)) IsQuelixBannerReady();
    if (due(quelixInterstitialResourceTypes)) IsQuelixInterstitialReady();
    if (due(quelixFullScreenInterstitialResourceTypes)) IsQuelixFullScreenInterstitialReady();
    if (due(quelixVideoResourceTypes)) IsQuelixVideoReady();
    requireAutoFreshResourceTypes.clear();
}

// ---- loader queue -----------------------------------------------------------------------------------------------------

QuelixResourceInfoLoader::Ptr QuelixSystemManagers::GetResourceLoader(
    bool forceLoad, const std::shared_ptr<QuelixResponseResourceInfo>& resourceInfo) {
    // Returns the one loader that belongs to a media file and sets it going. Callers with the same
    // resource share it, so the file is not downloaded twice.
    if (!resourceInfo) return nullptr;
    auto& loaders = QuelixResourceInfoLoaderArray::GetLoaders(items, resourceInfo->resource_type);
    int index = QuelixResourceInfoLoader::IndexOf(loaders, resourceInfo.get());
    if (index >= 0) {
        auto loader = loaders[static_cast<size_t>(index)];
        // The same media with another MD5 has changed on the server, so the loader is reset to the
        // new description.
        if (!loader->resourceInfo || loader->resourceInfo->md5 != resourceInfo->md5) loader->ResetInfo(resourceInfo);
        // Has no effect on a finished loader or one that is already running. A waiting or failed
        // one gets another chance here.
        StartLoadResourceDatas(loader, 0);
        return loader;
    }
    // Without forceLoad, media that nobody has asked for yet stays unrequested. This is how the
    // preload limit takes effect.
    if (!forceLoad) return nullptr;
    auto loader = std::make_shared<QuelixResourceInfoLoader>(resourceInfo);
    loaders.push_back(loader);
    StartLoadResourceDatas(loader, 0);
    return loader;
}

void QuelixSystemManagers::StartLoadResourceDatas(const QuelixResourceInfoLoader::Ptr& loader, float delay) {
    if (!loader) return;
    // Both tests are needed: a loader may still carry the requesting state although its task is no
    // longer in the running list, and such a one has to be startable again.
    if (loader->InRequesting() && QuelixResourceInfoLoader::Contains(inRequestingInfoLoaderList, loader)) return;
    if (loader->state == QuelixResourceInfoLoaderState::Success) return;
    // With a limit of 3 and three loads running, a fourth goes to the waiting list. A limit of
    // zero or less means no limit.
    if (maxResourceLoading <= 0 || static_cast<int>(inRequestingInfoLoaderList.size()) < maxResourceLoading) {
        // A loader moves from one list to the other. Left in the waiting list, it would be started
        // a second time when its turn came.
        QuelixResourceInfoLoader::RemoveWithCheck(waitingInfoLoaderList, loader);
        QuelixResourceInfoLoader::AddWithCheck(inRequestingInfoLoaderList, loader);
        Start(LoadResourceDatas(loader, delay));
    } else {
        loader->state = QuelixResourceInfoLoaderState::DelayInRequesting;
        QuelixResourceInfoLoader::AddWithCheck(waitingInfoLoaderList, loader);
    }
}

void QuelixSystemManagers::StartReLoadFailResourceDatas(const QuelixResourceInfoLoader::Ptr& loader) {
    StartLoadResourceDatas(loader, static_cast<float>(failReconnectDelay));
}

void QuelixSystemManagers::StartLoadNextResourceDatas(bool reloadFail) {
    std::lock_guard lock(loaderListLockObj);
    if (waitingInfoLoaderList.empty()) return;
    if (maxResourceLoading >= 1 && static_cast<int>(inRequestingInfoLoaderList.size()) >= maxResourceLoading) return;
    auto head = waitingInfoLoaderList.front();
    if (!reloadFail) {
        const auto failed = QuelixResourceInfoLoaderState::Failed;
        // One failed loader at the head gives way to the next: [failed, a, b] becomes [a, b,
        // failed] and a is started. This keeps a broken file from holding up the ones behind it.
        if (head->state == failed && waitingInfoLoaderList.size() >= 2 && waitingInfoLoaderList[1]->state != failed) {
            waitingInfoLoaderList.erase(waitingInfoLoaderList.begin());
            waitingInfoLoaderList.push_back(head);
            head = waitingInfoLoaderList.front();
        }
        // Kept as it stands: two failed loaders at the head stop the queue until one is asked for.
        if (head->state == failed) return;
    }
    // The start itself takes the loader out of the waiting list, so it is not removed here.
    StartLoadResourceDatas(head, 0);
}

void QuelixSystemManagers::EndLoadResourceDatas(const QuelixResourceInfoLoader::Ptr& loader) {
    if (loader->state != QuelixResourceInfoLoaderState::Success &&
        loader->state != QuelixResourceInfoLoaderState::Failed)
        return;
    std::lock_guard lock(loaderListLockObj);
    // A failed loader returns to the waiting list at the front, where StartLoadNextResourceDatas
    // meets it first and moves it behind a loader that has not failed.
    if (loader->state == QuelixResourceInfoLoaderState::Failed &&
        !QuelixResourceInfoLoader::Contains(waitingInfoLoaderList, loader))
        waitingInfoLoaderList.insert(waitingInfoLoaderList.begin(), loader);
    QuelixResourceInfoLoader::RemoveWithCheck(inRequestingInfoLoaderList, loader);
}

void QuelixSystemManagers::AddExpireResourceUrl(const QuelixResourceInfoLoader::Ptr& loader) {
    expiresUrlInfoLoaderList.push_back(loader);
    // URLs that have expired cannot be renewed one by one here. Once enough have been collected,
    // Init(false) fetches a new list with new URLs and empties this one.
    if (static_cast<int>(expiresUrlInfoLoaderList.size()) >= maxExpiresResourceUrlCount) Init(false);
}

namespace {

// No value means that the file could not be opened or read. An empty file gives an empty vector,
// which the caller turns into a failure itself.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

// Loads one media file from the cache or the network, leaves the outcome in the loader's state and
// then passes its place to the next. The loader is taken by value because the task must own it
// across its waits, even if the lists drop it.
engine::Task QuelixSystemManagers::LoadResourceDatas(QuelixResourceInfoLoader::Ptr loader, float delay) {
    if (delay > 0) {
        loader->state = QuelixResourceInfoLoaderState::DelayInRequesting;
        co_await engine::WaitForSeconds(delay);  // scaled time: a paused game does not retry
    }
    loader->state = QuelixResourceInfoLoaderState::InRequesting;
    std::optional<std::vector<uint8_t>> bytes;
    bool expired = false;
    // A cached file is read from the disk, never through a file URL.
    const std::string cached = loader->GetCachesDirFilePath();
    if (!cached.empty()) {
        bytes = ReadWholeFile(cached);
        // An empty cached file counts as unread. The load then fails, the file is removed below,
        // and a later attempt can go to the network.
        if (bytes && bytes->empty()) bytes.reset();
    }
    if (cached.empty()) {
        const std::string url = loader->resourceInfo->url;
        if (url.rfind("https://", 0) != 0) {
            QuelixDebug::LogError("Refused resource URL, https only: " + loader->resourceInfo->ToString());
        } else {
            engine::HttpRequest request = engine::HttpRequest::Get(url);
            request.Send();
            co_await request;
            if (request.error().empty() && !request.text().empty())
                bytes.emplace(request.text().begin(), request.text().end());
            // An expired URL is recognised by two signs together: the code in the error and the
            // keyword in the body. The code alone counts as an ordinary failure.
            expired = !request.error().empty() && request.error().find(expireErrorCode) != std::string::npos &&
                      request.text().find(expireErrorKeyWord) != std::string::npos;
        }
    }
    // SetData settles the state that the rest of this task depends on.
    loader->SetData(std::move(bytes));
    if (!cached.empty() && loader->state == QuelixResourceInfoLoaderState::Failed) {
        // A partial file, or one the server's MD5 no longer matches, would fail every retry.
        std::error_code ec;
        std::filesystem::remove(cached, ec);
        QuelixDebug::LogWarning("Removed cached file that failed to load: " + cached);
    }
    // Tells the timed refresh that this type has new media, so that the ready lists using it are
    // looked at again.
    if (loader->state == QuelixResourceInfoLoaderState::Success)
        AddNewResourceLoad(loader->resourceInfo->resource_type);
    // Frees the place in the running list. It has to come before the next load is started, which
    // would otherwise find the limit still reached.
    EndLoadResourceDatas(loader);
    if (expired)
        AddExpireResourceUrl(loader);  // may re-initialise, which stops this task: nothing follows
    else
        StartLoadNextResourceDatas(false);
}

// ---- pages ------------------------------------------------------------------------------------------------------------

bool QuelixSystemManagers::OpenGameMarketPage() {
    return QuelixPlatform::OpenMarketPage(quelixFlag->game_url.value_or(""));
}

bool QuelixSystemManagers::OpenQuelixMoreGames(bool isPublisher) {
    // Reflects whether the publisher's store page was opened. The in-game page leaves it true.
    bool result = true;
    if (isPublisher)
        result = QuelixPlatform::OpenMarketPage(quelixFlag->account_url.value_or(""));
    else if (showQuelixMoregames)
        showQuelixMoregames(currentQuelixMoregames);
    QuelixDebug::Log("Open Quelix MoreGames : isPublisher" + Bool(isPublisher) + " -> result :" + Bool(result));
    return result;
}

// ---- house banner and interstitials ------------------------------------------------------------------------------------

void QuelixSystemManagers::HideWidget(const engine::Ref<engine::Component>& widget) {
    if (widget && widgetHooks.hide) widgetHooks.hide(widget);
}

void QuelixSystemManagers::ShowBannerAd(const QuelixBannerShowOptions* options) {
    // Recorded first, so the wish stands even if a lock or the switched-off promotion hides the
    // banner at the end.
    isBannerWantShowNow = true;
    // A copy, because options may point to preBannerShowOptions itself, as it does when
    // UnLockBanner calls, and that is written to below.
    const QuelixBannerShowOptions wanted = options ? *options : preBannerShowOptions;
    // An existing banner is reused when its media is ready and the options are unchanged; anything
    // else remembers the new options and loads the banner again.
    if (currentQuelixBannerItem && bannerLoaded() && CompareShowOptions(wanted, preBannerShowOptions)) {
        if (widgetHooks.display) widgetHooks.display(currentQuelixBannerItem, "QuelixBanner");
        if (widgetHooks.layoutBanner) widgetHooks.layoutBanner(currentQuelixBannerItem, wanted.Size, wanted.Position);
    } else {
        CopyShowOptions(preBannerShowOptions, wanted);
        if (widgetHooks.loadBanner) widgetHooks.loadBanner(currentQuelixBannerItem, wanted.Size, wanted.Position);
    }
    // Hidden after it has been shown or loaded, so the widget is prepared and needs no more than
    // another show when the last lock goes.
    if (CheckIsLockBanner() || !enableQuelix()) HideWidget(currentQuelixBannerItem);
}

void QuelixSystemManagers::LoadBanner(const QuelixBannerShowOptions* options, bool hide) {
    // Loading goes through showing. With hide, the wish to show is withdrawn again, so a later
    // unlock does not bring the banner up.
    ShowBannerAd(options);
    if (hide) HideBannerAd();
}

void QuelixSystemManagers::HideBannerAd() {
    isBannerWantShowNow = false;
    HideWidget(currentQuelixBannerItem);
}

void QuelixSystemManagers::DestroyBannerAd() {
    isBannerWantShowNow = false;
    if (currentQuelixBannerItem) engine::Destroy(&currentQuelixBannerItem->gameObject());
    currentQuelixBannerItem.Reset();
}

void QuelixSystemManagers::LockBanner(engine::SceneObject* item) {
    // Uses _instance directly, because Instance could create a manager merely to lock a banner
    // that does not exist.
    QuelixSystemManagers* m = _instance.get();
    if (!m || !item) return;
    auto& locks = m->lockBannerItems;
    // An item holds one lock however often it asks, so a single unlock releases it.
    if (std::any_of(locks.begin(), locks.end(), [item](const auto& r) { return r.get() == item; })) return;
    m->HideWidget(m->currentQuelixBannerItem);
    locks.push_back(engine::Ref<engine::SceneObject>(item));
}

void QuelixSystemManagers::UnLockBanner(engine::SceneObject* item) {
    QuelixSystemManagers* m = _instance.get();
    if (!m || !item) return;
    auto& locks = m->lockBannerItems;
    auto it = std::find_if(locks.begin(), locks.end(), [item](const auto& r) { return r.get() == item; });
    if (it == locks.end()) return;
    locks.erase(it);
    // Counted as they are: a destroyed lock still counts here until the next show drops it.
    if (isBannerWantShowNow && locks.empty()) m->ShowBannerAd(&preBannerShowOptions);
}

void QuelixSystemManagers::ClearNullLockBannerItems() {
    std::erase_if(lockBannerItems, [](const engine::Ref<engine::SceneObject>& r) { return !r; });
}

bool QuelixSystemManagers::CheckIsLockBanner() {
    ClearNullLockBannerItems();
    return !lockBannerItems.empty();
}

// This goes through the readiness check, so asking may also start banner downloads that are
// missing.
bool QuelixSystemManagers::bannerLoaded() { return _instance && _instance->IsQuelixBannerReady(); }

bool QuelixSystemManagers::IsInShowingBanner() {
    QuelixSystemManagers* m = _instance.get();
    return m && isBannerWantShowNow && bannerLoaded() && !m->CheckIsLockBanner() && m->currentQuelixBannerItem;
}

std::string QuelixSystemManagers::GetOptionsInfo(const QuelixBannerShowOptions& options) {
    return engine::EnumName(options.Position) + "," + engine::EnumName(options.Size);
}

void QuelixSystemManagers::ShowInterstitialAds() {
    // Worth calling even when nothing can be shown yet: with promotion on, the check starts
    // missing downloads, and a later call may then find a game.
    const bool ready = IsQuelixInterstitialReady();
    QuelixDebug::Log("enableQuelix" + Bool(enableQuelix()) + " --> IsQuelixInterstitialReady:" + Bool(ready));
    if (ready && enableQuelix() && widgetHooks.display)
        widgetHooks.display(currentQuelixInterstital, "QuelixInterstital");
}

void QuelixSystemManagers::ShowFullScreenInterstitialAds() {
    const bool ready = IsQuelixFullScreenInterstitialReady();
    QuelixDebug::Log("enableQuelix" + Bool(enableQuelix()) + " --> IsQuelixFullScreenInterstitialReady:" + Bool(ready));
    if (ready && enableQuelix() && widgetHooks.display)
        widgetHooks.display(currentQuelixFullScreenInterstital, "QuelixFullScreenInterstital");
}

#pragma once
// The promotion manager: one component, made from the template "QuelixSystemManagers" on the
// first request of a run and kept across scene changes, owning the library's run-time state. It
// asks the server for the flag (promotion on or off, the cash-ad switches, the game's URLs),
// keeps the game lists, ready lists, loader queue, statistics batches and attribution queues,
// and polls them on the main thread every frame. Its server requests are tasks it owns, so they
// survive scene changes and a re-initialisation stops them all.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "promotion/core/GetGameInfoRequest.h"
#include "promotion/core/InnerInstallOtherRecordData.h"
#include "promotion/core/InterstitialAdPosition.h"
#include "promotion/core/QuelixBannerShowOptions.h"
#include "promotion/core/QuelixEventBodies.h"
#include "promotion/core/QuelixResourceInfoLoader.h"
#include "promotion/core/QuelixResourceReadyInfo.h"
#include "promotion/core/QuelixResponseBodies.h"
#include "promotion/core/QuelixTypes.h"

class QuelixSystemManagers : public engine::Component {
    ENGINE_COMPONENT(QuelixSystemManagers, engine::Component)

public:
    using Games = QuelixResponseGameInfoAndResource::List;
    using Record = std::shared_ptr<InnerInstallOtherRecordData>;
    using EventIds = std::vector<std::shared_ptr<QuelixEventBodyQuelixIDs>>;

    // ---- run-wide state -------------------------------------------------------------------------
    static engine::Ref<QuelixSystemManagers> _instance;
    static bool firstInit;  // the template may still be instantiated (once per run)
    // Guards the running and waiting loader lists. Everything runs on the main thread and the
    // manager's own calls nest (a refresh inside a loader callback), so the lock is recursive.
    static std::recursive_mutex loaderListLockObj;
    static bool isBannerWantShowNow;
    static QuelixBannerShowOptions preBannerShowOptions;  // the facade writes into it
    static Games temp_Cache_randomGamesList;
    static QuelixResponseBroadcastInfo::List tempBroadcastReadyList;
    // Made by the orientation control, which sits above this folder; set when that is linked.
    static std::function<void()> createOrientationManager;

    // ---- identity and environment (template values where noted) ------------------------------
    std::string nowLoadScene;
    std::string _bundle;                                           // template; never kept from it
    QuelixPlatformType _platform = QuelixPlatformType::Unknown;   // template
    bool hasSetCountryAndLang = false;
    static constexpr const char* unknownCountryOrLang = "Unknown";
    std::string _country = unknownCountryOrLang;  // template, overwritten by Init
    std::string _lang = unknownCountryOrLang;     // template, overwritten by Init
    bool debugFlag = false;                       // template: the library logger's switch
    bool simulateInstallInEditor = false;         // template: editor only
    float simulateInstallPercent = 0.25f;         // template: 0..1
    bool _cullInstalledGames = true;              // template
    bool _cullEmptyOfferWallReward = true;        // template

    // ---- media loading and ready lists ----------------------------------------------------------
    int failReconnectDelay = 10;                    // template: seconds before a failed download restarts
    float autoFreshResourceTypeTimeInterval = 10;   // template: seconds between ready-list refreshes
    float autoFreshResourceTypeTimeLeft = 0;
    std::vector<QuelixResourceType> requireAutoFreshResourceTypes;
    // The house widgets live above this folder; the manager only needs their objects.
    engine::Ref<engine::Component> currentQuelixBannerItem;
    engine::Ref<engine::Component> currentQuelixInterstital;
    engine::Ref<engine::Component> currentQuelixFullScreenInterstital;
    engine::Ref<engine::Component> currentQuelixMoregames;

    // ---- flag and promoted list -------------------------------------------------------------------
    std::shared_ptr<QuelixResponseBodyQuelixFlag> quelixFlag = std::make_shared<QuelixResponseBodyQuelixFlag>();
    bool hasRetryRequestQuelixFlag = false;
    std::vector<QuelixResourceType> quelixListResourceTypes;              // template
    std::vector<QuelixResourceType> quelixListReplaceRequireResourceTypes;  // template
    bool hasRetryRequestQuelixList = false;
    std::shared_ptr<QuelixResponseBodyOnQuelixGames> quelixGamesInfo = std::make_shared<QuelixResponseBodyOnQuelixGames>();
    Games quelixGames;
    std::vector<std::shared_ptr<QuelixResourceReadyInfo>> unSpeicalItemResourceReadyInfoList;
    std::vector<QuelixResourceType> quelixBannerResourceTypes{QuelixResourceType::Icon};  // template
    Games quelixBannerResourceReadyGames;
    std::vector<QuelixResourceType> quelixInterstitialResourceTypes;  // template
    Games quelixInterstitialGames, quelixInterstitialResourceReadyGames;
    std::vector<QuelixResourceType> quelixFullScreenInterstitialResourceTypes;  // template
    Games quelixFullScreenInterstitialGames, quelixFullScreenInterstitialResourceReadyGames;
    std::vector<QuelixResourceType> quelixVideoResourceTypes;  // template
    Games quelixVideoGames, quelixVideoResourceReadyGames;
    Games quelixGames_Installed;  // each waits for one replacement
    Games quelixGames_Addition;   // element i replaces element i of quelixGames_Installed

    // ---- un-promoted pages -------------------------------------------------------------------------
    int unQuelixGamesCurrentPage = 1;         // -1 once the end was reached
    int unQuelixGamesPageElementCount = -1;   // taken from the first non-empty page
    Games unQuelixGames;
    const std::vector<QuelixResourceType> unQuelixResourceTypes{QuelixResourceType::Icon};

    // ---- broadcasts ----------------------------------------------------------------------------------
    std::shared_ptr<QuelixResponseBodyGameBroadcasts> _quelixBroadcasts =
        std::make_shared<QuelixResponseBodyGameBroadcasts>();

    // ---- media cache and loader queue ---------------------------------------------------------------
    int maxVideoCacheResourceCount = 10;    // template
    int maxImageCacheResourceCount = 200;   // template
    int preLoadQuelixInterstitialResourceCount = 5;  // template
    int maxResourceLoading = 5;             // template: downloads at once
    QuelixResourceInfoLoader::List inRequestingInfoLoaderList;
    QuelixResourceInfoLoader::List waitingInfoLoaderList;
    std::vector<QuelixResourceInfoLoaderArray::Ptr> items;
    static constexpr const char* expireErrorCode = "403";
    static constexpr const char* expireErrorKeyWord = "<Expires>";
    int maxExpiresResourceUrlCount = 0;  // template
    QuelixResourceInfoLoader::List expiresUrlInfoLoaderList;

    // ---- house banner ----------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::SceneObject>> lockBannerItems;

    // ---- statistics and attribution ------------------------------------------------------------------
    float minSendEventOffsetTime = 60;  // template: seconds
    float checkAutoSendTime = 0;
    float nextSendClickEventTime = 0;
    float nextSendDisplayEventTime = 0;
    float nextSendInnerInstallOtherEventTime = -1;  // -1: none planned
    // Read-only in the authoring tool: records in flight and waiting.
    Record nowSendInstallOtherData;
    Record nowSendFirstClickData;
    std::vector<Record> waitForSendFirstClickDatas;
    Record nowSendEachClickData;
    std::vector<Record> waitForSendEachClickDatas;
    EventIds currentClickEventIds, inSendingClickEventIds;
    EventIds currentDisplayedEventIds, inSendingDisplayedEventIds;

    // ---- list handles ------------------------------------------------------------------------------------
    std::vector<std::shared_ptr<GetGameInfoRequest>> cacheGetQuelixGameInfosCallbacks;
    std::vector<std::shared_ptr<GetGameInfoRequest>> cacheGetUnQuelixGameInfosCallbacks;

    // ---- operations ----------------------------------------------------------------------------------------
    // The singleton; none without a template (and never a second try in the run).
    static engine::Ref<QuelixSystemManagers> Instance();
    // Records zone and language ("Unknown" for empty), then the full initialisation.
    void Init(const std::string& locationZone, const std::string& deviceLanguage);
    // true: everything but attribution is cleared and the flag asked again; false: the lists
    // (and broadcasts) are asked again under the flag kept.
    void Init(bool forceClearAll);
    void RequestQuelixFlagFromServer();
    void RequestQuelixBroadcastsFromServer();
    void RequestQuelixListFromServer();
    void RequestQuelixBroadcastsFail(const std::string& text);

    bool enableQuelix() const;
    bool enableCashAd_Banner() const;
    bool enableCashAd_Interstitial() const;
    bool enableCashAd_RewardVideo() const;
    bool enableOfferWall() const;
    bool enableMoreGameInsterstitial() const;
    int quelixGamesCount() const;
    bool hasLoadQuelixGameList() const { return quelixGamesCount() > 0; }
    bool CheckAllowInterstitialAd(InterstitialAdPosition adPosition) const;

    bool IsInstalled(const QuelixResponseGameInfo& gameInfo);
    bool IsInstalled(const std::string& gameUrl);
    void SetCullInstallFlag(bool cullFlag) { set_cullInstalledGames(cullFlag); }
    static void SetDebug(bool debugFlag);
    static bool inActioning();
    void ClampCacheResourceCount();
    void CheckAutoFreshResourceReadyGameList();

    const std::string& bundle();
    QuelixPlatformType platform();
    std::string country() const { return _country; }
    std::string lang() const { return _lang; }
    bool cullInstalledGames() const { return _cullInstalledGames; }
    bool cullEmptyOfferWallReward() const { return _cullEmptyOfferWallReward; }
    const std::shared_ptr<QuelixResponseBodyGameBroadcasts>& quelixBroadcasts() const { return _quelixBroadcasts; }
    static float NowTime() { return engine::Time::unscaledTime(); }
    static bool IsInDisplaying(const engine::Ref<engine::Component>& widget);

    // A new run: no instance, the template may be instantiated again, shared state as new.
    static void ResetForRun();

protected:
    void Awake() override;   // logger switch from debugFlag; kept across scenes; a later copy goes
    void Update() override;  // scene-change re-check, refresh countdown, statistics and attribution
    void OnApplicationFocus(bool focused) override;  // gaining focus re-checks install attribution

private:
    void set_country(const std::string& value);
    void set_lang(const std::string& value);
    void set_cullInstalledGames(bool value);
    void set_cullEmptyOfferWallReward(bool value);
    void Start(engine::Task task) { StartCoroutine(std::move(task)); }

    void RequestQuelixFlagSuccess(const std::shared_ptr<QuelixResponseBodyQuelixFlag>& flag);
    void RequestQuelixFlagFail(const std::string& text);
    void RequestQuelixListSuccess(const std::shared_ptr<QuelixResponseBodyOnQuelixGames>& list);
    void RequestQuelixListFail(const std::string& text);
    void RequestQuelixBroadcastsSuccess(const std::shared_ptr<QuelixResponseBodyGameBroadcasts>& answer);
    void SendGameStartEventToServer();
    void SendGameInstalledEventToServer();

    // Filled in by the readiness, game-list and attribution work.
    void CheckAndRemoveInstallGames();
    void CheckSendInnerInstallOtherEvent();
    void CheckAutoSendEvents();
    void CheckAndSendClickRecords();
    void FreshResourceReadyGameList();
};

// What the facade and the more-games list ask: the manager's answers once it exists, and those
// of a manager that has no flag yet before then.
namespace promotion_manager {
inline QuelixSystemManagers* Get() { return QuelixSystemManagers::_instance.get(); }
inline bool enableQuelix() { return Get() && Get()->enableQuelix(); }
inline bool enableCashAd_Banner() { return !Get() || Get()->enableCashAd_Banner(); }
inline bool enableCashAd_Interstitial() { return !Get() || Get()->enableCashAd_Interstitial(); }
inline bool enableCashAd_RewardVideo() { return !Get() || Get()->enableCashAd_RewardVideo(); }
inline bool enableMoreGameInsterstitial() { return Get() && Get()->enableMoreGameInsterstitial(); }
inline bool hasLoadQuelixGameList() { return Get() && Get()->hasLoadQuelixGameList(); }
inline bool CheckAllowInterstitialAd(InterstitialAdPosition p) { return !Get() || Get()->CheckAllowInterstitialAd(p); }
// Readiness of the house interstitials and the media rule come with the readiness work; no
// house ad is ready until then.
inline bool IsQuelixInterstitialReady() { return false; }
inline bool IsQuelixFullScreenInterstitialReady() { return false; }
inline bool MediaRuleMet() { return false; }
inline std::string account_url() { return Get() ? Get()->quelixFlag->account_url.value_or("") : ""; }
inline std::string game_url() { return Get() ? Get()->quelixFlag->game_url.value_or("") : ""; }
}  // namespace promotion_manager

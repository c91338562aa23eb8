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
    // The promotion card and the offer wall sit above this folder too; their side installs these.
    // What a card shows: its game and the ids of the media it shows (false: not a card).
    static std::function<bool(engine::Component& item, std::shared_ptr<QuelixResponseGameInfoAndResource>& gameInfo,
                              std::vector<std::string>& resource_ids)>
        readCard;
    // The offer wall: a clicked card recorded, rewards repaired, a game carrying an offer-wall
    // reward, and whether a claim waits (given whether a reward listener is required).
    static std::function<void(engine::Component& card)> offerWallAddItem;
    static std::function<void()> offerWallCheckUpdateErrorRewardValue;
    static std::function<bool(const QuelixResponseGameInfo& game)> offerWallAllowGame;
    static std::function<bool(bool requireHasAddRewardEvent)> offerWallNeedClaimReward;
    // The house-ad widgets (also above): shown (made from the template named when needed),
    // hidden, the banner loaded with a size and place, and an existing banner laid out anew.
    struct WidgetHooks {
        std::function<void(engine::Ref<engine::Component>& widget, const char* templateName)> display;
        std::function<void(const engine::Ref<engine::Component>& widget)> hide;
        std::function<void(engine::Ref<engine::Component>& banner, QuelixBannerType, QuelixBannerPosition)> loadBanner;
        std::function<void(const engine::Ref<engine::Component>& banner, QuelixBannerType, QuelixBannerPosition)>
            layoutBanner;
    };
    static WidgetHooks widgetHooks;
    // The more-games window (also above): made into the handle when needed, then shown.
    static std::function<void(engine::Ref<engine::Component>& currentQuelixMoregames)> showQuelixMoregames;

    // ---- identity and environment (template values where noted) ------------------------------
    std::string nowLoadScene;
    std::string _bundle;                                         // template; never kept from it
    QuelixPlatformType _platform = QuelixPlatformType::Unknown;  // template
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
    int failReconnectDelay = 10;                   // template: seconds before a failed download restarts
    float autoFreshResourceTypeTimeInterval = 10;  // template: seconds between ready-list refreshes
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
    std::vector<QuelixResourceType> quelixListResourceTypes;                // template
    std::vector<QuelixResourceType> quelixListReplaceRequireResourceTypes;  // template
    bool hasRetryRequestQuelixList = false;
    std::shared_ptr<QuelixResponseBodyOnQuelixGames> quelixGamesInfo =
        std::make_shared<QuelixResponseBodyOnQuelixGames>();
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
    int unQuelixGamesCurrentPage = 1;        // -1 once the end was reached
    int unQuelixGamesPageElementCount = -1;  // taken from the first non-empty page
    Games unQuelixGames;
    const std::vector<QuelixResourceType> unQuelixResourceTypes{QuelixResourceType::Icon};

    // ---- broadcasts ----------------------------------------------------------------------------------
    std::shared_ptr<QuelixResponseBodyGameBroadcasts> _quelixBroadcasts =
        std::make_shared<QuelixResponseBodyGameBroadcasts>();

    // ---- media cache and loader queue ---------------------------------------------------------------
    int maxVideoCacheResourceCount = 10;             // template
    int maxImageCacheResourceCount = 200;            // template
    int preLoadQuelixInterstitialResourceCount = 5;  // template
    int maxResourceLoading = 5;                      // template: downloads at once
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
    void RequestUnQuelixListFromServer();
    bool HasReachUnQuelixListEnd() const { return unQuelixGamesCurrentPage == -1; }
    void RequestQuelixBroadcastsFail(const std::string& text);

    // ---- list handles and look-ups ------------------------------------------------------------------------
    // The callback takes the games; an un-promoted handle's is called a second time with null
    // once the last game has been given.
    using GameListCallback = std::function<void(const Games*)>;
    // A handle for the whole promoted list; served at once when games are there.
    std::shared_ptr<GetGameInfoRequest> GetQuelixGameInfos(engine::SceneObject* item, GameListCallback callback);
    // A handle for one page-sized range of the other games from startIndex.
    std::shared_ptr<GetGameInfoRequest> GetUnQuelixGameInfos(engine::SceneObject* item, GameListCallback callback,
                                                             int startIndex);
    // Drops the games found installed from every promoted list (a scene change, the offer wall).
    void CheckAndRemoveInstallGames();
    static void RemoveInstallGameFromList(Games& list, const std::string& gameId);
    std::shared_ptr<QuelixResponseGameInfoAndResource> GetGameInfoFromAllGameList(const std::string& gameId) const;
    static std::shared_ptr<QuelixResponseGameInfoAndResource> GetGameInfoFromAllGameList(
        const std::string& gameId, const std::vector<const Games*>& lists);
    // Keeps, in order, the records that have a resource of every type (all of them for no types).
    template <class R>
    static void CullUnMatchResourceTypesGameList(std::vector<std::shared_ptr<R>>& list,
                                                 const std::vector<QuelixResourceType>& types);
    template <class R>
    static bool ContainTargetResourceTypes(R& record, const std::vector<QuelixResourceType>& types);

    // ---- readiness, picks and media loading ----------------------------------------------------------------
    using Game = std::shared_ptr<QuelixResponseGameInfoAndResource>;
    using ReadyInfo = std::shared_ptr<QuelixResourceReadyInfo>;
    using Types = std::vector<QuelixResourceType>;
    using GetQuelixGameFunc = std::function<Game(const Game& cullItem)>;
    using GetQuelixGameFunc2 = std::function<Game(ReadyInfo& target, Types& resourceTypes, const Game& cullItem)>;

    bool IsQuelixBannerReady();
    bool IsQuelixInterstitialReady();
    bool IsQuelixFullScreenInterstitialReady();
    bool IsQuelixVideoReady();
    // A resource group's readiness; the widget keeps target between calls. Two or more types are
    // sorted in place, so that later comparisons match.
    bool IsQuelixResourceReady(ReadyInfo& target, Types& resourceTypes);
    // Whether at least gameCount promoted games (one for 0 or less) have every type downloaded.
    bool IsQuelixResourceReady(int gameCount, const Types& resourceTypes);
    bool IsQuelixReady(const Games& list, const GetQuelixGameFunc& getGameFunc);
    bool IsQuelixReady(const Games& list, ReadyInfo& target, Types& resourceTypes,
                       const GetQuelixGameFunc2& getGameFunc);

    Game GetQuelixBannerInfo(const Game& cullItem) { return GetQuelixBannerInfo(true, cullItem); }
    Game GetQuelixBannerInfo(bool requireReady, const Game& cullItem);
    Game GetQuelixInterstitialInfo(const Game& cullItem) { return GetQuelixInterstitialInfo(true, cullItem); }
    Game GetQuelixInterstitialInfo(bool requireReady, const Game& cullItem);
    Game GetQuelixFullScreenInterstitialInfo(const Game& cullItem) {
        return GetQuelixFullScreenInterstitialInfo(true, cullItem);
    }
    Game GetQuelixFullScreenInterstitialInfo(bool requireReady, const Game& cullItem);
    Game GetQuelixVideoInfo(const Game& cullItem) { return GetQuelixVideoInfo(true, cullItem); }
    Game GetQuelixVideoInfo(bool requireReady, const Game& cullItem);
    Game GetQuelixResourceInfo(ReadyInfo& target, Types& resourceTypes, const Game& cullItem) {
        return GetQuelixResourceInfo(target, true, resourceTypes, cullItem);
    }
    Game GetQuelixResourceInfo(ReadyInfo& target, bool requireReady, Types& resourceTypes, const Game& cullItem);

    ReadyInfo ChechAndGetQuelixGameReadyInfo(Types& resourceTypes);
    static ReadyInfo ChechAndGetQuelixGameReadyInfo(std::vector<ReadyInfo>& list, Types& resourceTypes);
    static bool CheckSameResourceTypesArray(const Types& a, const Types& b);
    static bool ContainOneTargetResourceType(const Types& list, const Types& types);

    // ---- house banner and interstitials --------------------------------------------------------------------
    // Equal options and a loaded banner only show and lay it out; other options load it anew.
    void ShowBannerAd() { ShowBannerAd(nullptr); }
    void ShowBannerAd(const QuelixBannerShowOptions* options);
    void HideBannerAd();
    void DestroyBannerAd();
    void LoadBanner(const QuelixBannerShowOptions* options) { ShowBannerAd(options); }
    void LoadBanner(const QuelixBannerShowOptions* options, bool hide);
    // While any living locking object remains, the house banner stays hidden.
    static void LockBanner(engine::SceneObject* item);
    static void UnLockBanner(engine::SceneObject* item);
    static bool bannerLoaded();
    static bool IsInShowingBanner();
    bool InShowingQuelixMoregames() const { return IsInDisplaying(currentQuelixMoregames); }
    bool InShowingInterstitalTypeQuelixItem() const {
        return IsInDisplaying(currentQuelixInterstital) || IsInDisplaying(currentQuelixFullScreenInterstital);
    }
    static bool CompareShowOptions(const QuelixBannerShowOptions& a, const QuelixBannerShowOptions& b) {
        return a.Position == b.Position && a.Size == b.Size;
    }
    static void CopyShowOptions(QuelixBannerShowOptions& target, const QuelixBannerShowOptions& value) {
        target.Position = value.Position;
        target.Size = value.Size;
    }
    static std::string GetOptionsInfo(const QuelixBannerShowOptions& options);
    void ShowInterstitialAds();
    void ShowFullScreenInterstitialAds();

    // The running game's store page, through the device's URL gate; false when nothing opened.
    bool OpenGameMarketPage();
    // The publisher's page (false when nothing opened), or the more-games window (always true).
    bool OpenQuelixMoreGames(bool isPublisher);

    // The broadcast to show after preShowItem among those of the display types that can be shown
    // now (a media-only one once its picture or video is downloaded), or null.
    std::shared_ptr<QuelixResponseBroadcastInfo> GetQuelixBroadcastInfo(
        const std::shared_ptr<QuelixResponseBroadcastInfo>& preShowItem,
        const std::vector<QuelixBroadcastType>& displayTypes = {});

    // The loader of a resource (made only with forceLoad), its download started or restarted.
    QuelixResourceInfoLoader::Ptr GetResourceLoader(bool forceLoad,
                                                    const std::shared_ptr<QuelixResponseResourceInfo>& resourceInfo);
    void StartLoadNextResourceDatas(bool reloadFail = false);
    // A card's media slot found its loader Failed: try again after failReconnectDelay.
    void StartReLoadFailResourceDatas(const QuelixResourceInfoLoader::Ptr& loader);

    // ---- statistics and attribution ----------------------------------------------------------------------
    // A card was clicked: the click batch, attribution, favourite tags and the offer wall.
    void AddClickEvent(engine::Component& item);
    // A card was on screen long enough; sends the batch at once only when asked.
    void AddDisplayedEvent(engine::Component& item, bool checkSendCondition = false);
    void SendBroadcastClickEvent(const std::shared_ptr<QuelixResponseBroadcastInfo>& broadcastInfo);
    void SendBroadcastDisplayEvent(const std::shared_ptr<QuelixResponseBroadcastInfo>& broadcastInfo);
    // The install-attribution check: the first unreported record whose game is now installed.
    void CheckSendInnerInstallOtherEvent();
    // Records a click's install, first-click and each-click attribution ("" from a card).
    void CheckAddInnerInstallOtherAndClickEvent(const std::shared_ptr<QuelixResponseGameInfoAndResource>& game,
                                                const std::string& broadcastId);

    bool enableQuelix() const;
    bool enableCashAd_Banner() const;
    bool enableCashAd_Interstitial() const;
    bool enableCashAd_RewardVideo() const;
    bool enableOfferWall() const;
    bool enableMoreGameInsterstitial() const;
    int quelixGamesCount() const;
    bool hasLoadQuelixGameList() const { return quelixGamesCount() > 0; }
    bool CheckAllowInterstitialAd(InterstitialAdPosition adPosition) const;
    // The offer wall may be offered: switched on with promoted games (one of them an offer-wall
    // game while cullEmptyOfferWallReward), or else a claim waits.
    bool CheckAllowOfferWallButton() const;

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

    // Game lists and paging.
    void RequestUnQuelixListSuccess(const std::shared_ptr<QuelixResponseBodyUnQuelixGames>& answer);
    void RequestUnQuelixListFail(const std::string& text);
    void RequestAdditionResourceFromServer(const Games& additions);
    void RequestAdditionResourceSuccess(const std::shared_ptr<QuelixResponseBodyQuelixResources>& answer);
    void RequestAdditionResourceFail(const std::string& text);
    int GetAdditionGameIndex(const std::string& gameId) const;
    void CullInstalledBroadcasts();
    void InvokeGetQuelixGameInfosCallbacks();
    void InvokeGetUnQuelixGameInfosCallbacks();
    bool TryInvokeQuelixGameInfos(const std::shared_ptr<GetGameInfoRequest>& request, bool evenEmpty);
    bool TryInvokeUnQuelixGameInfos(const std::shared_ptr<GetGameInfoRequest>& request, bool withWhatIsHeld);
    void ServeWaitingHandlesWithWhatIsHeld();

    // Statistics batches and attribution.
    void AddEventToList(engine::Component& item, EventIds& list);
    void SendClickEvents();
    void SendDisplayedEvents();
    void SendEvents(bool clicks);
    void SendFavoriteTagEventToServer(const std::shared_ptr<QuelixResponseGameInfoAndResource>& game);
    void CheckAutoSendEvents();
    void CheckAndSendClickRecords();
    void SendInnerFirstClick(const Record& record);
    void SendInnerEachClick(const Record& record);
    void FreshResourceReadyGameList(bool forceFresh);

    // Readiness and loading.
    void AddNewResourceLoad(QuelixResourceType resourceType);
    void CheckTargetTypeGroup(ReadyInfo& target, Types& resourceTypes);
    Game GetQuelixInfo(bool requireReady, const Game& cullItem, int limitPreLoadCount, const Games& allGames,
                       Games& readyGames, const Types& types);
    static Game GetRandomGamsInfo(const Games& games, const Game& cullItem);
    void CheckResourceReady(Games& readyGames, const Games& allGames, int limitPreLoadCount, const Types& types);
    bool IsResourceReady(bool forceLoad, const Game& game, const Types& types);
    bool IsResourceReady(bool forceLoad, const std::shared_ptr<QuelixResponseResourceInfo>& resourceInfo);
    void StartLoadResourceDatas(const QuelixResourceInfoLoader::Ptr& loader, float delay = 0);
    engine::Task LoadResourceDatas(QuelixResourceInfoLoader::Ptr loader, float delay);
    void EndLoadResourceDatas(const QuelixResourceInfoLoader::Ptr& loader);
    void AddExpireResourceUrl(const QuelixResourceInfoLoader::Ptr& loader);
    bool CheckIsLockBanner();
    void ClearNullLockBannerItems();
    void HideWidget(const engine::Ref<engine::Component>& widget);
};

template <class R>
bool QuelixSystemManagers::ContainTargetResourceTypes(R& record, const std::vector<QuelixResourceType>& types) {
    for (QuelixResourceType type : types)
        if (!record.GetResource(type, true)) return false;
    return true;
}

template <class R>
void QuelixSystemManagers::CullUnMatchResourceTypesGameList(std::vector<std::shared_ptr<R>>& list,
                                                            const std::vector<QuelixResourceType>& types) {
    if (types.empty()) return;
    std::erase_if(list, [&types](const std::shared_ptr<R>& r) { return !r || !ContainTargetResourceTypes(*r, types); });
}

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
inline bool IsQuelixInterstitialReady() { return Get() && Get()->IsQuelixInterstitialReady(); }
inline bool IsQuelixFullScreenInterstitialReady() { return Get() && Get()->IsQuelixFullScreenInterstitialReady(); }
// One entry of the more-games list's media rule: min(gameCount, promoted games) promoted games
// have every type downloaded (asking starts their downloads). Without promoted games: not met.
inline bool MediaRuleMet(int gameCount, const std::vector<QuelixResourceType>& types) {
    if (!Get()) return false;
    const int wanted = gameCount < Get()->quelixGamesCount() ? gameCount : Get()->quelixGamesCount();
    return wanted > 0 && Get()->IsQuelixResourceReady(wanted, types);
}
inline std::string account_url() { return Get() ? Get()->quelixFlag->account_url.value_or("") : ""; }
inline std::string game_url() { return Get() ? Get()->quelixFlag->game_url.value_or("") : ""; }
}  // namespace promotion_manager

#pragma once
// The offer wall: promoted games that carry a reward (`gtoken`) and its description
// (`gtoken_desc`) are shown on offer-wall cards in a window of their own. A click on such a card
// goes into the click history; once the game is installed, a claim moves every installed clicked
// game into the reward history and announces the sum of their rewards once through
// OnOfferWallReward. Both histories live in the library's record store and are read once a run.
//
// The window is made from the template "QuelixOfferWallList" on the first ShowOfferWall and kept
// across scene changes; closing destroys it unless destroyToClose is off.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "promotion/core/JsonRecord.h"
#include "promotion/core/QuelixResponseRecords.h"

class QuelixSystemManagers;
class QuelixDetailFillItem;

class QuelixOfferWallList : public engine::Component {
    ENGINE_COMPONENT(QuelixOfferWallList, engine::Component)

public:
    // One clicked offer-wall game as stored: its id, the reward read at the click, its store URL.
    class OfferWallRecordData {
        QUELIX_JSON_RECORD(OfferWallRecordData)
    public:
        using Ptr = std::shared_ptr<OfferWallRecordData>;
        using List = std::vector<Ptr>;

        std::string gameId;
        int rewardValue = 0;  // 0: the game's gtoken held no reward when clicked
        std::string gameUrl;

        std::string ToString() const;
        // A positive reward and the manager finds the game installed.
        bool CheckWaitForClaimReward(QuelixSystemManagers* manager) const;
        static Ptr GetFromGameInfo(const QuelixResponseGameInfo& game);
        static bool ContainInList(const List& list, const std::string& gameId);
    };

    using OfferWallRewardHandler = std::function<void(int totalReward)>;

    // The reward event's listeners. The list is an immutable snapshot swapped by compare-and-swap,
    // so an addition or removal never loses another, and one made by a listener while the event
    // runs takes effect from the next raise.
    class OfferWallRewardEvent {
    public:
        int AddListener(OfferWallRewardHandler handler);  // the id to remove it with
        void RemoveListener(int id);
        bool HasListener() const;
        // Every listener in order; one that throws is logged and the others still run.
        void Invoke(int totalReward) const;
        void Clear();

    private:
        struct Entry {
            int id;
            OfferWallRewardHandler call;
        };
        using Snapshot = std::shared_ptr<const std::vector<Entry>>;
        std::atomic<Snapshot> listeners_{std::make_shared<const std::vector<Entry>>()};
        std::atomic<int> nextId_{1};
    };

    bool allowEscapeToClose = false;            // the back key closes the shown window
    bool destroyToClose = true;                 // false: closing only deactivates the window
    engine::Ref<engine::SceneObject> rootItem;  // the content that is shown and hidden

    static engine::Ref<QuelixOfferWallList> _instance;  // reads empty once the window is gone
    static bool initedRecordDatas;                      // the histories were read in this run
    static OfferWallRewardEvent OnOfferWallReward;
    static std::shared_ptr<OfferWallRecordData::List> offerWallClickHistory;   // clicked, not yet rewarded
    static std::shared_ptr<OfferWallRecordData::List> offerWallRewardHistory;  // rewarded

    // ---- static API ------------------------------------------------------------------------------
    static void ShowOfferWall();
    static bool CheckAllowOfferWallButton();  // the manager's rule; false without a manager
    static void AddOfferWallItem(QuelixDetailFillItem& card);
    static bool CheckNeedClaimReward(bool requireHasAddRewardEvent);
    static void TryClaimOfferWallReward();
    static void CheckUpdateErrorRewardValue();
    static void CheckAutoClose();
    static bool CheckHasAddRewardEvent(bool logNullError);
    // gtoken as a whole number (sign and surrounding blanks allowed); 0 when empty, unreadable,
    // outside the int range or zero, with an error line when logEmptyError. Any other int is
    // taken as it is: the server decides the amounts.
    static int GetOfferWallRewardValue(const QuelixResponseGameInfo& game, bool logEmptyError);
    static bool CheckAllowOfferWall(const QuelixResponseGameInfo& game);  // a description and a reward
    static void SetOfferWallRewardItemFlag(QuelixDetailFillItem* card, bool flag);
    static void SetOfferWallRewardItemFlag(const std::vector<engine::Ref<QuelixDetailFillItem>>& cards, bool flag);

    // A new run: no window, no listener, the histories read again from the store.
    static void ResetForRun();

    void Close();  // destroys the window's object, or deactivates it when destroyToClose is off
    void InitItems();  // hides rootItem

protected:
    void Update() override;                          // the back key closes while allowed and shown
    void OnApplicationFocus(bool focused) override;  // gaining focus repairs rewards, then may close

private:
    static void CheckInitedCacheData();
    static engine::Ref<QuelixOfferWallList> Instance();  // made from the template while absent
    void Show();
    bool IsInShowing() const;
};

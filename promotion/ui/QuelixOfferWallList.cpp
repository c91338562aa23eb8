/*
 * Carries a reward from click to payout: a click stores a record, an installed game makes that
 * record claimable, and a claim moves it to the reward history, saves both lists and raises
 * OnOfferWallReward. The histories, the listeners and the window reference are static and shared
 * by all callers, while the component itself handles showing, hiding and closing. Methods that use
 * the histories call CheckInitedCacheData first, which loads them from QuelixPlayerPrefs. The
 * promotion manager reaches these methods through hooks set at engine start, and the wall asks the
 * manager in turn which games are installed.
 */
#include "promotion/ui/QuelixOfferWallList.h"

#include <charconv>
#include <climits>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixPlayerPrefs.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixDetailFillItem.h"
#include "promotion/ui/QuelixItem.h"

using Record = QuelixOfferWallList::OfferWallRecordData;

ENGINE_REGISTER(QuelixOfferWallList) {
    t.Field("allowEscapeToClose", &QuelixOfferWallList::allowEscapeToClose);
    t.Field("destroyToClose", &QuelixOfferWallList::destroyToClose);
    t.Field("rootItem", &QuelixOfferWallList::rootItem);
    t.Method("Close", &QuelixOfferWallList::Close);
    t.Method("InitItems", &QuelixOfferWallList::InitItems);
}

void Record::DescribeJson(JsonFields<Record>& f) {
    f.Field("gameId", &Record::gameId).Field("rewardValue", &Record::rewardValue).Field("gameUrl", &Record::gameUrl);
}

engine::Ref<QuelixOfferWallList> QuelixOfferWallList::_instance;
bool QuelixOfferWallList::initedRecordDatas = false;
QuelixOfferWallList::OfferWallRewardEvent QuelixOfferWallList::OnOfferWallReward;
std::shared_ptr<Record::List> QuelixOfferWallList::offerWallClickHistory = std::make_shared<Record::List>();
std::shared_ptr<Record::List> QuelixOfferWallList::offerWallRewardHistory = std::make_shared<Record::List>();

namespace {

const char* kNoListener = "Didn't Add QuelixOfferWallList.OnOfferWallReward Events";

using engine::text::Bool;

// Gives null while there is no manager. Callers test for that, and without a manager no game
// counts as installed.
QuelixSystemManagers* WallManager() { return QuelixSystemManagers::_instance.get(); }

// Every engine is a new run; the manager reaches the wall through its hooks.
class QuelixOfferWallRunState : public engine::System {
public:
    QuelixOfferWallRunState() {
        QuelixOfferWallList::ResetForRun();
        QuelixSystemManagers::offerWallAddItem = [](engine::Component& item) {
            // The hook passes a plain component, so a component of another type is ignored without
            // a log line.
            if (auto* card = dynamic_cast<QuelixDetailFillItem*>(&item)) QuelixOfferWallList::AddOfferWallItem(*card);
        };
        QuelixSystemManagers::offerWallCheckUpdateErrorRewardValue = [] {
            QuelixOfferWallList::CheckUpdateErrorRewardValue();
        };
        QuelixSystemManagers::offerWallAllowGame = [](const QuelixResponseGameInfo& game) {
            return QuelixOfferWallList::CheckAllowOfferWall(game);
        };
        QuelixSystemManagers::offerWallNeedClaimReward = [](bool requireListener) {
            return QuelixOfferWallList::CheckNeedClaimReward(requireListener);
        };
    }
};
ENGINE_SYSTEM(QuelixOfferWallRunState, 105);

void SaveClickHistory() {
    QuelixPlayerPrefs::SetListValue(QuelixPlayerPrefs::OfferWallClickHistoryKey, *QuelixOfferWallList::offerWallClickHistory);
}
void SaveRewardHistory() {
    QuelixPlayerPrefs::SetListValue(QuelixPlayerPrefs::OfferWallRewardHistoryKey,
                                    *QuelixOfferWallList::offerWallRewardHistory);
}

// A decimal whole number with an optional sign and blanks around it; false when anything else
// is there or it does not fit an int.
bool ParseWholeNumber(const std::string& text, int& value) {
    const char* blanks = " \t\r\n";
    const size_t b = text.find_first_not_of(blanks);
    if (b == std::string::npos) return false;
    const char* first = text.data() + b;
    const char* last = text.data() + text.find_last_not_of(blanks) + 1;
    const bool negative = *first == '-';
    if (*first == '-' || *first == '+') ++first;
    // Refuses a lone sign, a second sign as in "+-5" and a blank after the sign as in "- 5".
    if (first == last || *first < '0' || *first > '9') return false;
    uint64_t digits = 0;
    auto [end, error] = std::from_chars(first, last, digits, 10);
    // Parsing stops at the first character that is no digit, so "12.5" ends at the dot and is
    // refused by end != last. A digit run too long for 64 bits comes back as an error.
    if (error != std::errc() || end != last) return false;
    // The negative side reaches one further. With a 32-bit int, "-2147483648" gives digits
    // 2147483648 and just fits, while "2147483648" is above the limit 2147483647 and is refused.
    const uint64_t limit = negative ? uint64_t(INT_MAX) + 1 : uint64_t(INT_MAX);
    if (digits > limit) return false;
    // The sign is applied in 64 bits because the largest negative magnitude does not fit an int
    // before it is negated.
    value = negative ? static_cast<int>(-static_cast<int64_t>(digits)) : static_cast<int>(digits);
    return true;
}

}  // namespace

// ---- record ---------------------------------------------------------------------------------------------

std::string Record::ToString() const {
    return "gameId:(" + gameId + "), rewardValue:(" + std::to_string(rewardValue) + "), gameUrl:(" + gameUrl + ")";
}

bool Record::CheckWaitForClaimReward(QuelixSystemManagers* manager) const {
    // The reward is tested first, so a record without a positive reward costs no installation
    // query.
    return rewardValue > 0 && manager && manager->IsInstalled(gameUrl);
}

Record::Ptr Record::GetFromGameInfo(const QuelixResponseGameInfo& game) {
    auto record = std::make_shared<Record>();
    record->gameId = game.game_id;
    record->gameUrl = game.url;
    // A gtoken that cannot be read is logged and stored as 0, the value
    // CheckUpdateErrorRewardValue later looks for.
    record->rewardValue = QuelixOfferWallList::GetOfferWallRewardValue(game, true);
    return record;
}

bool Record::ContainInList(const List& list, const std::string& gameId) {
    for (const auto& r : list)
        if (r && r->gameId == gameId) return true;
    return false;
}

// ---- reward event -----------------------------------------------------------------------------------------

int QuelixOfferWallList::OfferWallRewardEvent::AddListener(OfferWallRewardHandler handler) {
    // The id is drawn once, outside the retry loop, so a retry keeps it. Ids start at 1, which
    // leaves 0 free for callers to mean "not registered".
    const int id = nextId_.fetch_add(1);
    Snapshot old = listeners_.load();
    Snapshot next;
    // A failed exchange reloads old with the current list, so the next round copies a list that
    // already holds the competing change. The handler is copied rather than moved because another
    // round may need it again.
    do {
        auto copy = std::make_shared<std::vector<Entry>>(*old);
        copy->push_back({id, handler});
        next = std::move(copy);
    } while (!listeners_.compare_exchange_weak(old, next));
    return id;
}

void QuelixOfferWallList::OfferWallRewardEvent::RemoveListener(int id) {
    Snapshot old = listeners_.load();
    Snapshot next;
    do {
        auto copy = std::make_shared<std::vector<Entry>>(*old);
        // An unknown id removes nothing, and an equal copy of the list is swapped in.
        std::erase_if(*copy, [id](const Entry& e) { return e.id == id; });
        next = std::move(copy);
    } while (!listeners_.compare_exchange_weak(old, next));
}

bool QuelixOfferWallList::OfferWallRewardEvent::HasListener() const { return !listeners_.load()->empty(); }

void QuelixOfferWallList::OfferWallRewardEvent::Invoke(int totalReward) const {
    // Holding the snapshot keeps the vector and its handlers alive through the loop, even when a
    // listener removes itself or adds another. A listener removed during the loop can therefore
    // still be called once.
    const Snapshot snapshot = listeners_.load();
    for (const auto& entry : *snapshot) {
        try {
            entry.call(totalReward);
        } catch (const std::exception& e) {
            QuelixDebug::LogError("QuelixOfferWallList.OnOfferWallReward listener failed. totalRewardValue:(" +
                                  std::to_string(totalReward) + "). Error:" + e.what());
        } catch (...) {
            QuelixDebug::LogError("QuelixOfferWallList.OnOfferWallReward listener failed. totalRewardValue:(" +
                                  std::to_string(totalReward) + ")");
        }
    }
}

void QuelixOfferWallList::OfferWallRewardEvent::Clear() { listeners_.store(std::make_shared<const std::vector<Entry>>()); }

// ---- run state and histories ------------------------------------------------------------------------------

void QuelixOfferWallList::ResetForRun() {
    // The stored histories are left alone. Clearing the flag makes the next CheckInitedCacheData
    // read them again, and new lists replace the old ones, so a holder of an old pointer keeps its
    // own data.
    _instance.Reset();
    initedRecordDatas = false;
    OnOfferWallReward.Clear();
    offerWallClickHistory = std::make_shared<Record::List>();
    offerWallRewardHistory = std::make_shared<Record::List>();
}

void QuelixOfferWallList::CheckInitedCacheData() {
    if (initedRecordDatas) return;
    // Set before the reads, so they are attempted once in a run, whatever they return.
    initedRecordDatas = true;
    QuelixPlayerPrefs::GetListValue(QuelixPlayerPrefs::OfferWallClickHistoryKey, offerWallClickHistory);
    QuelixPlayerPrefs::GetListValue(QuelixPlayerPrefs::OfferWallRewardHistoryKey, offerWallRewardHistory);
    // The other methods dereference both lists without a test, so a read that leaves a null
    // pointer must end in an empty list.
    if (!offerWallClickHistory) offerWallClickHistory = std::make_shared<Record::List>();
    if (!offerWallRewardHistory) offerWallRewardHistory = std::make_shared<Record::List>();
}

// ---- rewards of games -------------------------------------------------------------------------------------

int QuelixOfferWallList::GetOfferWallRewardValue(const QuelixResponseGameInfo& game, bool logEmptyError) {
    int value = 0;
    // Zero shares the failure path: "0", "abc" and an empty token all return 0, while " 250 "
    // returns 250. Callers thus need just one comparison to know whether there is a reward.
    if (ParseWholeNumber(game.gtoken, value) && value != 0) return value;
    if (logEmptyError) QuelixDebug::LogError("Error Offer Wall Token Value: (" + game.gtoken + ")");
    return 0;
}

bool QuelixOfferWallList::CheckAllowOfferWall(const QuelixResponseGameInfo& game) {
    // Asks without logging, since a game that carries no reward is an ordinary answer to this
    // question.
    return !game.gtoken_desc.empty() && GetOfferWallRewardValue(game, false) != 0;
}

void QuelixOfferWallList::SetOfferWallRewardItemFlag(QuelixDetailFillItem* card, bool flag) {
    if (card) card->isOfferWallRewardItem = flag;
}

void QuelixOfferWallList::SetOfferWallRewardItemFlag(const std::vector<engine::Ref<QuelixDetailFillItem>>& cards,
                                                     bool flag) {
    for (const auto& card : cards) SetOfferWallRewardItemFlag(card.get(), flag);
}

// ---- rules ------------------------------------------------------------------------------------------------

bool QuelixOfferWallList::CheckAllowOfferWallButton() {
    auto* m = WallManager();
    return m && m->CheckAllowOfferWallButton();
}

bool QuelixOfferWallList::CheckHasAddRewardEvent(bool logNullError) {
    const bool has = OnOfferWallReward.HasListener();
    // ShowOfferWall and the claim ask for the log line. CheckNeedClaimReward passes false, because
    // the button calls it every frame and would fill the log.
    if (!has && logNullError) QuelixDebug::LogError(kNoListener);
    return has;
}

bool QuelixOfferWallList::CheckNeedClaimReward(bool requireHasAddRewardEvent) {
    CheckInitedCacheData();
    // Tested before the loop, so no installation is queried while a claim could not be paid out.
    // The loop itself stops at the first waiting record.
    if (requireHasAddRewardEvent && !CheckHasAddRewardEvent(false)) return false;
    auto* m = WallManager();
    if (!m || offerWallClickHistory->empty()) return false;
    for (const auto& record : *offerWallClickHistory)
        if (record && record->CheckWaitForClaimReward(m)) return true;
    return false;
}

// ---- clicks, claims and repairs ---------------------------------------------------------------------------

void QuelixOfferWallList::AddOfferWallItem(QuelixDetailFillItem& card) {
    if (!card.isOfferWallRewardItem) {
        QuelixDebug::Log("Ignore not offer wall item");
        return;
    }
    if (!card.gameInfo || !CheckAllowOfferWall(*card.gameInfo)) {
        QuelixDebug::Log("Ignore empty offer wall reward Infos item");
        return;
    }
    CheckInitedCacheData();
    const auto& game = *card.gameInfo;
    // A game is recorded unless it already waits in the click history, or was rewarded and is
    // still installed. With a=false, b=true, c=false, a rewarded game that has since been removed,
    // it is recorded again and can earn another reward. The reward history is searched only when a
    // is false, so the warning below prints false for b whenever a is true.
    const bool a = Record::ContainInList(*offerWallClickHistory, game.game_id);
    const bool b = !a && Record::ContainInList(*offerWallRewardHistory, game.game_id);
    auto* m = WallManager();
    const bool c = b && m && m->IsInstalled(game.url);
    if (!a && !(b && c)) {
        offerWallClickHistory->push_back(Record::GetFromGameInfo(game));
        SaveClickHistory();
        return;
    }
    QuelixDebug::LogWarning("offer wall Ignore already exist item. containedInClickHistory:(" + Bool(a) +
                            "), containedInRewardHistory:(" + Bool(b) + "), isRewardAndInstalled:(" + Bool(c) + ")");
}

void QuelixOfferWallList::TryClaimOfferWallReward() {
    // Without a listener nothing is moved, so the rewards stay claimable until one is registered.
    if (!CheckHasAddRewardEvent(true)) return;
    CheckInitedCacheData();
    auto* m = WallManager();
    Record::List claimed;
    int64_t total = 0;  // a sum of ints never overflows here; the event takes it clamped
    if (m && !offerWallClickHistory->empty()) {
        auto& clicks = *offerWallClickHistory;
        // The index advances only when a record stays. Erasing shifts the next record into
        // position i, so with two installed games in front both are taken at i = 0, and stepping
        // on would skip the second.
        for (size_t i = 0; i < clicks.size();) {
            if (clicks[i] && clicks[i]->CheckWaitForClaimReward(m)) {
                // The lists share the record through its pointer, so it must be copied to both
                // targets before the erase drops this entry.
                offerWallRewardHistory->push_back(clicks[i]);
                claimed.push_back(clicks[i]);
                total += clicks[i]->rewardValue;
                clicks.erase(clicks.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // Two rewards of 2000000000 sum to 4000000000 and are announced as 2147483647 with a 32-bit
    // int. No lower clamp is needed, since claimed records have positive rewards.
    const int totalReward = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    QuelixDebug::Log("TryClaimOfferWallReward. InstalledCount:(" + std::to_string(claimed.size()) +
                     "), totalRewardValue:(" + std::to_string(totalReward) + "). Detail:\n" +
                     JsonCustom::ToJson(claimed));
    if (claimed.empty()) return;
    // The records are moved and both lists saved before the listeners run, so a listener that
    // claims again does not find the same records waiting, and one that throws leaves the
    // histories consistent.
    SaveClickHistory();
    SaveRewardHistory();
    OnOfferWallReward.Invoke(totalReward);
    // The manager is looked up again because listeners have run in between and may have replaced
    // or removed it.
    if (auto* manager = WallManager()) manager->CheckAndRemoveInstallGames();
}

void QuelixOfferWallList::CheckUpdateErrorRewardValue() {
    CheckInitedCacheData();
    auto* m = WallManager();
    // With no games loaded every lookup would fail, so returning here avoids a warning for each
    // record.
    if (offerWallClickHistory->empty() || !m || m->quelixGamesCount() == 0) return;
    bool changed = false;
    for (const auto& record : *offerWallClickHistory) {
        // A reward other than 0 is left as it was read at the click, even if the game's gtoken has
        // changed since.
        if (!record || record->rewardValue != 0) continue;
        auto game = m->GetGameInfoFromAllGameList(record->gameId);
        if (!game) {
            QuelixDebug::LogWarning("didn't find target game info. game id:(" + record->gameId + ")");
            continue;
        }
        const int value = GetOfferWallRewardValue(*game, true);
        // Still unreadable: the error has been logged and the record stays at 0 for the next
        // attempt.
        if (value == 0) continue;
        QuelixDebug::LogWarning("CheckUpdateErrorRewardValue. game id:(" + record->gameId +
                                "). Reward Value change from:(" + std::to_string(record->rewardValue) + ") to:(" +
                                std::to_string(value) + ")");
        record->rewardValue = value;
        changed = true;
    }
    // One save covers all repaired records, and a pass that repairs nothing writes nothing.
    if (changed) SaveClickHistory();
}

// ---- window -----------------------------------------------------------------------------------------------

void QuelixOfferWallList::ShowOfferWall() {
    if (!CheckAllowOfferWallButton()) {
        QuelixDebug::LogError("not allow to show QuelixOfferWall");
        return;
    }
    CheckHasAddRewardEvent(true);  // the wall opens all the same
    if (auto wall = Instance()) wall->Show();
}

engine::Ref<QuelixOfferWallList> QuelixOfferWallList::Instance() {
    if (!_instance) {
        QuelixItem::CheckAndCreate(_instance, false);
        // A new window starts with its content hidden, and Show switches it on. If creation leaves
        // _instance empty, ShowOfferWall ends without a window.
        if (_instance && _instance->rootItem) _instance->rootItem->SetActive(false);
    }
    return _instance;
}

void QuelixOfferWallList::Show() {
    // Both switches are needed: Close may have deactivated the whole object, while Instance and
    // InitItems hide only rootItem.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (rootItem && !rootItem->activeSelf()) rootItem->SetActive(true);
}

bool QuelixOfferWallList::IsInShowing() const {
    // Without a rootItem the window never counts as showing, so neither the back key nor
    // CheckAutoClose closes it.
    return gameObject().activeSelf() && rootItem && rootItem->activeSelf();
}

void QuelixOfferWallList::Close() {
    if (destroyToClose)
        engine::Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

void QuelixOfferWallList::InitItems() {
    if (rootItem) rootItem->SetActive(false);
}

void QuelixOfferWallList::CheckAutoClose() {
    auto wall = _instance;
    if (!wall) {
        QuelixDebug::Log("QuelixOfferWallList.CheckAutoClose. null instance. not need close");
        return;
    }
    const bool showing = wall->IsInShowing();
    // False leaves the listener out of the question: an installed clicked game is enough to close
    // the wall, even if nobody could receive the reward yet.
    const bool waiting = CheckNeedClaimReward(false);
    QuelixDebug::Log("QuelixOfferWallList.CheckAutoClose. inShowingFlag:(" + Bool(showing) + "), waitForClaimFlag:(" +
                     Bool(waiting) + ")");
    if (!showing || !waiting) return;
    wall->Close();
    if (auto* m = WallManager()) m->CheckAndRemoveInstallGames();
}

void QuelixOfferWallList::Update() {
    if (allowEscapeToClose && IsInShowing() && engine::Input::GetKeyDown(engine::kBackKey)) Close();
}

void QuelixOfferWallList::OnApplicationFocus(bool focused) {
    if (!focused) return;
    // Repair comes first because a reward of 0 does not count as waiting. A record raised from 0
    // to 300 here can make CheckAutoClose close the wall in the same focus event.
    CheckUpdateErrorRewardValue();
    CheckAutoClose();
}

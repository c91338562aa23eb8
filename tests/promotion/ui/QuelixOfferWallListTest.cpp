// The offer wall over the game's own templates and a promotion manager that talks to no server:
// which clicks are recorded, what a claim moves and pays, how rewards are read and repaired, the
// entry button's states, the window's life and the reward event's listeners.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <thread>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Prefs.h"
#include "engine/ui/LayoutElement.h"
#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixPlayerPrefs.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixDetailFillItem.h"
#include "promotion/ui/QuelixOfferWallButton.h"
#include "promotion/ui/QuelixOfferWallList.h"
#include "promotion/ui/QuelixOfferWallRewardRegister.h"
#include "promotion/ui/QuelixScrollList.h"
#include "sdk/device/Device.h"
#include "tests/promotion/core/GameJson.h"
#include "tests/promotion/ui/CardFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Wall = QuelixOfferWallList;
using Record = QuelixOfferWallList::OfferWallRecordData;
using Game = std::shared_ptr<QuelixResponseGameInfoAndResource>;

// A null record comes out as "<null>" and the stored order is kept, so a comparison shows a broken
// or misplaced entry instead of crashing on it.
std::vector<std::string> Ids(const Record::List& list) {
    std::vector<std::string> ids;
    for (const auto& r : list) ids.push_back(r ? r->gameId : "<null>");
    return ids;
}

// The stored list of a key, read as a fresh run would.
Record::List Stored(const char* key) {
    // Text that cannot be read gives a null list, and a missing key reads as "[]", so both come
    // back empty. Tests that must tell "never written" from "written empty" ask Prefs::HasKey
    // instead.
    bool ok = false;
    auto list = JsonCustom::ToObject<Record::List>(engine::Prefs::GetString(key, "[]"), ok);
    return list ? *list : Record::List();
}

// The package name has to match the one in the store url that MakeGame builds, otherwise the game
// never counts as installed.
void Install(const std::string& id) { sdk::Device::AddInstalledPackage("com." + id); }

}  // namespace

// Each test starts with the manager running, promotion and the wall switched on, and no promoted
// game and no reward listener. A test adds the games and listeners it needs.
class QuelixOfferWallTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Help"));
        StartRun();
    }
    // Kept apart from SetUp because a test that calls Restart must load a scene and then call this
    // again: m and the flags belong to one run. Before Restart, m still points at the old run's
    // manager.
    void StartRun() {
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        QuelixDebug::SetDebug(true);
        SwitchWall(true);
    }
    // Promotion as a whole stays on either way, so switching off here turns off the offer wall
    // alone. The wall's flag is text, "1" or "0", not a bool.
    void SwitchWall(bool on) {
        m->quelixFlag->enable_promote_other = true;
        m->quelixFlag->enable_offerwall = on ? "1" : "0";
    }
    // A game with its store page on the phone's store, so that installing "com.<id>" installs it.
    static Game MakeGame(const std::string& id, const std::string& gtoken, const std::string& desc = "coins") {
        auto game = promotion_test::ParseGame(R"({"game_id":")" + id + R"(","name":"Game )" + id +
                                              R"(","url":"market://details?id=com.)" + id + R"("})");
        // The token is set after parsing so that a test can pass any text, such as "  30\t",
        // without escaping it for the JSON above.
        game->gtoken = gtoken;
        game->gtoken_desc = desc;
        return game;
    }
    // The manager's list holds the same object that is returned, so a later change to it is seen
    // by the manager too. A game from MakeGame alone can still be clicked and claimed, but the
    // manager does not know it.
    Game Promote(const std::string& id, const std::string& gtoken, const std::string& desc = "coins") {
        auto game = MakeGame(id, gtoken, desc);
        m->quelixGames.push_back(game);
        return game;
    }
    // Each call makes a new card, so two clicks on one game come from two different cards and can
    // only be matched by the game, not by the card.
    QuelixDetailFillItem& Card(const Game& game, bool offerWallCard = true) {
        auto* card = engine::SceneObject::Create("Card " + game->game_id)->AddComponent<QuelixDetailFillItem>().get();
        card->gameInfo = game;
        card->isOfferWallRewardItem = offerWallCard;
        return *card;
    }
    // Hands the card straight to the wall and skips the card's own click event;
    // AClickOnACardReachesTheWallThroughTheManager covers that longer path.
    void Click(const Game& game, bool offerWallCard = true) { Wall::AddOfferWallItem(Card(game, offerWallCard)); }
    // A listener that keeps every total it is given.
    int Listen() {
        // The returned id is what RemoveListener takes. The event loses its listeners on Restart,
        // so a test must listen again in the new run.
        return Wall::OnOfferWallReward.AddListener([this](int total) { rewards.push_back(total); });
    }

    engine::Ref<QuelixSystemManagers> m;
    // One entry for each claim that paid, holding the claim's total: games of 50 and 30 claimed
    // together add a single 80. It belongs to the fixture and so outlives a Restart.
    std::vector<int> rewards;
};

// ---- rewards of games ---------------------------------------------------------------------------------------

TEST_F(QuelixOfferWallTest, TheRewardIsAWholeNumberThatFitsAnInt) {
    struct Case {
        const char* gtoken;
        int reward;
    };
    // Blanks around the number and one leading sign are accepted, anything else beside the digits
    // is not. The two int limits pass, while one step beyond them, as in 2147483648, gives 0
    // rather than a clamped or wrapped value.
    for (auto c : {Case{"50", 50}, Case{"  30\t", 30}, Case{"+7", 7}, Case{"-20", -20}, Case{"2147483647", INT_MAX},
                   Case{"-2147483648", INT_MIN}, Case{"2147483648", 0}, Case{"-2147483649", 0},
                   Case{"99999999999999999999999", 0}, Case{"0", 0}, Case{"", 0}, Case{"   ", 0}, Case{"abc", 0},
                   Case{"12abc", 0}, Case{"1 2", 0}, Case{"+-5", 0}, Case{"-", 0}, Case{"3.5", 0}}) {
        SCOPED_TRACE(std::string("gtoken \"") + c.gtoken + "\"");
        // Cleared for each case so that the message looked for below can only come from the call
        // for this token.
        log.Clear();
        auto game = MakeGame("g", c.gtoken);
        EXPECT_EQ(Wall::GetOfferWallRewardValue(*game, true), c.reward);
        // A plain "0" is reported just like text that cannot be read: both give 0, and 0 means
        // there is no reward.
        EXPECT_EQ(log.Contains(std::string("Error Offer Wall Token Value: (") + c.gtoken + ")"), c.reward == 0);
        // The rule is "not zero", not "above zero", so -20 passes here.
        // ANegativeRewardIsRecordedButNeverWaits shows where it stops.
        EXPECT_EQ(Wall::CheckAllowOfferWall(*game), c.reward != 0);
        EXPECT_EQ(QuelixScrollList::CheckAllowOfferWall(*game), c.reward != 0) << "the lists cull by the same rule";
    }
    EXPECT_FALSE(Wall::CheckAllowOfferWall(*MakeGame("g", "50", ""))) << "no description: no offer-wall game";
    log.Clear();
    // The second argument decides whether a bad value is logged; with true, this same "0" would
    // leave the message.
    Wall::GetOfferWallRewardValue(*MakeGame("g", "0"), false);
    EXPECT_FALSE(log.Contains("Error Offer Wall Token Value"));
}

// ---- clicks -------------------------------------------------------------------------------------------------

TEST_F(QuelixOfferWallTest, OnlyOfferWallCardsOfOfferWallGamesAreRecorded) {
    struct Case {
        const char* gtoken;
        const char* desc;
        bool offerWallCard;
        const char* line;
    };
    // Each case spoils one thing in a card that would otherwise be recorded. A missing, zero or
    // unreadable reward and a missing description all end in the same log line; only the wrong
    // kind of card has its own.
    for (auto c : {Case{"50", "coins", false, "Ignore not offer wall item"},
                   Case{"", "coins", true, "Ignore empty offer wall reward Infos item"},
                   Case{"0", "coins", true, "Ignore empty offer wall reward Infos item"},
                   Case{"lots", "coins", true, "Ignore empty offer wall reward Infos item"},
                   Case{"50", "", true, "Ignore empty offer wall reward Infos item"}}) {
        SCOPED_TRACE(std::string(c.gtoken) + "/" + c.desc);
        log.Clear();
        Click(MakeGame("g", c.gtoken, c.desc), c.offerWallCard);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_TRUE(Wall::offerWallClickHistory->empty());
        // A refused click must not even write an empty list, so the key stays absent.
        EXPECT_FALSE(engine::Prefs::HasKey(QuelixPlayerPrefs::OfferWallClickHistoryKey));
    }
    // The blanks pass the reward check and are gone from the record, which stores the number 50.
    // The url is stored too, so a later run can ask about the install from the record alone.
    Click(MakeGame("g", " 50 "));
    ASSERT_EQ(Wall::offerWallClickHistory->size(), 1u);
    EXPECT_EQ(engine::Prefs::GetString(QuelixPlayerPrefs::OfferWallClickHistoryKey),
              R"([{"gameId":"g","rewardValue":50,"gameUrl":"market://details?id=com.g"}])");
}

TEST_F(QuelixOfferWallTest, AClickOnACardReachesTheWallThroughTheManager) {
    auto game = Promote("g1", "40");
    auto& card = Card(game);
    // The card raises its event and the manager passes it on to the wall. Reading the result from
    // the stored text also proves the click was saved, not just kept in memory.
    card.SendClickQuelixEvent();
    EXPECT_EQ(Ids(Stored(QuelixPlayerPrefs::OfferWallClickHistoryKey)), std::vector<std::string>{"g1"});
}

TEST_F(QuelixOfferWallTest, ASecondClickIsWarnedAndARewardedGameComesBackOnlyWhileNotInstalled) {
    auto game = MakeGame("g1", "50");
    Click(game);
    Click(game);
    EXPECT_EQ(Wall::offerWallClickHistory->size(), 1u);
    // The three flags name the reason for a refusal: the game already waits in the click list, was
    // already paid, or was paid and is still installed. Here only the first holds.
    EXPECT_TRUE(log.Contains("offer wall Ignore already exist item. containedInClickHistory:(True), "
                             "containedInRewardHistory:(False), isRewardAndInstalled:(False)"));

    Listen();
    Install("g1");
    Wall::TryClaimOfferWallReward();
    ASSERT_EQ(Ids(*Wall::offerWallRewardHistory), std::vector<std::string>{"g1"});
    // The claim took g1 out of the click list, so that list no longer blocks the click. What
    // refuses it now is the paid record together with the installed package.
    Click(game);
    EXPECT_TRUE(Wall::offerWallClickHistory->empty()) << "rewarded and still installed";
    EXPECT_TRUE(log.Contains("containedInClickHistory:(False), containedInRewardHistory:(True), "
                             "isRewardAndInstalled:(True)"));

    // Removing the package is not enough in this run, because g1 was already found installed. The
    // restart drops that answer while the stored reward history stays.
    sdk::Device::RemoveInstalledPackage("com.g1");
    Restart();  // the installed answer is kept for the run
    ASSERT_TRUE(LoadScene("Help"));
    StartRun();
    Click(game);
    EXPECT_EQ(Ids(*Wall::offerWallClickHistory), std::vector<std::string>{"g1"}) << "uninstalled: taken again";
    Listen();
    Install("g1");
    Wall::TryClaimOfferWallReward();
    // One 50 from each run, since the vector is not cleared between them.
    EXPECT_EQ(rewards, (std::vector<int>{50, 50}));
    // The reward history is a log, not a set: a game paid twice stands in it twice, so code that
    // reads it must accept duplicate ids.
    EXPECT_EQ(Ids(Stored(QuelixPlayerPrefs::OfferWallRewardHistoryKey)), (std::vector<std::string>{"g1", "g1"}));
}

// ---- claims -------------------------------------------------------------------------------------------------

TEST_F(QuelixOfferWallTest, OneClaimPaysEveryInstalledGameOnceAndLeavesTheOthersWaiting) {
    Listen();
    // Only "a" and "b" get installed below, so the claim should pay 50 + 30 = 80 and leave the 70
    // of "c" waiting.
    for (auto [id, reward] : {std::pair{"a", "50"}, {"b", "30"}, {"c", "70"}}) Click(Promote(id, reward));
    Install("a");
    Install("b");
    EXPECT_TRUE(Wall::CheckNeedClaimReward(true));
    Wall::TryClaimOfferWallReward();
    // Listeners are called once with the sum, not once for each game.
    EXPECT_EQ(rewards, std::vector<int>{80});
    EXPECT_EQ(Ids(*Wall::offerWallRewardHistory), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Ids(Stored(QuelixPlayerPrefs::OfferWallRewardHistoryKey)), (std::vector<std::string>{"a", "b"}));
    // Paid records leave the click list in storage as well as in memory. If they stayed there, the
    // next run would pay them again.
    EXPECT_EQ(Ids(Stored(QuelixPlayerPrefs::OfferWallClickHistoryKey)), std::vector<std::string>{"c"});
    EXPECT_TRUE(log.Contains("TryClaimOfferWallReward. InstalledCount:(2), totalRewardValue:(80). Detail:\n[{"));
    std::vector<std::string> left;
    for (auto& g : m->quelixGames) left.push_back(g->game_id);
    EXPECT_EQ(left, std::vector<std::string>{"c"}) << "the claim's install re-check drops the installed games";

    EXPECT_FALSE(Wall::CheckNeedClaimReward(true));
    Wall::TryClaimOfferWallReward();
    EXPECT_EQ(rewards, std::vector<int>{80}) << "nothing is paid twice";
    // "c" was asked about earlier in this run and was not installed. The claim below still finds
    // it, so only a positive install answer may be kept; keeping a negative one would hide every
    // install made while the game runs.
    Install("c");
    Wall::TryClaimOfferWallReward();
    EXPECT_EQ(rewards, (std::vector<int>{80, 70}));
}

TEST_F(QuelixOfferWallTest, ANegativeRewardIsRecordedButNeverWaits) {
    Listen();
    // -20 is not zero, so the click is recorded, but a record waits for a claim only when its
    // reward is above zero. The installed game therefore stays in the click list unpaid.
    Click(MakeGame("n", "-20"));
    ASSERT_EQ(Wall::offerWallClickHistory->size(), 1u);
    EXPECT_EQ((*Wall::offerWallClickHistory)[0]->rewardValue, -20);
    Install("n");
    EXPECT_FALSE(Wall::CheckNeedClaimReward(true));
    Wall::TryClaimOfferWallReward();
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Ids(Stored(QuelixPlayerPrefs::OfferWallClickHistoryKey)), std::vector<std::string>{"n"});
}

TEST_F(QuelixOfferWallTest, WithoutAListenerNothingIsClaimedOrWaits) {
    Click(MakeGame("a", "50"));
    Install("a");
    // With true, a missing listener counts as nothing to claim; with false, only the records and
    // installs are looked at. The same record gives both answers.
    EXPECT_FALSE(Wall::CheckNeedClaimReward(true));
    EXPECT_TRUE(Wall::CheckNeedClaimReward(false));
    EXPECT_FALSE(log.Contains("Didn't Add QuelixOfferWallList.OnOfferWallReward Events")) << "the test is quiet";
    Wall::TryClaimOfferWallReward();
    EXPECT_TRUE(log.Contains("Didn't Add QuelixOfferWallList.OnOfferWallReward Events"));
    // The claim stops before it moves a record, so the reward is not lost and can still be paid
    // once a listener has been added.
    EXPECT_EQ(Ids(Stored(QuelixPlayerPrefs::OfferWallClickHistoryKey)), std::vector<std::string>{"a"});
    EXPECT_FALSE(engine::Prefs::HasKey(QuelixPlayerPrefs::OfferWallRewardHistoryKey));
}

TEST_F(QuelixOfferWallTest, WithoutAManagerNothingWaitsIsClaimedOrRepaired) {
    Listen();
    Click(MakeGame("a", "50"));
    // The click above already made the wall load its list, so this text is not picked up in this
    // run. That is why the count at the end is still 1, not 2.
    engine::Prefs::SetString(QuelixPlayerPrefs::OfferWallClickHistoryKey,
                             R"([{"gameId":"a","rewardValue":50,"gameUrl":"market://details?id=com.a"},)"
                             R"({"gameId":"z","rewardValue":0,"gameUrl":"market://details?id=com.z"}])");
    Install("a");
    // The object is gone only after a frame has run, hence the step before the instance is
    // checked.
    engine::Destroy(&m->gameObject());
    StepFrames(1);
    ASSERT_FALSE(QuelixSystemManagers::_instance);
    EXPECT_FALSE(Wall::CheckNeedClaimReward(true));
    EXPECT_FALSE(Wall::CheckAllowOfferWallButton());
    Wall::TryClaimOfferWallReward();
    Wall::CheckUpdateErrorRewardValue();
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Wall::offerWallClickHistory->size(), 1u);
    EXPECT_FALSE(log.Contains("didn't find target game info"));
}

TEST_F(QuelixOfferWallTest, AThrowingListenerLosesNothingForTheOthersAndTheClaimCompletes) {
    // Added before the recording listener, so the exception is thrown first. It has to be caught
    // around each listener, or the second one would never hear of the 50.
    Wall::OnOfferWallReward.AddListener([](int) { throw std::runtime_error("the shop is shut"); });
    Listen();
    Click(Promote("a", "50"));
    Install("a");
    Wall::TryClaimOfferWallReward();
    EXPECT_EQ(rewards, std::vector<int>{50});
    EXPECT_TRUE(log.Contains("QuelixOfferWallList.OnOfferWallReward listener failed. totalRewardValue:(50). "
                             "Error:the shop is shut"));
    // The record moves to the paid list even though a listener failed, so that listener is not
    // called again for this reward by a later claim.
    EXPECT_EQ(Ids(Stored(QuelixPlayerPrefs::OfferWallRewardHistoryKey)), std::vector<std::string>{"a"});
    EXPECT_TRUE(m->quelixGames.empty()) << "the install re-check still ran";
}

TEST_F(QuelixOfferWallTest, AClaimsTotalDoesNotOverflow) {
    Listen();
    // 2147483647 + 5 does not fit an int. The total stops at INT_MAX instead of wrapping to a
    // negative number, and both records still count as paid.
    Click(MakeGame("a", "2147483647"));
    Click(MakeGame("b", "5"));
    Install("a");
    Install("b");
    Wall::TryClaimOfferWallReward();
    EXPECT_EQ(rewards, std::vector<int>{INT_MAX});
    EXPECT_EQ(Wall::offerWallRewardHistory->size(), 2u);
}

// ---- the reward event ---------------------------------------------------------------------------------------

TEST_F(QuelixOfferWallTest, ListenersChangedWhileTheEventRunsTakeEffectFromTheNextClaim) {
    std::vector<std::string> calls;
    int self = 0, late = 0;
    // The lambda needs its own id, which exists only once AddListener has returned. Capturing it
    // by reference works because nothing is invoked before that.
    self = Wall::OnOfferWallReward.AddListener([&](int total) {
        calls.push_back("once " + std::to_string(total));
        Wall::OnOfferWallReward.RemoveListener(self);
        late = Wall::OnOfferWallReward.AddListener([&](int t) { calls.push_back("late " + std::to_string(t)); });
    });
    Wall::OnOfferWallReward.AddListener([&](int total) { calls.push_back("kept " + std::to_string(total)); });
    // The call runs over the listeners as they stood when it began: "late" is added during it and
    // stays silent, and "kept" is not skipped although the entry before it was removed.
    Wall::OnOfferWallReward.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"once 5", "kept 5"}));
    // Now "once" is gone and "late" comes after "kept", in the order they were added.
    Wall::OnOfferWallReward.Invoke(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"once 5", "kept 5", "kept 6", "late 6"}));
    Wall::OnOfferWallReward.RemoveListener(late);
    Wall::OnOfferWallReward.Invoke(7);
    EXPECT_EQ(calls.back(), "kept 7");
}

TEST_F(QuelixOfferWallTest, ListenersAddedAndRemovedFromManyThreadsAreNeverLost) {
    // Each thread leaves 300 listeners behind, so one call must count 4 * 300 = 1200. A lost add
    // or a removal that took another listener's id would make it fewer.
    constexpr int kThreads = 4, kEach = 300;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                Wall::OnOfferWallReward.AddListener([&](int) { ++calls; });
                // A listener added and removed at once: removals never take another's.
                Wall::OnOfferWallReward.RemoveListener(Wall::OnOfferWallReward.AddListener([](int) {}));
            }
        });
    // Every add and remove has to be finished before the event is raised, or the count would
    // depend on timing.
    for (auto& t : threads) t.join();
    Wall::OnOfferWallReward.Invoke(1);
    EXPECT_EQ(calls.load(), kThreads * kEach);
}

TEST_F(QuelixOfferWallTest, TheRegisterForwardsTheRewardOnlyWhileEnabled) {
    auto object = engine::SceneObject::Create("Shop");
    // Adding the component is enough to make it listen to the wall. A total then goes from the
    // wall's event to the register, and from there to the register's own event.
    auto reg = object->AddComponent<QuelixOfferWallRewardRegister>();
    reg->OnOfferWallRewardEvent.AddListener([this](int total) { rewards.push_back(total); });
    EXPECT_TRUE(Wall::CheckHasAddRewardEvent(false));
    reg->SetEnabled(false);
    EXPECT_FALSE(Wall::CheckHasAddRewardEvent(false));
    reg->SetEnabled(true);
    // Enabling it again while it is already enabled must not add a second listener, or the claim
    // below would pay {50, 50}.
    reg->SetEnabled(true);
    Click(MakeGame("a", "50"));
    Install("a");
    Wall::TryClaimOfferWallReward();
    EXPECT_EQ(rewards, std::vector<int>{50}) << "one listener however often it was enabled";
    EXPECT_TRUE(log.Contains("Shop.ReceiveOfferReward. value:(50)"));
    engine::Destroy(object.get());
    StepFrames(1);
    EXPECT_FALSE(Wall::CheckHasAddRewardEvent(false)) << "a destroyed register stops listening";
}

// ---- repairs --------------------------------------------------------------------------------------------------

TEST_F(QuelixOfferWallTest, AZeroRewardTakesTheGamesCurrentRewardFromEitherList) {
    // Written before anything in this run asks the wall for its lists, because they are read only
    // once; a later write would go unseen.
    engine::Prefs::SetString(QuelixPlayerPrefs::OfferWallClickHistoryKey,
                             R"([{"gameId":"p","rewardValue":0,"gameUrl":"market://details?id=com.p"},)"
                             R"({"gameId":"u","rewardValue":0,"gameUrl":"market://details?id=com.u"},)"
                             R"({"gameId":"gone","rewardValue":0,"gameUrl":"market://details?id=com.gone"},)"
                             R"({"gameId":"still","rewardValue":0,"gameUrl":"market://details?id=com.still"},)"
                             R"({"gameId":"kept","rewardValue":9,"gameUrl":"market://details?id=com.kept"}])");
    Promote("p", "40");
    Promote("kept", "90");
    // "u" is found only among the games not promoted, and "still" is found there with a reward of
    // 0, so it has nothing to offer.
    m->unQuelixGames.push_back(MakeGame("u", "15"));
    m->unQuelixGames.push_back(MakeGame("still", "0"));
    Wall::CheckUpdateErrorRewardValue();
    auto stored = Stored(QuelixPlayerPrefs::OfferWallClickHistoryKey);
    ASSERT_EQ(stored.size(), 5u);
    std::vector<int> values;
    for (auto& r : stored) values.push_back(r->rewardValue);
    // p goes from 0 to 40 and u from 0 to 15. "gone" has no game and "still" has a zero reward, so
    // both stay 0. "kept" holds on to the 9 recorded at the click although its game now offers 90.
    EXPECT_EQ(values, (std::vector<int>{40, 15, 0, 0, 9})) << "only zero rewards change";
    EXPECT_TRUE(log.Contains("CheckUpdateErrorRewardValue. game id:(p). Reward Value change from:(0) to:(40)"));
    EXPECT_TRUE(log.Contains("didn't find target game info. game id:(gone)"));

    Listen();
    Install("p");
    // Installed as well, to show that a package alone earns nothing: its record is still 0, so the
    // claim pays only the 40 of "p".
    Install("gone");
    Wall::TryClaimOfferWallReward();
    EXPECT_EQ(rewards, std::vector<int>{40}) << "a record left at 0 never waits";
}

TEST_F(QuelixOfferWallTest, NoRepairWithoutPromotedGamesAndEveryUnPromotedPageRepairs) {
    engine::Prefs::SetString(QuelixPlayerPrefs::OfferWallClickHistoryKey,
                             R"([{"gameId":"p","rewardValue":0,"gameUrl":"market://details?id=com.p"}])");
    // The repair value comes from this list, but the repair also needs promotion to count as on,
    // which takes at least one promoted game.
    m->unQuelixGames.push_back(MakeGame("p", "40"));
    Wall::CheckUpdateErrorRewardValue();
    EXPECT_EQ((*Wall::offerWallClickHistory)[0]->rewardValue, 0) << "no promoted game: promotion counts as off";
    // "x" has nothing to do with the broken record; it only makes the promoted list non-empty, so
    // that the flag below is the one thing still holding the repair back.
    Promote("x", "1");
    m->quelixFlag->enable_promote_other = false;
    Wall::CheckUpdateErrorRewardValue();
    EXPECT_EQ((*Wall::offerWallClickHistory)[0]->rewardValue, 0) << "promotion off";
    m->quelixFlag->enable_promote_other = true;
    ASSERT_TRUE(QuelixSystemManagers::offerWallCheckUpdateErrorRewardValue) << "the manager's call after a page";
    // Called through the manager's hook instead of the wall's own method, which proves that the
    // two are connected.
    QuelixSystemManagers::offerWallCheckUpdateErrorRewardValue();
    EXPECT_EQ(Stored(QuelixPlayerPrefs::OfferWallClickHistoryKey)[0]->rewardValue, 40);
}

// ---- histories across runs ------------------------------------------------------------------------------------

TEST_F(QuelixOfferWallTest, TheHistoriesAreReadOncePerRunAndSurviveARestart) {
    Listen();
    Click(MakeGame("a", "50"));
    Click(MakeGame("b", "30"));
    Install("a");
    Wall::TryClaimOfferWallReward();
    // Written behind the wall's back: this run keeps what it read.
    const std::string clicks = engine::Prefs::GetString(QuelixPlayerPrefs::OfferWallClickHistoryKey);
    // "b" still waits below although the stored list is now empty, because the answer comes from
    // memory.
    engine::Prefs::SetString(QuelixPlayerPrefs::OfferWallClickHistoryKey, "[]");
    Install("b");
    EXPECT_TRUE(Wall::CheckNeedClaimReward(true));
    // Both changes are undone before the restart, since the new run reads the stored list. It
    // holds only "b": the claim already took "a" out.
    sdk::Device::RemoveInstalledPackage("com.b");
    engine::Prefs::SetString(QuelixPlayerPrefs::OfferWallClickHistoryKey, clicks);

    Restart();  // a new run: the device forgets its packages and the wall its answers
    ASSERT_TRUE(LoadScene("Help"));
    StartRun();
    EXPECT_FALSE(Wall::initedRecordDatas);
    EXPECT_FALSE(Wall::CheckHasAddRewardEvent(false)) << "a new run starts without listeners";
    // Still holds the 50 paid before the restart; without this the last check would see {50, 30}.
    rewards.clear();
    Listen();
    Install("a");
    Install("b");
    // The first question in a run is what loads the histories; the flag was false just before it.
    EXPECT_TRUE(Wall::CheckNeedClaimReward(true));
    EXPECT_TRUE(Wall::initedRecordDatas);
    EXPECT_EQ(Ids(*Wall::offerWallRewardHistory), std::vector<std::string>{"a"});
    Click(MakeGame("a", "50"));
    EXPECT_TRUE(log.Contains("isRewardAndInstalled:(True)")) << "rewarded in the last run and installed";
    Wall::TryClaimOfferWallReward();
    EXPECT_EQ(rewards, std::vector<int>{30});
}

// ---- the entry button -------------------------------------------------------------------------------------------

class QuelixOfferWallButtonTest : public QuelixOfferWallTest {
protected:
    void SetUp() override {
        QuelixOfferWallTest::SetUp();
        auto object = engine::SceneObject::Create("Entry");
        layout = object->AddComponent<engine::LayoutElement>();
        body = Child(*object, "Body");
        waiting = Child(*body, "Claim");
        notWaiting = Child(*body, "Hint");
        // Added before its fields are filled in, so its first update runs with none of them set.
        // The objects take on the state at the next frame, which Look steps.
        button = object->AddComponent<QuelixOfferWallButton>();
        button->childRootItem = body;
        button->rootLayoutElement = layout;
        // The null entry is there on purpose: the button has to skip empty places in its lists.
        button->waitCliamRewardStateItems = {waiting, engine::Ref<engine::SceneObject>()};
        button->notWaitClaimRewardStateItems = {notWaiting};
    }
    static engine::Ref<engine::SceneObject> Child(engine::SceneObject& parent, const std::string& name) {
        auto o = engine::SceneObject::Create(name);
        o->transform().SetParent(&parent.transform(), false);
        return o;
    }
    // What a player sees after a frame: shown, taking room in a layout, claim or hint.
    struct Seen {
        // Look fills these by position, so a field that is moved or added here has to change there
        // too. inLayout is the reverse of the layout element's ignoreLayout.
        bool shown, inLayout, claim, hint;
        bool operator==(const Seen&) const = default;
    };
    Seen Look() {
        // The button brings its objects up to date as frames run, so looking without a step would
        // show the state before the latest change.
        StepFrames(1);
        return {body->activeSelf(), !layout->ignoreLayout, waiting->activeSelf(), notWaiting->activeSelf()};
    }

    engine::Ref<engine::LayoutElement> layout;
    engine::Ref<engine::SceneObject> body, waiting, notWaiting;
    engine::Ref<QuelixOfferWallButton> button;
};

TEST_F(QuelixOfferWallButtonTest, ShowsWhileTheWallIsOfferedOrAClaimWaits) {
    EXPECT_EQ(Look(), (Seen{false, false, false, true})) << "no promoted game yet";
    // Promoted but without a reward: enough for promotion, not for the offer wall while empty
    // rewards are culled.
    Promote("plain", "");
    EXPECT_EQ(Look(), (Seen{false, false, false, true})) << "culling: no offer-wall game among the promoted";
    m->_cullEmptyOfferWallReward = false;
    EXPECT_EQ(Look(), (Seen{true, true, false, true})) << "without culling any promoted game will do";
    m->_cullEmptyOfferWallReward = true;
    auto game = Promote("a", "50");
    EXPECT_EQ(Look(), (Seen{true, true, false, true}));

    Listen();
    Click(game);
    Install("a");
    // The wall's own reason to show is now gone, so whatever is still visible comes from the
    // waiting claim alone.
    SwitchWall(false);
    EXPECT_EQ(Look(), (Seen{true, true, true, false})) << "the server switched the wall off, a claim waits";
    Wall::ShowOfferWall();
    ASSERT_TRUE(Wall::_instance) << "the wall still opens";
    EXPECT_TRUE(Wall::_instance->rootItem->activeSelf());

    // The record and the install are untouched; only the missing listener hides the claim, and
    // listening again makes it payable.
    Wall::OnOfferWallReward.Clear();
    EXPECT_EQ(Look(), (Seen{false, false, false, true})) << "no listener: nothing can be claimed";
    Listen();
    button->TryClaimOfferWallReward();
    EXPECT_EQ(rewards, std::vector<int>{50});
    EXPECT_EQ(Look(), (Seen{false, false, false, true})) << "claimed, and the wall is off";
}

TEST_F(QuelixOfferWallButtonTest, TheStateIsSetWhenTheButtonIsCreated) {
    Promote("a", "50");
    auto object = engine::SceneObject::Create("Second");
    auto root = Child(*object, "Body");
    root->SetActive(false);
    // The flags must come out right while childRootItem and the lists are still unset, so the
    // first check has to cope with empty fields.
    auto second = engine::SceneObject::Create("Holder")->AddComponent<QuelixOfferWallButton>();
    EXPECT_TRUE(second->offerWallFlag) << "before any frame";
    EXPECT_FALSE(second->waitCliamStateFlag);
    second->childRootItem = root;
    // The flag has been true since creation, so nothing has changed. The call must still apply the
    // state, or the hidden root would stay hidden.
    second->CheckButtonState(true);
    EXPECT_TRUE(root->activeSelf());
}

// ---- the window ---------------------------------------------------------------------------------------------

TEST_F(QuelixOfferWallTest, TheWallOpensOnlyWhenAllowedAndIsMadeAgainAfterAClose) {
    // Refused because there is no promoted game and no claim waiting.
    Wall::ShowOfferWall();
    EXPECT_TRUE(log.Contains("not allow to show QuelixOfferWall"));
    EXPECT_FALSE(Wall::_instance);

    Promote("a", "50");
    Wall::ShowOfferWall();
    EXPECT_TRUE(log.Contains("Didn't Add QuelixOfferWallList.OnOfferWallReward Events")) << "opens all the same";
    auto wall = Wall::_instance;
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->gameObject().name, "QuelixOfferWallList");
    EXPECT_TRUE(wall->gameObject().activeSelf());
    EXPECT_TRUE(wall->rootItem->activeSelf());
    auto lists = wall->gameObject().GetComponentInChildren<QuelixScrollList>();
    ASSERT_TRUE(lists);
    EXPECT_TRUE(lists->isOfferWallRewardItem && lists->cullEmptyOfferWallReward);

    ASSERT_TRUE(LoadScene("Conver"));
    ASSERT_TRUE(wall) << "kept across scene changes";
    Wall::ShowOfferWall();
    // Showing an open wall again reuses it; a second window would leave two lists on screen.
    EXPECT_EQ(Wall::_instance, wall) << "one window";
    wall->Close();
    StepFrames(1);
    EXPECT_FALSE(Wall::_instance) << "gone once closed";
    Wall::ShowOfferWall();
    ASSERT_TRUE(Wall::_instance);
    EXPECT_NE(Wall::_instance, wall);

    auto again = Wall::_instance;
    // With this off, Close only hides the window, and the next ShowOfferWall wakes the same object
    // instead of making a new one.
    again->destroyToClose = false;
    again->Close();
    StepFrames(1);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->gameObject().activeSelf());
    Wall::ShowOfferWall();
    EXPECT_TRUE(again->gameObject().activeSelf());
}

TEST_F(QuelixOfferWallTest, TheBackKeyClosesTheShownWallOnlyWhenAllowed) {
    Promote("a", "50");
    // The order matters: after the false pass the wall is still open, so the true pass gets the
    // same window and shows that the setting alone decides.
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        Wall::ShowOfferWall();
        auto wall = Wall::_instance;
        ASSERT_TRUE(wall);
        wall->allowEscapeToClose = allowed;
        StepFrames(1);
        engine::InputSystem::Get().PressKey(engine::kBackKey);
        StepFrames(1);
        // Released so that the second pass makes a fresh key press, not one long hold.
        engine::InputSystem::Get().ReleaseKey(engine::kBackKey);
        StepFrames(1);
        EXPECT_EQ(static_cast<bool>(wall), !allowed);
    }
}

TEST_F(QuelixOfferWallTest, ComingBackAfterAnInstallClosesTheWallWhenAClaimWaits) {
    Listen();
    auto game = Promote("a", "50");
    Wall::ShowOfferWall();
    auto wall = Wall::_instance;
    ASSERT_TRUE(wall);
    Click(game);
    // Regaining focus stands for the player returning from the store, and it starts the check for
    // an automatic close.
    engine().SendApplicationFocus(true);
    StepFrames(1);
    EXPECT_TRUE(wall) << "not installed yet";
    EXPECT_TRUE(log.Contains("QuelixOfferWallList.CheckAutoClose. inShowingFlag:(True), waitForClaimFlag:(False)"));
    Install("a");
    // The package is there by now, but only gaining focus may close the wall.
    engine().SendApplicationFocus(false);
    StepFrames(1);
    EXPECT_TRUE(wall) << "losing focus changes nothing";
    engine().SendApplicationFocus(true);
    StepFrames(1);
    EXPECT_FALSE(wall);
    EXPECT_TRUE(rewards.empty()) << "closing pays nothing: the player claims";
    EXPECT_TRUE(m->quelixGames.empty()) << "the install re-check ran";
    // With no window the check must log and return instead of reaching into an empty instance.
    Wall::CheckAutoClose();
    EXPECT_TRUE(log.Contains("QuelixOfferWallList.CheckAutoClose. null instance. not need close"));
}

// A data set without the wall's template: the wall cannot open, and nothing else is lost.
class QuelixOfferWallWithoutTemplateTest : public card_fixture::CardFixture {};

TEST_F(QuelixOfferWallWithoutTemplateTest, TheWallStaysShutWithALogLineAndClicksStillCount) {
    // This fixture does not set the wall's flags, so they are switched on here. Otherwise the wall
    // would be refused as not allowed before the template is even looked for.
    m->quelixFlag->enable_promote_other = true;
    m->quelixFlag->enable_offerwall = "1";
    auto game = promotion_test::ParseGame(
        R"({"game_id":"a","name":"A","url":"market://details?id=com.a","gtoken":"50","gtoken_desc":"coins"})");
    m->quelixGames.push_back(game);
    Wall::ShowOfferWall();
    EXPECT_TRUE(log.Contains("Can't find target item:(QuelixOfferWallList)"));
    EXPECT_FALSE(Wall::_instance);
    // A failed opening leaves no half-made instance behind, so a second try ends the same way.
    Wall::ShowOfferWall();
    EXPECT_FALSE(Wall::_instance);
    auto& card = NewCard();
    card.gameInfo = game;
    card.isOfferWallRewardItem = true;
    // Recording needs only the card and the stored lists, not the window, so the reward can still
    // be claimed later.
    Wall::AddOfferWallItem(card);
    EXPECT_EQ(Ids(Stored(QuelixPlayerPrefs::OfferWallClickHistoryKey)), std::vector<std::string>{"a"});
}

/*
 * Checks the values the promotion code keeps in the preference store, and its debug log. A flag is
 * stored as text and record lists as JSON. A list is read from the store at its first use and then
 * kept in memory for the rest of the run, so later writes to the store go unseen and changes to a
 * record must be saved. Restart begins a new run, after which only what reached the store comes
 * back.
 */
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixPlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace {

using QPrefs = QuelixPlayerPrefs;

class QuelixPlayerPrefsTest : public testing_support::EngineFixture {
protected:
    QuelixPlayerPrefsTest() : EngineFixture({.loadBuildList = false, .openPrefs = true}) {}
};

// The offer wall keeps its own record type in these lists.
struct OfferRecord {
    QUELIX_JSON_RECORD(OfferRecord)
    std::string gameId, gameUrl;
    int rewardValue = 0;
};
// The order of these calls sets the order in the JSON, not the order of the members: rewardValue
// is written before gameUrl, as the text compared further down shows.
void OfferRecord::DescribeJson(JsonFields<OfferRecord>& f) {
    f.Field("gameId", &OfferRecord::gameId)
        .Field("rewardValue", &OfferRecord::rewardValue)
        .Field("gameUrl", &OfferRecord::gameUrl);
}

TEST_F(QuelixPlayerPrefsTest, InstallFlagIsStoredAsTrueOrFalseText) {
    EXPECT_FALSE(QPrefs::hasSendInstalledEvent());
    QPrefs::SetHasSendInstalledEvent(true);
    EXPECT_EQ(engine::Prefs::GetString(QPrefs::HasSendInstallEventKey), "True");
    struct Case {
        const char* stored;
        bool read;
    };
    // Reading ignores case and surrounding spaces, and only the word itself counts as true, so "1"
    // reads as false.
    for (auto c : {Case{"true", true}, Case{" TRUE ", true}, Case{"False", false}, Case{"1", false}, Case{"", false}}) {
        engine::Prefs::SetString(QPrefs::HasSendInstallEventKey, c.stored);
        EXPECT_EQ(QPrefs::hasSendInstalledEvent(), c.read) << c.stored;
    }
}

TEST_F(QuelixPlayerPrefsTest, AttributionListsSurviveARestartAndAreReadOncePerRun) {
    QuelixResponseGameInfo game;
    game.game_id = "g1";
    game.name = "One";
    game.url = "market://details?id=one";
    QPrefs::AddInnerInstallOtherClickEvent(&game, "acc", "self", "");
    auto first = QPrefs::AddInnerFirstClickEvent(&game, "acc", "self", "");
    auto broadcast = QPrefs::AddBroadcastFirstClickEvent("g7", "b7");
    EXPECT_EQ(broadcast->showBroadcast_game_id, "g7");
    EXPECT_EQ(broadcast->quelix_broadcast_id, "b7");
    // The returned record is the one in the cached list, so setting the flag changes that list.
    // The save below is needed to carry the change over the restart.
    first->hasSendInnerFirstClick = true;
    QPrefs::SaveInnerFirstClickRecordData();

    // The cached list is the copy in use: the store is not read again in this run.
    engine::Prefs::SetString(QPrefs::InnerInstallOtherRecordDatasKey, "[]");
    EXPECT_EQ(QPrefs::GetInnerInstallOtherRecordData()->size(), 1u);
    // Writes the cached list with its one record over the "[]" stored above. Without this the
    // restart would read an empty list.
    QPrefs::SaveInnerInstallOtheRecordData();

    Restart();
    auto installs = QPrefs::GetInnerInstallOtherRecordData();
    ASSERT_EQ(installs->size(), 1u);
    EXPECT_EQ((*installs)[0]->gameUrl, "market://details?id=one");
    EXPECT_EQ((*installs)[0]->quelix_account_id, "acc");
    auto clicked = QPrefs::CheckHasRecordInnerFirstClickEvent("g1");
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(clicked->hasSendInnerFirstClick);
    // Broadcast clicks are found by broadcast id. The game id g7 of the same record finds nothing.
    EXPECT_TRUE(QPrefs::CheckHasRecordBroadcastFirstClickEvent("b7"));
    EXPECT_FALSE(QPrefs::CheckHasRecordBroadcastFirstClickEvent("g7"));
    EXPECT_EQ(QPrefs::GetInnerInstallOtherRecordData(), installs);  // the same list object
}

TEST_F(QuelixPlayerPrefsTest, UnreadableListReadsEmptyAndTheNextAddReplacesIt) {
    engine::Prefs::SetString(QPrefs::InnerFirstClickRecordDatasKey, "{not json");
    EXPECT_TRUE(QPrefs::GetInnerFirstClickRecordData()->empty());
    EXPECT_TRUE(log.Contains("Json To List<InnerInstallOtherRecordData> Error."));
    // A null game is accepted and still adds a record, which is enough to show that the list can
    // be written again.
    QPrefs::AddInnerFirstClickEvent(nullptr, "", "", "");
    bool ok = false;
    // Reads the store directly, past the cached list, which shows that the add saved by itself and
    // that the unreadable text is gone.
    auto stored = JsonCustom::ToObject<InnerInstallOtherRecordData::List>(
        engine::Prefs::GetString(QPrefs::InnerFirstClickRecordDatasKey), ok);
    ASSERT_TRUE(ok && stored);
    EXPECT_EQ(stored->size(), 1u);
}

TEST_F(QuelixPlayerPrefsTest, AnEmptyFirstReadIsNotRepeatedAndOtherRecordTypesWork) {
    std::shared_ptr<std::vector<std::shared_ptr<OfferRecord>>> history;
    QPrefs::GetListValue(QPrefs::OfferWallClickHistoryKey, history);
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->empty());
    // Written straight to the store after the first read, so a second read from the store would
    // find one record.
    engine::Prefs::SetString(QPrefs::OfferWallClickHistoryKey, R"([{"gameId":"x","rewardValue":5,"gameUrl":"u"}])");
    QPrefs::GetListValue(QPrefs::OfferWallClickHistoryKey, history);
    EXPECT_TRUE(history->empty());  // read once per run, even when it found nothing

    std::shared_ptr<std::vector<std::shared_ptr<OfferRecord>>> rewards;
    auto r = std::make_shared<OfferRecord>();
    r->gameId = "g";
    r->rewardValue = 50;
    // The list is written to the store at once, with no separate save, and fields left at their
    // defaults are written too.
    QPrefs::SetListValue(QPrefs::OfferWallRewardHistoryKey, std::vector{r});
    EXPECT_EQ(engine::Prefs::GetString(QPrefs::OfferWallRewardHistoryKey),
              R"([{"gameId":"g","rewardValue":50,"gameUrl":""}])");
    QPrefs::GetListValue(QPrefs::OfferWallRewardHistoryKey, rewards);
    ASSERT_EQ(rewards->size(), 1u);
    EXPECT_EQ((*rewards)[0]->rewardValue, 50);
}

TEST_F(QuelixPlayerPrefsTest, DebugSwitchOnlyGatesPlainLinesAndSecretsAreMasked) {
    // The switch is off at the start of a run, so this line is dropped, while PrintMessage writes
    // regardless of it.
    QuelixDebug::Log("hidden");
    QuelixDebug::PrintMessage("printed");
    EXPECT_FALSE(log.Contains("hidden"));
    EXPECT_TRUE(log.Contains("QuelixSystem:\tprinted -> Time:"));
    QuelixDebug::SetDebug(true);
    QuelixDebug::Log("shown");
    EXPECT_TRUE(log.Contains("QuelixSystem:\tshown -> Time:"));
    QuelixDebug::LogWarning("w");
    QuelixDebug::LogError("e");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    // rfind with position 0 tests whether the text starts with this. The time after it changes, so
    // only the head is compared.
    EXPECT_EQ(QuelixDebug::AppendInfo("m").rfind("QuelixSystem:\tm -> Time:", 0), 0u);

    // A value has to be registered before it is printed. Every later occurrence becomes ***, also
    // inside a longer text, so the "key=" and "!" around it stay.
    QuelixDebug::HideInLogs("0123456789abcdef0123456789abcdef");
    QuelixDebug::PrintMessage("key=0123456789abcdef0123456789abcdef!");
    EXPECT_TRUE(log.Contains("key=***!"));
    EXPECT_FALSE(log.Contains("0123456789abcdef0123456789abcdef"));

    Restart();  // a new run: switch off, nothing hidden
    EXPECT_FALSE(QuelixDebug::showDebugLog());
}

}  // namespace

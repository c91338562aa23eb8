/*
 * Feeds JSON answers and hand-built records to the promotion data types and checks what they make
 * of them: allowed ad positions, repaired lists, display texts, cache file names, media kinds and
 * click records. Neither a manager nor a server takes part. Parsing alone leaves the values raw;
 * ExplainValues must run on an answer before its restrictions and name repairs take effect. The
 * fixture's log is a second result: several cases return the same null or empty value and differ
 * only in whether a line was written.
 */
#include <gtest/gtest.h>

#include "promotion/core/DeviceNumberFormat.h"
#include "promotion/core/InnerInstallOtherRecordData.h"
#include "promotion/core/QuelixResponseBodies.h"
#include "tests/support/EngineFixture.h"

namespace {

// The records need neither the build list nor stored preferences, so both are left out of the
// engine set-up.
class QuelixRecordsTest : public testing_support::EngineFixture {
protected:
    QuelixRecordsTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void TearDown() override {
        // The separator is shared by the whole process and DisplayTexts leaves it as a comma.
        // Without the reset, later tests would read "(4,0)" where they expect "(4.0)".
        DeviceNumberFormat::SetDecimalSeparator('.');
        EngineFixture::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Read(const std::string& json) {
        // The function returns a value, so gtest's ASSERT macros cannot be used in it. A failed
        // parse is reported here, but callers still have to check the pointer before using it.
        bool ok = false;
        auto r = JsonCustom::ToObject<T>(json, ok);
        EXPECT_TRUE(ok) << json;
        return r;
    }
};

// A missing or empty value allows every position, while an explicit empty list "[]" allows none.
// Positions count from 1, and brackets and spaces are optional: "2,4" leaves GamePlay and
// GameComplete.
TEST_F(QuelixRecordsTest, InterstitialPositionsFollowTheExplainedFlag) {
    using P = InterstitialAdPosition;
    struct Case {
        const char* json;
        std::vector<P> allowed;
    };
    const std::vector<P> all = {P::SplashScreen, P::GamePlay, P::GamePause,
                                P::GameComplete, P::GameFail, P::ExitDialog};
    for (const auto& c :
         {Case{R"({"code":"0000"})", all}, Case{R"({"code":"0000","enable_interstitial_pos":""})", all},
          Case{R"({"code":"0000","enable_interstitial_pos":"2,4"})", {P::GamePlay, P::GameComplete}},
          Case{R"({"code":"0000","enable_interstitial_pos":"[1, 3]"})", {P::SplashScreen, P::GamePause}},
          Case{R"({"code":"0000","enable_interstitial_pos":"[]"})", {}}}) {
        SCOPED_TRACE(c.json);
        auto flag = Read<QuelixResponseBodyQuelixFlag>(c.json);
        ASSERT_TRUE(flag);
        // Until ExplainValues has run nothing is restricted, not even for "[]", so a caller that
        // skips that step would show ads everywhere.
        for (P p : all) EXPECT_TRUE(flag->CheckAllowInterstitialAd(p)) << "not explained yet";
        flag->ExplainValues();
        EXPECT_TRUE(flag->ExplainedValueFlag());
        for (P p : all) {
            bool expected = std::find(c.allowed.begin(), c.allowed.end(), p) != c.allowed.end();
            EXPECT_EQ(flag->CheckAllowInterstitialAd(p), expected) << engine::EnumName(p);
        }
    }
    // The log is not cleared between cases, so the refusal may come from "2,4" or "[]", both of
    // which exclude the splash screen.
    EXPECT_TRUE(log.Contains(
        " <- todo test log -> QuelixSystem:\tCheckAllowInterstitialAd. result:(False) AdPosition:(SplashScreen:1)"));
}

TEST_F(QuelixRecordsTest, PromotedListPrefersSpecialGamesAndRepairsNames) {
    auto answer = Read<QuelixResponseBodyOnQuelixGames>(
        R"({"code":"0000","special_games":[{"game_id":"s1","name":"Tom &amp; Jerry &amp;amp;"}],)"
        R"("inner_games":[{"game_id":"i1"},{"game_id":"i2"},{"game_id":"i3"}],"ext_games":[{"game_id":"e1"}]})");
    ASSERT_TRUE(answer);
    answer->ExplainValues();
    // Starts with a null entry to show that the list is replaced, not appended to: after the call
    // the count is 1 and s1 is at index 0.
    QuelixResponseGameInfoAndResource::List list{nullptr};
    EXPECT_EQ(answer->SetQuelixGameList(list), 1);
    EXPECT_EQ(list[0]->name, "Tom & Jerry &amp;");  // each "&amp;" once
    EXPECT_TRUE(answer->CheckIfInSpecialGameList("s1"));
    EXPECT_FALSE(answer->CheckIfInSpecialGameList("i1"));

    // Special games displace the others completely. Only without them is the list made of the
    // inner games followed by the external ones, 3 + 1 = 4.
    answer->special_games.clear();
    EXPECT_EQ(answer->SetQuelixGameList(list), 4);
    std::vector<std::string> ids;
    for (auto& g : list) ids.push_back(g->game_id);
    EXPECT_EQ(ids, (std::vector<std::string>{"i1", "i2", "i3", "e1"}));
}

// A null element is handled in two ways. Game and resource lists log the exception and keep what
// was repaired before it; the broadcast list lets it reach the caller.
TEST_F(QuelixRecordsTest, MissingElementsStopTheirWalkOrFailTheBroadcastRepair) {
    auto games = Read<QuelixResponseBodyUnQuelixGames>(
        R"({"code":"0000","games":[{"name":"A &amp; B"},null,{"name":"C &amp; D"}]})");
    ASSERT_TRUE(games);
    EXPECT_NO_THROW(games->ExplainValues());
    EXPECT_EQ(games->games[0]->name, "A & B");
    EXPECT_EQ(games->games[2]->name, "C &amp; D");  // the walk stopped at the gap
    EXPECT_TRUE(log.Contains("List CheckAndFixNullError  Exception "));

    auto resources =
        Read<QuelixResponseBodyQuelixResources>(R"({"code":"0000","results":[{"game_id":"g","resources":null},null]})");
    ASSERT_TRUE(resources);
    EXPECT_NO_THROW(resources->ExplainValues());
    // A JSON null in place of the list ends up as an empty list, so it can be walked without a
    // check.
    EXPECT_TRUE(resources->results[0]->resources.empty());
    EXPECT_TRUE(log.Contains("-> List CheckAndFixNullError  Exception :\n("));

    auto broadcasts = Read<QuelixResponseBodyGameBroadcasts>(
        R"({"code":"0000","result":[{"id":"b1","game":{"name":"X &amp; Y","resources":null}},null]})");
    ASSERT_TRUE(broadcasts);
    // The first broadcast is already repaired when the second one throws, so a caller that catches
    // the exception holds a partly repaired answer.
    EXPECT_ANY_THROW(broadcasts->ExplainValues());
    EXPECT_EQ(broadcasts->result[0]->game->name, "X & Y");
}

TEST_F(QuelixRecordsTest, DisplayTexts) {
    QuelixResponseGameInfo g;
    struct Case {
        const char* install;
        const char* shown;
    };
    // The text before the dash is trimmed and put in parentheses: " 10 -" gives "(10)". Without a
    // dash the whole text is used. An empty value shows nothing, whereas a lone "-" still gives
    // the parentheses.
    for (auto c : {Case{"1,000,000 - 5,000,000", "(1,000,000)"}, Case{"500+", "(500+)"}, Case{"", ""},
                   Case{" 10 -", "(10)"}, Case{"-", "()"}}) {
        g.install = c.install;
        EXPECT_EQ(g.GetInstallCountShowString(), c.shown) << c.install;
    }
    struct Rating {
        float value;
        const char* shown;
    };
    // One decimal, a tie rounded away from zero (printf would give 4.2 for 4.25).
    for (auto c : {Rating{4, "(4.0)"}, Rating{3.26f, "(3.3)"}, Rating{4.25f, "(4.3)"}, Rating{4.75f, "(4.8)"},
                   Rating{0.25f, "(0.3)"}, Rating{4.24f, "(4.2)"}, Rating{9.96f, "(10.0)"}, Rating{0, "(0.0)"},
                   Rating{5, "(5.0)"}}) {
        g.rating_value = c.value;
        EXPECT_EQ(g.GetRatingValueShowString(), c.shown) << c.value;
    }
    // Only the separator changes; 4.25 is still rounded up to 4,3.
    DeviceNumberFormat::SetDecimalSeparator(',');
    g.rating_value = 4;
    EXPECT_EQ(g.GetRatingValueShowString(), "(4,0)");
    g.rating_value = 4.25f;
    EXPECT_EQ(g.GetRatingValueShowString(), "(4,3)");
    EXPECT_EQ(g.GetRatingCountShowString(), "");
    g.rating_count = "120";
    EXPECT_EQ(g.GetRatingCountShowString(), "(120)");
    EXPECT_TRUE(g.IsFreeDownload());
    // Install text and ratings are filled in by now, yet the game counts as empty while it has no
    // id.
    EXPECT_TRUE(QuelixResponseGameInfo::IsNullOrEmpty(&g));
    EXPECT_TRUE(QuelixResponseGameInfo::IsNullOrEmpty(nullptr));
    g.game_id = "g";
    g.interstitial = true;
    EXPECT_EQ(g.ToString(), "id:(g), name:(), url:(), interstitial:(True)");
}

// A name is built as type, underscore, id and the part of the name from its last dot: type 4, id
// 77 and clip.mp4 give 4_77.mp4. A name without a dot is appended whole, and an empty id lets the
// whole name take its place. Letter case is kept.
TEST_F(QuelixRecordsTest, CacheFileNamesAreBuiltFromTypeIdAndExtensionAndRefuseUnsafeParts) {
    using T = QuelixResourceType;
    struct Case {
        T type;
        std::string id, name, expected;
    };
    for (const auto& c : {
             Case{T::ShortVideo, "77", "clip.mp4", "4_77.mp4"},
             Case{T::Icon, "12", "icon", "0_12icon"},
             Case{T::Icon, "", "a.png", "0_a.png"},
             Case{T::Icon, "12", "", ""},
             Case{T::BroadcastVideo, "intro", "intro.mp4", "102_intro.mp4"},
             Case{T::Icon, "a-b_C9", "x.y.PNG", "0_a-b_C9.PNG"},
             // Refused: every one of these could leave the cache folder or is no plain name.
             Case{T::Icon, "../x", "a.png", ""},
             Case{T::Icon, "..", "a.png", ""},
             Case{T::Icon, "x/y", "a.png", ""},
             Case{T::Icon, "x\\y", "a.png", ""},
             Case{T::Icon, "x", "a./png", ""},
             Case{T::Icon, "", "../../etc/passwd", ""},
             Case{T::Icon, "", "..png", ""},
             Case{T::Icon, "a\nb", "a.png", ""},
             Case{T::Icon, "a\x01", "a.png", ""},
             Case{T::Icon, "a b", "a.png", ""},
             Case{T::Icon, "%2e%2e", "a.png", ""},
             Case{T::Icon, "x", "a.p\xc3\xa9", ""},
             Case{T::Icon, std::string(300, 'a'), "a.png", ""},
         }) {
        SCOPED_TRACE(c.id + " / " + c.name);
        // Cleared for each case, because the count below must concern this name alone.
        log.Clear();
        QuelixResponseResourceInfo r;
        r.resource_type = c.type;
        r.resource_id = c.id;
        r.name = c.name;
        EXPECT_EQ(r.GetCacheFileName(), c.expected);
        // An empty result has two meanings. Without a name there is nothing to build and nothing
        // is logged; a rejected part is logged exactly once.
        bool refused = c.expected.empty() && !c.name.empty();
        EXPECT_EQ(log.Count("Refused cache file name"), refused ? 1 : 0);
        if (refused) {
            // The id "a\nb" would otherwise break its log entry into two lines.
            EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << "control characters are escaped";
        }
    }
}

// The type may be given as a number or by name: "ShortVideo" and 4 mean the same, so b and c both
// match and the earlier b wins. The null between them is passed over.
TEST_F(QuelixRecordsTest, ResourceLookupTakesTheFirstOfItsTypeAndLogsWhatIsMissing) {
    auto game = Read<QuelixResponseGameInfoAndResource>(
        R"({"resources":[{"resource_id":"a","resource_type":1},null,{"resource_id":"b","resource_type":"ShortVideo"},)"
        R"({"resource_id":"c","resource_type":4}],"tags":[{"tag_id":"t1"},{"tag_id":"t2"}]})");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->GetResource(QuelixResourceType::ShortVideo, false)->resource_id, "b");
    // The second argument only decides whether a miss is logged; the result is null either way.
    EXPECT_EQ(game->GetResource(QuelixResourceType::Icon, false), nullptr);
    EXPECT_FALSE(log.Contains("Not Find Target Resource type"));
    EXPECT_EQ(game->GetResource(QuelixResourceType::Icon, true), nullptr);
    EXPECT_TRUE(log.Contains(" Not Find Target Resource type Icon"));
    QuelixResponseResourceInfoList empty;
    // An empty list is logged even though logging of a miss was not asked for.
    EXPECT_EQ(empty.GetResource(QuelixResourceType::Icon, false), nullptr);
    EXPECT_TRUE(log.Contains(" Empty Resource List, Require Icon"));
    EXPECT_EQ(game->GetTagIds(), (std::vector<std::string>{"t1", "t2"}));
    // The resource count of 4 includes the null entry.
    EXPECT_EQ(game->ToString(), "id:(), name:(), url:(), interstitial:(False), resourceCount:(4), tagCount:(2)");
    QuelixResponseResourceInfo odd;
    // A type without a name is printed as its number.
    odd.resource_type = static_cast<QuelixResourceType>(9);
    EXPECT_EQ(odd.ToString(), "(,9,)");
}

TEST_F(QuelixRecordsTest, BroadcastMediaKindAndDisplayFilter) {
    QuelixResponseBroadcastInfo b;
    EXPECT_EQ(b.CheckBroadcastType(), QuelixBroadcastType::None);
    // None is not remembered, so setting a video afterwards still changes the kind. MediaOnly is
    // then kept even when text is added, so the fields must be complete before the first real
    // answer.
    b.video = "https://cdn.example/v/intro.mp4";
    EXPECT_EQ(b.CheckBroadcastType(), QuelixBroadcastType::MediaOnly);  // None is worked out again
    b.content = "News";
    EXPECT_EQ(b.CheckBroadcastType(), QuelixBroadcastType::MediaOnly);  // a kind once found is kept
    EXPECT_EQ(b.imageResourceInfo(), nullptr);
    auto v = b.videoResourceInfo();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name, "intro.mp4");
    EXPECT_EQ(v->resource_id, "intro");
    EXPECT_EQ(v->resource_type, QuelixResourceType::BroadcastVideo);
    EXPECT_EQ(v->GetCacheFileName(), "102_intro.mp4");
    // The same object comes back each time, so a loader and its caller can share one record.
    EXPECT_EQ(b.videoResourceInfo(), v);

    // The query is cut off before the last slash is looked for. Taken the other way round, the
    // slash in "sig=1/2" would make the name "2".
    auto img = QuelixResponseBroadcastInfo::GetResourceInfoFormUrl("https://x/news/banner.jpg?sig=1/2", false);
    EXPECT_EQ(img->name, "banner.jpg");
    EXPECT_EQ(img->resource_id, "banner");
    EXPECT_EQ(img->resource_type, QuelixResourceType::BroadcastImage);

    // A new object is needed, as b has already settled on its kind.
    QuelixResponseBroadcastInfo both;
    both.content = "text";
    both.video = "v.mp4";
    EXPECT_EQ(both.CheckBroadcastType(), QuelixBroadcastType::TextAndMedia);
    using K = QuelixBroadcastType;
    // Kinds are matched exactly: asking for text and for media separately does not cover a
    // broadcast that has both. An empty list, or None anywhere in it, lets every kind tested here
    // through.
    EXPECT_FALSE(QuelixResponseBroadcastInfo::CheckContainInDisplayTypes({K::TextOnly, K::MediaOnly}, K::TextAndMedia));
    EXPECT_TRUE(QuelixResponseBroadcastInfo::CheckContainInDisplayTypes({K::None}, K::TextAndMedia));
    EXPECT_TRUE(QuelixResponseBroadcastInfo::CheckContainInDisplayTypes({}, K::TextOnly));
    EXPECT_TRUE(QuelixResponseBroadcastInfo::CheckContainInDisplayTypes({K::TextOnly, K::None}, K::MediaOnly));
    EXPECT_TRUE(QuelixResponseBroadcastInfo::CheckContainInDisplayTypes({K::MediaOnly}, K::MediaOnly));

    // The leading space does not prevent "on" from counting as true.
    b.type = " on";
    EXPECT_TRUE(b.type_bool());
    b.type = "";
    EXPECT_FALSE(b.type_bool());
}

TEST_F(QuelixRecordsTest, AttributionRecordsForGameAndBroadcastClicks) {
    QuelixResponseGameInfo game;
    game.game_id = "g9";
    game.name = "Nine";
    game.url = "market://details?id=nine";
    InnerInstallOtherRecordData r;
    // Both flags are raised beforehand to show that ResetValues lowers them; otherwise a reused
    // record would pass for already sent.
    r.hasSendInnerFirstClick = r.hasSendInnerInstallOther = true;
    // An empty broadcast id marks a click on a game: the account and the third argument are stored
    // as the promoting side.
    r.ResetValues(&game, "acc", "ref", "");
    EXPECT_EQ(r.gameId, "g9");
    EXPECT_EQ(r.gameUrl, "market://details?id=nine");
    EXPECT_EQ(r.quelix_account_id, "acc");
    EXPECT_EQ(r.quelix_game_id, "ref");
    EXPECT_EQ(r.showBroadcast_game_id, "");
    EXPECT_FALSE(r.hasSendInnerFirstClick || r.hasSendInnerInstallOther);
    EXPECT_EQ(r.GetSendGameId(), "g9");

    // The same record is reused, so values left from "g9" would show. For a broadcast without a
    // game the third argument goes to showBroadcast_game_id, the account is dropped although it
    // was passed, and GetSendGameId falls back to "g1".
    r.ResetValues(nullptr, "acc", "g1", "b7");
    EXPECT_EQ(r.gameId, "");
    EXPECT_EQ(r.showBroadcast_game_id, "g1");
    EXPECT_EQ(r.quelix_account_id, "");
    EXPECT_EQ(r.quelix_game_id, "");
    EXPECT_EQ(r.quelix_broadcast_id, "b7");
    EXPECT_EQ(r.GetSendGameId(), "g1");

    InnerInstallOtherRecordData::List list;
    // Game "a" appears twice: the search by game gives the first entry, while broadcast "z" leads
    // to the third. Ids are compared with their case, so "A" finds nothing.
    for (auto [gid, bid] : {std::pair{"a", "x"}, std::pair{"b", "y"}, std::pair{"a", "z"}}) {
        auto e = std::make_shared<InnerInstallOtherRecordData>();
        e->gameId = gid;
        e->quelix_broadcast_id = bid;
        list.push_back(e);
    }
    EXPECT_EQ(InnerInstallOtherRecordData::CheckGetFromList_ByGameId(list, "a"), list[0]);
    EXPECT_EQ(InnerInstallOtherRecordData::CheckGetFromList_ByBroadcastId(list, "z"), list[2]);
    EXPECT_EQ(InnerInstallOtherRecordData::CheckGetFromList_ByGameId(list, "A"), nullptr);
}

}  // namespace

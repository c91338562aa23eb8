/*
 * Pins down how JSON becomes promotion records and back: which mismatched values are converted,
 * which make the whole read fail, and what is logged. ToObject returns a record or null and
 * reports through a flag whether the text was valid. Quoted values pass through the StringForceTo
 * conversions, where a bad text costs an error line and a default value but not the record. A
 * small local record covers the conversion rules, and the protocol's own records cover null texts,
 * null lists and writing. The log and the decimal separator outlast a single check, so cases clear
 * the one and the fixture resets the other.
 */
#include <gtest/gtest.h>

#include "promotion/core/DeviceNumberFormat.h"
#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixEventBodies.h"
#include "promotion/core/QuelixResponseBodies.h"
#include "tests/support/EngineFixture.h"

namespace {

// A record with one field of every kind the lenient rules cover.
struct Probe {
    // The macro has to declare DescribeJson, since its definition stands outside the struct.
    QUELIX_JSON_RECORD(Probe)
    bool b = false;
    // The numbers start at -7 because a failed conversion gives 0, so a result shows whether a
    // field was left alone or converted badly.
    int i = -7;
    float f = -7;
    double d = -7;
    std::vector<int> li;
    // The default is not Icon, since Icon is what a failed enum conversion gives.
    QuelixResourceType t = QuelixResourceType::BroadcastVideo;
    std::string s = "unset";
};
// Ties the JSON keys to the members. A field added to Probe needs its entry here too, or it would
// keep its default whatever the JSON says.
void Probe::DescribeJson(JsonFields<Probe>& f) {
    f.Field("b", &Probe::b).Field("i", &Probe::i).Field("f", &Probe::f).Field("d", &Probe::d).Field("li", &Probe::li);
    f.Field("t", &Probe::t).Field("s", &Probe::s);
}

class JsonCustomTest : public testing_support::EngineFixture {
protected:
    JsonCustomTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void TearDown() override {
        // The separator is set through a static call and would otherwise carry over into the next
        // test, where "4.5" might no longer read without an error.
        DeviceNumberFormat::SetDecimalSeparator('.');
        EngineFixture::TearDown();
    }
    int Errors() const { return log.CountLevel(engine::LogLevel::Error); }
};

TEST_F(JsonCustomTest, BooleanTextsReadAsTrueOnlyForOnOneAndTrue) {
    struct Case {
        const char* text;
        bool expected;
    };
    // Surrounding white space and letter case do not matter, but the value does: "1" is true while
    // "2" and "-1" are false, unlike the usual rule that nonzero means true.
    for (auto c : {Case{"ON ", true}, Case{" 1", true}, Case{"True", true}, Case{"\ttrue\n", true}, Case{"yes", false},
                   Case{"2", false}, Case{"-1", false}, Case{"0", false}, Case{"", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonCustom::StringForceToBool(c.text), c.expected);
    }
    EXPECT_TRUE(JsonCustom::StringForceToBool("", true));  // the value for an empty text
    EXPECT_FALSE(JsonCustom::StringForceToBool("off", true));
}

TEST_F(JsonCustomTest, FieldsConvertMismatchedJsonTypesByTheLenientRules) {
    struct Case {
        const char* json;
        bool b;
        int i;
        float f;
        QuelixResourceType t;
        int errors;
    };
    using T = QuelixResourceType;
    // Enums accept a name, a number or a quoted number, so "ShortVideo", 4 and "4" agree. Names
    // are case-sensitive: "shortvideo" fails and, with "abc" and "x", makes the three errors of
    // the fourth case. The quoted 99999999999 does not fit an int, so it gives 0 and one error,
    // yet the record is still returned.
    for (auto c : {
             Case{R"({"b":1,"i":"3","f":"4.5","t":"ShortVideo"})", true, 3, 4.5f, T::ShortVideo, 0},
             Case{R"({"b":0,"i":" 12 ","f":2,"t":"4"})", false, 12, 2.0f, T::ShortVideo, 0},
             Case{R"({"b":"on","i":3,"f":"","t":4})", true, 3, 0.0f, T::ShortVideo, 0},
             Case{R"({"b":true,"i":"abc","f":"x","t":"shortvideo"})", true, 0, 0.0f, T::Icon, 3},
             Case{R"({"b":2,"i":"","t":"5"})", false, 0, -7.0f, T::Icon, 1},  // 5 is no member
             Case{R"({"b":"","i":"99999999999"})", false, 0, -7.0f, T::BroadcastVideo, 1},
         }) {
        SCOPED_TRACE(c.json);
        // The error counts are per case, so lines of the previous one must go first.
        log.Clear();
        // The flag starts false so that a successful read has to raise it.
        bool ok = false;
        auto p = JsonCustom::ToObject<Probe>(c.json, ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->b, c.b);
        EXPECT_EQ(p->i, c.i);
        EXPECT_FLOAT_EQ(p->f, c.f);
        EXPECT_EQ(p->t, c.t);
        EXPECT_EQ(Errors(), c.errors);
        EXPECT_EQ(p->s, "unset");  // a missing key keeps the default
    }
}

TEST_F(JsonCustomTest, ParseFailuresLogTheTypeAndInputAndGiveZero) {
    EXPECT_EQ(JsonCustom::StringForceToInt("abc"), 0);
    EXPECT_TRUE(log.Contains("StringTryToParse int error. input:(abc). exception:("));
    // The integer read accepts no decimal point, even when the fraction is zero.
    EXPECT_EQ(JsonCustom::StringForceToInt("3.0"), 0);
    EXPECT_EQ(JsonCustom::StringForceToInt("-42"), -42);
    EXPECT_EQ(JsonCustom::StringForceToDouble(" 1e3 "), 1000.0);
    log.Clear();
    EXPECT_EQ(JsonCustom::StringForceToFloat(""), 0.0f);
    EXPECT_EQ(log.lines().size(), 0u);  // an empty text is silent
    EXPECT_EQ(JsonCustom::StringForceToEnum<QuelixResourceType>("Nothing"), QuelixResourceType::Icon);
    // Not a name: the integer read fails, and its 0 is Icon.
    EXPECT_EQ(log.Count("StringTryToParse int error. input:(Nothing)"), 1);
    EXPECT_FALSE(log.Contains("StringForceToEnum"));
    // The number itself reads well here, but no member has the value 5, so a different error line
    // names the enum and the default it falls back to.
    EXPECT_EQ(JsonCustom::StringForceToEnum<QuelixResourceType>("5"), QuelixResourceType::Icon);
    EXPECT_TRUE(log.Contains("StringForceToEnum QuelixResourceType. error. input:(5). return default value:(Icon)"));
    EXPECT_EQ(JsonCustom::StringForceToEnum<QuelixResourceType>("102"), QuelixResourceType::BroadcastVideo);
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // line begins with the prefix.
    EXPECT_EQ(log.lines().front().text.rfind("QuelixSystem:\t", 0), 0u);
}

TEST_F(JsonCustomTest, RealsRetryWithTheDevicesDecimalSeparator) {
    DeviceNumberFormat::SetDecimalSeparator(',');
    // With a comma as the device's separator the first read of "4.5" fails and is logged. The
    // point is then replaced, "4,5" reads as 4.5, and the log ends up with one error and one
    // warning.
    EXPECT_FLOAT_EQ(JsonCustom::StringForceToFloat("4.5"), 4.5f);
    EXPECT_TRUE(log.Contains("StringTryToParse float error. input:(4.5)"));
    EXPECT_TRUE(
        log.Contains("StringTryToParse float error. unknow reason, replace input:(4.5) to (4,5), result:(4.5)"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);

    log.Clear();
    EXPECT_DOUBLE_EQ(JsonCustom::StringForceToDouble("2,25"), 2.25);  // the device's own form
    EXPECT_EQ(log.lines().size(), 0u);

    // Both points are replaced, which gives "1,2,3". That is no number either, so the retry fails
    // too and the result is 0.
    EXPECT_EQ(JsonCustom::StringForceToDouble("1.2.3"), 0.0);
    EXPECT_TRUE(log.Contains("StringTryToParse double error. form temp input:(1,2,3)"));

    log.Clear();
    EXPECT_EQ(JsonCustom::StringForceToInt("4.5"), 0);  // integers never retry
    EXPECT_EQ(log.lines().size(), 1u);

    DeviceNumberFormat::SetDecimalSeparator('.');
    log.Clear();
    EXPECT_EQ(JsonCustom::StringForceToFloat("4,5"), 0.0f);
    EXPECT_EQ(log.lines().size(), 1u);  // no retry when the device writes "4.5"
}

TEST_F(JsonCustomTest, IntegerListsFromTexts) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    // Brackets come off as a pair: "[1, 3]" reads as two numbers, while the lone bracket in "[7"
    // stays and spoils the number, which gives 0. A missing number between separators also counts
    // as 0, so "1,,2" has three entries and "[]" has one.
    for (const auto& c :
         {Case{"2,4", {2, 4}}, Case{"[2,4]", {2, 4}}, Case{" 2 , 4 ", {2, 4}}, Case{"\"2,4\"", {2, 4}}, Case{"", {}},
          Case{"[]", {0}}, Case{"1,,2", {1, 0, 2}}, Case{"[1, 3]", {1, 3}}, Case{"[7", {0}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonCustom::StringForceToListInt(c.text), c.expected);
    }
    // The second argument is a set of separator characters, and each of them splits the text.
    EXPECT_EQ(JsonCustom::StringForceToListInt("1;2,3", ";,"), (std::vector<int>{1, 2, 3}));
    // A quoted list inside a record follows the same rules as the direct call.
    auto p = JsonCustom::ToObject<Probe>(R"({"li":"5,6"})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->li, (std::vector<int>{5, 6}));
}

TEST_F(JsonCustomTest, BadTextsGiveNullWithTheFlagDownAndOneErrorLine) {
    struct Case {
        std::string what, json;
    };
    // Neither of the deep texts is ever closed. They check that heavy nesting ends in an ordinary
    // failed read and does not exhaust the stack.
    std::string deep(5000, '[');
    std::string deepObject;
    for (int k = 0; k < 200; ++k) deepObject += "{\"a\":";
    // Leniency covers quoted values, not every mismatch. A bare 5 for a text, 1.5 for an int or
    // true for a list fails the whole read, and the fields read before it are lost with the
    // record.
    for (const auto& c :
         {Case{"empty", ""}, Case{"not JSON", "<html>500</html>"},
          Case{"truncated", R"({"code":"0000","inner_games":[{"name":"a")"}, Case{"deeply nested", deep},
          Case{"deep objects", deepObject + "1"}, Case{"array for a record", "[1,2]"},
          Case{"number into a text", R"({"s":5})"}, Case{"object into a number", R"({"i":{}})"},
          Case{"float into an int", R"({"i":1.5})"}, Case{"text into a list", R"({"li":true})"},
          Case{"bad escape", R"({"s":"\x"})"}, Case{"trailing garbage", R"({"s":"a"} x)"}}) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // The flag starts true here, so a failed read has to lower it.
        bool ok = true;
        auto p = JsonCustom::ToObject<Probe>(c.json, ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(p);
        EXPECT_EQ(log.Count("Json To Probe Error. json: "), 1);
    }
    bool ok = false;
    EXPECT_FALSE(JsonCustom::ToObject<Probe>("null", ok));
    EXPECT_TRUE(ok);  // null is a valid text that holds no record
}

TEST_F(JsonCustomTest, NullsAndUnknownKeysReadAsEmptyAndSkipped) {
    auto flag = JsonCustom::ToObject<QuelixResponseBodyQuelixFlag>(
        R"({"code":"0000","msg":null,"enable_interstitial_pos":null,"unknown":{"x":[1,2,3]},"Code":"9"})");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->code, "0000");  // keys are case-sensitive: "Code" is ignored
    EXPECT_EQ(flag->msg, "");
    EXPECT_EQ(flag->enable_interstitial_pos, std::nullopt);
    // A plain list member has no null state, so null becomes an empty list, unlike the optional
    // position list above.
    auto games = JsonCustom::ToObject<QuelixResponseBodyOnQuelixGames>(R"({"code":"0000","inner_games":null})");
    ASSERT_TRUE(games);
    EXPECT_TRUE(games->inner_games.empty());
}

TEST_F(JsonCustomTest, NumbersOutOfRangeFailTheReadInsteadOfWrapping) {
    struct Case {
        const char* json;
        bool ok;
    };
    for (const auto& c : {
             // An int holds -2147483648 to 2147483647, and 2 to the power 32 is 4294967296. Cut to
             // 32 bits, 4294967300 would leave 4 and 4294967297 would leave 1, both believable
             // values, so the read must fail instead. For floats 3.4e38 still fits and 1e300 does
             // not.
             Case{R"({"t":4294967300})", false},  // would wrap to 4, ShortVideo
             Case{R"({"i":18446744073709551615})", false},  // would wrap to -1
             Case{R"({"i":4294967296})", false},
             Case{R"({"i":-2147483649})", false},
             Case{R"({"t":-9223372036854775808})", false},
             Case{R"({"li":[1,4294967297]})", false},
             Case{R"({"f":1e300})", false},
             Case{R"({"i":2147483647,"t":102,"f":3.4e38})", true},
             Case{R"({"i":-2147483648})", true},
         }) {
        SCOPED_TRACE(c.json);
        log.Clear();
        bool ok = true;
        auto p = JsonCustom::ToObject<Probe>(c.json, ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(static_cast<bool>(p), c.ok);
        EXPECT_EQ(log.Count("out of range"), c.ok ? 0 : 1);
    }
    // Both ends of the range are legal; this checks that the largest int also arrives unchanged.
    auto edge = JsonCustom::ToObject<Probe>(R"({"i":2147483647,"t":102})");
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->i, 2147483647);
    EXPECT_EQ(edge->t, QuelixResourceType::BroadcastVideo);
    // The records of the protocol fail the same way.
    EXPECT_FALSE(JsonCustom::ToObject<QuelixResponseResourceInfo>(R"({"resource_id":"1","resource_type":4294967300})"));
    EXPECT_FALSE(JsonCustom::ToObject<QuelixResponseBroadcastInfo>(R"({"id":"b","sort":18446744073709551615})"));
}

TEST_F(JsonCustomTest, ANulByteOrAnythingElseAfterTheValueFailsTheRead) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes in the string. As plain C strings the first two texts
    // would end at the zero byte, leaving valid JSON that reads without a failure.
    for (const auto& text : {"{\"code\":\"0000\"}\0garbage"s, "{\"code\":\"0000\"}\0"s, "{\"code\":\"00\0\"}"s,
                             "\0{\"code\":\"0000\"}"s, "{\"code\":\"0000\"} x"s}) {
        SCOPED_TRACE(testing::PrintToString(text));
        bool ok = true;
        EXPECT_FALSE(JsonCustom::ToObject<QuelixResponseBodyBaseMessage>(text, ok));
        EXPECT_FALSE(ok);
    }
    // White space after the value is allowed, including a line end.
    auto fine = JsonCustom::ToObject<QuelixResponseBodyBaseMessage>("{\"code\":\"0000\"} \r\n");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->code, "0000");
}

TEST_F(JsonCustomTest, NullTextsStayNullBothWaysWhereTheProtocolHasThem) {
    // Null and absent both read as no value, while an empty text counts as a value. The difference
    // matters because it is written back below.
    auto flag = JsonCustom::ToObject<QuelixResponseBodyQuelixFlag>(R"({"code":"0000","game_id":null,"account_id":""})");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->game_id, std::nullopt);
    EXPECT_EQ(flag->account_id, std::optional<std::string>(""));
    EXPECT_EQ(flag->game_url, std::nullopt);  // absent: null, as created
    // A missing id is written as null and its key is kept, so the body has the same keys either
    // way.
    EXPECT_EQ(JsonCustom::ToJson(QuelixRequestBodyGameBroadcast(flag->game_id, "English")),
              R"({"game_id":null,"lang":"English"})");
    EXPECT_EQ(JsonCustom::ToJson(QuelixRequestBodyGameBroadcast(std::string(""), "English")),
              R"({"game_id":"","lang":"English"})");
    EXPECT_EQ(JsonCustom::ToJson(QuelixEventBodyGameInstallStart(std::nullopt, "Europe/Paris", "French")),
              R"({"game_id":null,"country":"Europe/Paris","lang":"French"})");
    EXPECT_EQ(JsonCustom::ToJson(QuelixEventBodyBroadcastDisplayIds(std::nullopt, "b1")),
              R"({"game_id":null,"quelix_broadcast_id":"b1"})");
    // A bare number is not turned into a text, so the nullable texts are as strict as the plain
    // ones.
    EXPECT_FALSE(JsonCustom::ToObject<QuelixResponseBodyQuelixFlag>(R"({"game_id":5})"));
    // The repair step reads a null position list as empty: every position is allowed.
    flag->ExplainValues();
    EXPECT_TRUE(flag->CheckAllowInterstitialAd(InterstitialAdPosition::GamePlay));
}

TEST_F(JsonCustomTest, RecordsRoundTripThroughTheirJson) {
    auto game = std::make_shared<QuelixResponseGameInfoAndResource>();
    // The quotes in the name have to be escaped on writing and restored on reading.
    game->name = "Tom \"&\" Jerry";
    game->game_id = "g1";
    game->interstitial = true;
    game->rating_value = 4.5f;
    auto r = std::make_shared<QuelixResponseResourceInfo>();
    r->resource_id = "77";
    r->resource_type = QuelixResourceType::ShortVideo;
    r->name = "clip.mp4";
    game->resources.push_back(r);
    // A null entry must come back as null in its place, so code that walks such a list has to
    // expect one.
    game->resources.push_back(nullptr);
    auto text = JsonCustom::ToJson(*game);
    // Enums are written as their number, 4 for ShortVideo, not as their name.
    EXPECT_NE(text.find("\"resource_type\":4"), std::string::npos) << text;
    EXPECT_NE(text.find("null"), std::string::npos) << text;
    auto back = JsonCustom::TestJson(game);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, game->name);
    EXPECT_TRUE(back->interstitial);
    EXPECT_FLOAT_EQ(back->rating_value, 4.5f);
    ASSERT_EQ(back->resources.size(), 2u);
    // The cache name joins the type's number, the id and the extension of the name: 4, 77 and
    // .mp4. One check thus covers three fields.
    EXPECT_EQ(back->resources[0]->GetCacheFileName(), "4_77.mp4");
    EXPECT_EQ(back->resources[1], nullptr);
    EXPECT_FALSE(JsonCustom::needRegisterCustomImporter);
}

}  // namespace

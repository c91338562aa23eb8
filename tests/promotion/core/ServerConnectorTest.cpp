/*
 * Drives ServerConnector against a local HTTPS promotion server and checks both ends of the
 * exchange. A request test queues answers on the server by path, starts request coroutines on an
 * Owner component, and pumps frames until the callbacks have reported into an Outcome. It then
 * compares that Outcome with the requests the server recorded and with the lines in the engine
 * log. Settings, CA file and the inActioning guard are shared by the requests of a test, so they
 * have to be set before the request they are meant for is started. Tests without a request call
 * the signing, URL and settings functions directly and compare the results with independently
 * computed values.
 */
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/Core.h"
#include "engine/net/NetSystem.h"
#include "promotion/core/ServerConnector.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"
#include "tools/promoserver/PromoServer.h"
#include "tools/promoserver/PromoSignature.h"
#include "tools/promoserver/TestCertificates.h"

using namespace std::chrono_literals;
using Json = nlohmann::json;

namespace {

using namespace local_promotion_server;

// Gives the digest as 40 lowercase hex digits. Each snprintf writes two digits and a NUL at offset
// 2*i, and the next round overwrites that NUL; the last one, for i = 19, lands in hex[40] and ends
// the string, which is why the buffer has 41 bytes.
std::string Sha1Hex(const std::string& bytes) {
    unsigned char d[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d);
    char hex[41];
    for (int i = 0; i < 20; ++i) std::snprintf(hex + 2 * i, 3, "%02x", d[i]);
    return hex;
}

// Owns the tasks of a test, as the manager does in the game.
class Owner : public engine::Component {
    ENGINE_COMPONENT(Owner, engine::Component)
};
ENGINE_REGISTER(Owner) {}

// What a request's callbacks saw.
struct Outcome {
    // Both callbacks are counted rather than flagged, so a test can tell one report from two and
    // can see a request that both failed and succeeded.
    int successes = 0;
    std::vector<std::string> fails;
    // Held as the base type whatever R was; tests that need fields of the real answer cast it back
    // with dynamic_pointer_cast.
    std::shared_ptr<QuelixResponseBodyBaseMessage> record;
    template <class R>
    ServerConnector::Success<R> Ok() {
        // The callback keeps a pointer to this Outcome, so the Outcome has to stay where it is
        // until the request has ended or been stopped.
        return [this](std::shared_ptr<R> r) {
            ++successes;
            record = r;
        };
    }
    ServerConnector::Fail Fail() {
        return [this](const std::string& text) { fails.push_back(text); };
    }
    // True from the first callback on. The "Wait For Last One Request" notice counts as a fail
    // too, so for a guarded request this can be true while its answer is still on the way; tests
    // of the guard wait on successes instead.
    bool Ended() const { return successes + static_cast<int>(fails.size()) > 0; }
};

// Gives a test a running engine, a connected promotion server and a component to run tasks on, and
// after the test searches the whole log for the app key and the secret.
class ServerConnectorTest : public testing_support::EngineFixture {
protected:
    ServerConnectorTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}

    void SetUp() override {
        // The engine has to be up first, because StartAndConnect takes it and the owner is created
        // as a scene object in it.
        EngineFixture::SetUp();
        ASSERT_TRUE(SharedCerts().ok) << "openssl could not make the test certificates";
        server = StartAndConnect(engine());
        ASSERT_TRUE(server);
        owner = engine::SceneObject::Create("QuelixSystemManagers")->AddComponent<Owner>();
    }
    void TearDown() override {
        server->Stop();
        // Neither the key nor the secret ever reaches a log line.
        for (const auto& l : log.lines()) {
            EXPECT_EQ(l.text.find(kAppKey), std::string::npos) << l.text;
            EXPECT_EQ(l.text.find(kSecret), std::string::npos) << l.text;
            // Looks for the query parameter by name as well, so a logged request URL is caught
            // even if the key in it was masked.
            EXPECT_EQ(l.text.find("appkey="), std::string::npos) << l.text;
        }
        EngineFixture::TearDown();
    }
    void Start(engine::Task task) { owner->StartCoroutine(std::move(task)); }
    // Changes a copy of the current settings and sets it back, so host, port, key and secret keep
    // pointing at the test server.
    void SetTiming(long totalMs, size_t maxBytes) {
        auto s = ServerConnector::Settings();
        s.totalTimeoutMs = totalMs;
        s.maxAnswerBytes = maxBytes;
        ServerConnector::SetSettings(s);
    }
    void ExpectNoSecret(const std::string& text) {
        EXPECT_EQ(text.find(kAppKey), std::string::npos) << text;
        EXPECT_EQ(text.find(kSecret), std::string::npos) << text;
    }

    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<Owner> owner;
};

// Pins the text that gets hashed: the characters of the input without spaces, in sorted order. For
// "b a\tc" that is tab, a, b, c, since tab (0x09) sorts before the letters and is kept.
TEST_F(ServerConnectorTest, SignatureDependsOnlyOnWhichCharactersOccurAndIgnoresBlanks) {
    EXPECT_EQ(ServerConnector::GetSHA1("b a\tc"), Sha1Hex("\tabc"));  // only U+0020 goes
    EXPECT_EQ(ServerConnector::GetSHA1(""), Sha1Hex(""));
    // Sorted by UTF-16 code units, then UTF-8: not the byte order of the UTF-8 text.
    EXPECT_EQ(ServerConnector::GetSHA1("\xe4\xb8\xad\xc3\xa9"), Sha1Hex("\xc3\xa9\xe4\xb8\xad"));
    // A character outside the basic plane keeps its surrogate pair together after sorting.
    EXPECT_EQ(ServerConnector::GetSHA1("\xf0\x9f\x98\x80"
                                       "a"),
              Sha1Hex("a\xf0\x9f\x98\x80"));

    // With the timestamp fixed, the body alone decides the signature. Swapping the two keys or
    // adding spaces leaves the same sorted characters and so the same signature, while com.y for
    // com.x, or a timestamp one millisecond later, changes it.
    const std::string ts = "1700000000123";
    std::string a = ServerConnector::GetSign(R"({"bundle":"com.x","platform":"0"})", ts);
    EXPECT_EQ(a, ServerConnector::GetSign(R"({"platform":"0","bundle":"com.x"})", ts));
    EXPECT_EQ(a, ServerConnector::GetSign(R"({ "bundle" : "com.x", "platform":"0" })", ts));
    EXPECT_NE(a, ServerConnector::GetSign(R"({"bundle":"com.y","platform":"0"})", ts));
    EXPECT_NE(a, ServerConnector::GetSign(R"({"bundle":"com.x","platform":"0"})", "1700000000124"));
    // Compares with the server tool's own calculation, so client and server have to agree on the
    // rule and not just be consistent with themselves.
    EXPECT_EQ(a, promo::ExpectedSignature(R"({"bundle":"com.x","platform":"0"})", ts, kSecret, kAppKey));
    EXPECT_EQ(a.size(), 40u);
}

TEST_F(ServerConnectorTest, TimeStampIsWholeUtcMillisecondsAndTheUrlCarriesThreeValues) {
    using namespace std::chrono;
    // A fixed clock makes the timestamp, and with it the signature, predictable. The extra 900
    // microseconds show that the value is cut down to whole milliseconds: rounding would give
    // ...124 instead of ...123.
    ServerConnector::SetClock([] { return system_clock::time_point(milliseconds(1700000000123) + microseconds(900)); });
    EXPECT_EQ(ServerConnector::GetTimeStamp(), "1700000000123");

    std::string url = ServerConnector::Settings().Endpoint() + "/game/promote/enable";
    QuelixRequestBodyGameKey body("com a", 0);
    // Has two results: it returns the JSON body to send and appends the query to the url passed
    // in. The signature covers exactly the returned text, so that text must be sent unchanged.
    std::string json = ServerConnector::SignConnectUrl(url, body);
    // The platform number travels as a string. The space in the bundle stays in the body, although
    // the signature leaves spaces out.
    EXPECT_EQ(json, R"({"bundle":"com a","platform":"0"})");
    EXPECT_EQ(url, ServerConnector::Settings().Endpoint() + "/game/promote/enable?timestamp=1700000000123&sign=" +
                       promo::ExpectedSignature(json, "1700000000123", kSecret, kAppKey) + "&appkey=" + kAppKey);
    // Drops scheme, host, port and query, which leaves the path, the form in which requests are
    // named in log lines.
    EXPECT_EQ(ServerConnector::CullURLAddress(url), "/game/promote/enable");
}

// Starts the requests together and checks path, body, signature and callbacks of every one. The
// index in o matches the index in expected, so a new request has to be added at the same place in
// both.
TEST_F(ServerConnectorTest, EachOfTheFourteenRequestsArrivesSignedWithItsBody) {
    const std::string device = engine::App::deviceUniqueIdentifier();
    using T = QuelixResourceType;
    // The second entry has no resources, to show that an empty list is sent as [] and not left
    // out.
    auto ids =
        ServerConnector::Ids{std::make_shared<QuelixEventBodyQuelixIDs>("g1", std::vector<std::string>{"r1", "r2"}),
                             std::make_shared<QuelixEventBodyQuelixIDs>("g2", std::vector<std::string>{})};
    auto wanted =
        std::vector{std::make_shared<QuelixRequestBodyGameIDResourceType>("g5", std::vector{T::Icon, T::ShortVideo})};
    Outcome o[14];
    using Base = QuelixResponseBodyBaseMessage;
    Start(ServerConnector::RequestGameQuelixFlag("com.cityworks.game", 0, o[0].Ok<QuelixResponseBodyQuelixFlag>(),
                                                 o[0].Fail()));
    Start(ServerConnector::RequestQuelixGameList("com.cityworks.game", 0, {T::Icon, T::InterstitialHouseAd},
                                                 o[1].Ok<QuelixResponseBodyOnQuelixGames>(), o[1].Fail()));
    Start(ServerConnector::RequestUnQuelixGameList("com.cityworks.game", 1, 3, {T::BroadcastImage},
                                                   o[2].Ok<QuelixResponseBodyUnQuelixGames>(), o[2].Fail()));
    Start(
        ServerConnector::RequestGameQuelixResources(wanted, o[3].Ok<QuelixResponseBodyQuelixResources>(), o[3].Fail()));
    Start(ServerConnector::RequestGameBroadcastList("g1", "English", o[4].Ok<QuelixResponseBodyGameBroadcasts>(),
                                                    o[4].Fail()));
    Start(ServerConnector::SendDisplayedEvenst(ids, o[5].Ok<Base>(), o[5].Fail()));
    Start(ServerConnector::SendClickEvenst(ids, o[6].Ok<Base>(), o[6].Fail()));
    Start(ServerConnector::SendGameStartEvent("com.cityworks.game", 0, o[7].Ok<Base>(), o[7].Fail()));
    Start(ServerConnector::SendGameInstalledEvent("g1", "Europe/London", "English", o[8].Ok<Base>(), o[8].Fail()));
    Start(ServerConnector::SendGameInnerInstallOtherEvent("g2", "a1", "g1", "", o[9].Ok<Base>(), o[9].Fail()));
    Start(ServerConnector::SendGameInnerFirstClickEvent("g3", "a1", "g1", "b1", o[10].Ok<Base>(), o[10].Fail()));
    Start(ServerConnector::SendGameInnerEachClickEvent("g4", "", "", "b2", o[11].Ok<Base>(), o[11].Fail()));
    Start(ServerConnector::SendBroadcastDisplayEvent("g1", "b9", o[12].Ok<Base>(), o[12].Fail()));
    Start(ServerConnector::SendGameFavoriteTagEventEvent("g6", {"t1", "t2"}, o[13].Ok<Base>(), o[13].Fail()));
    ASSERT_TRUE(PumpUntil([&] { return std::all_of(std::begin(o), std::end(o), [](auto& x) { return x.Ended(); }); }));

    // Nested braces become a JSON object when every element is a pair starting with a string, and
    // an array otherwise. That is why the list with one game needs an extra pair of braces and the
    // empty list is written as Json::array(). Numbers such as platform, page and resource types
    // are expected as strings.
    const std::vector<std::pair<std::string, Json>> expected = {
        {"/game/promote/enable", {{"bundle", "com.cityworks.game"}, {"platform", "0"}}},
        {"/game/promote/active/list",
         {{"bundle", "com.cityworks.game"}, {"platform", "0"}, {"resource_type", {"0", "1"}}}},
        {"/game/promote/inactive/list",
         {{"bundle", "com.cityworks.game"}, {"platform", "1"}, {"resource_type", {"101"}}, {"page", "3"}}},
        {"/game/resource/list", {{"game_ids", {{{"game_id", "g5"}, {"resource_type", {"0", "4"}}}}}}},
        {"/game/broadcast", {{"game_id", "g1"}, {"lang", "English"}}},
        {"/statistic/resource/show",
         {{"device_id", device},
          {"info",
           {{{"game_id", "g1"}, {"resource_ids", {"r1", "r2"}}},
            {{"game_id", "g2"}, {"resource_ids", Json::array()}}}}}},
        {"/statistic/resource/click",
         {{"device_id", device},
          {"info",
           {{{"game_id", "g1"}, {"resource_ids", {"r1", "r2"}}},
            {{"game_id", "g2"}, {"resource_ids", Json::array()}}}}}},
        {"/statistic/game/start", {{"bundle", "com.cityworks.game"}, {"platform", "0"}, {"device_id", device}}},
        {"/statistic/game/install", {{"game_id", "g1"}, {"country", "Europe/London"}, {"lang", "English"}}},
        {"/statistic/game/innerinstall",
         {{"game_id", "g2"}, {"quelix_account_id", "a1"}, {"quelix_game_id", "g1"}, {"quelix_broadcast_id", ""}}},
        {"/statistic/game/innerfirstclick",
         {{"game_id", "g3"}, {"quelix_account_id", "a1"}, {"quelix_game_id", "g1"}, {"quelix_broadcast_id", "b1"}}},
        {"/statistic/game/inneratclick",
         {{"game_id", "g4"}, {"quelix_account_id", ""}, {"quelix_game_id", ""}, {"quelix_broadcast_id", "b2"}}},
        {"/statistic/game/broadcast/show", {{"game_id", "g1"}, {"quelix_broadcast_id", "b9"}}},
        {"/statistic/game/favorite", {{"game_id", "g6"}, {"tags", {"t1", "t2"}}}},
    };
    auto requests = server->Requests();
    // The fail texts are collected for the message of the count check below, since a missing
    // request is usually explained by what its fail callback was told.
    std::string failTexts;
    for (const auto& x : o)
        for (const auto& f : x.fails) failTexts += "\n" + f;
    ASSERT_EQ(requests.size(), 14u) << "fails:" << failTexts;
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(expected[k].first);
        // The requests are in flight together, so their order of arrival is not fixed and they are
        // looked up by path.
        auto it = std::find_if(requests.begin(), requests.end(), [&](auto& r) { return r.path == expected[k].first; });
        ASSERT_NE(it, requests.end());
        EXPECT_EQ(it->method, "POST");
        // Compares parsed values, so the order of the keys does not matter here.
        EXPECT_EQ(Json::parse(it->body), expected[k].second);
        EXPECT_TRUE(it->signValid);
        EXPECT_TRUE(it->appKeyValid);
        // The query holds timestamp, sign and appkey and nothing else.
        EXPECT_EQ(it->queryCount, 3);
        EXPECT_EQ(o[k].successes, 1);
        // The un-promoted list shares the flag's guard, and the flag was still in flight.
        auto fails = k == 2 ? std::vector<std::string>{"Wait For Last One Request"} : std::vector<std::string>{};
        EXPECT_EQ(o[k].fails, fails);
        ASSERT_TRUE(o[k].record);
        EXPECT_TRUE(o[k].record->ExplainedValueFlag());
        EXPECT_EQ(o[k].record->code, "0000");
    }
    // Only the number of digits can be compared, because the clock has moved on since the request
    // was signed.
    EXPECT_EQ(ServerConnector::GetTimeStamp().size(), requests[0].timestamp.size());
    auto flag = std::dynamic_pointer_cast<QuelixResponseBodyQuelixFlag>(o[0].record);
    ASSERT_TRUE(flag);
    EXPECT_TRUE(flag->enable_promote_other);
    EXPECT_EQ(flag->enable_interstitial_posList().size(), 6u);
    auto list = std::dynamic_pointer_cast<QuelixResponseBodyOnQuelixGames>(o[1].record);
    ASSERT_TRUE(list && list->inner_games.size() == 1);
    EXPECT_EQ(list->inner_games[0]->resources[0]->url, server->base() + "/media/icon.png");
    // The guard has to be free again once the guarded answers are in; otherwise the next guarded
    // request would get the wait notice without cause.
    EXPECT_FALSE(ServerConnector::inActioning);
}

// Sends one kind of request and lets the server give a different bad answer each time. Any answer
// other than HTTP 200 with readable JSON and the string code "0000" must reach the fail callback
// exactly once, with the body in the text.
TEST_F(ServerConnectorTest, OnlyCode0000SucceedsAndFailuresCarryTheAnswer) {
    struct Case {
        const char* what;
        promo::Answer answer;
        std::string failText;
        // True where the body cannot be read as an answer record, which writes an extra log line.
        // An answer that reads well but has the wrong code or none does not.
        bool readerLine;
    };
    const std::string c2001 = R"({"code":"2001","msg":"app not found"})";
    for (const auto& c : {
             Case{"code 2001", {200, c2001}, " www.Text " + c2001, false},
             Case{"no code", {200, R"({"msg":"ok"})"}, R"( www.Text {"msg":"ok"})", false},
             Case{"code as number", {200, R"({"code":0})"}, R"( www.Text {"code":0})", true},
             Case{"not JSON", {200, "<html>busy</html>", 0, "text/html"}, " www.Text <html>busy</html>", true},
             Case{"empty body", {200, ""}, " www.Text ", true},
             Case{"success then NUL and garbage", {200, std::string("{\"code\":\"0000\"}\0<junk>", 22)},
                  " www.Text " + std::string("{\"code\":\"0000\"}\0<junk>", 22), true},
             Case{"HTTP 500", {500, c2001}, "www.Error:HTTP/1.1 500 Internal Server Error www.Text " + c2001, false},
             Case{"HTTP 404", {404, "gone", 0, "text/plain"}, "www.Error:HTTP/1.1 404 Not Found www.Text gone", false},
         }) {
        SCOPED_TRACE(c.what);
        // The counts below are per case, so lines from the case before must be gone.
        log.Clear();
        server->Script("/statistic/game/start", c.answer);
        Outcome o;
        Start(ServerConnector::SendGameStartEvent("com.cityworks.game", 0, o.Ok<QuelixResponseBodyBaseMessage>(),
                                                  o.Fail()));
        ASSERT_TRUE(PumpUntil([&] { return o.Ended(); }));
        EXPECT_EQ(o.successes, 0);
        ASSERT_EQ(o.fails.size(), 1u);
        EXPECT_EQ(o.fails[0], c.failText);
        bool transport = c.answer.status != 200;
        // This line is written when an HTTP 200 answer is turned down; a status such as 500 or 404
        // reaches the fail callback without it.
        EXPECT_EQ(log.Count("Fail Request:\n json:("), transport ? 0 : 1);
        EXPECT_EQ(log.Count("Json To QuelixResponseBodyBaseMessage Error."), c.readerLine ? 1 : 0);
        if (!transport) {
            EXPECT_TRUE(log.Contains("ignoreSSLCertificate:(False)"));
        }
    }
}

// The flag request and the un-promoted list share one guard, inActioning. The guard does not block
// anything: a second guarded request is told to wait through its fail callback and is sent all the
// same, so one request can report both a fail and a success.
TEST_F(ServerConnectorTest, SecondGuardedRequestIsToldToWaitButStillSent) {
    Outcome first, second, other;
    Start(ServerConnector::RequestGameQuelixFlag("b", 0, first.Ok<QuelixResponseBodyQuelixFlag>(), first.Fail()));
    // A started coroutine runs up to its first wait at once, so the guard is already set here,
    // before any frame has passed.
    EXPECT_TRUE(ServerConnector::inActioning);
    Start(ServerConnector::RequestUnQuelixGameList("b", 0, 1, {}, second.Ok<QuelixResponseBodyUnQuelixGames>(),
                                                   second.Fail()));
    ASSERT_EQ(second.fails.size(), 1u);  // at once, inside the start
    EXPECT_EQ(second.fails[0], "Wait For Last One Request");
    Start(
        ServerConnector::RequestQuelixGameList("b", 0, {}, other.Ok<QuelixResponseBodyOnQuelixGames>(), other.Fail()));
    EXPECT_TRUE(other.fails.empty());  // unguarded paths never wait

    // Waits on successes and not on Ended(), which is already true for the second request because
    // of its wait notice.
    ASSERT_TRUE(PumpUntil([&] { return first.successes && second.successes && other.successes; }));
    EXPECT_EQ(server->RequestCount(), 3u);
    EXPECT_FALSE(ServerConnector::inActioning);

    // A stopped guarded request leaves the guard set until the next guarded answer.
    server->Script("/game/promote/enable",
                   promo::Answer{200, promo::PromoServer::DefaultBody("/game/promote/enable"), 2000});
    Outcome stopped, next;
    auto c = owner->StartCoroutine(
        ServerConnector::RequestGameQuelixFlag("b", 0, stopped.Ok<QuelixResponseBodyQuelixFlag>(), stopped.Fail()));
    // The answer is held back for two seconds, so after two frames the request is still open when
    // it is stopped.
    StepFrames(2);
    owner->StopCoroutine(c);
    StepFrames(2);
    EXPECT_TRUE(ServerConnector::inActioning);
    // The guard left behind costs this request a wait notice, but it is still sent, and its answer
    // frees the guard again.
    Start(ServerConnector::RequestGameQuelixFlag("b", 0, next.Ok<QuelixResponseBodyQuelixFlag>(), next.Fail()));
    ASSERT_TRUE(PumpUntil([&] { return next.successes == 1; }));
    EXPECT_EQ(next.fails, std::vector<std::string>{"Wait For Last One Request"});
    EXPECT_FALSE(ServerConnector::inActioning);
    // Stopping the task drops the request silently; neither of its callbacks runs.
    EXPECT_FALSE(stopped.Ended());
}

// An exception from a callback must not leave the request task. It is logged with the path, in a
// different wording for the success and the fail callback.
TEST_F(ServerConnectorTest, ThrowingCallbacksAreCaughtAndLoggedByPath) {
    bool failCalled = false;
    Start(ServerConnector::SendGameStartEvent(
        "b", 0, [](std::shared_ptr<QuelixResponseBodyBaseMessage>) { throw std::runtime_error("boom in success"); },
        [&](const std::string&) { failCalled = true; }));
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("success callback Error:"); }));
    EXPECT_EQ(log.Count("End Connect:/statistic/game/start success callback Error:boom in success"), 1);
    // A throwing success callback does not turn the request into a failed one, so a caller does
    // not hear of it through fail.
    EXPECT_FALSE(failCalled);

    server->Script("/statistic/game/install", promo::Answer{200, R"({"code":"1"})"});
    // The scripted code "1" leads to the fail callback, so the success callback can be null here.
    Start(ServerConnector::SendGameInstalledEvent(
        "g", "c", "l", nullptr, [](const std::string&) { throw std::runtime_error("boom in fail"); }));
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("boom in fail"); }));
    EXPECT_EQ(log.Count("Connect /statistic/game/install, Exception:boom in fail"), 1);

    // Null callbacks are simply skipped.
    Start(ServerConnector::SendBroadcastDisplayEvent("g", "b", nullptr, nullptr));
    // Without callbacks there is nothing to report the end, so the wait is for the third request
    // to reach the server and for the network system to have nothing in flight.
    ASSERT_TRUE(PumpUntil(
        [&] { return server->RequestCount() >= 3 && engine().GetSystem<engine::NetSystem>()->inFlight() == 0; }));
    // Two more frames let the task go on after its transfer has ended, past the place where it
    // would call the callbacks.
    StepFrames(2);
}

TEST_F(ServerConnectorTest, UntrustedCertificateHungServerAndOversizedAnswerFailCleanly) {
    // Unknown CA.
    engine().GetSystem<engine::NetSystem>()->SetCaFile(SharedCerts().untrusted.caFile);
    Outcome tls;
    Start(ServerConnector::RequestGameQuelixFlag("b", 0, tls.Ok<QuelixResponseBodyQuelixFlag>(), tls.Fail()));
    ASSERT_TRUE(PumpUntil([&] { return tls.Ended(); }));
    ASSERT_EQ(tls.fails.size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the message comes from the TLS side
    // and is not pinned.
    EXPECT_EQ(tls.fails[0].rfind("www.Error:SSL", 0), 0u) << tls.fails[0];
    EXPECT_NE(tls.fails[0].find(" www.Text "), std::string::npos);
    ExpectNoSecret(tls.fails[0]);
    // The handshake fails before the request is sent, so the server has recorded nothing.
    EXPECT_EQ(server->RequestCount(), 0u);
    // The guard is freed on a transport error too, not just after an answer.
    EXPECT_FALSE(ServerConnector::inActioning);
    // The following parts need a connection that works, so the matching CA is put back first.
    engine().GetSystem<engine::NetSystem>()->SetCaFile(SharedCerts().trusted.caFile);

    // A server that does not answer.
    SetTiming(500, 1 << 20);
    // The answer comes after 4000 ms and the total timeout is 500 ms. Ending in under 3 s
    // therefore shows that the timeout ended the request and not the late answer.
    server->Script("/game/broadcast", promo::Answer{200, R"({"code":"0000"})", 4000});
    Outcome hung;
    auto started = std::chrono::steady_clock::now();
    Start(ServerConnector::RequestGameBroadcastList("g", "English", hung.Ok<QuelixResponseBodyGameBroadcasts>(),
                                                    hung.Fail()));
    ASSERT_TRUE(PumpUntil([&] { return hung.Ended(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    ASSERT_EQ(hung.fails.size(), 1u);
    EXPECT_EQ(hung.fails[0].rfind("www.Error:Timeout was reached", 0), 0u) << hung.fails[0];
    ExpectNoSecret(hung.fails[0]);

    // An answer over the cap.
    SetTiming(5000, 1024);
    // Apart from its length of over 5000 bytes this is a valid success with code "0000", so the
    // cap of 1024 bytes is what makes it fail.
    server->Script("/game/promote/active/list",
                   promo::Answer{200, R"({"code":"0000","msg":")" + std::string(5000, 'x') + "\"}"});
    Outcome big;
    Start(ServerConnector::RequestQuelixGameList("b", 0, {}, big.Ok<QuelixResponseBodyOnQuelixGames>(), big.Fail()));
    ASSERT_TRUE(PumpUntil([&] { return big.Ended(); }));
    EXPECT_EQ(big.fails, std::vector<std::string>{"www.Error:Answer larger than 1024 bytes www.Text "});
}

TEST_F(ServerConnectorTest, SettingsComeFromTheDataFolderBeforeTheStreamingAssets) {
    Restart();  // a new run: nothing set, so the files decide
    const auto& streamed = ServerConnector::Settings();
    // No promotion.json has been written to the data folder yet, so these values come from the
    // streaming assets.
    EXPECT_EQ(streamed.port, 8090);
    EXPECT_EQ(streamed.host, "127.0.0.1");
    EXPECT_EQ(streamed.appKey.size(), 32u);

    Restart();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Settings() below reads it. It is written after Restart() because settings already
    // loaded would not pick it up.
    std::ofstream(std::filesystem::path(engine::App::persistentDataPath()) / "promotion.json")
        << R"({"host":"promo.test","port":9443,"appKey":")" << kAppKey << R"(","signingSecret":")" << kSecret
        << R"(","caFile":"ca.pem"})";
    const auto& local = ServerConnector::Settings();
    EXPECT_EQ(local.Endpoint(), "https://promo.test:9443");
    EXPECT_EQ(local.appKey, kAppKey);
    // A relative caFile is taken as relative to the data folder and comes back as a full path.
    EXPECT_EQ(local.caFile, (std::filesystem::path(engine::App::persistentDataPath()) / "ca.pem").string());
    // Key and secret are masked in whatever is printed once the settings hold them; the search of
    // the log in TearDown relies on this as well.
    QuelixDebug::PrintMessage("settings " + local.appKey + " " + local.signingSecret);
    EXPECT_TRUE(log.Contains("settings *** ***"));
}

TEST_F(ServerConnectorTest, BodiesWithNonAsciiTextAreSignedAsTheServerChecksThem) {
    // Sorting bytes and sorting UTF-16 units differ once characters outside ASCII are there.
    const std::string ts = "1700000000123";
    // The third body holds U+1F600, U+E000 and U+00E9. In UTF-16 the first is D83D DE00 and sorts
    // before E000, while in UTF-8 it starts with F0 and sorts after EE. Sorting by bytes or by
    // code points would therefore give another signature than the server expects.
    for (const std::string body : {R"({"game_id":"g1","lang":"Español"})", R"({"game_id":"g1","lang":"中文 日本語"})",
                                   "{\"lang\":\"\xf0\x9f\x98\x80 \xee\x80\x80 \xc3\xa9\"}"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(ServerConnector::GetSign(body, ts), promo::ExpectedSignature(body, ts, kSecret, kAppKey));
    }
    Outcome broadcast, install, favorite;
    Start(ServerConnector::RequestGameBroadcastList("g1", "Español", broadcast.Ok<QuelixResponseBodyGameBroadcasts>(),
                                                    broadcast.Fail()));
    Start(ServerConnector::SendGameInstalledEvent("g1", "Asia/Tokyo", "日本語", install.Ok<QuelixResponseBodyBaseMessage>(),
                                                  install.Fail()));
    // The tags are U+1F697 and U+FF21, again a pair whose order differs between UTF-16 units (D83D
    // before FF21) and code points, this time checked through a real request.
    Start(ServerConnector::SendGameFavoriteTagEventEvent("g1", {"\xf0\x9f\x9a\x97", "\xef\xbc\xa1"},
                                                         favorite.Ok<QuelixResponseBodyBaseMessage>(), favorite.Fail()));
    ASSERT_TRUE(PumpUntil([&] { return broadcast.Ended() && install.Ended() && favorite.Ended(); }));
    for (const auto& r : server->Requests()) {
        SCOPED_TRACE(r.path + " " + r.body);
        EXPECT_TRUE(r.signValid);
    }
    EXPECT_EQ(broadcast.successes + install.successes + favorite.successes, 3);
}

// A null game_id in the flag answer is kept as an empty optional and has to be sent back as null,
// not as an empty string and not left out.
TEST_F(ServerConnectorTest, AGameIdTheFlagGaveAsNullGoesBackAsNull) {
    Outcome flag;
    server->Script("/game/promote/enable", promo::Answer{200, R"({"code":"0000","game_id":null,"account_id":"a1"})"});
    Start(ServerConnector::RequestGameQuelixFlag("b", 0, flag.Ok<QuelixResponseBodyQuelixFlag>(), flag.Fail()));
    ASSERT_TRUE(PumpUntil([&] { return flag.Ended(); }));
    auto record = std::dynamic_pointer_cast<QuelixResponseBodyQuelixFlag>(flag.record);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->game_id, std::nullopt);
    Outcome broadcast, install, shown;
    Start(ServerConnector::RequestGameBroadcastList(record->game_id, "English",
                                                    broadcast.Ok<QuelixResponseBodyGameBroadcasts>(), broadcast.Fail()));
    Start(ServerConnector::SendGameInstalledEvent(record->game_id, "Europe/Paris", "French",
                                                  install.Ok<QuelixResponseBodyBaseMessage>(), install.Fail()));
    Start(ServerConnector::SendBroadcastDisplayEvent(record->game_id, "b1", shown.Ok<QuelixResponseBodyBaseMessage>(),
                                                     shown.Fail()));
    ASSERT_TRUE(PumpUntil([&] { return broadcast.Ended() && install.Ended() && shown.Ended(); }));
    std::map<std::string, std::string> bodies;
    for (const auto& r : server->Requests()) {
        bodies[r.path] = r.body;
        EXPECT_TRUE(r.signValid) << r.path;
    }
    // Compared as text and not as parsed JSON, so the order of the keys and the literal null are
    // pinned as well.
    EXPECT_EQ(bodies["/game/broadcast"], R"({"game_id":null,"lang":"English"})");
    EXPECT_EQ(bodies["/statistic/game/install"], R"({"game_id":null,"country":"Europe/Paris","lang":"French"})");
    EXPECT_EQ(bodies["/statistic/game/broadcast/show"], R"({"game_id":null,"quelix_broadcast_id":"b1"})");
}

// Fail texts and log lines may quote the server's answer, and that answer may repeat the request
// URL. The test provokes such answers and connection errors, then searches every text and log line
// for host, port, key, secret, signatures and timestamps.
TEST_F(ServerConnectorTest, FailureTextsAndLogLinesCarryNoSettingsAndNoSignature) {
    // A server that echoes the request URL, query included, in a failure answer and in a page
    // that is not JSON.
    server->Script("/statistic/game/start", promo::Answer{200, R"({"code":"2001","msg":"bad request {echo}"})"});
    // Answers queued for one path are used up in order, one per request, so texts[0] to texts[3]
    // below belong to the four scripts in this order. The server fills in {echo}, {sign} and
    // {timestamp} from the request it got.
    server->Script("/statistic/game/start", promo::Answer{200, "<html>{echo}</html>", 0, "text/html"});
    server->Script("/statistic/game/start", promo::Answer{403, "denied {echo}", 0, "text/plain"});
    server->Script("/statistic/game/start",
                   promo::Answer{200, R"({"code":"1001","msg":"sign {sign} made at {timestamp} does not match"})"});
    std::vector<std::string> texts;
    for (int k = 0; k < 4; ++k) {
        Outcome o;
        Start(ServerConnector::SendGameStartEvent("b", 0, o.Ok<QuelixResponseBodyBaseMessage>(), o.Fail()));
        ASSERT_TRUE(PumpUntil([&] { return o.Ended(); }));
        ASSERT_EQ(o.fails.size(), 1u);
        texts.push_back(o.fails[0]);
    }
    // The signatures and timestamps really sent are needed for the list of forbidden strings
    // below.
    auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 4u);
    // A server at a port where nothing listens (by its address) and one by a name that does not resolve.
    const int port = server->port();
    server->Stop();
    // Both connections fail before any answer, one at connecting and one at looking up the name,
    // and the library's own error message may name the host or port.
    for (const std::string host : {"127.0.0.1", "unresolvable.invalid"}) {
        auto s = ServerConnector::Settings();
        s.host = host;
        ServerConnector::SetSettings(s);
        Outcome o;
        Start(ServerConnector::SendGameStartEvent("b", 0, o.Ok<QuelixResponseBodyBaseMessage>(), o.Fail()));
        ASSERT_TRUE(PumpUntil([&] { return o.Ended(); }));
        ASSERT_EQ(o.fails.size(), 1u);
        EXPECT_EQ(o.fails[0].rfind("www.Error:", 0), 0u) << o.fails[0];
        texts.push_back(o.fails[0]);
    }

    // The endpoint becomes *** and the query becomes <query>, while the path stays, so the text
    // still tells which request failed.
    EXPECT_EQ(texts[0].rfind(R"( www.Text {"code":"2001","msg":"bad request ***/statistic/game/start?<query>"})", 0),
              0u)
        << texts[0];
    EXPECT_EQ(texts[3], R"( www.Text {"code":"1001","msg":"sign *** made at *** does not match"})");
    std::vector<std::string> forbidden = {"127.0.0.1", "unresolvable.invalid", std::to_string(port), kAppKey, kSecret};
    for (const auto& r : requests) {
        forbidden.push_back(r.sign);
        forbidden.push_back(r.timestamp);
    }
    for (const auto& text : texts)
        for (const auto& f : forbidden) EXPECT_EQ(text.find(f), std::string::npos) << f << " in " << text;
    // Makes sure the lines that quote an answer were written at all; without them the search below
    // would pass on an empty log.
    EXPECT_TRUE(log.Contains("Fail Request:"));
    EXPECT_TRUE(log.Contains("Json To QuelixResponseBodyBaseMessage Error."));
    for (const auto& line : log.lines())
        for (const auto& f : forbidden) EXPECT_EQ(line.text.find(f), std::string::npos) << f << " in " << line.text;
    server->Start();  // for the tear-down
}

// A certificate from a known CA is not enough: it must also be issued for the host in the
// settings, whether that is a name or an address.
TEST_F(ServerConnectorTest, ACertificateForAnotherHostIsRefusedByNameAndByAddress) {
    testing_support::TempDir dir;
    promo::CertificateSet forName, forOtherName;
    ASSERT_TRUE(promo::MakeTestCertificates(dir.path(), "addressonly", "IP:127.0.0.1", forName));
    ASSERT_TRUE(promo::MakeTestCertificates(dir.path(), "nameonly", "DNS:promo.test", forOtherName));
    struct Case {
        const char* what;
        const promo::CertificateSet* certs;
        const char* host;
    };
    for (const auto& c : {Case{"asked by name, certificate for the address only", &forName, "localhost"},
                          Case{"asked by address, certificate for another name", &forOtherName, "127.0.0.1"}}) {
        SCOPED_TRACE(c.what);
        promo::PromoServer other(promo::PromoServerOptions{c.certs->certFile, c.certs->keyFile, kAppKey, kSecret, 0});
        ASSERT_TRUE(other.Start());
        // The CA of this very certificate is accepted, so the mismatch between host and
        // certificate is what is left to make the connection fail.
        engine().GetSystem<engine::NetSystem>()->SetCaFile(c.certs->caFile);
        auto s = ServerConnector::Settings();
        s.host = c.host;
        s.port = other.port();
        ServerConnector::SetSettings(s);
        Outcome o;
        Start(ServerConnector::RequestGameQuelixFlag("b", 0, o.Ok<QuelixResponseBodyQuelixFlag>(), o.Fail()));
        ASSERT_TRUE(PumpUntil([&] { return o.Ended(); }));
        EXPECT_EQ(o.successes, 0);
        ASSERT_EQ(o.fails.size(), 1u);
        EXPECT_EQ(o.fails[0].rfind("www.Error:SSL", 0), 0u) << o.fails[0];
        EXPECT_EQ(other.RequestCount(), 0u);  // nothing was sent to a server that is not the one named
        other.Stop();
    }
    // The same server certificate is accepted under the name it was made for.
    promo::PromoServer right(promo::PromoServerOptions{forName.certFile, forName.keyFile, kAppKey, kSecret, 0});
    ASSERT_TRUE(right.Start());
    engine().GetSystem<engine::NetSystem>()->SetCaFile(forName.caFile);
    // Host and certificate now match while the rest of the setup is as in the first case, so the
    // success below shows that the refusals came from the host check.
    auto s = ServerConnector::Settings();
    s.host = "127.0.0.1";
    s.port = right.port();
    ServerConnector::SetSettings(s);
    Outcome ok;
    Start(ServerConnector::RequestGameQuelixFlag("b", 0, ok.Ok<QuelixResponseBodyQuelixFlag>(), ok.Fail()));
    ASSERT_TRUE(PumpUntil([&] { return ok.Ended(); }));
    EXPECT_EQ(ok.successes, 1);
    right.Stop();
}

}  // namespace

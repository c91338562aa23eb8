// Readiness per kind, random picks, resource-type groups, the loader queue and the download task,
// against the local promotion server serving media.
#include <gtest/gtest.h>

#include <fstream>

#include "promotion/core/QuelixCache.h"
#include "tests/promotion/core/ManagerServerFixture.h"

namespace {

using namespace manager_server;
using State = QuelixResourceInfoLoaderState;
using Types = QuelixSystemManagers::Types;

// Serves as the body of nearly all media here. The cache test also hashes it and compares the
// stored file with it byte for byte, so the text can change without touching any expectation.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "not really a picture but bytes";

// Starts from a hand-built state: tests fill the manager's game lists and loader tables directly
// and do not call Init, so each begins with exactly the games and loader states it names.
class QuelixReadinessTest : public ManagerServerFixture {
protected:
    // The base set-up runs first because the next line already uses m. With the flag false,
    // IsQuelixBannerReady answers false whatever has been downloaded.
    void SetUp() override {
        ManagerServerFixture::SetUp();
        m->quelixFlag->enable_promote_other = true;  // promotion on, no server round needed
    }
    // A game whose resources have the given types, served as /media/<id>_<type>.bin.
    Game MakeGame(const std::string& id, const std::vector<int>& types, const std::string& md5 = "") {
        // Ids, file names and URLs all derive from the game id and type number: MakeGame("g", {1,
        // 3}) yields g_1 and g_3, fetched from /media/g_1.bin and /media/g_3.bin. A test that
        // serves the file must register exactly that name. With the default empty md5 these
        // downloads succeed without a matching checksum.
        auto game = std::make_shared<QuelixResponseGameInfoAndResource>();
        game->game_id = id;
        game->name = "Game " + id;
        for (int t : types) {
            auto r = std::make_shared<QuelixResponseResourceInfo>();
            r->resource_id = id + "_" + std::to_string(t);
            r->resource_type = static_cast<QuelixResourceType>(t);
            r->name = r->resource_id + ".bin";
            r->url = server->base() + "/media/" + r->name;
            r->md5 = md5;
            game->resources.push_back(r);
        }
        return game;
    }
    // Marks a game's resources as downloaded.
    void MarkReady(const Game& game) {
        // Nothing is downloaded or written to the cache. A loader already in the Success state is
        // registered for each resource, which is all the readiness checks need. Calling it twice
        // for one game would register its resources twice.
        for (auto& r : game->resources) {
            auto loader = std::make_shared<QuelixResourceInfoLoader>(r);
            loader->state = State::Success;
            // GetLoaders hands back the list held inside items, creating the group if the type has
            // none yet, so the push is visible to the manager at once.
            QuelixResourceInfoLoaderArray::GetLoaders(m->items, r->resource_type).push_back(loader);
        }
    }
    // Counts loaders in any state, not just finished ones, so the number shows how many resources
    // a check has touched.
    size_t LoaderCount(QuelixResourceType type) {
        return QuelixResourceInfoLoaderArray::GetLoaders(m->items, type).size();
    }
    // Every GET the server has received is counted, whatever its path, including those answered
    // with an error such as 403.
    int MediaRequests() const {
        int n = 0;
        for (auto& r : server->Requests()) n += r.method == "GET";
        return n;
    }
};

// The argument is the game now on screen. With one ready game, it comes back even when it is that
// game; with two, the other one must come back.
TEST_F(QuelixReadinessTest, APickAvoidsTheShownGameUnlessItIsTheOnlyReadyOne) {
    auto g1 = MakeGame("g1", {0}), g2 = MakeGame("g2", {0});
    m->quelixGames = {g1};
    MarkReady(g1);
    EXPECT_TRUE(m->IsQuelixBannerReady());
    EXPECT_EQ(m->GetQuelixBannerInfo(g1), g1) << "the only ready game, even though it is shown";

    m->quelixGames = {g1, g2};
    MarkReady(g2);
    // Picks are random, so one right answer proves little. If the argument were ignored and both
    // games equally likely, all 60 picks would be right only once in 2^60 runs.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(m->GetQuelixBannerInfo(g1), g2);
        EXPECT_EQ(m->GetQuelixBannerInfo(g2), g1);
    }
    // After all those checks and picks each ready game is still listed once, in candidate order.
    EXPECT_EQ(Ids(m->quelixBannerResourceReadyGames), (std::vector<std::string>{"g1", "g2"}));
    m->quelixFlag->enable_promote_other = false;
    EXPECT_FALSE(m->IsQuelixBannerReady()) << "never while promotion is off";
}

// The first argument decides what happens when nothing is downloaded: true insists on a ready game
// and gives null, false falls back to any candidate.
TEST_F(QuelixReadinessTest, ReadyRequiredGivesNoneWhileAnyPicksFromAllAndNoTypesMeansReady) {
    m->quelixInterstitialResourceTypes = {QuelixResourceType::InterstitialHouseAd};
    // With a preload count of one, testing the three candidates creates a loader for "a" alone, so
    // the count below is 1 and not 3.
    m->preLoadQuelixInterstitialResourceCount = 1;
    m->quelixInterstitialGames = {MakeGame("a", {1}), MakeGame("b", {1}), MakeGame("c", {1})};
    EXPECT_FALSE(m->GetQuelixInterstitialInfo(true, nullptr));
    EXPECT_TRUE(m->GetQuelixInterstitialInfo(false, nullptr)) << "from the whole candidate list";
    EXPECT_EQ(LoaderCount(QuelixResourceType::InterstitialHouseAd), 1u) << "only the first game's download is forced";

    // The ready list is emptied along with the types, so the three games found next can only come
    // from the rule for an empty type list.
    m->quelixInterstitialResourceTypes.clear();
    m->quelixInterstitialResourceReadyGames.clear();
    EXPECT_TRUE(m->IsQuelixInterstitialReady()) << "no types: every candidate is ready at once";
    EXPECT_EQ(m->quelixInterstitialResourceReadyGames.size(), 3u);
    EXPECT_TRUE(promotion_manager::IsQuelixInterstitialReady()) << "the facade reads the same";
}

// A ready group belongs to a set of types, not to the order they were passed in. The check sorts
// the caller's array before it looks the group up, so code that relies on the original order must
// keep its own copy.
TEST_F(QuelixReadinessTest, TypesGivenOutOfOrderAreSortedInPlaceAndShareOneGroup) {
    auto g = MakeGame("g", {1, 3});
    m->quelixGames = {g};
    MarkReady(g);
    QuelixSystemManagers::ReadyInfo a, b;
    // As numbers this is {3, 1}, and the call turns it into {1, 3}, the order second already has.
    // Both arrays have to be modifiable variables for that reason.
    Types first{QuelixResourceType::FullScreenHouseAd, QuelixResourceType::InterstitialHouseAd};
    Types second{QuelixResourceType::InterstitialHouseAd, QuelixResourceType::FullScreenHouseAd};
    EXPECT_TRUE(m->IsQuelixResourceReady(a, first));
    EXPECT_EQ(first, second) << "the caller's array is reordered";
    EXPECT_TRUE(m->IsQuelixResourceReady(b, second));
    // Checked before the comparison, since two empty results would also be equal.
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(m->unSpeicalItemResourceReadyInfoList.size(), 1u);
    Types none;
    QuelixSystemManagers::ReadyInfo c;
    EXPECT_FALSE(m->IsQuelixResourceReady(c, none)) << "a group needs types";
}

// The count form asks whether at least that many games are ready and walks the candidates in
// order. A count of 0 fails with no ready game yet passes with two of four, so it demands one, not
// all.
TEST_F(QuelixReadinessTest, TheCountFormStopsTestingOnceEnoughGamesAreReady) {
    auto g1 = MakeGame("g1", {0}), g2 = MakeGame("g2", {0}), g3 = MakeGame("g3", {0}), g4 = MakeGame("g4", {0});
    m->quelixGames = {g1, g2, g3, g4};
    // This form takes a const array, so unlike the group form it cannot reorder what the caller
    // passed.
    const Types icon{QuelixResourceType::Icon};
    EXPECT_FALSE(m->IsQuelixResourceReady(0, icon)) << "none ready";
    // The first check may have registered loaders and queued downloads. Emptying all three
    // collections leaves the loaders from MarkReady as the only ones, which the count of 2 further
    // down depends on.
    m->items.clear();
    m->inRequestingInfoLoaderList.clear();
    m->waitingInfoLoaderList.clear();
    MarkReady(g1);
    MarkReady(g2);
    EXPECT_TRUE(m->IsQuelixResourceReady(0, icon));
    EXPECT_TRUE(m->IsQuelixResourceReady(2, icon));
    EXPECT_EQ(LoaderCount(QuelixResourceType::Icon), 2u) << "games after the second ready one are not tested";
    // Two ready games fall short of three, so here the walk has to go on through g3 and g4 before
    // it can say no.
    EXPECT_FALSE(m->IsQuelixResourceReady(3, icon));
}

// Loaders asked for beyond the limit of five wait in order of arrival: q0 to q4 start, q5 and q6
// queue. No further call is made by the test, so the last two can only finish because an ending
// download starts the next.
TEST_F(QuelixReadinessTest, SevenDownloadsRunFiveAtOnceAndEachEndStartsTheNext) {
    std::vector<Game> games;
    std::vector<QuelixResourceInfoLoader::Ptr> loaders;
    for (int i = 0; i < 7; ++i) {
        games.push_back(MakeGame("q" + std::to_string(i), {0}));
        // The file is registered before its loader is asked for, because that call may start the
        // download straight away.
        server->AddMedia("q" + std::to_string(i) + "_0.bin", kPng);
        loaders.push_back(m->GetResourceLoader(true, games.back()->resources[0]));
    }
    // The queue is examined before the pumping below lets any download finish.
    EXPECT_EQ(m->inRequestingInfoLoaderList.size(), 5u);
    ASSERT_EQ(m->waitingInfoLoaderList.size(), 2u);
    EXPECT_EQ(m->waitingInfoLoaderList[0], loaders[5]);
    EXPECT_EQ(m->waitingInfoLoaderList[0]->state, State::DelayInRequesting);
    EXPECT_EQ(m->waitingInfoLoaderList[1]->state, State::DelayInRequesting);
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(loaders.begin(), loaders.end(), [](auto& l) { return l->state == State::Success; });
    }));
    EXPECT_TRUE(m->inRequestingInfoLoaderList.empty());
    EXPECT_TRUE(m->waitingInfoLoaderList.empty());
    EXPECT_EQ(MediaRequests(), 7);
    // Seven finished icons leave one entry: a type is noted once, however many of its resources
    // arrived.
    EXPECT_EQ(m->requireAutoFreshResourceTypes, Types{QuelixResourceType::Icon}) << "pending for the next refresh";
}

TEST_F(QuelixReadinessTest, AFailedHeadGoesToTheEndAndTwoFailedHeadsStopTheQueue) {
    // Builds a loader in a chosen state and serves its file, but leaves it out of items. The tests
    // place it in the queue themselves, so the order is exactly as written.
    auto loader = [&](const std::string& id, State state) {
        auto l = std::make_shared<QuelixResourceInfoLoader>(MakeGame(id, {0})->resources[0]);
        l->state = state;
        server->AddMedia(id + "_0.bin", kPng);
        return l;
    };
    auto f1 = loader("f1", State::Failed), w2 = loader("w2", State::DelayInRequesting),
         w3 = loader("w3", State::DelayInRequesting);
    // The failed head f1 moves to the end, giving w2, w3, f1; then the new head w2 starts, leaving
    // w3, f1. One call starts one download even though more of the five slots are free.
    m->waitingInfoLoaderList = {f1, w2, w3};
    m->StartLoadNextResourceDatas();
    EXPECT_EQ(m->waitingInfoLoaderList, (QuelixResourceInfoLoader::List{w3, f1}));
    EXPECT_EQ(m->inRequestingInfoLoaderList, QuelixResourceInfoLoader::List{w2});

    auto f2 = loader("f2", State::Failed);
    // w2 is dropped from the running list so that its being empty afterwards proves that nothing
    // was started.
    m->inRequestingInfoLoaderList.clear();
    // With f1 and f2 both failed at the front, the call gives up although w3 behind them could
    // run. Passing true lifts the rule and a failed loader is started again.
    m->waitingInfoLoaderList = {f1, f2, w3};
    m->StartLoadNextResourceDatas();
    EXPECT_TRUE(m->inRequestingInfoLoaderList.empty()) << "kept: two failed heads stop the queue";
    EXPECT_EQ(m->waitingInfoLoaderList.size(), 3u);
    m->StartLoadNextResourceDatas(true);
    EXPECT_EQ(m->inRequestingInfoLoaderList, QuelixResourceInfoLoader::List{f1}) << "unless failed ones are reloaded";
}

// The loader goes to DelayInRequesting at once, but the request is sent only after
// failReconnectDelay seconds of scaled time.
TEST_F(QuelixReadinessTest, AFailedDownloadIsRetriedAfterTheDelayOnScaledTime) {
    auto game = MakeGame("r", {0});
    server->AddMedia("r_0.bin", kPng);
    auto l = std::make_shared<QuelixResourceInfoLoader>(game->resources[0]);
    l->state = State::Failed;
    QuelixResourceInfoLoaderArray::GetLoaders(m->items, QuelixResourceType::Icon).push_back(l);
    m->failReconnectDelay = 10;
    engine::Time::SetTimeScale(0);  // the game is paused
    m->StartReLoadFailResourceDatas(l);
    EXPECT_EQ(l->state, State::DelayInRequesting);
    StepSeconds(30);
    // Settling gives a request sent too early the time to reach the server, so the zero below is
    // not just a matter of looking too soon.
    Settle();
    EXPECT_EQ(MediaRequests(), 0) << "kept: the delay stands still while the game is paused";
    // The count begins here, as the 30 paused seconds added nothing: 9 seconds fall short of the
    // delay of 10, and 2 more make 11, which passes it.
    engine::Time::SetTimeScale(1);
    StepSeconds(9);
    Settle();
    EXPECT_EQ(MediaRequests(), 0);
    StepSeconds(2);
    ASSERT_TRUE(PumpUntil([&] { return l->state == State::Success; }));
    EXPECT_EQ(MediaRequests(), 1);
}

TEST_F(QuelixReadinessTest, AResourceUrlThatIsNotHttpsIsRefused) {
    auto game = MakeGame("h", {0});
    game->resources[0]->url = "http://127.0.0.1:" + std::to_string(server->port()) + "/media/h_0.bin";
    // The file is served all the same, so a missing answer cannot be what makes the loader fail.
    server->AddMedia("h_0.bin", kPng);
    auto l = m->GetResourceLoader(true, game->resources[0]);
    ExpectLogLine("Refused resource URL, https only");
    ASSERT_TRUE(PumpUntil([&] { return l->state == State::Failed; }));
    Settle();
    EXPECT_EQ(MediaRequests(), 0);
}

// A cached file whose hash differs from the expected md5 fails the attempt and is removed. That
// attempt does not go on to download; a second request for the resource does.
TEST_F(QuelixReadinessTest, ACorruptCachedFileIsDeletedAndTheNextAttemptDownloadsIt) {
    const std::vector<uint8_t> good(kPng.begin(), kPng.end());
    auto game = MakeGame("c", {0}, QuelixResourceInfoLoader::Md5Hex(good));
    server->AddMedia("c_0.bin", kPng);
    // The stand-by copy must lie under the name the loader looks for, here 0_c_0.bin: type,
    // resource id, then the extension.
    const std::string name = game->resources[0]->GetCacheFileName();
    const std::string path = QuelixCache::SaveFileToCachesDir(name, {1, 2, 3}, false);  // a partial file
    // An empty path would make the later check that the file is gone pass without testing
    // anything.
    ASSERT_FALSE(path.empty());
    auto l = m->GetResourceLoader(true, game->resources[0]);
    ASSERT_TRUE(PumpUntil([&] { return l->state == State::Failed; }));
    ExpectLogLine("FileMD5:");
    EXPECT_EQ(MediaRequests(), 0) << "the cached file comes first";
    EXPECT_FALSE(std::filesystem::exists(path));

    m->GetResourceLoader(true, game->resources[0]);  // asked again
    ASSERT_TRUE(PumpUntil([&] { return l->state == State::Success; }));
    EXPECT_EQ(MediaRequests(), 1);
    // Binary mode matters because the content contains line-ending bytes that text mode may
    // translate on some platforms.
    std::ifstream in(path, std::ios::binary);
    std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, kPng) << "the fresh download is cached";
}

// Loaders are found again for an equal resource passed as a new record. The md5 decides whether
// the finished result still counts.
TEST_F(QuelixReadinessTest, AChangedMd5ResetsALoaderAndTheSameMd5KeepsIt) {
    auto game = MakeGame("m", {0}, "aaaa");
    MarkReady(game);
    // A copy has equal content but another address, so comparing pointers tells which record the
    // loader holds.
    auto same = std::make_shared<QuelixResponseResourceInfo>(*game->resources[0]);
    auto l = m->GetResourceLoader(false, same);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->state, State::Success);
    EXPECT_NE(l->resourceInfo, same) << "the same md5 keeps the loader's record";
    // Served only from here on, since the first half must not need a download.
    server->AddMedia("m_0.bin", kPng);
    auto changed = std::make_shared<QuelixResponseResourceInfo>(*game->resources[0]);
    // The md5 is emptied rather than replaced by another made-up value, because a wrong checksum
    // would fail the download that follows. Though the first argument is false, the change alone
    // resets the loader and fetches the file.
    changed->md5 = "";
    EXPECT_EQ(m->GetResourceLoader(false, changed), l);
    EXPECT_EQ(l->resourceInfo, changed);
    EXPECT_NE(l->state, State::Success);
    ASSERT_TRUE(PumpUntil([&] { return l->state == State::Success; }));
    EXPECT_EQ(MediaRequests(), 1);
}

// Each 403 answer with an expiry notice puts its loader on the expired list. When x1 and x2 bring
// it to the limit of 2, the game lists are requested again, once for both.
TEST_F(QuelixReadinessTest, ExpiredUrlsReinitialiseTheListsAtTheTemplatesCountAndKeepTheFlag) {
    m->maxExpiresResourceUrlCount = 2;
    // Held so that its address can be compared later: a flag fetched anew would be a different
    // object.
    auto flag = m->quelixFlag;
    std::vector<QuelixResourceInfoLoader::Ptr> loaders;
    for (const char* id : {"x1", "x2"}) {
        auto game = MakeGame(id, {0});
        server->Script("/media/" + std::string(id) + "_0.bin",
                       {403, "<Error><Code>AccessDenied</Code><Expires>2020</Expires></Error>"});
        loaders.push_back(m->GetResourceLoader(true, game->resources[0]));
    }
    auto waiting = MakeGame("x3", {0});
    // x3 is queued by hand as the next in line. Were an expired URL treated like an ordinary end
    // of download, x3 would start and the media count would be 3.
    m->waitingInfoLoaderList.push_back(std::make_shared<QuelixResourceInfoLoader>(waiting->resources[0]));
    m->waitingInfoLoaderList.back()->state = State::DelayInRequesting;
    ASSERT_TRUE(PumpUntil([&] { return log.Count("RequestQuelixListFromServer:") == 1; }));
    EXPECT_EQ(m->quelixFlag, flag) << "the list re-initialisation keeps the flag";
    EXPECT_TRUE(m->expiresUrlInfoLoaderList.empty());
    EXPECT_TRUE(m->waitingInfoLoaderList.empty());
    EXPECT_EQ(MediaRequests(), 2) << "an expired URL does not start the next waiting download";
}

}  // namespace

namespace {

// Adds nothing to the fixture, so promotion is not switched on by hand and everything comes from
// the server's answers to Init.
class QuelixBroadcastPickTest : public ManagerServerFixture {};

// The extremes catch a comparison done by subtraction: 2147483647 minus -2147483648 does not fit
// in a 32-bit int and could reverse the order. "self" carries the running game's id and is
// removed.
TEST_F(QuelixBroadcastPickTest, RunningGameRemovedExtremeSortsInOrderMediaOnlyWaitsAndTheRotationWraps) {
    // The running game is "g1" (the server's default flag).
    server->Script("/game/broadcast",
                   {200, R"({"code":"0000","msg":"success","result":[)"
                         R"({"id":"max","content":"A","sort":2147483647},)"
                         R"({"id":"min","content":"B","sort":-2147483648},)"
                         R"({"id":"pic","image":"{base}/media/pic.jpg","sort":0},)"
                         R"({"id":"self","content":"C","sort":1,"type":"1","game":{"game_id":"g1","name":"Us"}},)"
                         R"({"id":"zero","content":"D","sort":0}]})"});
    // The last value delays the answer, which keeps the picture unfinished during the first
    // rotation checks.
    server->Script("/media/pic.jpg", {200, "picture bytes", 600});
    m->Init("Zone", "English");
    ASSERT_TRUE(PumpUntil([&] { return log.Count("RequestQuelixBroadcastsSuccess:") == 1; }));
    EXPECT_EQ(log.Count("Cull target Broadcast Game is current runing game:"), 1);
    std::vector<std::string> order;
    for (auto& b : m->quelixBroadcasts()->result) order.push_back(b->id);
    EXPECT_EQ(order, (std::vector<std::string>{"min", "pic", "zero", "max"})) << "equal sorts keep the server's order";

    // The picture is on its way (the answer started it): the media-only broadcast is skipped.
    auto byId = [&](const std::string& id) {
        for (auto& b : m->quelixBroadcasts()->result)
            if (b->id == id) return b;
        // An unknown id gives null, which GetQuelixBroadcastInfo treats as nothing shown yet and
        // answers from the start of the list.
        return std::shared_ptr<QuelixResponseBroadcastInfo>();
    };
    auto next = [&](const std::string& after) { return m->GetQuelixBroadcastInfo(byId(after))->id; };
    EXPECT_EQ(m->GetQuelixBroadcastInfo(nullptr)->id, "min");
    // "pic" is next in order but its picture has not arrived, so the rotation steps over it to
    // "zero". Once the loader reaches Success the same question gives "pic".
    EXPECT_EQ(next("min"), "zero");
    auto picture = m->GetResourceLoader(false, byId("pic")->imageResourceInfo());
    ASSERT_TRUE(picture);
    ASSERT_TRUE(PumpUntil([&] { return picture->state == QuelixResourceInfoLoaderState::Success; }));
    EXPECT_EQ(next("min"), "pic");
    EXPECT_EQ(next("max"), "min") << "after the last comes the first";
    EXPECT_EQ(m->GetQuelixBroadcastInfo(nullptr, {QuelixBroadcastType::MediaOnly})->id, "pic")
        << "the only one of that kind";
    // "pic" is not among the text kinds asked for, so there is no place to continue from: the pick
    // starts over at "min" rather than moving on to "zero".
    EXPECT_EQ(
        m->GetQuelixBroadcastInfo(byId("pic"), {QuelixBroadcastType::TextOnly, QuelixBroadcastType::TextAndMedia})->id,
        "min");
}

}  // namespace

namespace {

class QuelixPagesTest : public ManagerServerFixture {
protected:
    void TearDown() override {
        // The callback is static and outlives the test, while the lambda stored in it refers to a
        // local counter that is gone by now. It must be cleared before anything else could call
        // it.
        QuelixSystemManagers::showQuelixMoregames = nullptr;
        ManagerServerFixture::TearDown();
    }
};

// Passing true asks for the publisher's page in the store, false for the in-game window. The
// window needs no URL and adds nothing to the opened URLs.
TEST_F(QuelixPagesTest, StorePagesGoThroughTheDevicesGateAndTheMoreGamesWindowAlwaysOpens) {
    int shown = 0;
    QuelixSystemManagers::showQuelixMoregames = [&](engine::Ref<engine::Component>&) { ++shown; };
    m->quelixFlag->account_url = "";
    EXPECT_FALSE(m->OpenQuelixMoreGames(true)) << "no publisher page: nothing opens";
    // A URL with a script scheme is turned down before it reaches the device, so the list of
    // opened URLs stays empty. The market address is then accepted by the same method.
    m->quelixFlag->game_url = "javascript:alert(1)";
    EXPECT_FALSE(m->OpenGameMarketPage());
    EXPECT_TRUE(sdk::Device::OpenedUrls().empty());
    m->quelixFlag->game_url = "market://details?id=com.g7";
    EXPECT_TRUE(m->OpenGameMarketPage());
    m->quelixFlag->account_url = "market://dev?id=42";
    EXPECT_TRUE(m->OpenQuelixMoreGames(true));
    EXPECT_EQ(sdk::Device::OpenedUrls().size(), 2u);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(m->OpenQuelixMoreGames(false));
    EXPECT_EQ(shown, 1);
}

}  // namespace

namespace {

class QuelixEndToEndTest : public ManagerServerFixture {};

TEST_F(QuelixEndToEndTest, FlagListsAndIconDownloadsMakeTheBannerReadyAndAReinitialisationLeavesNothingBehind) {
    // The server's default flag and promoted list: one game whose icon is /media/icon.png.
    server->Script("/media/icon.png", {200, kPng, 800});
    server->AddMedia("icon.png", kPng);
    m->Init("Zone", "English");
    ASSERT_TRUE(PumpUntil([&] { return !m->inRequestingInfoLoaderList.empty(); }));
    // Keeps the loader alive after the manager has dropped it, so that its final state can still
    // be read.
    auto abandoned = m->inRequestingInfoLoaderList[0];
    EXPECT_FALSE(m->IsQuelixBannerReady());

    // Again while the icon is on its way: every loader is forgotten and its task stopped.
    m->Init("Zone", "English");
    // Checked right after Init with no pumping in between: the old lists are emptied during the
    // call itself, not when an answer arrives.
    EXPECT_TRUE(m->inRequestingInfoLoaderList.empty());
    EXPECT_TRUE(m->waitingInfoLoaderList.empty());
    EXPECT_TRUE(m->items.empty());
    EXPECT_FALSE(m->nowSendFirstClickData || m->nowSendEachClickData || m->nowSendInstallOtherData);

    ASSERT_TRUE(PumpUntil([&] { return m->IsQuelixBannerReady(); }));
    EXPECT_TRUE(promotion_manager::hasLoadQuelixGameList());
    ASSERT_EQ(m->quelixBannerResourceReadyGames.size(), 1u);
    EXPECT_EQ(m->quelixBannerResourceReadyGames[0]->game_id, "g100");
    // Waiting 1000 ms outlasts the 800 of the slow answer. Looked at earlier, the abandoned loader
    // would be unfinished in any case and the check would show nothing.
    Settle(1000ms);  // the first icon's slow answer has come by now
    EXPECT_NE(abandoned->state, QuelixResourceInfoLoaderState::Success) << "its task never ran on";
    EXPECT_TRUE(m->inRequestingInfoLoaderList.empty());
    EXPECT_FALSE(QuelixSystemManagers::inActioning()) << "no guard left behind";
}

}  // namespace

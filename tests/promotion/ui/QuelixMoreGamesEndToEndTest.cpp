// The more-games screens against the local HTTPS promotion server: the list the splash drives
// waits for its games' icons, shows them and closes with its callback before the cover appears;
// without a server it closes at its time-out and the splash goes on; the more-games window opened
// over the cover shows the promoted tab and fills the other-games tab page by page.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "engine/core/Scene.h"
#include "engine/media/ImageCodec.h"
#include "engine/store/Prefs.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "promotion/ui/QuelixMoregames.h"
#include "promotion/ui/QuelixScrollList.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;

// Makes a 32 by 32 image whose first channel is the shade and second is 90, with the other two
// left at 255. Real PNG bytes are needed because the client decodes what it downloads.
std::string IconPng(uint8_t shade) {
    std::vector<uint8_t> px(32 * 32 * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = shade, px[i + 1] = 90;
    auto bytes = engine::ImageCodec::EncodePNG(32, 32, 4, px.data());
    return std::string(bytes.begin(), bytes.end());
}

// The text {base} is left in the address as it stands; it is not filled in here. The icon's file
// name must match the one Serve gives to AddMedia, as in "icon_p0.png" for game "p0".
std::string GameJson(const std::string& id) {
    return R"({"game_id":")" + id + R"(","name":"Game )" + id + R"(","url":"market://details?id=com.)" + id +
           R"(","rating_value":4,"resources":[{"resource_id":"icon_)" + id +
           R"(","resource_type":0,"name":"icon_)" + id + R"(.png","url":"{base}/media/icon_)" + id + R"(.png"}]})";
}

}  // namespace

class QuelixMoreGamesEndToEndTest : public testing_support::EngineFixture {
protected:
    // Prepares both lists before a test loads its scene or calls Init, so the first requests
    // already find their answers. Promoted games go out in one response as "p0", "p1" and so on;
    // the others, "o0" onwards, are cut into pages of pageSize.
    void Serve(int promoted, int others, int pageSize) {
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok) << "openssl could not make the test certificates";
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        std::string list;
        for (int i = 0; i < promoted; ++i) {
            const std::string id = "p" + std::to_string(i);
            list += (i ? "," : "") + GameJson(id);
            // The shade tells the icons apart: p0 to p3 get 0, 40, 80 and 120. The cast would wrap
            // from the seventh step on, where 280 becomes 24.
            server->AddMedia("icon_" + id + ".png", IconPng(static_cast<uint8_t>(40 * i)));
        }
        server->SetDefault("/game/promote/active/list",
                           {200, R"({"code":"0000","msg":"success","special_games":[],"inner_games":[)" + list +
                                     R"(],"ext_games":[]})"});
        std::vector<std::string> other;
        for (int i = 0; i < others; ++i) {
            const std::string id = "o" + std::to_string(i);
            other.push_back(GameJson(id));
            server->AddMedia("icon_" + id + ".png", IconPng(static_cast<uint8_t>(20 * i)));
        }
        server->SetPaged("/game/promote/inactive/list", std::move(other), pageSize);
    }
    void TearDown() override {
        // The server is null in a test that never calls Serve. It is stopped before the base takes
        // the engine down.
        if (server) server->Stop();
        EngineFixture::TearDown();
    }
    // Counts requests rather than distinct pages, so a page asked for twice counts twice.
    int Pages() const {
        int n = 0;
        for (auto& r : server->Requests()) n += r.path == "/game/promote/inactive/list";
        return n;
    }
    // A card counts when it holds a game and neither it nor a parent is inactive, so spare cards
    // and cards in a hidden tab are left out.
    static int Shown(const QuelixScrollList& list) {
        int n = 0;
        for (auto& card : list.items) n += card->gameObject().activeInHierarchy() && card->gameInfo ? 1 : 0;
        return n;
    }
    std::unique_ptr<promo::PromoServer> server;
};

TEST_F(QuelixMoreGamesEndToEndTest, FromTheSplashTheListShowsItsGamesAndClosesBeforeTheCover) {
    Serve(4, 0, 4);
    engine::Prefs::SetInt("hasStartUpBefore", 1);  // the list is skipped on the very first start
    ASSERT_TRUE(LoadScene("Splash"));
    auto list = QuelixMoreGamesList::Instance();
    ASSERT_TRUE(list);
    // Waits against the real clock, since the answers come over a real connection. The reference
    // is tested first because the list may be destroyed while frames run.
    ASSERT_TRUE(PumpUntil([&] { return list && list->InShowingQuelixMoregameList(); }, 15s))
        << "the list waits for its games and their icons";
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Splash") << "the cover waits for the list";
    auto games = list->gameObject().GetComponentInChildren<QuelixScrollList>();
    ASSERT_TRUE(games);
    StepFrames(2);
    EXPECT_EQ(Shown(*games), 4);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the shown list freezes the game";
    // Closing is what lets the splash go on: the list runs the splash's callback, and the cover
    // loads after it.
    list->CloseGameList();
    EXPECT_TRUE(log.Contains("SplashScreen.CheckShowAd  show moregames success"));
    ASSERT_TRUE(StepUntil([] { return engine::Scenes::ActiveSceneName() == "Conver"; }, 5));
    StepSeconds(1);
    EXPECT_FALSE(list) << "a list that was shown is gone after its hide delay";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(QuelixMoreGamesEndToEndTest, WithoutAServerTheListClosesAtItsTimeOutAndTheSplashGoesOn) {
    engine::Prefs::SetInt("hasStartUpBefore", 1);
    ASSERT_TRUE(LoadScene("Splash"));
    auto list = QuelixMoreGamesList::Instance();
    ASSERT_TRUE(list);
    // No server was started, so no game arrives. The list is still waiting at 8 s and the cover
    // follows within 4 s more, which puts the time-out in that window.
    StepSeconds(8);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Splash") << "the list still waits";
    ASSERT_TRUE(StepUntil([] { return engine::Scenes::ActiveSceneName() == "Conver"; }, 4));
    EXPECT_FALSE(list->InShowingQuelixMoregameList());
    EXPECT_TRUE(log.Contains("CloseGameList, successFlag (False)"));
}

TEST_F(QuelixMoreGamesEndToEndTest, TheWindowOverTheCoverShowsThePromotedTabAndPagesTheOtherGames) {
    Serve(3, 10, 4);
    ASSERT_TRUE(LoadScene("Conver"));
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    m->Init("Zone", "English");
    // Both lists must have arrived before the window opens, so that the first tab has its three
    // games from the start.
    ASSERT_TRUE(PumpUntil([&] { return m->quelixGames.size() == 3 && !m->unQuelixGames.empty(); }, 10s));
    ASSERT_TRUE(m->OpenQuelixMoreGames(false));
    auto window = m->currentQuelixMoregames.As<QuelixMoregames>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->gameObject().name, "QuelixMoregames");
    StepFrames(3);
    ASSERT_EQ(window->taps.size(), 2u);
    ASSERT_EQ(window->shownTap(), &window->taps[0]);
    EXPECT_EQ(Shown(*window->taps[0].scrollList), 3);

    window->taps[1].tapButton->InvokeClickEvent();
    StepSeconds(0.5f);
    auto& others = *window->taps[1].scrollList;
    EXPECT_EQ(window->shownTap(), &window->taps[1]);
    EXPECT_FALSE(window->taps[0].tapWindow->gameObject().activeSelf());
    // Ten games in pages of four arrive as 4, 4 and 2, giving sizes of 4, 8 and 10. Each page is
    // awaited before the next is requested.
    ASSERT_TRUE(PumpUntil([&] { return others.infos.size() == 4; }, 5s));
    others.LoadNextPage();
    ASSERT_TRUE(PumpUntil([&] { return others.infos.size() == 8; }, 5s));
    others.LoadNextPage();
    ASSERT_TRUE(PumpUntil([&] { return others.infos.size() == 10 && others.hasLoadAllContent; }, 5s));
    std::set<std::string> ids;
    // insert reports false for an id already in the set, so a page appended twice is caught even
    // where the sizes look right.
    for (auto& g : others.infos) EXPECT_TRUE(ids.insert(g->game_id).second) << g->game_id;
    // Ten games need at least three pages. This is a lower bound because other requests to the
    // same path, such as the one made before the window opened, are counted too.
    EXPECT_GE(Pages(), 3);
    StepFrames(2);
    EXPECT_EQ(Shown(others), 10);
    window->Close();
    // The window is gone a frame after Close, and the engine reference then tests false.
    StepFrames(1);
    EXPECT_FALSE(window);
}

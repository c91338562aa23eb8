// The more-games window against the local HTTPS promotion server, played by touch: pulling the
// other-games list past its last games loads the next page, and the promoted tab, left alone,
// turns its pages by itself with its dots following.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Scene.h"
#include "engine/media/ImageCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITestInput.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixMoregames.h"
#include "promotion/ui/QuelixScrollList.h"
#include "promotion/ui/QuelixScrollListPagePoint.h"
#include "promotion/ui/QuelixScrollListPageSelect.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"
#include "ui/EmptyTouchAutoActionDeal.h"
#include "ui/ScrollRectAdjust.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;

// Makes a 32 by 32 RGBA icon. Blue and alpha keep the fill value 255, so the icon is opaque and
// only red differs from game to game.
std::string PagingIconPng(uint8_t shade) {
    std::vector<uint8_t> px(32 * 32 * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = shade, px[i + 1] = 90;
    auto bytes = engine::ImageCodec::EncodePNG(32, 32, 4, px.data());
    return std::string(bytes.begin(), bytes.end());
}

// Id "p3" gives the game "Game p3" with an icon file icon_p3.png. That file name must match the
// one given to AddMedia, or the icon's address leads nowhere. The text {base} is left as it stands
// here.
std::string PagingGameJson(const std::string& id) {
    return R"({"game_id":")" + id + R"(","name":"Game )" + id + R"(","url":"market://details?id=com.)" + id +
           R"(","rating_value":4,"resources":[{"resource_id":"icon_)" + id + R"(","resource_type":0,"name":"icon_)" +
           id + R"(.png","url":"{base}/media/icon_)" + id + R"(.png"}]})";
}

class QuelixMoreGamesPagingEndToEndTest : public testing_support::EngineFixture {
protected:
    // The server and its replies come first, then the scene, then Init, because Init starts the
    // requests that need those replies. The window is opened only after the games have arrived.
    void Open(int promoted, int others) {
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok) << "openssl could not make the test certificates";
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        std::string list;
        for (int i = 0; i < promoted; ++i) {
            const std::string id = "p" + std::to_string(i);
            list += (i ? "," : "") + PagingGameJson(id);
            // The shade must fit in a byte: twelve games end at 20 * 11 = 220, while index 13
            // would give 260 and wrap to 4.
            server->AddMedia("icon_" + id + ".png", PagingIconPng(static_cast<uint8_t>(20 * i)));
        }
        server->SetDefault("/game/promote/active/list",
                           {200, R"({"code":"0000","msg":"success","special_games":[],"inner_games":[)" + list +
                                     R"(],"ext_games":[]})"});
        std::vector<std::string> other;
        for (int i = 0; i < others; ++i) {
            const std::string id = "o" + std::to_string(i);
            other.push_back(PagingGameJson(id));
            server->AddMedia("icon_" + id + ".png", PagingIconPng(static_cast<uint8_t>(20 * i)));
        }
        // Pages hold four games, so ten others come as 4, 4 and 2. A test can therefore load a
        // second page and still have a third one left on the server.
        server->SetPaged("/game/promote/inactive/list", std::move(other), 4);
        ASSERT_TRUE(LoadScene("Conver"));
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        m->Init("Zone", "English");
        // With no other games the second list stays empty for good, so it is waited for only when
        // others were asked for.
        ASSERT_TRUE(PumpUntil(
            [&] { return static_cast<int>(m->quelixGames.size()) == promoted && (others == 0 || !m->unQuelixGames.empty()); },
            10s));
        ASSERT_TRUE(m->OpenQuelixMoreGames(false));
        window = m->currentQuelixMoregames.As<QuelixMoregames>();
        ASSERT_TRUE(window);
        StepFrames(3);
    }
    void TearDown() override {
        // The server is null when Open stopped before it was created.
        if (server) server->Stop();
        EngineFixture::TearDown();
    }
    std::vector<engine::Image*> Dots(QuelixScrollListPagePoint& dots) const {
        std::vector<engine::Image*> out;
        // The list may hold dots that are empty or switched off; only those visible in the scene
        // count as pages.
        for (auto& d : dots.pointList)
            if (d && d->gameObject().activeInHierarchy()) out.push_back(d.get());
        return out;
    }
    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<QuelixSystemManagers> m;
    engine::Ref<QuelixMoregames> window;
};

}  // namespace

TEST_F(QuelixMoreGamesPagingEndToEndTest, PullingTheOtherGamesPastTheirEndLoadsTheNextPage) {
    Open(3, 10);
    window->taps[1].tapButton->InvokeClickEvent();
    StepSeconds(0.6f);
    auto& others = *window->taps[1].scrollList;
    // Only the first page of the ten games is in at this point. The pull must start from a settled
    // list, since new games would move its end.
    ASSERT_TRUE(PumpUntil([&] { return others.infos.size() == 4; }, 5s));
    auto adjust = others.GetComponent<ScrollRectAdjust>();
    ASSERT_TRUE(adjust);
    int requests = 0;
    adjust->requestMoreContensEvent.AddListener([&] { ++requests; });

    // A finger pulls the list up past its last games and holds it there.
    const Vector2 at = engine::uitest::ScreenPointOf(others.gameObject());
    // The press gets a frame of its own before the first move, so that the moves are seen as a
    // drag of a finger already down.
    engine::uitest::PointerDown(at);
    StepFrames(1);
    // Eight steps of 75 carry the finger 600 up, one step a frame, far enough to pull a list of
    // four games past its end.
    for (int i = 1; i <= 8; ++i) {
        engine::uitest::PointerMove(at + Vector2(0, 75.0f * static_cast<float>(i)));
        StepFrames(1);
    }
    // The list must stay out of range for half a second before it asks for more. The 0.3 s here is
    // short of that, and the 0.4 s that follow bring the hold to 0.7 s.
    StepSeconds(0.3f);
    EXPECT_TRUE(adjust->inOutRangeState);
    EXPECT_EQ(requests, 0) << "not yet half a second";
    StepSeconds(0.4f);
    EXPECT_EQ(requests, 1);
    engine::uitest::PointerUp();
    // The new page is added to the first one: 4 and 4 make 8.
    ASSERT_TRUE(PumpUntil([&] { return others.infos.size() == 8; }, 5s));
    StepSeconds(1);
    EXPECT_FALSE(adjust->inOutRangeState) << "the list sprang back";
    // Two games are still left on the server, so a count of one shows that holding on and
    // springing back did not ask again.
    EXPECT_EQ(requests, 1);
}

TEST_F(QuelixMoreGamesPagingEndToEndTest, AnIdlePromotedTabTurnsItsPagesAndTheDotsFollow) {
    Open(12, 0);
    auto& promoted = *window->taps[0].scrollList;
    auto select = promoted.GetComponent<QuelixScrollListPageSelect>();
    ASSERT_TRUE(select);
    // The dots are not below the page selector but beside it, so the search starts from its
    // parent.
    auto dots = select->gameObject().transform().parent()->gameObject().GetComponentInChildren<QuelixScrollListPagePoint>();
    ASSERT_TRUE(dots);
    StepFrames(2);
    ASSERT_EQ(promoted.infos.size(), 12u);
    EXPECT_EQ(select->maxPage(), 2);  // six games a page
    auto shown = Dots(*dots);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->sprite.name, "promoDotOn");
    EXPECT_EQ(shown[1]->sprite.name, "promoDotOff");
    // The starting height is kept so that later positions can be compared with it, whatever offset
    // the layout gives.
    const float start = promoted.scrollRect->content->anchoredPosition().y;

    StepSeconds(2.5f);  // idle, but not long enough
    EXPECT_EQ(select->nowPage(), 0);
    // Idle time is now 3.5 s, so the turn falls between 2.5 s and 3.5 s. The page number changes
    // when the turn begins, and the content needs more time to arrive.
    StepSeconds(1.0f);
    EXPECT_EQ(select->nowPage(), 1);
    StepSeconds(1.0f);  // the snap is over
    // One page is 432 high, and turning forward raises the content by that much.
    EXPECT_FLOAT_EQ(promoted.scrollRect->content->anchoredPosition().y, start + 432);
    EXPECT_EQ(shown[0]->sprite.name, "promoDotOff");
    EXPECT_EQ(shown[1]->sprite.name, "promoDotOn");

    // A finger held on the screen keeps the page where it is; after it lifts the wait begins again.
    engine::uitest::PointerDown({20, 20});
    // Longer than the 3.5 s within which the first turn came, so without the finger the page would
    // have turned by now.
    StepSeconds(4.0f);
    EXPECT_EQ(select->nowPage(), 1);
    engine::uitest::PointerUp();
    // Had the idle time run on during the hold, the page would turn within these 2.5 s.
    StepSeconds(2.5f);
    EXPECT_EQ(select->nowPage(), 1);
    StepSeconds(1.0f);
    EXPECT_EQ(select->nowPage(), 0) << "from the last page it starts over";
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(promoted.scrollRect->content->anchoredPosition().y, start);
    EXPECT_EQ(shown[0]->sprite.name, "promoDotOn");
    EXPECT_FALSE(log.Contains("ScrollRect.inertia should be false")) << "the template's view is set up for paging";
}

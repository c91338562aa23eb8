// The more-games window's promoted tab with its page dots, drawn as the player sees it against
// the local promotion server: twelve games make two pages; the first picture shows page one with
// its dot lit, the second the page the idle advance turned to. With PROMOTION_SHOTS_DIR set the
// pictures are kept there.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/media/ImageCodec.h"
#include "engine/media/PixelReadback.h"
#include "engine/media/ScreenCapture.h"
#include "engine/ui/Image.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixMoregames.h"
#include "promotion/ui/QuelixScrollListPagePoint.h"
#include "promotion/ui/QuelixScrollListPageSelect.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/promotion/ui/gl/PicturesKit.h"
#include "tests/support/GLFixture.h"

namespace {

using namespace std::chrono_literals;

std::string Png(int size, std::array<uint8_t, 3> colour) { return promotion_pictures::FlatPng(size, size, colour); }

std::string GameJson(const std::string& id, const std::string& name) {
    return promotion_pictures::IconGameJson(id, name, "4.4", "120", "5,000 - 10,000");
}

// Skips and failed setup steps aside, a test begins with the manager initialised in the scene and
// all twelve games received, but with the window still closed and its icons not yet waited for.
class MoreGamesPageDotsPicturesTest : public testing_support::GLFixture {
protected:
    MoreGamesPageDotsPicturesTest() : GLFixture(1280, 720) {}
    void SetUp() override {
        GLFixture::SetUp();
        // A skip or failure in the base fixture only leaves the base's SetUp, so it has to be
        // asked about here; without this the code below would go on to use an engine that may not
        // be ready.
        if (IsSkipped()) return;
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok);
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        std::string list;
        // Within a page only the green part changes, by 30 a game: game 8 gets (30, 60, 230). Red
        // and blue stay at 230 and 30 or the reverse, and the test's thresholds of 180 and 80 rely
        // on that.
        for (int i = 0; i < 12; ++i) {
            const std::string id = "p" + std::to_string(i);
            list += (i ? "," : "") + GameJson(id, "Promo " + std::to_string(i + 1));
            // The first page warm, the second cool, so a picture tells them apart.
            server->AddMedia("icon_" + id + ".png", i < 6 ? Png(96, {230, static_cast<uint8_t>(30 * i), 30})
                                                          : Png(96, {30, static_cast<uint8_t>(30 * (i - 6)), 230}));
        }
        server->SetDefault("/game/promote/active/list",
                           {200, R"({"code":"0000","msg":"success","special_games":[],"inner_games":[)" + list +
                                     R"(],"ext_games":[]})"});
        // The other-games list is served empty, so only the twelve promoted games have icons here.
        server->SetPaged("/game/promote/inactive/list", {}, 4);
        ASSERT_TRUE(LoadScene("Conver"));
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        m->Init("Zone", "English");
        // The list arrives over a connection, so frames are pumped until it is in; a window opened
        // earlier could be built from fewer games.
        ASSERT_TRUE(PumpUntil([&] { return m->quelixGames.size() == 12; }, 10s));
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped early, and then there may be no server to stop.
        if (server) server->Stop();
        GLFixture::TearDown();
    }
    // Drops the depth and takes the world position as a frame pixel, with fractions cut off.
    static engine::Color32 Pixel(engine::Vector3 p) { return promotion_pictures::PixelAt({p.x, p.y}); }
    void Keep(const std::string& file) { promotion_pictures::Keep(tmp.path(), file); }

    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<QuelixSystemManagers> m;
    testing_support::TempDir tmp;
};

}  // namespace

TEST_F(MoreGamesPageDotsPicturesTest, ThePromotedTabsFirstPageThenTheSecondWithTheDotsLit) {
    ASSERT_TRUE(m->OpenQuelixMoreGames(false));
    auto window = m->currentQuelixMoregames.As<QuelixMoregames>();
    ASSERT_TRUE(window);
    StepFrames(2);
    QuelixScrollList& promoted = *window->taps[0].scrollList;
    auto select = promoted.GetComponent<QuelixScrollListPageSelect>();
    ASSERT_TRUE(select);
    // The dots are not looked for under the list itself but from its parent downwards.
    auto dots = promoted.gameObject().transform().parent()->gameObject().GetComponentInChildren<QuelixScrollListPagePoint>();
    ASSERT_TRUE(dots);
    // Waits for the icons of both pages, not just the visible one, so that the second picture does
    // not depend on a download still running when the page turns.
    auto iconsIn = [&] {
        int n = 0;
        for (auto& card : promoted.items)
            if (card->gameObject().activeInHierarchy() && card->imageInfos.front().image->sprite.valid()) ++n;
        return n >= 12;
    };
    ASSERT_TRUE(PumpUntil(iconsIn, 10s));
    StepSeconds(0.5f);
    ASSERT_EQ(select->nowPage(), 0);
    // The spot is copied now because the card moves off with its page; asking card 0 again after
    // the turn would give another place.
    const engine::Vector3 firstIcon = promoted.items[0]->imageInfos.front().image->transform().position();
    engine::Color32 c = Pixel(firstIcon);
    EXPECT_GT(c.r, 180) << "page one's first icon is warm";
    EXPECT_LT(c.b, 80);
    const engine::Vector3 litDot = dots->pointList[0]->transform().position();
    engine::Color32 d = Pixel(litDot);
    // Red tells the two states apart: it is low in the lit blue and high in the grey.
    EXPECT_LT(d.r, 80) << "the first dot is the lit blue one";
    EXPECT_GT(Pixel(dots->pointList[1]->transform().position()).r, 150) << "the second is grey";
    Keep("promotion-more-games-page-dots.png");

    // Nothing is clicked or dragged: the list has to turn by itself within six seconds.
    ASSERT_TRUE(PumpUntil([&] { return select->nowPage() == 1; }, 6s));
    // The page number does not show that the cards have come to rest, so another second passes
    // before pixels are read.
    StepSeconds(1.0f);
    c = Pixel(firstIcon);  // the same spot now shows page two's first card
    EXPECT_GT(c.b, 180) << "page two's first icon is cool";
    EXPECT_LT(c.r, 80);
    EXPECT_LT(Pixel(dots->pointList[1]->transform().position()).r, 80) << "the second dot is lit";
    EXPECT_GT(Pixel(litDot).r, 150) << "and the first grey";
    Keep("promotion-more-games-page-dots-second-page.png");
}

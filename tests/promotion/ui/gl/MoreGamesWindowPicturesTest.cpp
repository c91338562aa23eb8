// The more-games window over the cover, drawn as the player sees it, against the local promotion
// server: the promoted tab with its games' icons, then the other-games tab after two pages. Each
// picture is checked where a server icon must show; with PROMOTION_SHOTS_DIR set the pictures are
// kept there.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/media/ImageCodec.h"
#include "engine/media/PixelReadback.h"
#include "engine/media/ScreenCapture.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixMoregames.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/promotion/ui/gl/PicturesKit.h"
#include "tests/support/GLFixture.h"

namespace {

using namespace std::chrono_literals;

std::string SquarePng(int size, std::array<uint8_t, 3> colour) { return promotion_pictures::FlatPng(size, size, colour); }

std::string WindowGameJson(const std::string& id, const std::string& name) {
    return promotion_pictures::IconGameJson(id, name, "4.2", "310", "10,000 - 50,000");
}

// Two lists are served here, six promoted games in one answer and ten others in pages, and SetUp
// returns once the manager has the first list whole and the second begun.
class MoreGamesWindowPicturesTest : public testing_support::GLFixture {
protected:
    MoreGamesWindowPicturesTest() : GLFixture(1280, 720) {}
    void SetUp() override {
        GLFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok);
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        const char* promoted[] = {"Road Builder", "Harbour Crane", "Sky Lift", "Night Sweeper", "Bus Depot", "Rail Yard"};
        std::string list;
        // Red 230 and blue 30 are fixed while green climbs by 40 to 200, so any of the six icons
        // would pass the test's red and blue limits.
        for (int i = 0; i < 6; ++i) {
            const std::string id = "p" + std::to_string(i);
            list += (i ? "," : "") + WindowGameJson(id, promoted[i]);
            server->AddMedia("icon_" + id + ".png", SquarePng(96, {230, static_cast<uint8_t>(40 * i), 30}));
        }
        server->SetDefault("/game/promote/active/list",
                           {200, R"({"code":"0000","msg":"success","special_games":[],"inner_games":[)" + list +
                                     R"(],"ext_games":[]})"});
        std::vector<std::string> others;
        // These icons turn the colours round, with blue at 220 and red at 30, so a pixel shows
        // which tab was drawn.
        for (int i = 0; i < 10; ++i) {
            const std::string id = "o" + std::to_string(i);
            others.push_back(WindowGameJson(id, "Other Game " + std::to_string(i + 1)));
            server->AddMedia("icon_" + id + ".png", SquarePng(96, {30, static_cast<uint8_t>(20 * i), 220}));
        }
        // Ten games at four a page come as 4, 4 and 2, so the list holds 4 and then 8 after the
        // two loads the test makes, with a last page left over.
        server->SetPaged("/game/promote/inactive/list", std::move(others), 4);
        ASSERT_TRUE(LoadScene("Conver"));
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        m->Init("Zone", "English");
        // The second list only has to be non-empty, as it grows page by page and is not complete
        // at this point.
        ASSERT_TRUE(PumpUntil([&] { return m->quelixGames.size() == 6 && !m->unQuelixGames.empty(); }, 10s));
    }
    void TearDown() override {
        if (server) server->Stop();
        GLFixture::TearDown();
    }
    static engine::Color32 Pixel(engine::Vector2 p) { return promotion_pictures::PixelAt(p); }
    // Counts cards that are both shown and have their picture. Hidden cards are passed over before
    // their image is looked at; a shown card must have at least one image entry.
    static bool IconsIn(QuelixScrollList& list, size_t count) {
        size_t n = 0;
        for (auto& card : list.items)
            if (card->gameObject().activeInHierarchy() && card->imageInfos.front().image->sprite.valid()) ++n;
        return n >= count;
    }
    // Needs a list with at least one card, so it is called only after IconsIn has succeeded. The
    // position serves directly as the pixel to read.
    static engine::Vector2 IconCentre(QuelixScrollList& list) {
        auto c = list.items.front()->imageInfos.front().image->transform().position();
        return {c.x, c.y};
    }
    void Keep(const std::string& file) { promotion_pictures::Keep(tmp.path(), file); }

    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<QuelixSystemManagers> m;
    testing_support::TempDir tmp;
};

}  // namespace

TEST_F(MoreGamesWindowPicturesTest, ThePromotedTabThenTheOtherGamesAfterTwoPages) {
    ASSERT_TRUE(m->OpenQuelixMoreGames(false));
    auto window = m->currentQuelixMoregames.As<QuelixMoregames>();
    ASSERT_TRUE(window);
    StepFrames(2);
    QuelixScrollList& promoted = *window->taps[0].scrollList;
    // Opening the window does not mean the icons are there: they are fetched separately, and a
    // pixel read too early would show the card without its picture.
    ASSERT_TRUE(PumpUntil([&] { return IconsIn(promoted, 6); }, 10s));
    StepFrames(3);
    engine::Color32 c = Pixel(IconCentre(promoted));
    EXPECT_GT(c.r, 180) << "the first promoted icon is orange-red";
    EXPECT_LT(c.b, 80);
    Keep("promotion-more-games-window.png");

    // Goes through the tab's button, so the switch takes the same path as a player's tap.
    window->taps[1].tapButton->InvokeClickEvent();
    QuelixScrollList& others = *window->taps[1].scrollList;
    // The first page must be in before the next is asked for, otherwise the count of 8 below would
    // not prove that a second load added to the first.
    ASSERT_TRUE(PumpUntil([&] { return others.infos.size() == 4; }, 5s));
    others.LoadNextPage();
    // Both conditions are needed: the records of a page can be in the list before its icons have
    // been downloaded and put on the cards.
    ASSERT_TRUE(PumpUntil([&] { return others.infos.size() == 8 && IconsIn(others, 8); }, 10s));
    // Gives the list time to settle after the new cards, as the pixel is taken from wherever the
    // first card then stands.
    StepSeconds(0.6f);
    engine::Color32 o = Pixel(IconCentre(others));
    EXPECT_GT(o.b, 180) << "the first other game's icon is blue";
    EXPECT_LT(o.r, 80);
    Keep("promotion-more-games-window-all-games.png");
}

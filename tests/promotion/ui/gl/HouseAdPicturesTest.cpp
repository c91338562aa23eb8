// The house banner over "City" with the promoted game's icon, and the house interstitial, drawn
// as the player sees them. Each picture is checked where the server's art must show; with
// PROMOTION_SHOTS_DIR set the pictures are kept there.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <tuple>

#include "engine/media/ImageCodec.h"
#include "engine/media/PixelReadback.h"
#include "engine/media/ScreenCapture.h"
#include "game/flow/MyGameManager.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixItem.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/promotion/ui/gl/PicturesKit.h"
#include "tests/support/GLFixture.h"

namespace {

using namespace std::chrono_literals;

// A picture of one colour with a white disc, so it is plainly the server's.
std::string Png(int w, int h, std::array<uint8_t, 3> colour) {
    // Four bytes for each pixel, in the order red, green, blue, alpha, with alpha fully opaque.
    std::vector<uint8_t> px(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The disc's radius is a quarter of the height, compared as squares to stay in whole
            // numbers: 32 pixels for the 128 × 128 icon, 90 for the 840 × 360 picture and 140 for
            // the 1280 × 560 one. The tests read their colours beside it.
            bool disc = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < (h / 4) * (h / 4);
            uint8_t* p = &px[(y * w + x) * 4];
            p[0] = disc ? 255 : colour[0], p[1] = disc ? 255 : colour[1], p[2] = disc ? 255 : colour[2], p[3] = 255;
        }
    auto bytes = engine::ImageCodec::EncodePNG(w, h, 4, px.data());
    return std::string(bytes.begin(), bytes.end());
}

// Puts one promoted game with three pictures straight into the manager's lists, while the pictures
// themselves come from the local server. The widgets thus choose and download as usual, but the
// tests know which game and which colours to expect.
class HouseAdPicturesTest : public testing_support::GLFixture {
protected:
    HouseAdPicturesTest() : GLFixture(1280, 720) {}
    void SetUp() override {
        GLFixture::SetUp();
        // A skip in the base set-up returns from that function alone, so it has to be asked for
        // here, or the rest would run without a usable display.
        if (IsSkipped()) return;
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok);
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        auto gm = MyGameManager::GetInstance();
        gm->ResetGameData();
        // Set after the reset, which could otherwise overwrite it, and before "City" is loaded, so
        // the scene starts with this level.
        gm->curLevel = 1;
        ASSERT_TRUE(LoadScene("City"));
        StepSeconds(0.5f);
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        // The three ground colours are far apart, orange, blue and green, so a picture in the
        // wrong slot fails the colour checks.
        server->AddMedia("icon.png", Png(128, 128, {230, 120, 20}));
        server->AddMedia("wide.png", Png(840, 360, {30, 110, 210}));
        server->AddMedia("full.png", Png(1280, 560, {40, 170, 90}));
        auto game = std::make_shared<QuelixResponseGameInfoAndResource>();
        game->game_id = "g1";
        game->name = "Harbour Cranes";
        game->url = "market://details?id=com.g1";
        game->rating_value = 4.5f;
        game->rating_count = "1,204";
        game->install = "100,000 - 500,000";
        // One game carries all three kinds of picture. The type tells a widget which resource to
        // take, and the file name must match one of the media added above.
        for (auto [id, type, file] : {std::tuple{"icon1", QuelixResourceType::Icon, "icon.png"},
                                      std::tuple{"wide1", QuelixResourceType::InterstitialHouseAd, "wide.png"},
                                      std::tuple{"full1", QuelixResourceType::FullScreenHouseAd, "full.png"}}) {
            auto r = std::make_shared<QuelixResponseResourceInfo>();
            r->resource_id = id;
            r->resource_type = type;
            r->name = file;
            r->url = server->base() + "/media/" + file;
            game->resources.push_back(r);
        }
        // These are set before a test asks for a widget: the flag allows promotion, and the three
        // lists share the one game object, so each kind of ad has the same single choice.
        m->quelixFlag->enable_promote_other = true;
        m->quelixGames = {game};
        m->quelixInterstitialGames = {game};
        m->quelixFullScreenInterstitialGames = {game};
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, when there may be no server. It is
        // stopped before the base class takes the engine down.
        if (server) server->Stop();
        GLFixture::TearDown();
    }
    static engine::Color32 Pixel(engine::Vector2 p) { return promotion_pictures::PixelAt(p); }
    // The centre of a picture slot's view, in screen pixels.
    static engine::Vector2 CentreOf(engine::Image& image) {
        auto c = image.transform().position();
        return {c.x, c.y};
    }
    void Keep(const std::string& file) { promotion_pictures::Keep(tmp.path(), file); }

    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<QuelixSystemManagers> m;
    testing_support::TempDir tmp;
};

}  // namespace

TEST_F(HouseAdPicturesTest, TheHouseBannerOverTheLevelAndTheInterstitial) {
    engine::Ref<QuelixBanner> banner;
    ASSERT_TRUE(QuelixBanner::Load(banner, QuelixBannerType::Banner, QuelixBannerPosition::Top));
    // The slots are told apart by their order in the list: the icon is the last one, and the large
    // picture used further down is the first.
    engine::Image& icon = *banner->detailItem->imageInfos.back().image;
    // An active root alone is not enough, since the icon is downloaded and its sprite may become
    // valid later.
    ASSERT_TRUE(PumpUntil([&] { return banner->itemRoot->activeSelf() && icon.sprite.valid(); }));
    StepFrames(3);
    // Off the white disc in the middle: the icon's own orange.
    engine::Vector2 p = CentreOf(icon) + engine::Vector2{-30, 0};
    // The icon's orange is 230, 120, 20. The white disc would pass the red limit, so the blue
    // limit of 80 is the one that shows the point is beside it.
    engine::Color32 c = Pixel(p);
    EXPECT_GT(c.r, 180);
    EXPECT_LT(c.b, 80);
    Keep("promotion-house-banner.png");

    engine::Ref<QuelixInterstital> interstitial;
    ASSERT_TRUE(QuelixItem::Display(interstitial));
    engine::Image& wide = *interstitial->detailItem->imageInfos.front().image;
    ASSERT_TRUE(PumpUntil([&] {
        // Display is asked again on each round until the widget is open with its picture, because
        // a call made before the download is done may not open it. Once both hold it is left
        // alone, so the widget is not restarted while being drawn.
        if (!interstitial->itemRoot->activeSelf() || !wide.sprite.valid()) QuelixItem::Display(interstitial);
        return interstitial->itemRoot->activeSelf() && wide.sprite.valid();
    }));
    StepFrames(3);
    // The blue ground is 30, 110, 210. White fails the red limit, and in the picture's own pixels
    // the disc ends 90 from the middle.
    engine::Color32 w = Pixel(CentreOf(wide) + engine::Vector2{-300, 0});
    EXPECT_GT(w.b, 150);
    EXPECT_LT(w.r, 80);
    Keep("promotion-house-interstitial.png");
}

TEST_F(HouseAdPicturesTest, TheFullScreenInterstitialOverTheLevel) {
    engine::Ref<QuelixFullScreenInterstital> full;
    ASSERT_TRUE(QuelixItem::Display(full));
    QuelixDetailFillItem& card = *full->detailItem;
    engine::Image& picture = *card.imageInfos.front().image;
    engine::Image& icon = *card.imageInfos.back().image;
    ASSERT_TRUE(PumpUntil([&] {
        if (!full->itemRoot->activeSelf() || !picture.sprite.valid()) QuelixItem::Display(full);
        // The icon is waited for but does not cause another Display: once the widget is open with
        // its main picture, the icon just needs time to arrive.
        return full->itemRoot->activeSelf() && picture.sprite.valid() && icon.sprite.valid();
    }));
    StepFrames(3);
    EXPECT_EQ(card.gameName->text, "Harbour Cranes");
    // The picture's own green, well left of the middle.
    engine::Color32 c = Pixel(CentreOf(picture) + engine::Vector2{-400, 0});
    // The green ground is 40, 170, 90. The upper limits on red and blue are needed because the
    // white disc would pass the green check as well.
    EXPECT_GT(c.g, 140);
    EXPECT_LT(c.r, 80);
    EXPECT_LT(c.b, 130);
    // The second point checks the icon's orange, so two downloads are proved to have reached their
    // own slots in the same picture.
    engine::Color32 i = Pixel(CentreOf(icon) + engine::Vector2{-30, 0});
    EXPECT_GT(i.r, 180);
    EXPECT_LT(i.b, 80);
    Keep("promotion-house-fullscreen.png");
}

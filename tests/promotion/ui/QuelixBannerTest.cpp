/*
 * Checks how a banner sizes and places its card for a banner type, a screen edge and an
 * orientation. The fixture puts a banner with a card inside it under a canvas whose scaler refers
 * to 1280 x 720; the tests call SetToTargetLayout and read the card's RectTransform. The
 * orientation is global state of engine::App, so it has to be set before the layout call that
 * should see it. The last test reaches the same layout through the manager's ShowBannerAd.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixResourceInfoLoader.h"
#include "promotion/ui/QuelixItem.h"
#include "tests/promotion/ui/CardFixture.h"

using namespace card_fixture;
using Preset = QuelixBanner::QuelixBannerSizePreset;

class QuelixBannerTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        // The widths expected below are shares of this 1280: 0.6 gives 768 and 1.0 gives 1280.
        scaler->referenceResolution = {1280, 720};
        auto object = engine::SceneObject::Create("Banner");
        object->AddComponent<engine::RectTransform>();
        // The banner has to hang under the canvas, because the layout looks for the scaler among
        // the objects above it.
        object->transform().SetParent(&canvas->transform(), false);
        banner = object->AddComponent<QuelixBanner>();
        auto card = engine::SceneObject::Create("Card");
        card->AddComponent<engine::RectTransform>();
        card->transform().SetParent(&object->transform(), false);
        banner->detailItem = card->AddComponent<QuelixDetailFillItem>();
        // The layout moves and resizes the card, not the banner's own object, so this is the
        // rectangle the tests read.
        rect = card->GetComponent<engine::RectTransform>();
        // Banner stands here twice on purpose: if the later entry won, the card would measure 256
        // x 10 instead of 768 x 100.
        banner->bannerSizeLandscapePreset = {Preset{QuelixBannerType::Banner, 0.6f, 100},
                                             Preset{QuelixBannerType::SmartBanner, 1.0f, 90},
                                             Preset{QuelixBannerType::Banner, 0.2f, 10}};
        // Without a SmartBanner entry here, asking for that type in portrait finds no preset,
        // which a test below relies on.
        banner->bannerSizePortraitPreset = {Preset{QuelixBannerType::Banner, 1.0f, 150}};
        engine::App::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        QuelixDebug::SetDebug(true);  // the layout's lines are debug lines
    }
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Ref<QuelixBanner> banner;
    engine::Ref<engine::RectTransform> rect;
};

TEST_F(QuelixBannerTest, TheSizeIsAShareOfTheTruncatedReferenceWidth) {
    struct Case {
        float width, ration, w;
    };
    // The fraction of the width is dropped before the share is taken: 1334.5 becomes 1334, and
    // 1334 * 0.6 = 800.4, where the full width would give 800.7. The last case tells cutting from
    // rounding: 1334.99 gives 1334 * 0.5 = 667, while 1335 would give 667.5.
    for (auto c : {Case{1280, 0.6f, 768}, Case{1334.5f, 0.6f, 800.4f}, Case{1334.99f, 0.5f, 667}}) {
        SCOPED_TRACE(c.width);
        Preset p{QuelixBannerType::Banner, c.ration, 100};
        EXPECT_FLOAT_EQ(p.GetBannerSize(c.width).x, c.w);
        EXPECT_FLOAT_EQ(p.GetBannerSize(c.width).y, 100);
    }
    banner->SetToTargetLayout(QuelixBannerType::Banner, QuelixBannerPosition::Top);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 768);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 100);
    EXPECT_TRUE(log.Contains("Banner -> banner size :(768.0, 100.0)"));
}

TEST_F(QuelixBannerTest, TopAndBottomSitFlushAtTheCentreOfTheirEdge) {
    struct Case {
        QuelixBannerPosition position;
        float anchorY, y;
    };
    // The pivot is the card's centre, so a card 100 high touches its edge when it is moved inwards
    // by half of that: -50 from the top anchor, 50 from the bottom one. The cast value 7 has to
    // land where Botton does, so a position other than Top still gives a usable place.
    for (auto c : {Case{QuelixBannerPosition::Top, 1, -50}, Case{QuelixBannerPosition::Botton, 0, 50},
                   Case{static_cast<QuelixBannerPosition>(7), 0, 50}}) {
        SCOPED_TRACE(static_cast<int>(c.position));
        banner->SetToTargetLayout(QuelixBannerType::Banner, c.position);
        EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0.5f, c.anchorY}));
        EXPECT_EQ(rect->anchorMax(), (engine::Vector2{0.5f, c.anchorY}));
        EXPECT_EQ(rect->pivot(), (engine::Vector2{0.5f, 0.5f}));
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, c.y);
    }
}

TEST_F(QuelixBannerTest, LandscapePresetsServeBothLandscapesAndTheFirstMatchWins) {
    struct Case {
        engine::ScreenOrientation orientation;
        float w, h;
    };
    // Portrait still takes its share of the reference width 1280, not of the 720: its 1.0 preset
    // gives 1280 x 150.
    for (auto c : {Case{engine::ScreenOrientation::LandscapeLeft, 768, 100},
                   Case{engine::ScreenOrientation::LandscapeRight, 768, 100},
                   Case{engine::ScreenOrientation::Portrait, 1280, 150}}) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        engine::App::SetOrientation(c.orientation);
        banner->SetToTargetLayout(QuelixBannerType::Banner, QuelixBannerPosition::Top);
        EXPECT_FLOAT_EQ(rect->sizeDelta().x, c.w);
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, c.h);
    }
}

TEST_F(QuelixBannerTest, ATypeWithoutAPresetKeepsSizeAndPlace) {
    // A valid layout goes first, so there is a known size and place (768 wide, at -50) that the
    // failing call could spoil.
    banner->SetToTargetLayout(QuelixBannerType::Banner, QuelixBannerPosition::Top);
    engine::App::SetOrientation(engine::ScreenOrientation::Portrait);
    banner->SetToTargetLayout(QuelixBannerType::SmartBanner, QuelixBannerPosition::Botton);
    EXPECT_TRUE(log.Contains("Not Such Type Banner:SmartBanner"));
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 768);
    // Botton would have moved the card to a positive y; -50 shows that the position is left alone
    // as well as the size.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -50);
}

TEST_F(QuelixBannerTest, ABannerWithoutACanvasScalerAboveLogsAndKeepsItsLayout) {
    banner->SetToTargetLayout(QuelixBannerType::Banner, QuelixBannerPosition::Top);
    auto loose = engine::SceneObject::Create("Loose");
    auto looseBanner = loose->AddComponent<QuelixBanner>();
    // The loose banner has no parent but lays out the same card, so a layout applied by mistake
    // would show in rect: SmartBanner at the bottom would make it 1280 wide.
    looseBanner->detailItem = banner->detailItem;
    looseBanner->bannerSizeLandscapePreset = banner->bannerSizeLandscapePreset;
    ExpectLogLine("no CanvasScaler above the banner");
    looseBanner->SetToTargetLayout(QuelixBannerType::SmartBanner, QuelixBannerPosition::Botton);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 768);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -50);
}

TEST_F(QuelixBannerTest, TheManagersShowOfALoadedBannerLaysItOutAgainForTheNewScreen) {
    // One promoted game whose icon is downloaded: the banner is loaded and ready.
    m->quelixFlag->enable_promote_other = true;
    auto game = ParseGame(R"({"game_id":"g","name":"Game g","resources":[)" + Resource("icon", 0) + "]}");
    auto loader = std::make_shared<QuelixResourceInfoLoader>(game->resources[0]);
    // Setting the state by hand makes the icon count as downloaded, which bannerLoaded needs; the
    // assertion further down confirms it before the screen turns.
    loader->state = QuelixResourceInfoLoaderState::Success;
    QuelixResourceInfoLoaderArray::GetLoaders(m->items, QuelixResourceType::Icon).push_back(loader);
    m->quelixGames = {game};
    const QuelixBannerShowOptions topBanner(QuelixBannerPosition::Top, QuelixBannerType::Banner);
    QuelixSystemManagers::preBannerShowOptions = topBanner;
    m->currentQuelixBannerItem = banner;
    // Laid out in landscape first, so the portrait size at the end can come only from
    // ShowBannerAd.
    banner->SetToTargetLayout(QuelixBannerType::Banner, QuelixBannerPosition::Top);
    ASSERT_FLOAT_EQ(rect->sizeDelta().x, 768);
    ASSERT_TRUE(QuelixSystemManagers::bannerLoaded());

    // The screen turns: the same options shown again take the portrait preset.
    engine::App::SetOrientation(engine::ScreenOrientation::Portrait);
    m->ShowBannerAd(&topBanner);
    EXPECT_EQ(m->currentQuelixBannerItem.get(), banner.get()) << "the loaded banner is reused";
    EXPECT_EQ(banner->detailItem->gameInfo, game);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 1280);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 150);
    // Half of the new height of 150; an offset kept from the landscape layout would still be -50.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -75);
}

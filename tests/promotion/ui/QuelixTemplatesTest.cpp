/*
 * Drives the house-ad widgets in loaded scenes and checks where they sit, whether they are active
 * and whether one object is reused. The fixture opens "Help" in landscape first, so the widgets
 * have a scene to be made in. The tests then reach a widget by one of three ways,
 * QuelixBanner::Load, QuelixItem::Display or the manager's ShowBannerAd, and read the result from
 * its card rectangle, its item root and its game object. Two different switches matter here: the
 * item root, which stays off until something is ready, and the game object, which closing or
 * hiding turns off.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "promotion/ui/QuelixInScreenChecker.h"
#include "promotion/ui/QuelixItem.h"
#include "tests/support/EngineFixture.h"

// The game's own house-ad templates, loaded as the promotion manager loads them.
class QuelixTemplatesTest : public testing_support::EngineFixture {
protected:
    // A failed scene load is a fatal failure, so googletest does not run the test body and no
    // widget is asked for without a scene.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Help"));
        engine::App::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    }
    // Dereferences detailItem unchecked, so the widget must already have been loaded with its card
    // in place.
    static engine::RectTransform& CardRect(QuelixItem& w) { return *w.detailItem->rectTransform(); }
};

// Object identity is compared by address. The second Load gets the filled reference and must
// restyle the same object: 768 × 100 becomes 1280 × 90, and the anchor's y of 0 puts the card at
// the bottom edge.
TEST_F(QuelixTemplatesTest, LoadingTheBannerTwiceReusesOneObjectKeptAcrossScenes) {
    engine::Ref<QuelixBanner> banner;
    ASSERT_TRUE(QuelixBanner::Load(banner, QuelixBannerType::Banner, QuelixBannerPosition::Top));
    engine::SceneObject* first = &banner->gameObject();
    EXPECT_EQ(first->name, "QuelixBanner");
    EXPECT_EQ(CardRect(*banner).sizeDelta(), (engine::Vector2{768, 100}));
    EXPECT_FALSE(banner->itemRoot->activeSelf()) << "nothing is ready without the server's flag";

    QuelixBanner::Load(banner, QuelixBannerType::SmartBanner, QuelixBannerPosition::Botton);
    EXPECT_EQ(&banner->gameObject(), first);
    EXPECT_EQ(CardRect(*banner).sizeDelta(), (engine::Vector2{1280, 90}));
    EXPECT_EQ(CardRect(*banner).anchorMin(), (engine::Vector2{0.5f, 0}));

    ASSERT_TRUE(LoadScene("Conver"));
    ASSERT_TRUE(banner) << "kept across scene changes";
    EXPECT_EQ(&banner->gameObject(), first);
    // A reference turns false once its object is destroyed, which is also what gives the check
    // after the scene change its meaning.
    QuelixItem::Destroy(banner);
    EXPECT_FALSE(banner);
}

TEST_F(QuelixTemplatesTest, EveryCardsCheckPointsAreOnScreenWhereverTheCardSits) {
    struct Case {
        QuelixBannerType type;
        QuelixBannerPosition position;
        engine::ScreenOrientation orientation;
    };
    engine::Ref<QuelixBanner> banner;
    for (auto c : {Case{QuelixBannerType::Banner, QuelixBannerPosition::Top, engine::ScreenOrientation::LandscapeLeft},
                   Case{QuelixBannerType::SmartBanner, QuelixBannerPosition::Top,
                        engine::ScreenOrientation::LandscapeRight},
                   Case{QuelixBannerType::SmartBanner, QuelixBannerPosition::Botton,
                        engine::ScreenOrientation::LandscapeLeft}}) {
        SCOPED_TRACE(static_cast<int>(c.position));
        engine::App::SetOrientation(c.orientation);
        QuelixBanner::Load(banner, c.type, c.position);
        // Nothing has made the banner ready here, so its root is switched on by hand; the check
        // points are measured on an active card.
        banner->itemRoot->SetActive(true);
        // The layout has to be brought up to date after the new placement and orientation, before
        // the check points are compared with the screen.
        engine::Canvas::ForceUpdateCanvases();
        auto& checker = *banner->detailItem->inScreenChecker;
        EXPECT_EQ(checker.checkPointList.size(), 4u);
        EXPECT_TRUE(checker.CheckInScreen());
    }
    engine::Ref<QuelixInterstital> interstitial;
    engine::Ref<QuelixFullScreenInterstital> fullScreen;
    ASSERT_TRUE(QuelixItem::Display(interstitial));
    ASSERT_TRUE(QuelixItem::Display(fullScreen));
    // The pointers are borrowed from the two references above, which outlive the loop; the base
    // type lets one body serve both widgets.
    for (QuelixItem* w : {static_cast<QuelixItem*>(interstitial.get()), static_cast<QuelixItem*>(fullScreen.get())}) {
        SCOPED_TRACE(w->gameObject().name);
        w->itemRoot->SetActive(true);
        engine::Canvas::ForceUpdateCanvases();
        ASSERT_TRUE(w->detailItem->inScreenChecker);
        EXPECT_EQ(w->detailItem->inScreenChecker->checkPointList.size(), 4u);
        EXPECT_TRUE(w->detailItem->inScreenChecker->CheckInScreen());
    }
}

TEST_F(QuelixTemplatesTest, TheInterstitialsCloseControlHidesTheWidget) {
    engine::Ref<QuelixInterstital> interstitial;
    engine::Ref<QuelixFullScreenInterstital> fullScreen;
    ASSERT_TRUE(QuelixItem::Display(interstitial));
    ASSERT_TRUE(QuelixItem::Display(fullScreen));
    for (QuelixItem* w : {static_cast<QuelixItem*>(interstitial.get()), static_cast<QuelixItem*>(fullScreen.get())}) {
        SCOPED_TRACE(w->gameObject().name);
        auto close = w->itemRoot->transform().Find("CloseButton");
        ASSERT_TRUE(close);
        auto button = close->gameObject().GetComponent<engine::Button>();
        ASSERT_TRUE(button);
        // Invoking the event runs the button's own listeners without any pointer input, so the
        // test covers the wiring in the template and not hit testing.
        button->onClick.Invoke();
        EXPECT_FALSE(w->gameObject().activeSelf());
    }
    EXPECT_EQ(interstitial->gameObject().name, "QuelixInterstital");
    EXPECT_EQ(fullScreen->gameObject().name, "QuelixFullScreenInterstital");
}

TEST_F(QuelixTemplatesTest, ThePromotionManagerShowsHidesAndPlacesTheBannerThroughTheWidgets) {
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    m->quelixFlag->enable_promote_other = true;  // promotion on, so that showing keeps it shown
    // The options are handed over by address and live on the test's stack until it ends.
    QuelixBannerShowOptions bottom(QuelixBannerPosition::Botton, QuelixBannerType::SmartBanner);
    m->ShowBannerAd(&bottom);
    auto banner = m->currentQuelixBannerItem.As<QuelixBanner>();
    ASSERT_TRUE(banner) << "made from its template through the widget hooks";
    EXPECT_EQ(banner->nowPosition, QuelixBannerPosition::Botton);
    EXPECT_EQ(CardRect(*banner).sizeDelta(), (engine::Vector2{1280, 90}));
    EXPECT_TRUE(banner->gameObject().activeSelf());
    m->HideBannerAd();
    EXPECT_FALSE(banner->gameObject().activeSelf());
    QuelixBannerShowOptions top(QuelixBannerPosition::Top, QuelixBannerType::Banner);
    // Showing again after a hide must move the existing banner: the anchor's y goes from 0 at the
    // bottom to 1 at the top.
    m->ShowBannerAd(&top);
    EXPECT_EQ(m->currentQuelixBannerItem.As<QuelixBanner>(), banner) << "the same widget, placed anew";
    EXPECT_EQ(CardRect(*banner).anchorMin(), (engine::Vector2{0.5f, 1}));
}

// The gallery end to end over level 1: three captures kept, the gallery opened from the badge at
// the page of the unseen count, paged by its button and by a finger drag, drawn on the screen, and
// closed back into the running level.
#include <gtest/gtest.h>

#include "engine/core/LocalClock.h"
#include "engine/input/InputSystem.h"
#include "engine/media/PixelReadback.h"
#include "engine/ui/UITestInput.h"
#include "game/flow/MyGameManager.h"
#include "screenshot/MobileScreenshotBrowerButton.h"
#include "screenshot/MobileScreenshotManager.h"
#include "screenshot/MobileScreenshotScrollView.h"
#include "tests/support/GLFixture.h"

using namespace engine;

namespace {

class GalleryInPlayTest : public testing_support::GLFixture {
protected:
    static constexpr int kW = 640, kH = 360;
    GalleryInPlayTest() : GLFixture(kW, kH) {}
    void TearDown() override {
        LocalClock::SetNow({});
        GLFixture::TearDown();
    }

    void Tap(const std::string& name) {
        auto o = SceneObject::Find(name);
        ASSERT_TRUE(o) << name;
        InputSystem::Get().BeginTouch(5, uitest::ScreenPointOf(*o));
        StepFrames(1);
        InputSystem::Get().EndTouch(5);
        StepFrames(1);
    }
    static Color32 ScreenPixel(int x, int y) {
        std::vector<Color32> px;
        PixelReadback::Read(x, y, 1, 1, px);
        return px.at(0);
    }
    // The picture of the page at the strip's centre.
    static std::string CentredPath(const MobileScreenshotScrollView& view) {
        for (auto& e : view.screenshotElementList)
            if (std::abs(e->Position() + view.PagePosition()) < 1 && e->data) return e->data->path;
        return "(none)";
    }
};

}  // namespace

TEST_F(GalleryInPlayTest, ThreeCapturesOpenedFromTheBadgeAndPagedByButtonAndDrag) {
    auto gm = MyGameManager::GetInstance();
    gm->ResetGameData();
    gm->curLevel = 1;
    ASSERT_TRUE(LoadScene("City"));
    StepSeconds(0.5f);
    auto manager = MobileScreenshotManager::Instance();
    ASSERT_TRUE(manager);
    for (int i = 0; i < 3; ++i) {
        LocalClock::SetNow([i] { return DateTime{2026, 5, 6, 7, 8, 10 + i, 0}; });
        Tap("ScreenshotButton");
        Tap("KeepButton");
        StepSeconds(1.6f);
        ASSERT_FALSE(manager->inProcess) << "capture " << i;
    }
    const auto paths = MobileScreenshotManager::LoadScreenshotPaths();
    ASSERT_EQ(paths.size(), 3u);
    ASSERT_EQ(MobileScreenshotBrowerButton::Count(), 3);
    StepSeconds(0.6f);  // the badge's dot has grown in

    Tap("BadgeDot");
    auto view = manager->GalleryView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->gameObject().activeInHierarchy()) << "the badge opens the gallery";
    StepFrames(2);
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 0);
    // Asked for page 3 of three (the unseen count), the opening wraps it onto page 0: the newest.
    EXPECT_EQ(view->_currentDataIndex, 0);
    EXPECT_EQ(view->pageIndexText->text, "1 / 3");
    EXPECT_EQ(CentredPath(*view), paths[0]);
    EXPECT_EQ(Time::timeScale(), 0);
    // The page is drawn in the middle of the screen: the level's picture, brighter than the
    // gallery's dark backdrop beside the strip.
    const Color32 page = ScreenPixel(kW / 2, kH / 2), backdrop = ScreenPixel(kW / 2, 12);
    EXPECT_GT(page.r + page.g + page.b, backdrop.r + backdrop.g + backdrop.b + 120);

    Tap("GalleryRightButton");
    EXPECT_EQ(view->pageIndexText->text, "2 / 3") << "the button's target at once";
    StepSeconds(0.5f);
    EXPECT_EQ(CentredPath(*view), paths[1]);

    // A finger across two thirds of a page to the left: the strip follows, then snaps on.
    auto strip = SceneObject::Find("Strip");
    ASSERT_TRUE(strip);
    const Vector2 from = uitest::ScreenPointOf(*strip);
    uitest::Drag(from, from - Vector2(kW * 0.5f, 0), 12);
    EXPECT_FALSE(view->onDraging);
    StepSeconds(0.5f);
    EXPECT_EQ(view->TargetDataIndex(), 2);
    EXPECT_EQ(view->pageIndexText->text, "3 / 3");
    EXPECT_EQ(CentredPath(*view), paths[2]);

    Tap("GalleryCloseButton");
    StepFrames(1);
    EXPECT_FALSE(view->gameObject().activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1) << "the level runs again";
}

// The swipe pager shared by the level choice and the older help screen: drags, flicks, the snap,
// the ends, ties, the page dots, and where each screen puts the pages on its first frame. The
// pagers here are built in code with pages 3.5 units apart; the help screen's own scene file
// (three pages, one view apart) is played at the end.
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/sprite2d/SpriteCamera.h"
#include "game/older/ChooseLevelControl.h"
#include "game/older/HelpControl.h"
#include "tests/game/older/OlderTestKit.h"

using namespace engine;

namespace {

// Drives a pager with touches given in world units and checks the position of the pages' parent,
// the current page and the lit dot. Make builds the same set-up for ChooseLevelControl and
// HelpControl, which differ in the field that holds their pages and in where they put the parent
// at the start. The pages are children of that parent, so a drag, snap or turn shows up as a
// change in its x. `parent` belongs to the latest Make, so a test that builds pagers in a loop
// calls Restart before each one.
class SwipePagerTest : public oldertest::OlderScreenTest {
protected:
    // Pages sit at 0, 3.5 and 7 along the parent, so page n is in the middle when the parent's x
    // is -3.5 * n.
    static constexpr float kInterval = 3.5f;

    // Half the view is 3.6 units high, so 720 pixels cover 7.2 units. ScreenOf counts on these 100
    // pixels a unit; change one and the touches land elsewhere.
    void MakeCamera() {
        auto camera = SceneObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<SpriteCamera>()->orthographicSize = 3.6f;
        camera->transform().SetPosition({0, 0, -10});
    }

    // A pager of `count` pages under a parent placed at `parentAt`, on `startPage`, before its first frame.
    template <class Pager>
    Ref<Pager> Make(int count, int startPage = 0, Vector3 parentAt = {}) {
        MakeCamera();
        parent = SceneObject::Create("Pages");
        parent->transform().SetPosition(parentAt);
        auto holder = SceneObject::Create("Pager");
        // Kept inactive until all the fields are filled in, so the pager does not start up with
        // empty lists.
        holder->SetActive(false);
        auto pager = holder->template AddComponent<Pager>();
        std::vector<Ref<SceneObject>> pages;
        for (int i = 0; i < count; ++i) {
            auto page = SceneObject::Create("Page" + std::to_string(i));
            // The local position set next decides where the page goes, so page i is 3.5 * i from
            // the parent wherever the parent stands.
            page->transform().SetParent(&parent->transform(), false);
            page->transform().SetLocalPosition({kInterval * i, 0, 0});
            pages.push_back(page);
            auto dot = SceneObject::Create("Dot" + std::to_string(i))->AddComponent<SpriteRenderer>();
            dot->SetSprite(i == startPage ? "LightDot" : "DarkDot");
            pager->dots.push_back(dot);
        }
        // Only the branch for the Pager in use is compiled, so each field name has to exist in its
        // own class alone.
        if constexpr (std::is_same_v<Pager, HelpControl>)
            pager->helpPages = pages;
        else
            pager->pages = pages;
        pager->pagesParent = parent;
        pager->pageInterval = kInterval;
        pager->currentPage = startPage;
        holder->SetActive(true);
        StepFrames(1, kDt);
        return pager;
    }
    float ParentX() const { return parent->transform().position().x; }
    // One character a dot, in page order: ".o." means that the second of three is lit. A sprite
    // other than LightDot counts as dark.
    std::string Dots(const SwipePager& pager) const {
        std::string out;
        for (auto& d : pager.dots) out += d->spriteName() == "LightDot" ? "o" : ".";
        return out;
    }
    Ref<SceneObject> parent;
};

TEST_F(SwipePagerTest, FlicksTurnOnePageFromThePageCurrentAtTheRelease) {
    struct Case {
        const char* what;
        int start;
        float dx, held;
        int page;
        float snappedTo;  // where a snap puts the pages at once; NAN for a turn, which moves them
    };
    // A flick needs both distance and speed: 0.6 units within 0.1 s turns, but 0.4 units or a hold
    // of 0.35 s does not. At either end a flick still counts as a turn, onto the same page, so its
    // position is checked only after the move. The slow drag of -2 leaves page 0 at -2 and page 1
    // at 1.5, so it snaps to page 1 with the parent at -3.5.
    for (const Case c : {
             Case{"a flick of 0.6 to the left turns to the next page", 0, -0.6f, 0.1f, 1, NAN},
             Case{"the same, released after 0.35 s, snaps back", 0, -0.6f, 0.35f, 0, 0},
             Case{"0.4 is no flick", 0, -0.4f, 0.1f, 0, 0},
             Case{"to the right on the first page stays there", 0, 0.6f, 0.1f, 0, NAN},
             Case{"to the left on the last page stays there", 2, -0.6f, 0.1f, 2, NAN},
             Case{"to the right goes back a page", 1, 0.6f, 0.1f, 0, NAN},
             // Past half an interval the drag has made page 1 current: the flick turns on to 2.
             Case{"a flick of 2 (past half an interval) turns two pages", 0, -2.0f, 0.1f, 2, NAN},
             Case{"a slow drag past half an interval settles on the nearer page", 0, -2.0f, 0.4f, 1, -3.5f},
         }) {
        SCOPED_TRACE(c.what);
        Restart();
        // SetUp sets the size only once, so it is set again after Restart, before touches are
        // converted to pixels.
        App::SetScreenSize(1280, 720);
        auto pager = Make<ChooseLevelControl>(3, c.start);
        Flick(0, c.dx, c.held);
        EXPECT_FALSE(pager->isTouch);
        EXPECT_EQ(pager->currentPage, c.page);
        // Checked straight after the release, before more time passes: a snap has no movement to
        // wait for.
        if (!std::isnan(c.snappedTo)) {
            EXPECT_NEAR(ParentX(), c.snappedTo, 1e-4f);
        }
        StepSeconds(0.25f, kDt);  // a turn moves in 0.2 s
        EXPECT_NEAR(ParentX(), -kInterval * c.page, 0.01f);
        std::string dots = "...";
        dots[static_cast<size_t>(c.page)] = 'o';
        EXPECT_EQ(Dots(*pager), dots);
    }
}

TEST_F(SwipePagerTest, TheDragMovesThePagesWithThePointerOnTheXAxisOnly) {
    auto pager = Make<ChooseLevelControl>(3, 0, {0, 0.4f, 0.3f});
    EXPECT_EQ(parent->transform().position(), Vector3(0, 0, 0)) << "the level choice puts the pages on page 0";
    // The first frame has cleared the offset, so y and z are put back to show that the drag itself
    // sets them to 0.
    parent->transform().SetPosition({0, 0.4f, 0.3f});
    auto& in = InputSystem::Get();
    in.BeginTouch(0, ScreenOf(1));
    // The press gets a frame of its own, so the drag has a starting point before the pointer
    // moves.
    StepFrames(1, kDt);
    in.MoveTouch(0, ScreenOf(-1.2f, 1));  // up and to the left
    StepFrames(1, kDt);
    EXPECT_TRUE(pager->isTouch);
    // From 1 to -1.2 is -2.2 in x; the pointer's rise of 1 unit is ignored.
    EXPECT_NEAR(ParentX(), -2.2f, 0.01f);
    EXPECT_NEAR(parent->transform().position().y, 0, 1e-5f);
    EXPECT_NEAR(parent->transform().position().z, 0, 1e-5f);
    // Page 0 is now at -2.2 and page 1 at 1.3, so the current page and the dots change during the
    // drag, before the release.
    EXPECT_EQ(pager->currentPage, 1) << "page 1 is nearer the centre now";
    EXPECT_EQ(Dots(*pager), ".o.");
    EXPECT_NEAR(pager->deltaTime, 2 * kDt, 1e-4f) << "held time restarts at the press";
    in.EndTouch(0);
    StepFrames(1, kDt);
}

TEST_F(SwipePagerTest, ATieGoesToTheLowerPage) {
    auto pager = Make<ChooseLevelControl>(3);
    struct Case {
        float parentX;
        int page;
    };
    // With the parent at -1.75, pages 0 and 1 are both 1.75 from the centre and page 0 wins; 0.01
    // further left, page 1 is nearer. Far past either end (-20 or 5) the result is still the last
    // or first page.
    for (const Case c : {Case{-kInterval / 2, 0}, Case{-kInterval / 2 - 0.01f, 1}, Case{-kInterval * 1.5f, 1},
                         Case{-20, 2}, Case{5, 0}}) {
        SCOPED_TRACE(c.parentX);
        parent->transform().SetPosition({c.parentX, 0, 0});
        EXPECT_EQ(pager->GetCurrentPage(), c.page);
    }
}

TEST_F(SwipePagerTest, TheHelpScreenLeavesThePagesWhereTheSceneHasThemAndHeldTimeStartsAtZero) {
    auto help = Make<HelpControl>(3, 1, {0.5f, 0.25f, 0});
    EXPECT_EQ(parent->transform().position(), Vector3(0.5f, 0.25f, 0));
    EXPECT_EQ(help->deltaTime, 0);
    EXPECT_EQ(ChooseLevelControl().deltaTime, 0.05f);
    // The press finds the pages off page 1, nearest to page 0: the flick turns from there.
    Flick(0, -0.6f, 0.1f);
    // The press measures page 0 at 0.5 and page 1 at 4.0, so it drops the stored page 1 for page
    // 0, and the flick leads to 1. Counting from the stored page would have given 2.
    EXPECT_EQ(help->currentPage, 1);
    StepSeconds(0.25f, kDt);
    EXPECT_NEAR(ParentX(), -kInterval, 0.01f);
    // The parent's starting y of 0.25 is gone as well: moving the pages sets it to 0.
    EXPECT_EQ(parent->transform().position().y, 0);
}

TEST_F(SwipePagerTest, TheHelpPagesSceneTurnsItsPagesAndGoesBackToTheStartScreen) {
    Json file;
    // Built from this source file's own path, so the data is found whatever the working directory
    // is.
    const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "HelpPages.json";
    ASSERT_TRUE(assets::ReadFile(path.string(), file));
    engine::Scene* into = Scenes::LoadedScenes().back();
    ASSERT_EQ(assets::ReadTrees(file, *into, nullptr, "help pages", true).size(), 3u);
    StepFrames(1, kDt);
    auto help = Named("Help")->GetComponent<HelpControl>();
    ASSERT_TRUE(help);
    ASSERT_EQ(help->helpPages.size(), 3u);
    // One page is as wide as the 12.8-unit view, yet the same 0.6-unit flick is enough to turn it.
    EXPECT_EQ(help->pageInterval, 12.8f);
    Flick(0, -0.6f, 0.1f);
    EXPECT_EQ(help->currentPage, 1);
    StepSeconds(0.25f, kDt);
    // Object names count from 1 and currentPage from 0, so page 1 is HelpPage2 with Dot2.
    EXPECT_NEAR(Named("HelpPage2")->transform().position().x, 0, 0.01f) << "the second page in the middle";
    EXPECT_EQ(SpriteOf("Dot2"), "LightDot");
    EXPECT_EQ(SpriteOf("Dot1"), "DarkDot");
    Tap("BackButton");
    EXPECT_EQ(Scene(), "StartSurface");
}

TEST_F(SwipePagerTest, TheHelpScreensBackKeyGoesToTheStartScreen) {
    // Only the pager built in code is present, with no back button, so the key has to be handled
    // by HelpControl.
    Make<HelpControl>(2);
    auto& in = InputSystem::Get();
    in.PressKey(KeyCode::Escape);
    StepFrames(1, kDt);
    in.ReleaseKey(KeyCode::Escape);
    StepFrames(2, kDt);
    EXPECT_EQ(Scene(), "StartSurface");
}

}  // namespace

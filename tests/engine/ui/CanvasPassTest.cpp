// The canvas pass between frames: the pointer's hit list follows the draw order whenever it
// changes, even with as many graphics as before, and trees whose only layout is a fitter or a
// group far below their root are laid out as their inputs change.
#include <functional>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class CanvasPassTest : public uitest_support::UIFixture {
protected:
    // Names of the graphics under a screen point, topmost first.
    std::vector<std::string> HitsAt(Vector2 p) {
        std::vector<std::string> out;
        for (const RaycastResult& r : EventSystem::Get().RaycastAll(p)) out.push_back(r.gameObject->name);
        return out;
    }
};

TEST_F(CanvasPassTest, HitsFollowTheDrawOrderWhenTheSameNumberOfGraphicsChanges) {
    // Three overlapping panels over the screen centre; the last sibling draws on top.
    struct Stack {
        Ref<RectTransform> a, b, c;
    };
    struct Case {
        const char* change;
        std::function<void(Stack&)> apply;
        std::vector<std::string> hits;
    };
    const Vector2 centre(640, 360);
    const Case cases[] = {
        {"nothing", [](Stack&) {}, {"c", "b", "a"}},
        {"sibling order", [](Stack& s) { s.a->transform().SetAsLastSibling(); }, {"a", "c", "b"}},
        {"one graphic for another",
         [&](Stack& s) {
             Destroy(&s.b->gameObject());
             Panel("d", Root(), {0, 0}, {300, 300});
         },
         {"d", "c", "a"}},
        {"one disabled, another enabled",
         [&](Stack& s) {
             s.c->gameObject().GetComponent<Image>()->SetEnabled(false);
             auto e = Panel("e", Root(), {0, 0}, {300, 300});
             e->gameObject().GetComponent<Image>()->SetEnabled(false);
             StepFrames(2);  // laid out with e off
             e->gameObject().GetComponent<Image>()->SetEnabled(true);
         },
         {"e", "b", "a"}},
        {"one deactivated, another activated",
         [&](Stack& s) {
             auto f = Panel("f", Root(), {0, 0}, {300, 300});
             f->gameObject().SetActive(false);
             StepFrames(2);
             s.a->gameObject().SetActive(false);
             f->gameObject().SetActive(true);
         },
         {"f", "c", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Stack s{Panel("a", Root(), {0, 0}, {300, 300}), Panel("b", Root(), {0, 0}, {300, 300}),
                Panel("c", Root(), {0, 0}, {300, 300})};
        StepFrames(2);  // a still UI: passes that find the list as it was
        ASSERT_EQ(HitsAt(centre), (std::vector<std::string>{"c", "b", "a"}));
        c.apply(s);
        StepFrames(2);
        EXPECT_EQ(HitsAt(centre), c.hits);
        for (auto& t : Root().transform().children()) Destroy(&t->gameObject());
        StepFrames(1);
    }
}

TEST_F(CanvasPassTest, TreesWithOnlyAFitterOrADeepGroupAreLaidOut) {
    // A text that fits its width (0.5 font sizes per character) in a tree with no group, and a
    // column three rectangles below its root whose child takes its preferred height.
    struct Built {
        Ref<Text> text;
        Ref<RectTransform> fitted, item;
        Ref<LayoutElement> hint;
        Ref<VerticalLayoutGroup> group;
        Ref<SceneObject> columnObject;
    };
    auto build = [&](RectTransform& under) {
        Built b;
        auto holder = Rect("holder", under, {0, 0}, {400, 100});
        b.fitted = Rect("fitted", *holder, {0, 0}, {10, 30});
        b.text = b.fitted->gameObject().AddComponent<Text>();
        b.text->fontSize = 20;
        b.text->text = "abcd";
        b.fitted->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
        auto outer = Rect("outer", under, {0, 0}, {400, 400});
        auto middle = Rect("middle", *outer, {0, 0}, {400, 400});
        auto column = Rect("column", *middle, {0, 0}, {300, 300});
        b.columnObject = Ref<SceneObject>(&column->gameObject());
        b.group = column->gameObject().AddComponent<VerticalLayoutGroup>();
        b.group->childControlHeight = true;
        b.group->childForceExpandHeight = false;
        b.item = Rect("item", *column, {0, 0}, {300, 10});
        b.hint = b.item->gameObject().AddComponent<LayoutElement>();
        b.hint->preferredHeight = 40;
        return b;
    };
    struct Case {
        const char* change;
        std::function<void(Built&)> apply;
        float fittedWidth, itemHeight;
    };
    const Case cases[] = {
        {"text", [](Built& b) { b.text->text = "abcdefgh"; }, 80, 40},
        {"font size", [](Built& b) { b.text->fontSize = 30; }, 60, 40},
        {"hint deep below", [](Built& b) { b.hint->preferredHeight = 75; }, 40, 75},
        {"group enabled",
         [](Built& b) {
             b.hint->preferredHeight = 75;
             b.group->SetEnabled(true);
         },
         40, 75},
        {"group activated",
         [](Built& b) {
             b.hint->preferredHeight = 75;
             b.columnObject->SetActive(true);
         },
         40, 75},
    };
    // Under the canvas, and under a plain object without a rectangle (a tree of its own).
    auto plain = SceneObject::Create("plain");
    auto plainRoot = Rect("plainRoot", Root(), {0, 0}, {800, 800});
    plainRoot->transform().SetParent(&plain->transform(), false);
    for (RectTransform* under : {&Root(), plainRoot.get()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.change) + (under == &Root() ? " under the canvas" : " in a tree of its own"));
            Built b = build(*under);
            if (std::string(c.change) == "group enabled") b.group->SetEnabled(false);
            if (std::string(c.change) == "group activated") b.columnObject->SetActive(false);
            StepFrames(2);
            EXPECT_FLOAT_EQ(b.fitted->rect().width, 40);
            if (b.columnObject->activeInHierarchy() && b.group->enabled()) {
                EXPECT_FLOAT_EQ(b.item->rect().height, 40);
            }
            c.apply(b);
            StepFrames(1);
            EXPECT_FLOAT_EQ(b.fitted->rect().width, c.fittedWidth);
            EXPECT_FLOAT_EQ(b.item->rect().height, c.itemHeight);
            for (auto& t : std::vector<Transform*>(under->transform().children())) Destroy(&t->gameObject());
            StepFrames(1);
        }
    }
}

}  // namespace

namespace {

// Rectangles anchored to the screen's corners and edges sit there after frames of passes, and
// follow a new screen size: the canvas hands its own size (the screen's) down to them.
TEST_F(CanvasPassTest, RectanglesAnchoredToTheScreenStayAtItsEdges) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, position, size;
        // World corners (screen pixels) on 1280 x 720, then on 800 x 600.
        Vector2 min, max, minSmall, maxSmall;
    };
    const Case cases[] = {
        {"lower left", {0, 0}, {0, 0}, {50, 40}, {100, 80}, {0, 0}, {100, 80}, {0, 0}, {100, 80}},
        {"upper right", {1, 1}, {1, 1}, {-50, -40}, {100, 80}, {1180, 640}, {1280, 720}, {700, 520}, {800, 600}},
        {"stretched", {0, 0}, {1, 1}, {0, 0}, {-20, -20}, {10, 10}, {1270, 710}, {10, 10}, {790, 590}},
        {"top edge", {0, 1}, {1, 1}, {0, -25}, {0, 50}, {0, 670}, {1280, 720}, {0, 550}, {800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::SetScreenSize(1280, 720);
        auto r = Rect(c.name, Root(), c.position, c.size);
        r->SetAnchorMin(c.anchorMin);
        r->SetAnchorMax(c.anchorMax);
        r->SetAnchoredPosition(c.position);
        StepFrames(2);
        Vector3 corners[4];
        r->GetWorldCorners(corners);
        EXPECT_EQ(corners[0].xy(), c.min);
        EXPECT_EQ(corners[2].xy(), c.max);
        App::SetScreenSize(800, 600);
        StepFrames(1);
        r->GetWorldCorners(corners);
        EXPECT_EQ(corners[0].xy(), c.minSmall);
        EXPECT_EQ(corners[2].xy(), c.maxSmall);
        Destroy(&r->gameObject());
        StepFrames(1);
    }
    App::SetScreenSize(1280, 720);
}

}  // namespace

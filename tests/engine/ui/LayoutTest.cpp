/*
 * Checks where layout groups, element hints and fitters place their children and how large the
 * rectangles come out. Each test builds a small tree under the fixture's root, writes the
 * components' fields directly and then has the layout run, by Canvas::ForceUpdateCanvases or by a
 * stepped frame, before it reads a result. Positions go through Corner, which measures from the
 * parent's upper-left corner, and sizes through rect(). The expected figures are worked out by
 * hand from sizes, paddings and spacings, so a changed input means working them out again.
 */
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class LayoutTest : public uitest_support::UIFixture {
protected:
    // The children come back in creation order, which is also their sibling order, so index i is
    // the i-th child the group lays out. All start at the same position, so any offset between
    // them comes from the group.
    std::vector<Ref<RectTransform>> Children(RectTransform& parent, int n, Vector2 size = {30, 30}) {
        std::vector<Ref<RectTransform>> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Rect(std::string("c").append(std::to_string(i)).c_str(), parent, {0, 0}, size));
        return out;
    }
    // Upper-left corner of a child relative to the parent's upper-left corner, y downwards.
    static Vector2 Corner(RectTransform& parent, RectTransform& child) {
        // World corners start at the lower left and go round by the upper left, so index 1 is the
        // upper-left one. World y points up, hence parent minus child for y. The results equal
        // layout units as long as nothing above is scaled or rotated.
        Vector3 p[4], c[4];
        parent.GetWorldCorners(p);
        child.GetWorldCorners(c);
        return {c[1].x - p[1].x, p[1].y - c[1].y};
    }
};

// One table drives every case, and the figures are offsets as Corner gives them. For "lower-right
// rows" child 0 takes the last column and last row: 10 + 2 * 110 = 230 and 5 + 2 * 70 = 145. The
// seventh child is alone in its row, which ends up on top, at {230, 5}.
TEST_F(LayoutTest, GridPlacesCellsByCornerAxisConstraintAndAlignment) {
    struct Case {
        const char* name;
        GridCorner corner;
        GridAxis axis;
        GridConstraint constraint;
        int count;
        TextAnchor alignment;
        std::vector<Vector2> corners;  // of children 0, 1, 3 and the last
    };
    // Group 340 x 300, padding left 10, right 10, top 5, bottom 5, cells 100 x 50, spacing 10 x 20:
    // three columns fit ((340 - 20 + 10) / 110 = 3).
    const std::vector<Case> cases{
        {"upper-left rows",
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         7,
         TextAnchor::UpperLeft,
         {{10, 5}, {120, 5}, {10, 75}, {10, 145}}},
        {"lower-right rows",
         GridCorner::LowerRight,
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         7,
         TextAnchor::UpperLeft,
         {{230, 145}, {120, 145}, {230, 75}, {230, 5}}},
        {"columns first",
         GridCorner::UpperLeft,
         GridAxis::Vertical,
         GridConstraint::Flexible,
         7,
         TextAnchor::UpperLeft,
         // four cells fit in a column ((300 - 10 + 20) / 70 = 4)
         {{10, 5}, {10, 75}, {10, 215}, {120, 145}}},
        {"two fixed columns, centred",
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         5,
         TextAnchor::MiddleCenter,
         // width 210 of 320 inside: 55 to spare each side; height 3 rows = 190 of 290: 50 each side
         {{65, 55}, {175, 55}, {175, 125}, {65, 195}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Rect("grid", Root(), {0, 0}, {340, 300});
        auto grid = group->gameObject().AddComponent<GridLayoutGroup>();
        grid->padding = RectOffset{};
        grid->padding.left = 10;
        grid->padding.right = 10;
        grid->padding.top = 5;
        grid->padding.bottom = 5;
        grid->cellSize = {100, 50};
        grid->spacing = {10, 20};
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        // Set in every case but felt only under FixedColumnCount: the flexible rows still get
        // three columns.
        grid->constraintCount = 2;
        grid->childAlignment = c.alignment;
        auto kids = Children(*group, c.count);
        Canvas::ForceUpdateCanvases();
        // Children 0 and 1 show the direction of the start axis, 3 shows the wrap to the next line
        // (or the fourth cell of a column), and the last shows a partly filled line. The last is
        // index 6 for seven children and 4 for five.
        const size_t picks[] = {0, 1, 3, static_cast<size_t>(c.count - 1)};
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(picks[i]);
            EXPECT_EQ(Corner(*group, *kids[picks[i]]), c.corners[i]);
            EXPECT_EQ(kids[picks[i]]->rect().size(), Vector2(100, 50));
        }
        // Destroyed objects go at the end of a frame, so one is run to clear this grid before the
        // next case builds its own.
        Destroy(&group->gameObject());
        StepFrames(1);
    }
}

// The third child must land in the first cell, as if the other two were not there. The ignoring
// child stays active and keeps the position it was given by hand, so the group must neither count
// it nor move it.
TEST_F(LayoutTest, InactiveAndIgnoringChildrenTakeNoCell) {
    auto group = Rect("grid", Root(), {0, 0}, {400, 400});
    auto grid = group->gameObject().AddComponent<GridLayoutGroup>();
    auto kids = Children(*group, 3);
    kids[0]->gameObject().SetActive(false);
    kids[1]->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    kids[1]->SetAnchoredPosition({7, 7});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Corner(*group, *kids[2]), Vector2(0, 0));
    EXPECT_EQ(kids[1]->anchoredPosition(), Vector2(7, 7));
    EXPECT_EQ(grid->rectChildren().size(), 1u);
}

TEST_F(LayoutTest, HorizontalRowWithFixedChildrenSharesTheSpareRoom) {
    auto row = Rect("row", Root(), {0, 0}, {400, 100});
    auto h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->padding.left = 20;
    auto kids = Children(*row, 3, {60, 40});
    Canvas::ForceUpdateCanvases();
    // Force-expand: each child's cell is 60 + (400 - 20 - 200) / 3 = 120 wide; children keep
    // their size at the cell's left (upper-left alignment).
    EXPECT_EQ(Corner(*row, *kids[0]), Vector2(20, 0));
    // The next child starts one cell and one spacing further on: 20 + 120 + 10 = 150, then 150 +
    // 130 = 280.
    EXPECT_EQ(Corner(*row, *kids[1]), Vector2(150, 0));
    EXPECT_EQ(Corner(*row, *kids[2]), Vector2(280, 0));
    EXPECT_EQ(kids[2]->rect().size(), Vector2(60, 40));

    // The same row is laid out again after plain field writes, so the second pass must pick up the
    // new values without being told of them.
    h->childForceExpandWidth = false;
    h->childAlignment = TextAnchor::MiddleRight;
    Canvas::ForceUpdateCanvases();
    // No expansion: packed to the right, 200 wide; centred vertically.
    EXPECT_EQ(Corner(*row, *kids[0]), Vector2(200, 30));
    // The packed row starts at 400 - 200 = 200, and each child is 60 + 10 further on, so the third
    // is at 200 + 2 * 70 = 340. Vertically (100 - 40) / 2 = 30.
    EXPECT_EQ(Corner(*row, *kids[2]), Vector2(340, 30));
}

TEST_F(LayoutTest, ControlledColumnUsesElementHintsAndFlexibleShares) {
    auto column = Rect("column", Root(), {0, 0}, {200, 500});
    auto v = column->gameObject().AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = true;
    v->childControlHeight = true;
    // With forced expansion off, spare height goes by the flexible hints alone, which is why the
    // first child stays at exactly its preferred 100.
    v->childForceExpandHeight = false;
    v->spacing = 5;
    auto kids = Children(*column, 3);
    auto e0 = kids[0]->gameObject().AddComponent<LayoutElement>();
    e0->preferredHeight = 100;
    auto e1 = kids[1]->gameObject().AddComponent<LayoutElement>();
    e1->preferredHeight = 50;
    e1->flexibleHeight = 1;
    auto e2 = kids[2]->gameObject().AddComponent<LayoutElement>();
    // This child has no preferred height, so its minimum of 40 is the base that its share of the
    // spare room is added to.
    e2->minHeight = 40;
    e2->flexibleHeight = 3;
    Canvas::ForceUpdateCanvases();
    // 500 - (100 + 50 + 40 + 10) = 300 spare: 75 to the second, 225 to the third.
    EXPECT_FLOAT_EQ(kids[0]->rect().height, 100);
    EXPECT_FLOAT_EQ(kids[1]->rect().height, 125);
    EXPECT_FLOAT_EQ(kids[2]->rect().height, 265);
    // The two children above and two spacings: 100 + 5 + 125 + 5 = 235.
    EXPECT_EQ(Corner(*column, *kids[2]), Vector2(0, 235));
    EXPECT_FLOAT_EQ(kids[1]->rect().width, 200);
}

// The fitter takes its size from the group on the same object, so both have to work out in one
// stepped frame. The starting height of 10 is far from either result, so a fitter that did nothing
// would show.
TEST_F(LayoutTest, FitterGrowsContentToItsGroupsPreferredSize) {
    auto content = Rect("content", Root(), {0, 0}, {300, 10}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    auto v = content->gameObject().AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding.top = 4;
    v->padding.bottom = 6;
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    Children(*content, 4, {300, 50});
    StepFrames(1);
    EXPECT_FLOAT_EQ(content->rect().height, 4 + 4 * 50 + 3 * 10 + 6);
    // A grid fitter: 7 cells of 100 in a 340-wide grid take three rows.
    auto gridObj = Rect("gridContent", Root(), {0, 0}, {340, 10});
    auto grid = gridObj->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    gridObj->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    Children(*gridObj, 7);
    StepFrames(1);
    // Three columns fit, as (340 + 10) / 110 is a little over 3, and seven cells then need three
    // rows: 3 * 100 + 2 * 10 = 320. The children's own 30 x 30 size plays no part, since the grid
    // uses cellSize.
    EXPECT_FLOAT_EQ(gridObj->rect().height, 320);
}

}  // namespace

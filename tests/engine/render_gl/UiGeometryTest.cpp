/*
 * Checks the triangle lists that UiGeometry builds for filled and sliced rectangles, and the
 * rectangle it fits to an aspect ratio, by plain arithmetic with nothing drawn. Each test hands in
 * an empty or cleared vector, then measures the result in three ways: summed area, chosen points
 * tested with Covers, and the positions or texture coordinates of single vertices. Area alone
 * would not show a fill on the wrong side, so the fill cases pair it with points.
 */
#include <gtest/gtest.h>

#include "engine/render/UiGeometry.h"

using namespace engine;

namespace {

// The three cross products tell on which side of each edge p lies. Equal signs mean inside, and
// both signs are accepted, so the winding of a triangle does not matter. A point on an edge counts
// as covered, so test points should keep clear of fill boundaries. An empty list covers nothing.
bool Covers(const std::vector<UiPoint>& tris, Vector2 p) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

TEST(UiGeometryTest, FillsCoverTheirShareOfTheRectangle) {
    const Rect r(-50, -25, 100, 50);  // area 5000
    struct Case {
        FillKind kind;
        int origin;
        float amount;
        bool clockwise;
        Vector2 inside;
        Vector2 outside;
    };
    for (const Case& c : {
             // A fill of 0.3 from the left spans x from -50 to -20, so -45 is covered and -15 is
             // not. Origin 1 mirrors this from the right edge.
             Case{FillKind::Horizontal, 0, 0.3f, true, {-45, 0}, {-15, 0}},
             Case{FillKind::Horizontal, 1, 0.3f, true, {45, 0}, {15, 0}},
             Case{FillKind::Vertical, 0, 0.5f, true, {0, -10}, {0, 10}},
             Case{FillKind::Vertical, 1, 0.5f, true, {0, 10}, {0, -10}},
             // Starting at the bottom and turning clockwise, a quarter covers the lower-left.
             Case{FillKind::Radial360, 0, 0.25f, true, {-30, -15}, {30, -15}},
             Case{FillKind::Radial360, 0, 0.25f, false, {30, -15}, {-30, -15}},
             Case{FillKind::Radial360, 2, 0.5f, true, {30, 0}, {-30, 0}},
             Case{FillKind::Radial180, 0, 0.5f, true, {-30, 10}, {30, 10}},
             Case{FillKind::Radial90, 0, 0.5f, true, {-40, 20}, {40, -20}},
             Case{FillKind::Radial90, 2, 0.5f, false, {-40, 20}, {40, -20}},
         }) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " origin " << c.origin << " cw " << c.clockwise);
        std::vector<UiPoint> tris;
        UiGeometry::Filled(r, Rect(0, 0, 1, 1), c.kind, c.origin, c.amount, c.clockwise, tris);
        EXPECT_TRUE(Covers(tris, c.inside));
        EXPECT_FALSE(Covers(tris, c.outside));
        // Radial fills turn in the picture's own square, so these cover exactly their share even
        // of a 2:1 rectangle.
        EXPECT_NEAR(UiGeometry::Area(tris), 5000 * c.amount, 1.0f);
    }
    std::vector<UiPoint> full, none;
    UiGeometry::Filled(r, Rect(0, 0, 1, 1), FillKind::Radial360, 0, 1, true, full);
    UiGeometry::Filled(r, Rect(0, 0, 1, 1), FillKind::Radial360, 0, 0, true, none);
    EXPECT_NEAR(UiGeometry::Area(full), 5000, 1.0f);
    EXPECT_TRUE(none.empty());
}

TEST(UiGeometryTest, FilledTextureCoordinatesFollowThePart) {
    std::vector<UiPoint> tris;
    // The picture is the right half of the texture, u from 0.5 to 1. Half of it is filled, so the
    // largest u is 0.5 + 0.5 * 0.5 = 0.75.
    UiGeometry::Filled(Rect(0, 0, 100, 10), Rect(0.5f, 0, 0.5f, 1), FillKind::Horizontal, 0, 0.5f, true, tris);
    float maxU = 0;
    for (const UiPoint& p : tris) maxU = std::max(maxU, p.uv.x);
    EXPECT_NEAR(maxU, 0.75f, 1e-5f);
}

TEST(UiGeometryTest, SlicedBordersKeepTheirSizeAndShrinkWhenCramped) {
    std::vector<UiPoint> tris;
    UiGeometry::Sliced(Rect(0, 0, 200, 100), Rect(0, 0, 1, 1), Vector4(10, 10, 10, 10),
                       Vector4(0.25f, 0.25f, 0.25f, 0.25f), tris);
    // Three by three slices, two triangles each, three points a triangle: 54 points.
    EXPECT_EQ(tris.size(), 9u * 6u);
    EXPECT_NEAR(UiGeometry::Area(tris), 20000, 0.5f);
    // The corner slice is 10 x 10 and maps to the texture's corner quarter.
    bool corner = false;
    for (const UiPoint& p : tris)
        if (p.position == Vector2(10, 10))
            corner = std::fabs(p.uv.x - 0.25f) < 1e-5f && std::fabs(p.uv.y - 0.25f) < 1e-5f;
    EXPECT_TRUE(corner);
    tris.clear();
    // Borders of 10 at both sides want 20 units of a width of 10. An area of 10 * 100 shows that
    // the shrunken slices do not overlap.
    UiGeometry::Sliced(Rect(0, 0, 10, 100), Rect(0, 0, 1, 1), Vector4(10, 0, 10, 0), Vector4(0.25f, 0, 0.25f, 0), tris);
    EXPECT_NEAR(UiGeometry::Area(tris), 1000, 0.5f);
    for (const UiPoint& p : tris) EXPECT_LE(p.position.x, 10.0f);
}

TEST(UiGeometryTest, PreservedAspectFitsInsideByThePivot) {
    const Rect fit = UiGeometry::PreserveAspect(Rect(0, 0, 200, 100), 1.0f, {0.5f, 0.5f});
    EXPECT_EQ(fit, Rect(50, 0, 100, 100));
    // At aspect 2 the width of 100 allows a height of 50. The spare 150 all goes below, because
    // the pivot's y is 1.
    EXPECT_EQ(UiGeometry::PreserveAspect(Rect(0, 0, 100, 200), 2.0f, {0, 1}), Rect(0, 150, 100, 50));
}

}  // namespace

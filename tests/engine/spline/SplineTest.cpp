/*
 * Checks how a spline, an object whose children carry control points, keeps its point list and
 * turns it into a path. The tests build splines with MakeSpline, change the points, and read back
 * indices, next points, visible ends, length, positions and directions. Inserting, moving or
 * destroying a point reaches the path straight away, while tests that reorder or reparent children
 * call Refresh before reading the list. Places on the path are asked for by a fraction t of the
 * whole length, so the expected values follow from the segment lengths.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineControlPoint.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SplineTest : public testing_support::EngineFixture {
protected:
    SplineTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}

    // A spline object whose children are points at the given world positions, named P0, P1...
    Ref<Spline> MakeSpline(const char* name, std::initializer_list<Vector3> points) {
        Ref<SceneObject> road = SceneObject::Create(name);
        int i = 0;
        for (const Vector3& p : points) {
            Ref<SceneObject> child = SceneObject::Create("P" + std::to_string(i++));
            // Parent first, then the world position: SetPosition then places the point where the
            // caller asked, whatever pose the parent has.
            child->transform().SetParent(&road->transform(), false);
            child->transform().SetPosition(p);
            child->AddComponent<SplineControlPoint>();
        }
        return road->AddComponent<Spline>();  // Awake gathers the children
    }
};

TEST_F(SplineTest, PointsFollowSiblingOrderAndKnowTheirSplineIndexAndNext) {
    Ref<Spline> road = MakeSpline("Road", {{0, 0, 0}, {10, 0, 0}, {10, 0, 30}});
    // A child without a point component is no point.
    SceneObject::Create("Sign")->transform().SetParent(&road->transform(), false);
    // The sign was added after the spline had gathered its points, so the list is rebuilt here;
    // the count must still be 3 with a fourth child present.
    road->Refresh();

    ASSERT_EQ(road->ControlPointCount(), 3);
    EXPECT_EQ(road->SegmentCount(), 2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Ref<SplineControlPoint> p = road->GetControlPoint(i);
        EXPECT_EQ(p->gameObject().name, "P" + std::to_string(i));
        EXPECT_EQ(p->Index(), i);
        EXPECT_EQ(road->IndexOf(*p), i);
        EXPECT_TRUE(p->spline() == road);
        // For the last point, i = 2, both sides are empty refs, since GetControlPoint gives an
        // empty ref past the end. The checks after the loop state that separately.
        EXPECT_TRUE(p->NextControlPoint() == road->GetControlPoint(i + 1));
    }
    EXPECT_FALSE(road->GetControlPoint(2)->NextControlPoint());
    EXPECT_FALSE(road->GetControlPoint(3));

    // Reordering the children reorders the points on refresh.
    road->GetControlPoint(2)->transform().SetAsFirstSibling();
    road->Refresh();
    EXPECT_EQ(road->GetControlPoint(0)->gameObject().name, "P2");
    // The order is now P2, P0, P1, so the next links have been rebuilt along with the indices.
    EXPECT_EQ(road->GetControlPoint(0)->NextControlPoint()->gameObject().name, "P0");
}

TEST_F(SplineTest, SegmentCountOfShortSplines) {
    struct Case {
        int points;
        int segments;
    };
    for (auto c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 4}}) {
        SCOPED_TRACE(c.points);
        Ref<Spline> road = MakeSpline("Road", {});
        // AddControlPoint needs no Refresh: the counts are read directly after the last call.
        // Segments are one fewer than points, but never negative, so 0 points give 0 and not -1.
        for (int i = 0; i < c.points; ++i) road->AddControlPoint(Vector3(static_cast<float>(i), 0, 0));
        EXPECT_EQ(road->ControlPointCount(), c.points);
        EXPECT_EQ(road->SegmentCount(), c.segments);
    }
}

TEST_F(SplineTest, InsertedPointIsNextAtOnceAndLeadsToTheOldNext) {
    Ref<Spline> road = MakeSpline("Road", {{0, 0, 0}, {100, 0, 0}, {100, 0, 50}});
    Ref<SplineControlPoint> a = road->GetControlPoint(0);
    Ref<SplineControlPoint> b = road->GetControlPoint(1);

    // The new point starts at the position of the point it follows and takes index 1, which pushes
    // b from 1 to 2. All of this is read without a Refresh.
    Ref<SplineControlPoint> q = road->InsertControlPointAfter(*a);
    ASSERT_TRUE(q);
    EXPECT_TRUE(a->NextControlPoint() == q);
    EXPECT_TRUE(q->NextControlPoint() == b);
    EXPECT_EQ(q->Index(), 1);
    EXPECT_EQ(b->Index(), 2);
    EXPECT_EQ(road->ControlPointCount(), 4);
    EXPECT_TRUE(q->spline() == road);
    EXPECT_TRUE(q->transform().parent() == &road->transform());
    EXPECT_EQ(q->Position(), a->Position());

    // Moving the new point changes the path without another refresh: the long-straight split.
    q->SetPosition(a->Position() + (b->Position() - a->Position()).normalized() * 40);
    // The new point lies on the straight from a to b, so the total stays 150 (40 + 60 + 50), and
    // 40 / 150 of the way lands on it.
    EXPECT_EQ(road->GetPosition(40.0f / 150), Vector3(40, 0, 0));

    // Inserting after the last point makes a new last point.
    Ref<SplineControlPoint> end = road->InsertControlPointAfter(*road->GetControlPoint(3));
    // Index 3 was the last of four points; the one inserted after it becomes the fifth, with no
    // next.
    EXPECT_TRUE(road->GetControlPoint(3)->NextControlPoint() == end);
    EXPECT_FALSE(end->NextControlPoint());
}

TEST_F(SplineTest, InsertingAfterAPointOfAnotherSplineIsRefused) {
    Ref<Spline> road = MakeSpline("Road", {{0, 0, 0}, {1, 0, 0}});
    Ref<Spline> other = MakeSpline("Other", {{5, 0, 0}});
    // The refused call logs this line, returns an empty ref and leaves both splines with the
    // counts they had.
    ExpectLogLine("is not one of its control points");
    EXPECT_FALSE(road->InsertControlPointAfter(*other->GetControlPoint(0)));
    EXPECT_EQ(road->ControlPointCount(), 2);
    EXPECT_EQ(other->ControlPointCount(), 1);
}

TEST_F(SplineTest, VisibleEndsSkipInactiveAndDisabledPoints) {
    Ref<Spline> road = MakeSpline("Road", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_TRUE(road->FirstVisibleControlPoint() == road->GetControlPoint(0));
    EXPECT_TRUE(road->LastVisibleControlPoint() == road->GetControlPoint(3));

    // Two ways to hide a point are covered: an inactive object and a disabled component. Hidden
    // points keep their place in the list, so GetControlPoint(1) and GetControlPoint(2) below
    // still mean the same points, and the visible ends move inwards to them.
    road->GetControlPoint(0)->gameObject().SetActive(false);
    road->GetControlPoint(3)->SetEnabled(false);
    EXPECT_TRUE(road->FirstVisibleControlPoint() == road->GetControlPoint(1));
    EXPECT_TRUE(road->LastVisibleControlPoint() == road->GetControlPoint(2));

    road->GetControlPoint(1)->gameObject().SetActive(false);
    road->GetControlPoint(2)->gameObject().SetActive(false);
    EXPECT_FALSE(road->FirstVisibleControlPoint());
    EXPECT_FALSE(road->LastVisibleControlPoint());

    EXPECT_FALSE(MakeSpline("Empty", {})->FirstVisibleControlPoint());
}

TEST_F(SplineTest, PositionRunsStraightAndByDistance) {
    // Lengths 10 and 30: the first point is at a quarter of the way.
    Ref<Spline> road = MakeSpline("Road", {{0, 0, 0}, {10, 0, 0}, {10, 0, 30}});
    EXPECT_FLOAT_EQ(road->Length(), 40);
    struct Case {
        float t;
        Vector3 at;
        Vector3 dir;
    };
    // At t = 0.625 the distance is 25 of 40: 10 use up the first segment and 15 remain on the
    // second, giving (10, 0, 15). Exactly on the joint, t = 0.25, the direction is still that of
    // the segment that ends there. Values of t below 0 or above 1 are held at the ends.
    for (auto c :
         {Case{0, {0, 0, 0}, {1, 0, 0}}, Case{0.125f, {5, 0, 0}, {1, 0, 0}}, Case{0.25f, {10, 0, 0}, {1, 0, 0}},
          Case{0.625f, {10, 0, 15}, {0, 0, 1}}, Case{1, {10, 0, 30}, {0, 0, 1}}, Case{-0.5f, {0, 0, 0}, {1, 0, 0}},
          Case{1.5f, {10, 0, 30}, {0, 0, 1}}}) {
        SCOPED_TRACE(c.t);
        const Vector3 p = road->GetPosition(c.t);
        EXPECT_NEAR(p.x, c.at.x, 1e-4);
        EXPECT_NEAR(p.y, c.at.y, 1e-4);
        EXPECT_NEAR(p.z, c.at.z, 1e-4);
        EXPECT_EQ(road->GetDirection(c.t), c.dir);
    }
}

TEST_F(SplineTest, DegeneratePathsStayOnTheirPoints) {
    Ref<Spline> none = MakeSpline("None", {});
    // With no points the path falls back to the spline object's own position, moved off the origin
    // here so that a plain zero vector would fail the check.
    none->transform().SetPosition(Vector3(7, 0, 0));
    EXPECT_EQ(none->GetPosition(0.5f), Vector3(7, 0, 0));

    Ref<Spline> one = MakeSpline("One", {{1, 2, 3}});
    EXPECT_EQ(one->GetPosition(0.5f), Vector3(1, 2, 3));

    // A doubled point has no direction of its own: the next real segment gives it.
    Ref<Spline> doubled = MakeSpline("Doubled", {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}});
    // The doubled pair adds a segment of length 0, so the total is 10 and half of it is 5 along z.
    EXPECT_EQ(doubled->GetPosition(0.5f), Vector3(0, 0, 5));
    EXPECT_EQ(doubled->GetDirection(0), Vector3(0, 0, 1));
}

TEST_F(SplineTest, ComparisonAndSortGoByObjectName) {
    // Made in the order B, A, C, so neither creation order nor its reverse can pass for name
    // order.
    Ref<Spline> b = MakeSpline("Road_B", {}), a = MakeSpline("Road_A", {}), c = MakeSpline("Road_C", {});
    EXPECT_LT(a->CompareTo(*b), 0);
    EXPECT_GT(c->CompareTo(*b), 0);
    EXPECT_EQ(a->CompareTo(*a), 0);
    // An empty ref is among the entries because NameLess has to order those too: they come before
    // any named spline.
    std::vector<Ref<Spline>> roads{c, Ref<Spline>(), a, b};
    std::sort(roads.begin(), roads.end(), Spline::NameLess);
    EXPECT_FALSE(roads[0]);
    EXPECT_TRUE(roads[1] == a);
    EXPECT_TRUE(roads[2] == b);
    EXPECT_TRUE(roads[3] == c);
}

TEST_F(SplineTest, APointRemovedFromTheSplineForgetsIt) {
    Ref<Spline> road = MakeSpline("Road", {{0, 0, 0}, {1, 0, 0}});
    Ref<SplineControlPoint> last = road->GetControlPoint(1);
    last->transform().SetParent(nullptr);
    // The point still exists after it is unparented. Refresh drops it from the list and clears its
    // side of the link as well, so it reports no spline and index -1.
    road->Refresh();
    EXPECT_EQ(road->ControlPointCount(), 1);
    EXPECT_FALSE(last->spline());
    EXPECT_EQ(last->Index(), -1);
    EXPECT_FALSE(road->GetControlPoint(0)->NextControlPoint());
}

TEST_F(SplineTest, ADestroyedPointDropsOutOfThePathBeforeARefresh) {
    Ref<Spline> road = MakeSpline("Road", {{0, 0, 0}, {50, 0, 0}, {0, 0, 10}});
    // Without the point at x = 50 the path runs directly from (0, 0, 0) to (0, 0, 10), so its
    // length is 10 and its middle is at z = 5. No Refresh comes in between, so the length and
    // position must pass over the dead entry themselves.
    DestroyImmediate(Ref<Object>(&road->GetControlPoint(1)->gameObject()));
    EXPECT_FLOAT_EQ(road->Length(), 10);
    EXPECT_EQ(road->GetPosition(0.5f), Vector3(0, 0, 5));
    EXPECT_EQ(road->GetDirection(0.5f), Vector3(0, 0, 1));
}

TEST_F(SplineTest, ASplineReadFromAFileGathersItsPoints) {
    // The Spline component stands before the children here, the reverse of MakeSpline's order, yet
    // both points must be in the list once ReadTrees returns.
    const Json file = Json::parse(R"({"objects": [{"$id": 1, "name": "Road",
        "components": [{"$type": "Spline"}],
        "children": [
            {"name": "A", "position": [0, 0, 0], "components": [{"$type": "SplineControlPoint"}]},
            {"name": "B", "position": [0, 0, 20], "components": [{"$type": "SplineControlPoint"}]}]}]})");
    // This object serves to get hold of a scene for the trees to be read into.
    Ref<SceneObject> probe = SceneObject::Create("probe");
    auto roots = assets::ReadTrees(file, *probe->scene(), nullptr, "road", true);
    ASSERT_EQ(roots.size(), 1u);
    Ref<Spline> road = roots[0]->GetComponent<Spline>();
    ASSERT_TRUE(road);
    ASSERT_EQ(road->ControlPointCount(), 2);
    EXPECT_EQ(road->GetControlPoint(0)->NextControlPoint()->gameObject().name, "B");
    EXPECT_EQ(road->GetPosition(0.5f), Vector3(0, 0, 10));
}

}  // namespace

// Edit mode: lookups and removal of components by type name (derived types count), immediate
// destruction, the static-batching mark, and world Euler angles read back in 0..360.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/TestComponents.h"
#include "tests/support/EngineFixture.h"

namespace {

// Base of the pair used for lookups by type name; n lets a test tell which instance a lookup
// returned.
class Marker : public engine::Component {
    ENGINE_COMPONENT(Marker, engine::Component)
public:
    int n = 0;
};
class SubMarker : public Marker {
    ENGINE_COMPONENT(SubMarker, Marker)
};
ENGINE_REGISTER(Marker) {}
ENGINE_REGISTER(SubMarker) {}

class EditModeTest : public testing_support::EngineFixture {
protected:
    EditModeTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        // The call log is shared between tests, so it is emptied here; otherwise calls left by an
        // earlier test would break the check that an edited scene makes none.
        coretest::Calls().clear();
    }
    engine::Scene scene{"Edit", false};
};

TEST_F(EditModeTest, LookupByTypeNameFindsDerivedTypesToo) {
    auto& o = scene.NewObject("O");
    o.AddComponent<SubMarker>()->n = 2;
    // Reading back 2 shows that the name of the base led to the SubMarker itself, as no other
    // component here is a Marker.
    EXPECT_EQ(dynamic_cast<Marker*>(o.GetComponentByTypeName("Marker"))->n, 2);
    EXPECT_TRUE(o.GetComponentByTypeName("SubMarker"));
    EXPECT_TRUE(o.GetComponentByTypeName("Component"));  // the Transform
    EXPECT_FALSE(o.GetComponentByTypeName("Nothing"));
    auto& p = scene.NewObject("P");
    p.AddComponent<Marker>();
    EXPECT_FALSE(p.GetComponentByTypeName("SubMarker")) << "a base is not one of its derived types";
}

TEST_F(EditModeTest, RemovingByTypeNameTakesEveryMatchAtOnce) {
    auto& o = scene.NewObject("Car");
    o.AddComponent<Marker>();
    auto keep = o.AddComponent<coretest::Recorder>();
    o.AddComponent<SubMarker>();
    o.AddComponent<Marker>();
    // Two Markers and one SubMarker make three. The Recorder sits between them, so the removal
    // must not skip or take a neighbour as the list shrinks.
    EXPECT_EQ(o.RemoveComponentsImmediate("Marker"), 3);
    ASSERT_EQ(o.components().size(), 2u);  // the Transform and the Recorder
    EXPECT_TRUE(keep);
    EXPECT_EQ(o.RemoveComponentsImmediate("Marker"), 0);
    // Zero means a known type with nothing to remove, while -1 means that the name belongs to no
    // known type.
    EXPECT_EQ(o.RemoveComponentsImmediate("NoSuchType"), -1);
    EXPECT_TRUE(coretest::Calls().empty()) << "an edited scene gets no lifecycle calls";
}

TEST_F(EditModeTest, ATransformIsNeverRemovedAndTheLoopEnds) {
    auto& o = scene.NewObject("Pole");
    // The expected lines are announced before the call that logs them. The Transform still matches
    // after each refusal, so the removal has to give up instead of searching again for ever.
    ExpectLogLine("A Transform cannot be destroyed on its own");
    ExpectLogLine("A Transform of Pole could not be removed");
    EXPECT_EQ(o.RemoveComponentsImmediate("Transform"), 0);
    EXPECT_EQ(o.components().size(), 1u);
}

TEST_F(EditModeTest, DestroyImmediateTakesASubtreeOutOfAnEditedScene) {
    auto& root = scene.NewObject("Root");
    auto& child = scene.NewObject("Child");
    child.transform().SetParent(&root.transform());
    auto& grand = scene.NewObject("Grand");
    grand.transform().SetParent(&child.transform());
    engine::Ref<engine::SceneObject> grandRef(&grand);
    engine::DestroyImmediate(engine::Ref<engine::Object>(&child));
    // No frame is stepped: the grandchild's reference is empty as soon as the call returns, and
    // the parent has already lost its child. Of three objects only Root is left.
    EXPECT_FALSE(grandRef);
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(EditModeTest, StaticBatchingMarksTheWholeSubtreeOnly) {
    auto& root = scene.NewObject("Block");
    auto& child = scene.NewObject("House");
    child.transform().SetParent(&root.transform());
    // Switched off before the marking, so that a walk which skips inactive children would be
    // caught.
    child.SetActive(false);
    auto& other = scene.NewObject("Street");
    root.CombineForStaticBatching();
    EXPECT_TRUE(root.staticBatched());
    EXPECT_TRUE(child.staticBatched()) << "inactive parts too";
    EXPECT_FALSE(other.staticBatched());
}

TEST_F(EditModeTest, WorldEulerAnglesReadBackFrom0To360) {
    auto& parent = scene.NewObject("Parent");
    auto& child = scene.NewObject("Child");
    child.transform().SetParent(&parent.transform());
    struct Case {
        engine::Vector3 parentEuler, childEuler, world;
    };
    // Angles about a single axis add up and wrap: 30 - 60 = -30 reads as 330, and 200 + 200 = 400
    // reads as 40.
    const Case cases[] = {
        {{0, 30, 0}, {0, -60, 0}, {0, 330, 0}},
        {{0, 0, 0}, {0, -90, 0}, {0, 270, 0}},
        {{0, 200, 0}, {0, 200, 0}, {0, 40, 0}},
        {{-10, 0, 0}, {0, 0, 0}, {350, 0, 0}},
        {{0, 0, 0}, {0, 0, -45}, {0, 0, 315}},
        // Z, then X, then Y: pitch 30 then yaw 90 is not yaw 90 then pitch 30.
        {{0, 90, 0}, {30, 0, 0}, {30, 90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.parentEuler.x << "," << c.parentEuler.y << "," << c.parentEuler.z << " + "
                                          << c.childEuler.x << "," << c.childEuler.y << "," << c.childEuler.z);
        // Both rotations are overwritten in each round, so the objects can be reused without one
        // case affecting the next.
        parent.transform().SetLocalEulerAngles(c.parentEuler);
        child.transform().SetLocalEulerAngles(c.childEuler);
        engine::Vector3 e = child.transform().eulerAngles();
        // The upper bound is strict, so a full turn has to read as 0. The comparisons below take
        // plain differences, and a 359.9999 would fail against an expected 0.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 360);
        }
        EXPECT_NEAR(e.x, c.world.x, 1e-3);
        EXPECT_NEAR(e.y, c.world.y, 1e-3);
        EXPECT_NEAR(e.z, c.world.z, 1e-3);
    }
}

}  // namespace

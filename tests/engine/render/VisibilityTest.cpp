// Which mesh renderers a camera sees, for renderers placed through chains of moved, turned and
// scaled parents, several of them sharing an ancestor: each is culled where its own world
// pose puts it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class VisibilityTest : public testing_support::EngineFixture {
protected:
    VisibilityTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

TEST_F(VisibilityTest, RenderersUnderSharedParentsAreCulledWhereTheirOwnPoseIs) {
    auto cam = SceneObject::Create("cam");
    cam->AddComponent<Camera>();  // at the origin, looking along +z
    struct Node {
        const char* name;
        const char* parent;  // empty: a root
        Vector3 position;    // local
        float yaw, scale;
        bool renderer;
        bool visible;
    };
    // World z in the comments; x stays 0 unless said. Yaw 180 with scale 2 maps local +z to
    // two units of world -z.
    const Node nodes[] = {
        {"A", "", {0, 0, 40}, 0, 1, false, false},
        {"A1", "A", {0, 0, 0}, 0, 1, true, true},     // z 40
        {"A2", "A", {0, 0, -80}, 0, 1, true, false},  // z -40, behind
        {"B", "", {0, 0, 40}, 180, 2, false, false},
        {"B1", "B", {0, 0, 10}, 0, 1, true, true},     // z 20
        {"B2", "B", {0, 0, 30}, 0, 1, true, false},    // z -20, behind
        {"B2a", "B2", {0, 0, -40}, 0, 1, true, true},  // z 60
        {"B2b", "B2", {0, 0, 40}, 0, 1, true, false},  // z -100, behind
        {"C", "", {200, 0, 40}, 0, 1, true, false},    // far to the right
        {"C1", "C", {-200, 0, 0}, 0, 1, true, true},   // x 0, z 40
        {"C2", "C", {0, 0, 10}, 0, 1, true, false},    // x 200
    };
    std::map<std::string, Ref<SceneObject>> made;
    std::map<std::string, Ref<MeshRenderer>> renderers;
    for (const Node& n : nodes) {
        auto o = SceneObject::Create(n.name);
        if (*n.parent) o->transform().SetParent(&made.at(n.parent)->transform(), false);
        o->transform().SetLocalPosition(n.position);
        o->transform().SetLocalEulerAngles(Vector3(0, n.yaw, 0));
        o->transform().SetLocalScale(Vector3(n.scale, n.scale, n.scale));
        if (n.renderer) renderers[n.name] = o->AddComponent<MeshRenderer>();
        made[n.name] = o;
    }
    StepFrames(1);
    for (const Node& n : nodes) {
        if (!n.renderer) continue;
        SCOPED_TRACE(n.name);
        EXPECT_EQ(renderers.at(n.name)->isVisible(), n.visible);
    }
    // Moving a shared parent moves all that hang below it.
    made.at("B")->transform().SetLocalPosition(Vector3(0, 0, 100));  // B1 at z 80, B2 40, B2a 120, B2b -40
    made.at("A")->transform().SetLocalPosition(Vector3(0, 0, 120));  // A1 at z 120, A2 40
    StepFrames(1);
    for (const char* name : {"A1", "A2", "B1", "B2", "B2a"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(renderers.at(name)->isVisible());
    }
    EXPECT_FALSE(renderers.at("B2b")->isVisible());
}

// What a camera sees follows every change between two frames that moves a renderer's mesh: its
// own pose, any ancestor's, a new parent, another mesh, or the same mesh grown in place; and
// only that: a frame with nothing changed sees the same.
TEST_F(VisibilityTest, EachChangeThatMovesAMeshChangesWhatIsSeen) {
    App::SetScreenSize(1280, 720);
    auto cam = SceneObject::Create("cam");
    cam->AddComponent<Camera>();  // at the origin, looking along +z
    auto grower = std::make_shared<Mesh>();
    struct Chain {
        Ref<SceneObject> grand, parent, self;
        Ref<MeshRenderer> renderer;
    };
    struct Case {
        const char* what;
        Vector3 at;  // the renderer's local position; its parents put (0, 0, 20) on top
        bool before, after;
        MeshKind kind;
        std::function<void(Chain&)> change;
    };
    // At z 20 the view reaches about 20.5 to each side; at x 25 a unit box is out of it and a
    // box of radius 5 or more is in.
    const Case cases[] = {
        {"own position", {0, 0, 0}, true, false, MeshKind::Box,
         [](Chain& c) { c.self->transform().SetLocalPosition({0, 0, -40}); }},
        {"own scale", {25, 0, 0}, false, true, MeshKind::Box,
         [](Chain& c) { c.self->transform().SetLocalScale({12, 12, 12}); }},
        {"parent position", {0, 0, 0}, true, false, MeshKind::Box,
         [](Chain& c) { c.parent->transform().SetLocalPosition({0, 0, -10}); }},
        {"grandparent turn", {0, 0, 0}, true, false, MeshKind::Box,
         [](Chain& c) { c.grand->transform().SetLocalEulerAngles({0, 180, 0}); }},
        {"grandparent mirrored", {0, 0, 0}, true, false, MeshKind::Box,
         [](Chain& c) { c.grand->transform().SetLocalScale({1, 1, -1}); }},
        {"new parent", {0, 0, -10}, true, false, MeshKind::Box,
         [](Chain& c) { c.self->transform().SetParent(nullptr, false); }},
        {"another mesh", {25, 0, 0}, false, true, MeshKind::Box,
         [](Chain& c) { c.renderer->mesh = MeshKind::Plane; }},
        {"the mesh grown", {25, 0, 0}, false, true, MeshKind::Named,
         [&grower](Chain&) {
             for (Vector3& v : grower->vertices) v = v * 10.0f;
             grower->RecalculateBounds();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        grower->vertices = {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}};
        grower->triangles = {0, 1, 2};
        grower->RecalculateBounds();
        Meshes::Register("Grower", grower);
        Chain c;
        c.grand = SceneObject::Create("grand");
        c.grand->transform().SetLocalPosition({0, 0, -10});
        c.parent = SceneObject::Create("parent");
        c.parent->transform().SetParent(&c.grand->transform(), false);
        c.parent->transform().SetLocalPosition({0, 0, 30});
        c.self = SceneObject::Create("self");
        c.self->transform().SetParent(&c.parent->transform(), false);
        c.self->transform().SetLocalPosition(k.at);
        c.renderer = c.self->AddComponent<MeshRenderer>();
        c.renderer->mesh = k.kind;
        c.renderer->meshName = "Grower";
        StepFrames(2);
        EXPECT_EQ(c.renderer->isVisible(), k.before);
        k.change(c);
        StepFrames(1);
        EXPECT_EQ(c.renderer->isVisible(), k.after);
        StepFrames(1);
        EXPECT_EQ(c.renderer->isVisible(), k.after);
        Destroy(c.grand.get());
        Destroy(c.self.get());
        StepFrames(1);
    }
}

}  // namespace

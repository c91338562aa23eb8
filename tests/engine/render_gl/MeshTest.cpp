/*
 * Checks mesh data without drawing it: the shape and facing of the built-in meshes, bounds under a
 * transform, and meshes and renderers read from files. The first two tests need no running engine.
 * The named-mesh tests start it on a temporary folder that is written once and shared, and they
 * empty the mesh table after each test. Loading is checked by pointer as well as by value, since
 * one name must keep giving one mesh object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Compares each axis with a small tolerance, because sizes and normals come out of float
// arithmetic. A failure is reported at these lines, so callers in a loop need a trace to tell
// their cases apart.
void ExpectVec(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MeshTest, BuiltinShapesHaveTheirSizesAndFaceOutwards) {
    // closed selects the direction a face is measured against: away from the centre for solid
    // shapes, along the stored normal for the flat ones, whose centre lies in their own plane.
    struct Case {
        MeshKind kind;
        Vector3 size;
        bool closed;
    };
    for (const Case& c : {Case{MeshKind::Box, {1, 1, 1}, true}, Case{MeshKind::Plane, {10, 0, 10}, false},
                          Case{MeshKind::Quad, {1, 1, 0}, false}, Case{MeshKind::Sphere, {1, 1, 1}, true},
                          Case{MeshKind::Cylinder, {1, 2, 1}, true}, Case{MeshKind::Capsule, {1, 2, 1}, true}}) {
        SCOPED_TRACE(EnumName(c.kind));
        MeshPtr m = Meshes::Builtin(c.kind);
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->Validate());
        EXPECT_EQ(Meshes::Builtin(c.kind), m);
        ExpectVec(m->bounds().size(), c.size);
        ExpectVec(m->bounds().center, Vector3::zero());
        int outward = 0, inward = 0;
        // The bound is written as t + 2 < size because the size is unsigned: size - 2 would wrap
        // round to a huge number for an empty list.
        for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
            const Vector3 a = m->vertices[m->triangles[t]], b = m->vertices[m->triangles[t + 1]],
                          cc = m->vertices[m->triangles[t + 2]];
            // The cross product of two edges points to the side the triangle faces, and its length
            // is twice the triangle's area. A length near zero therefore means a collapsed
            // triangle with no usable direction.
            const Vector3 face = Vector3::Cross(b - a, cc - a);
            if (face.magnitude() < 1e-6f) continue;  // the poles of round shapes
            // Closed shapes: away from the centre. Flat ones: along their normal.
            const Vector3 ref = c.closed ? (a + b + cc) * (1.0f / 3.0f) : m->normals[m->triangles[t]];
            (Vector3::Dot(face, ref) > 0 ? outward : inward)++;
        }
        // Needed beside the check below: a mesh whose triangles were all skipped would have no
        // inward faces either.
        EXPECT_GT(outward, 0);
        EXPECT_EQ(inward, 0);
        for (const Vector3& n : m->normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    }
    // The two flat shapes face where the scenes expect: the plane up, the quad towards -z.
    ExpectVec(Meshes::Builtin(MeshKind::Plane)->normals[0], Vector3::up());
    ExpectVec(Meshes::Builtin(MeshKind::Quad)->normals[0], Vector3::back());
}

TEST(MeshTest, WorldBoundsFollowTheTransform) {
    Bounds b(Vector3::zero(), Vector3(1, 1, 1));
    // The scale applies first, then the turn, then the move. The box is 2 x 1 x 1 when it turns,
    // and the result is the axis-aligned box around the turned one.
    const Bounds moved = b.Transformed(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 45, 0), {2, 1, 1}));
    ExpectVec(moved.center, {1, 2, 3});
    // A 2 x 1 footprint turned 45 degrees spans (2 + 1) / sqrt(2) on x and z.
    EXPECT_NEAR(moved.size().x, 3 / std::sqrt(2.0f), 1e-4f);
    // Each side adds its share: 2 x 0.707 + 1 x 0.707 = 2.121, the same on x and z at 45 degrees.
    // A turn about y leaves the height at 1.
    EXPECT_NEAR(moved.size().z, 3 / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(moved.size().y, 1, 1e-4f);
}

// Returns a reference into the static folder, which stays valid until the program ends.
const std::string& MeshAssets() {
    static testing_support::TempDir dir;
    // A static initialiser runs once, so the files are written on the first call only. The flag's
    // value carries nothing.
    static bool written = [] {
        std::filesystem::create_directories(dir.path() + "/meshes");
        // A single triangle given the wrong way round for its normals: loading keeps the order
        // (normals are trusted only when computed); and one with normals left out.
        std::ofstream(dir.path() + "/meshes/Wedge.json")
            << R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0,1,2]})";
        // With a single vertex only index 0 is valid, so 1 is the first index to be refused. The
        // next file is cut off after its opening brace and cannot be parsed.
        std::ofstream(dir.path() + "/meshes/Bad.json") << R"({"vertices": [[0,0,0]], "triangles": [0,1,2]})";
        std::ofstream(dir.path() + "/meshes/NotJson.json") << "{";
        std::filesystem::create_directories(dir.path() + "/templates");
        std::ofstream(dir.path() + "/templates/Car.json") << R"({"objects": [{"name": "Car", "components": [
            {"$type": "MeshRenderer", "mesh": "Cylinder",
             "material": {"color": "#FF000080", "unlit": true, "mainTextureScale": [2, 3],
                          "floats": [{"name": "_a", "value": 0.25}]}}]}]})";
        return true;
    }();
    (void)written;
    return dir.path();
}

class NamedMeshTest : public testing_support::EngineFixture {
protected:
    // Writing the files is part of building the base class's arguments, so they exist before the
    // engine fixture is given the folder.
    NamedMeshTest() : EngineFixture({.loadBuildList = false, .openPrefs = false, .assetsRoot = MeshAssets()}) {}
    void TearDown() override {
        Meshes::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(NamedMeshTest, NamedMeshesLoadOnceAndBadFilesAreRefused) {
    // Wedge.json has no normals, so they are computed from the triangle order: edges (0, 1, 0) and
    // (1, 0, 0) cross to (0, 0, -1).
    MeshPtr wedge = Meshes::Load("Wedge");
    ASSERT_TRUE(wedge);
    EXPECT_EQ(Meshes::Load("Wedge"), wedge);
    // Clockwise from -z: the computed normal points to -z.
    ExpectVec(wedge->normals[0], Vector3::back());
    ExpectVec(wedge->bounds().size(), {1, 1, 0});
    EXPECT_FALSE(Meshes::Load("Bad"));
    EXPECT_TRUE(log.Contains("triangle index 1 out of range"));
    EXPECT_FALSE(Meshes::Load("NotJson"));
    EXPECT_FALSE(Meshes::Load("Missing"));
    EXPECT_TRUE(log.Contains("Meshes: cannot read"));

    auto go = SceneObject::Create("Part");
    auto mr = go->AddComponent<MeshRenderer>();
    // The renderer goes by meshName once its kind is Named, and it gets the same object that a
    // direct load gave.
    mr->mesh = MeshKind::Named;
    mr->meshName = "Wedge";
    EXPECT_EQ(mr->GetMesh(), wedge);
    mr->meshName = "Missing";
    EXPECT_FALSE(mr->GetMesh());
    // Counted after the renderer has already failed to find "Missing" once, so the three frames
    // below must add nothing to the log.
    const int lookups = log.Count("Meshes: cannot read");
    StepFrames(3);  // a renderer without a mesh is skipped, and the file is not looked for again
    EXPECT_EQ(log.Count("Meshes: cannot read"), lookups);
}

TEST_F(NamedMeshTest, RenderersReadTheirMeshAndMaterialFromSceneFiles) {
    auto car = Instantiate(Templates::Load("Car"));
    ASSERT_TRUE(car);
    auto mr = car->GetComponent<MeshRenderer>();
    ASSERT_TRUE(mr);
    EXPECT_EQ(mr->mesh, MeshKind::Cylinder);
    // The alpha byte 80 in the hex colour is 128 of 255, about 0.502, which is what makes the
    // material transparent below.
    EXPECT_EQ(mr->material.color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_TRUE(mr->material.transparent());
    EXPECT_TRUE(mr->material.unlit);
    EXPECT_EQ(mr->material.mainTextureScale, Vector2(2, 3));
    EXPECT_FLOAT_EQ(mr->material.GetFloat("_a"), 0.25f);
    // "_a" is overwritten in place and "_white" is added after it. That order shows in the saved
    // list, where "_white" is expected at index 1.
    mr->material.SetFloat("_a", 1);
    mr->material.SetFloat("_white", 0.5f);
    EXPECT_FLOAT_EQ(mr->material.GetFloat("_a"), 1);
    EXPECT_TRUE(mr->material.HasProperty("_white"));
    EXPECT_FALSE(mr->material.HasProperty("_none"));
    // Written back, the values survive.
    Json out = assets::WriteTree(*car);
    // The mesh kind is saved as its name, the same form the template used, so the output can be
    // read in again.
    EXPECT_EQ(out["objects"][0]["components"][0]["mesh"], "Cylinder");
    EXPECT_EQ(out["objects"][0]["components"][0]["material"]["floats"][1]["name"], "_white");
}

}  // namespace

// What authoring tools compare on renderers: textures by property name, a material's shader, the
// shared material slots, and mesh holders whose mesh is the same object for the same name
// (with its sub-mesh count), all kept through a save and a reload.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Texture2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// An assets folder with two mesh files, removed when the test program ends.
std::string MeshAssets() {
    // The folder is declared before the path that is built from it, so it is made first and
    // destroyed last. Both are function statics: the files are written once, on the first call,
    // and each fixture after that gets the same directory.
    static const testing_support::TempDir folder;
    static const std::string root = [] {
        const std::string dir = folder.path();
        std::filesystem::create_directories(dir + "/meshes");
        const char* tri = R"("vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2])";
        // One triangle with a count of 3: the number a test reads back can come only from the
        // file's field, not from the geometry. Each stream is a temporary that closes at the end
        // of its statement, so the files are complete before the path is returned.
        std::ofstream(dir + "/meshes/Kerb.json") << "{" << tri << R"(, "subMeshCount": 3})";
        std::ofstream(dir + "/meshes/Bent.json") << "{" << tri << R"(, "subMeshCount": 0})";
        return dir;
    }();
    return root;
}

// Tests compare materials and meshes by pointer, so each name must lead to one object for the
// length of a test and to none left over from the test before.
class MaterialSlotsTest : public testing_support::EngineFixture {
protected:
    // MeshAssets() runs while the base class's arguments are built, so the mesh files are on disk
    // before the engine fixture is set up with that folder.
    MaterialSlotsTest() : EngineFixture({.loadBuildList = false, .openPrefs = false, .assetsRoot = MeshAssets()}) {}
    void TearDown() override {
        // Both name tables are reached through static calls and belong to no single test. Emptying
        // them here keeps a "Red" or "Kerb" of one test from answering a lookup in the next.
        Materials::Clear();
        Meshes::Clear();
        EngineFixture::TearDown();
    }
    // Registers the material under its name and returns the same pointer. A tree read later that
    // names "Red" can then be checked for identity, not merely for equal values.
    static MaterialPtr Named(const std::string& name, const std::string& shader = "Standard") {
        auto m = std::make_shared<Material>();
        m->name = name;
        m->shader = shader;
        Materials::Register(name, m);
        return m;
    }
};

TEST_F(MaterialSlotsTest, TexturesByPropertyName) {
    Material m;
    auto brick = std::make_shared<Texture2D>(2, 2), moss = std::make_shared<Texture2D>(2, 2);
    m.SetTexture(Material::kMainTextureProperty, brick);
    m.SetTexture("_Detail", moss);
    // A second write to the same property replaces the first: "_Detail" ends as brick and still
    // takes one entry. The main texture is kept in mainTexture and not in the list, which is why
    // the list's size is 1 after three calls.
    m.SetTexture("_Detail", brick);
    EXPECT_EQ(m.mainTexture, brick);
    EXPECT_EQ(m.GetTexture("_MainTex"), brick);
    EXPECT_EQ(m.GetTexture("_Detail"), brick);
    EXPECT_EQ(m.textures.size(), 1u);
    EXPECT_EQ(m.GetTexture("_Bump"), nullptr);
    EXPECT_EQ(m.shader, "Standard");
}

TEST_F(MaterialSlotsTest, SlotsAfterTheFirstAndTheInstanceOfTheFirst) {
    auto red = Named("Red"), glass = Named("Glass"), blue = Named("Blue");
    auto o = SceneObject::Create("Car");
    auto r = o->AddComponent<MeshRenderer>();
    // A null entry stands for a slot with no shared material, so even an untouched renderer
    // reports one slot and not an empty list.
    EXPECT_EQ(r->sharedMaterials(), std::vector<MaterialPtr>{nullptr}) << "one slot: the renderer's own material";

    r->SetSharedMaterials({red, glass});
    EXPECT_EQ(r->sharedMaterials(), (std::vector<MaterialPtr>{red, glass}));
    // This gives the renderer its own copy made from red. The slot list still reports red
    // afterwards, because it names the shared materials and not the instance drawn in place of the
    // first.
    r->GetMaterialInstance().color = Color(0, 1, 0);
    r->SetSharedMaterials({red, blue});
    EXPECT_TRUE(r->ownMaterial) << "the first slot stayed, so its instance did";
    EXPECT_EQ(r->sharedMaterials(), (std::vector<MaterialPtr>{red, blue}));
    // Now the first slot changes from red to blue, and that drops the instance. Comparing
    // addresses shows that blue itself is drawn and not a copy of it.
    r->SetSharedMaterials({blue});
    EXPECT_FALSE(r->ownMaterial);
    EXPECT_EQ(&r->drawnMaterial(), blue.get());
    // Setting no slots reads back as the single null slot the renderer started with.
    r->SetSharedMaterials({});
    EXPECT_EQ(r->sharedMaterials(), std::vector<MaterialPtr>{nullptr});
}

TEST_F(MaterialSlotsTest, MeshHoldersReadTheSameMeshForTheSameName) {
    // "Cube" and "Box" are two names for the one built-in box, while "Kerb" comes from a file and
    // is named twice to show that both holders get one object.
    Json in = R"({"objects": [{"$id": 1, "name": "Row", "children": [
        {"$id": 2, "name": "A", "components": [{"$type": "MeshFilter", "$id": 3, "sharedMesh": "Cube"}]},
        {"$id": 4, "name": "B", "components": [{"$type": "MeshFilter", "$id": 5, "sharedMesh": "Box"}]},
        {"$id": 6, "name": "C", "components": [{"$type": "MeshFilter", "$id": 7, "sharedMesh": "Kerb"}]},
        {"$id": 8, "name": "D", "components": [{"$type": "MeshFilter", "$id": 9, "sharedMesh": "Kerb"}]}]}]})"_json;
    Scene scene("Edit", false);
    auto roots = assets::ReadTrees(in, scene, nullptr, "row", false);
    ASSERT_EQ(roots.size(), 1u);
    auto mesh = [&](const char* child) { return roots[0]->transform().Find(child)->gameObject().GetComponent<MeshFilter>()->sharedMesh; };
    EXPECT_EQ(mesh("A"), Meshes::Builtin(MeshKind::Box));
    EXPECT_EQ(mesh("B"), Meshes::Builtin(MeshKind::Box));
    // Checked before the comparison below, since two missing meshes would also compare equal, and
    // before the sub-mesh count is read through the pointer.
    ASSERT_TRUE(mesh("C"));
    EXPECT_EQ(mesh("C"), mesh("D"));
    EXPECT_EQ(mesh("C")->subMeshCount, 3);
    EXPECT_EQ(mesh("A")->subMeshCount, 1);

    // Written back by name, read again as the same objects.
    Json out = assets::WriteTree(*roots[0]);
    // The first tree is still alive here, so its holders supply the expected pointers. The names
    // written to the file must lead back to those very meshes and not to equal new ones.
    Scene again("Again", false);
    auto back = assets::ReadTrees(out, again, nullptr, "row again", false);
    EXPECT_EQ(back[0]->transform().Find("A")->gameObject().GetComponent<MeshFilter>()->sharedMesh, mesh("A"));
    EXPECT_EQ(back[0]->transform().Find("C")->gameObject().GetComponent<MeshFilter>()->sharedMesh, mesh("C"));
}

TEST_F(MaterialSlotsTest, ABadSubMeshCountRefusesTheMeshWithALine) {
    // The expected line is announced before the call that logs it. Bent.json gives a count of 0,
    // just below the lowest allowed value, and the whole mesh is refused rather than loaded with a
    // corrected count.
    ExpectLogLine("subMeshCount is not a whole number from 1 to 1024");
    EXPECT_FALSE(Meshes::Load("Bent"));
    ExpectLogLine("No mesh \"Missing\" for");
    Json in = R"({"objects": [{"$id": 1, "name": "X", "components": [{"$type": "MeshFilter", "$id": 2, "sharedMesh": "Missing"}]}]})"_json;
    Scene scene("Edit", false);
    auto roots = assets::ReadTrees(in, scene, nullptr, "x", false);
    // An unknown mesh name costs only the mesh: the object and its MeshFilter are still made, with
    // a null sharedMesh.
    EXPECT_FALSE(roots[0]->GetComponent<MeshFilter>()->sharedMesh);
}

TEST_F(MaterialSlotsTest, SlotsShadersAndNamedTexturesSurviveASave) {
    // Red's shader is "Unlit" and the renderer's own material gets "Toon" below, so a save that
    // mixed up the shared and the own material would show. Both shared materials stay registered,
    // which lets the second read find them by name.
    auto red = Named("Red", "Unlit"), glass = Named("Glass");
    Scene scene("Edit", false);
    auto& o = scene.NewObject("Car");
    auto r = o.AddComponent<MeshRenderer>();
    r->SetSharedMaterials({red, glass});
    r->material.shader = "Toon";
    // A property set to no texture still keeps its entry, and the save must carry the bare name.
    r->material.SetTexture("_Detail", nullptr);
    Json out = assets::WriteTree(o);
    Scene again("Again", false);
    auto back = assets::ReadTrees(out, again, nullptr, "car", false);
    auto* b = back[0]->GetComponent<MeshRenderer>().get();
    EXPECT_EQ(b->sharedMaterials(), (std::vector<MaterialPtr>{red, glass}));
    EXPECT_EQ(b->sharedMaterials()[0]->shader, "Unlit");
    EXPECT_EQ(b->material.shader, "Toon");
    ASSERT_EQ(b->material.textures.size(), 1u);
    EXPECT_EQ(b->material.textures[0].name, "_Detail");
}

}  // namespace

// The selector through the authoring tool on a saved scene: each step is one run of the tool,
// which opens the file, acts and saves it; the selection lives in the file between runs.
#include <gtest/gtest.h>

#include <sstream>

#include "app/scene_tool/SceneTool.h"
#include "authoring/MaterialReplace.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {
using engine::MaterialPtr;

class SceneToolSelectionTest : public testing_support::EngineFixture {
protected:
    SceneToolSelectionTest() : EngineFixture(Options()) {}
    // This is static because the constructor calls it to build the base class, at a time when no
    // member of this class exists yet.
    static testing_support::FixtureOptions Options() {
        testing_support::FixtureOptions o;
        o.loadBuildList = false;
        o.openPrefs = false;
        return o;
    }

    // Street > Houses > House_A (m1, m2), House_B (m1), Shed (m1); Street > Lamp (m2)
    void SetUp() override {
        // The base set-up has to come first, as the steps below use what the fixture provides,
        // such as its data folder.
        EngineFixture::SetUp();
        for (const char* n : {"m1", "m2", "m3"}) {
            auto m = std::make_shared<engine::Material>();
            m->name = n;
            // The materials must be registered before the slots are filled, since Load finds them
            // by these names.
            engine::Materials::Register(n, m);
        }
        file = dataRoot() + "/Street.json";
        engine::Scene scene("Street", false);
        auto& street = scene.NewObject("Street");
        auto& houses = scene.NewObject("Houses");
        houses.transform().SetParent(&street.transform());
        struct Part {
            const char* name;
            engine::SceneObject* parent;
            std::vector<const char*> materials;
        };
        // The order here is the order in which a search lists the objects, and the checks on
        // results by index rely on it. Only these four carry a renderer; Street and Houses do not.
        for (const Part& p : {Part{"House_A", &houses, {"m1", "m2"}}, Part{"House_B", &houses, {"m1"}},
                              Part{"Shed", &houses, {"m1"}}, Part{"Lamp", &street, {"m2"}}}) {
            auto& o = scene.NewObject(p.name);
            o.transform().SetParent(&p.parent->transform());
            std::vector<MaterialPtr> slots;
            for (const char* m : p.materials) slots.push_back(engine::Materials::Load(m));
            o.AddComponent<engine::MeshRenderer>()->SetSharedMaterials(slots);
        }
        // The scene object ends with this function, so the file is all that the tests start from.
        // A failed save is fatal here, and the test body then does not run.
        ASSERT_TRUE(engine::Scenes::SaveEdited(scene, file));
    }

    // The file path goes in front of the arguments of every run. A failing assertion leaves only
    // this helper, not the test that called it, so later steps would still run.
    void Tool(std::vector<std::string> args) {
        std::ostringstream out, err;
        args.insert(args.begin(), file);
        ASSERT_EQ(scene_tool::Run(args, out, err), scene_tool::kOk) << err.str();
    }
    // The path is relative to the first root, so it does not name Street itself. A path that is
    // not found gives "<missing>", but an object that is found must have a MeshRenderer.
    std::vector<std::string> Slots(engine::Scene& scene, const std::string& path) {
        std::vector<std::string> out;
        engine::Transform* t = scene.roots().front()->transform().Find(path);
        if (!t) return {"<missing>"};
        for (auto& m : t->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterials())
            out.push_back(m ? m->name : "<none>");
        return out;
    }

    std::string file;
};

TEST_F(SceneToolSelectionTest, SelectByConditionsReplaceMaterialsSaveAndReload) {
    Tool({"add", "Street", "GameObjectSelector"});
    // The selector is added before this condition, as the condition looks for it beside itself
    // when it is added. That step also sets the kind to gather to MeshRenderer, which no "set"
    // below does.
    Tool({"add", "Street", "SelectorRendererCondition"});
    Tool({"add", "Street", "SelectorNameCondition"});
    Tool({"add", "Street", "MaterialReplace"});
    // Either word is enough and case is ignored: this keeps House_A, House_B and Shed and drops
    // Lamp.
    Tool({"set", "Street", "SelectorNameCondition.selfExpectWords", R"(["house", "SHED"])"});
    // House_A has two slots and goes here, which leaves House_B and Shed.
    Tool({"set", "Street", "SelectorRendererCondition.requireSingleMatetrial", "true"});
    // Old and new materials are paired by index and applied in turn: m1 becomes m2, then every m2
    // becomes m3.
    Tool({"set", "Street", "MaterialReplace.oldMaterials", R"(["m1", "m2"])"});
    Tool({"set", "Street", "MaterialReplace.newMaterials", R"(["m2", "m3"])"});

    Tool({"run", "Street", "GameObjectSelector.SearchType"});
    {
        // The scene is opened in a block of its own, so this copy is gone before the next run
        // rewrites the file.
        auto scene = engine::Scenes::OpenForEdit(file);
        auto* selector = scene->roots().front()->GetComponent<GameObjectSelector>().get();
        ASSERT_TRUE(selector);
        EXPECT_EQ(selector->targetTypeName, "MeshRenderer");
        EXPECT_EQ(selector->results.size(), 4u) << "the selection is kept in the file";
    }
    Tool({"run", "Street", "SelectorNameCondition.CullResult"});
    Tool({"run", "Street", "SelectorRendererCondition.CullResult"});
    Tool({"run", "Street", "MaterialReplace.Replace"});

    auto scene = engine::Scenes::OpenForEdit(file);
    ASSERT_TRUE(scene);
    auto* selector = scene->roots().front()->GetComponent<GameObjectSelector>().get();
    ASSERT_EQ(selector->results.size(), 2u);
    EXPECT_EQ(selector->results[0]->gameObject().name, "House_B");
    EXPECT_EQ(selector->results[1]->gameObject().name, "Shed");
    // m1 -> m2 -> m3 on the selected houses; the rest as they were.
    EXPECT_EQ(Slots(*scene, "Houses/House_B"), (std::vector<std::string>{"m3"}));
    EXPECT_EQ(Slots(*scene, "Houses/Shed"), (std::vector<std::string>{"m3"}));
    EXPECT_EQ(Slots(*scene, "Houses/House_A"), (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(Slots(*scene, "Lamp"), (std::vector<std::string>{"m2"}));
}

TEST_F(SceneToolSelectionTest, CullWithResearchStartsFromAFreshSearch) {
    Tool({"add", "Street", "GameObjectSelector"});
    Tool({"add", "Street", "SelectorNameCondition"});
    Tool({"set", "Street", "SelectorNameCondition.selfExceptWords", R"(["HOUSE", "street"])"});
    // No search has run before this, so the names checked below can only come from the one this
    // command makes. "HOUSE" then takes out Houses and both houses, and "street" takes out the
    // root.
    Tool({"run", "Street", "SelectorNameCondition.CullResultWithResearch"});
    auto scene = engine::Scenes::OpenForEdit(file);
    std::vector<std::string> names;
    for (auto& r : scene->roots().front()->GetComponent<GameObjectSelector>()->results)
        names.push_back(r->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Shed", "Lamp"}));
}

}  // namespace

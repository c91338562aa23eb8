// The authoring tool against a small scene written to a temporary folder, with a component
// registered here for the purpose: its reset notice, a command with arguments that draws, a
// command that throws, and a read-only field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/scene_tool/SceneTool.h"
#include "engine/core/Core.h"
#include "tests/support/EngineFixture.h"

namespace {

// A component whose fields record what the tool did to it. Range keeps the first argument of
// Spread, label and resets show whether the reset notice ran, and the two references cover an
// engine part and a component declared here.
class Beacon : public engine::Component {
    ENGINE_COMPONENT(Beacon, engine::Component)
public:
    float range = 1;
    std::string label = "unset";
    // It is saved with the scene like the other fields; the read-only mark only stops the tool's
    // set action.
    int resets = 0;  // kept by the component itself
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Beacon> partner;

    // Marks `count` points along +x from the object, `range` apart, joined by lines.
    void Spread(engine::CommandContext& ctx) {
        // The argument is kept in the field, so the command leaves a change in the saved scene as
        // well as drawings in the output.
        range = ctx.Float(0);
        int count = ctx.Int(1);
        engine::Vector3 at = transform().position();
        for (int i = 0; i < count; ++i) {
            engine::Vector3 p{at.x + range * static_cast<float>(i), at.y, at.z};
            ctx.draw.AddSphere(p, 0.5f, engine::Color(1, 0, 0));
            // The first point has no predecessor, so count points give count - 1 lines, and a
            // count of 0 draws nothing.
            if (i > 0) ctx.draw.AddLine({p.x - range, p.y, p.z}, p, engine::Color(0, 1, 0));
        }
    }

protected:
    // The new label tells a component added by the tool from one built in SetUp, and the counter
    // would reveal a second notice.
    void OnReset() override {
        label = "fresh";
        ++resets;
    }
};

ENGINE_REGISTER(Beacon) {
    t.Field("range", &Beacon::range);
    t.Field("label", &Beacon::label);
    t.Field("resets", &Beacon::resets, engine::InspectorReadOnlyAttribute{});
    t.Field("anchor", &Beacon::anchor);
    t.Field("partner", &Beacon::partner);
    t.Command("Spread", {"range", "count"}, &Beacon::Spread);
    // Changes the label before it throws, so the refusal test also shows that a half-finished
    // command does not reach the file.
    t.Command("Break", {}, [](Beacon& b, engine::CommandContext&) {
        b.label = "half-done";
        throw std::runtime_error("the road is missing");
    });
}

// Commands are found through the base type too.
class TallBeacon : public Beacon {
    ENGINE_COMPONENT(TallBeacon, Beacon)
};
// Nothing is registered here, so whatever the tests set or run on a TallBeacon comes from Beacon's
// registration.
ENGINE_REGISTER(TallBeacon) {}

// Each test works on its own Town.json, written by SetUp. Tool runs one command line against it,
// and the tests then judge the status, the two output streams and the scene read back from the
// file.
class SceneToolTest : public testing_support::EngineFixture {
protected:
    SceneToolTest() : EngineFixture(Options()) {}
    // Static because it is called to build the base class's argument, before this object's own
    // members exist.
    static testing_support::FixtureOptions Options() {
        testing_support::FixtureOptions o;
        o.loadBuildList = false;
        o.openPrefs = false;
        return o;
    }

    // Town (with a Beacon at x = 10) > Street > Corner; Park (with a TallBeacon).
    void SetUp() override {
        EngineFixture::SetUp();
        file = dataRoot() + "/Town.json";
        engine::Scene scene("Town", false);
        auto& town = scene.NewObject("Town");
        town.transform().SetPosition({10, 0, 0});
        // Adding a component in code gives no reset notice here: the list test finds resets = 0 on
        // this one, while the tool's add action leaves 1.
        town.AddComponent<Beacon>();
        auto& street = scene.NewObject("Street");
        // Objects start as roots of the scene, and only this call puts Street below Town; without
        // it the path Town/Street would lead nowhere.
        street.transform().SetParent(&town.transform());
        auto& corner = scene.NewObject("Corner");
        corner.transform().SetParent(&street.transform());
        scene.NewObject("Park").AddComponent<TallBeacon>();
        // A fatal failure in SetUp keeps the test body from running against a file that was not
        // written.
        ASSERT_TRUE(engine::Scenes::SaveEdited(scene, file));
    }

    // Runs the tool once and returns its status. The file path goes in front of the given
    // arguments, so {"list"} becomes {file, "list"}. Both streams are emptied first, so they hold
    // the text of the latest run only; copy it before the next call if it is still needed.
    int Tool(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.begin(), file);
        return scene_tool::Run(args, out, err);
    }
    // Reads the file anew on each call, so the result shows what is on disk and not what some open
    // scene holds.
    std::string FileText() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Finds a component by object path. For "Town/Street/Corner" the root must be named Town, and
    // the rest, "Street/Corner", is looked up below it; a path without a slash names the root
    // itself. The result is null when no root leads to the object. The pointer belongs to the
    // scene passed in and must not be used after that scene is gone.
    template <class T>
    T* Find(engine::Scene& scene, const std::string& path) {
        for (auto* root : scene.roots()) {
            engine::Transform* t = path.find('/') == std::string::npos && root->name == path ? &root->transform()
                                   : root->name == path.substr(0, path.find('/'))
                                       ? root->transform().Find(path.substr(path.find('/') + 1))
                                       : nullptr;
            if (t) return t->gameObject().GetComponent<T>().get();
        }
        return nullptr;
    }

    std::string file;
    std::ostringstream out, err;
};

// Each call of the tool opens the file and saves it again, so the final read finds the results of
// three separate runs together. That shows that no run dropped what an earlier one had saved.
TEST_F(SceneToolTest, AddRunAndSetAreSavedAndReadBack) {
    ASSERT_EQ(Tool({"add", "Town/Street/Corner", "Beacon"}), scene_tool::kOk) << err.str();
    ASSERT_EQ(Tool({"run", "Town", "Beacon.Spread", "2.5", "3"}), scene_tool::kOk) << err.str();
    // Three spheres 2.5 apart from the object's position, two lines between them.
    const std::string drawn = out.str();
    EXPECT_NE(drawn.find("draw: sphere at (10, 0, 0) radius 0.5 colour (1, 0, 0, 1)"), std::string::npos) << drawn;
    // The last of three points has index 2, so it lies at 10 + 2.5 * 2 = 15.
    EXPECT_NE(drawn.find("draw: sphere at (15, 0, 0) radius 0.5"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("draw: line from (12.5, 0, 0) to (15, 0, 0) colour (0, 1, 0, 1)"), std::string::npos) << drawn;
    auto count = [&](const std::string& what) {
        int n = 0;
        // The search goes on one character after each hit, so it ends once the rest of the text
        // holds no further match.
        for (size_t at = drawn.find(what); at != std::string::npos; at = drawn.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("draw: sphere"), 3);
    EXPECT_EQ(count("draw: line"), 2);
    // The value is given as JSON, so text needs its own quotes inside the argument.
    ASSERT_EQ(Tool({"set", "Park", "TallBeacon.label", "\"gate\""}), scene_tool::kOk) << err.str();

    auto scene = engine::Scenes::OpenForEdit(file);
    ASSERT_TRUE(scene);
    auto* added = Find<Beacon>(*scene, "Town/Street/Corner");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->label, "fresh");  // its reset notice ran once, before the save
    EXPECT_EQ(added->resets, 1);
    EXPECT_FLOAT_EQ(Find<Beacon>(*scene, "Town")->range, 2.5f);
    EXPECT_EQ(Find<TallBeacon>(*scene, "Park")->label, "gate");
}

// Both kinds of reference take an object path, and the field's type decides which part of that
// object is held: the Transform for anchor, the Beacon for partner.
TEST_F(SceneToolTest, ReferencesAreSetByObjectPathAndClearedByNull) {
    ASSERT_EQ(Tool({"set", "Town", "Beacon.anchor", "\"Town/Street/Corner\""}), scene_tool::kOk) << err.str();
    EXPECT_NE(out.str().find("set: Beacon.anchor = \"Town/Street/Corner\""), std::string::npos) << out.str();
    ASSERT_EQ(Tool({"set", "Town", "Beacon.partner", "\"Park\""}), scene_tool::kOk) << err.str();
    {
        // The inner block ends this scene's life before the tool changes the file again; the scene
        // opened after it reads the new content.
        auto scene = engine::Scenes::OpenForEdit(file);
        auto* town = Find<Beacon>(*scene, "Town");
        ASSERT_TRUE(town->anchor);
        EXPECT_EQ(town->anchor->gameObject().name, "Corner");
        ASSERT_TRUE(town->partner) << "the TallBeacon on Park is a Beacon";
        // Comparing the pointers shows that the reference leads to the component inside the same
        // opened scene.
        EXPECT_EQ(town->partner.get(), Find<TallBeacon>(*scene, "Park"));
    }
    ASSERT_EQ(Tool({"set", "Town", "Beacon.anchor", "null"}), scene_tool::kOk) << err.str();
    auto scene = engine::Scenes::OpenForEdit(file);
    EXPECT_FALSE(Find<Beacon>(*scene, "Town")->anchor);
    // Clearing one reference must leave the other as it was.
    EXPECT_TRUE(Find<Beacon>(*scene, "Town")->partner);
}

// Park holds a TallBeacon only, yet the command is named by its base type. The stored range of 4
// shows that it ran on that component and was saved.
TEST_F(SceneToolTest, CommandsOfABaseTypeRunOnDerivedComponents) {
    ASSERT_EQ(Tool({"run", "Park", "Beacon.Spread", "4", "1"}), scene_tool::kOk) << err.str();
    auto scene = engine::Scenes::OpenForEdit(file);
    EXPECT_FLOAT_EQ(Find<TallBeacon>(*scene, "Park")->range, 4.0f);
}

TEST_F(SceneToolTest, ListShowsPathsFieldsReadOnlyMarksAndCommands) {
    ASSERT_EQ(Tool({"list"}), scene_tool::kOk) << err.str();
    const std::string listed = out.str();
    // The line break at the end of each entry pins the whole rest of the line: "range = 1.0"
    // followed by a read-only mark would not match. Spread is listed under TallBeacon's own name
    // too, although Beacon registers it.
    for (const char* line : {"object: Town\n", "object: Town/Street/Corner\n", "  component: Beacon\n",
                             "    field: resets = 0 [read-only]\n", "    field: range = 1.0\n",
                             "    command: Beacon.Spread(range, count)\n", "    command: Beacon.Break()\n",
                             "    command: TallBeacon.Spread(range, count)\n"})
        EXPECT_NE(listed.find(line), std::string::npos) << line << "in\n" << listed;
    // The mark must follow the field's attribute, so an ordinary field must not carry it.
    EXPECT_EQ(listed.find("field: label = \"unset\" [read-only]"), std::string::npos);
    // Depth first, in sibling order.
    EXPECT_LT(listed.find("object: Town/Street/Corner"), listed.find("object: Park"));
}

// Each refusal: a clear line, a non-zero status, and the file byte for byte as it was.
TEST_F(SceneToolTest, RefusalsNameTheProblemAndLeaveTheFileAlone) {
    // In the cases below kUsage stands for a command line that is malformed in itself, such as an
    // unknown action or a wrong argument count for the action. kFailed stands for a well-formed
    // request that this scene or component cannot fulfil.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // A value of the wrong kind is refused in different ways: text for the number field is
    // reported by what the field reads back as, its old 1.0, while a number for the text field is
    // refused because the field takes text.
    const std::vector<Case> cases = {
        {{"set", "Town", "Beacon.resets", "7"}, scene_tool::kFailed, "field Beacon.resets is read-only"},
        {{"run", "Town/Nowhere", "Beacon.Spread", "1", "1"}, scene_tool::kFailed, "no object at path \"Town/Nowhere\""},
        {{"add", "Lake", "Beacon"}, scene_tool::kFailed, "no object at path \"Lake\""},
        {{"run", "Town", "Beacon.Jump"}, scene_tool::kFailed, "Beacon has no command \"Jump\""},
        {{"run", "Town/Street", "Beacon.Spread", "1", "1"}, scene_tool::kFailed, "Town/Street has no Beacon"},
        {{"add", "Town", "Lighthouse"}, scene_tool::kFailed, "unknown component type \"Lighthouse\""},
        {{"add", "Town", "Transform"}, scene_tool::kFailed, "a Transform cannot be added"},
        {{"run", "Town", "Beacon.Spread", "2"}, scene_tool::kFailed, "takes 2 argument(s), given 1"},
        {{"run", "Town", "Beacon.Spread", "far", "2"}, scene_tool::kFailed, "argument 1 \"far\" is not a number"},
        {{"run", "Town", "Beacon.Spread", "1", "2.5"}, scene_tool::kFailed, "argument 2 \"2.5\" is not a whole number"},
        {{"run", "Town", "Beacon.Break"}, scene_tool::kFailed, "Beacon.Break: the road is missing"},
        {{"set", "Town", "Beacon.speed", "1"}, scene_tool::kFailed, "Beacon has no field \"speed\""},
        {{"set", "Town", "Beacon.range", "{oops"}, scene_tool::kFailed, "is not a JSON value"},
        {{"set", "Town", "Beacon.range", "\"far\""}, scene_tool::kFailed, "could not take \"far\": it reads back as 1.0"},
        {{"set", "Town", "Beacon.label", "5"}, scene_tool::kFailed, "could not take 5: it takes text"},
        {{"set", "Town", "Beacon.anchor", "\"Lake\""}, scene_tool::kFailed, "no object at path \"Lake\""},
        {{"set", "Town", "Beacon.partner", "\"Town/Street\""}, scene_tool::kFailed, "the object there has no part it can hold"},
        {{"set", "Town", "Beacon.anchor", "7"}, scene_tool::kFailed, "no object at path 7"},
        {{"jump", "Town"}, scene_tool::kUsage, "unknown action \"jump\""},
        {{"add", "Town"}, scene_tool::kUsage, "wrong number of arguments for add"},
        {{"run", "Town", "Spread"}, scene_tool::kUsage, "\"Spread\" is not TYPE.COMMAND"},
    };
    // One snapshot serves all cases, because none of them may change the file; a case that did
    // would make the later ones fail too.
    const std::string before = FileText();
    for (const Case& c : cases) {
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        // These checks are not fatal, so one failing case does not hide the others, and shown
        // names the arguments at fault.
        EXPECT_EQ(Tool(c.args), c.status) << shown;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << shown << "said: " << err.str();
        EXPECT_EQ(out.str().find("saved:"), std::string::npos) << shown;
        EXPECT_EQ(FileText(), before) << shown;
    }
}

// Covers two failures before any action can run: a path with no file and a file that is not JSON.
TEST_F(SceneToolTest, AMissingOrBrokenFileIsRefused) {
    file = dataRoot() + "/none.json";
    EXPECT_EQ(Tool({"list"}), scene_tool::kFailed);
    EXPECT_NE(err.str().find("no scene or template file at"), std::string::npos) << err.str();
    // A failed run must not leave a new file behind at the path it was given.
    EXPECT_FALSE(std::filesystem::exists(file));

    file = dataRoot() + "/broken.json";
    // The unnamed stream closes at the end of this statement, so the tool reads the complete text.
    std::ofstream(file) << "{ not json";
    // Reading the broken file also logs a line that names it, so the line is announced before the
    // run.
    ExpectLogLine("broken.json");
    EXPECT_EQ(Tool({"add", "Town", "Beacon"}), scene_tool::kFailed);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();
    // The unreadable content stays as it was, so it can still be repaired by hand.
    EXPECT_EQ(FileText(), "{ not json");
}

}  // namespace

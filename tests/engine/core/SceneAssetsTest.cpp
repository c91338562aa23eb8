/*
 * Loads small JSON scenes and a template from a temporary folder and checks the live objects they
 * produce. The folder is written once and shared, so tests write their output elsewhere. A scene
 * load is requested first and takes effect as frames are stepped, which is why direct calls to
 * Scenes are followed by StepFrames before the result is checked. The later tests copy templates
 * and live objects, and send an edited scene through a file and back, following references to see
 * which object they end at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/core/TestComponents.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using coretest::Recorder;

namespace {
namespace fs = std::filesystem;

// Beta names a type nobody registered, so every test that loads it expects this line.
constexpr const char* kBetaUnknownType = "Unknown component type \"NoSuchType\"";

// A small asset folder: two scenes and a template with references inside and outside.
const std::string& AssetsDir() {
    // The initialiser of the second static writes the files into the first, so their order
    // matters. Both run once, on the first call, and later calls just return the path.
    static testing_support::TempDir dir;
    static bool written = [] {
        auto put = [](const std::string& rel, const std::string& text) {
            fs::path p = fs::path(dir.path()) / rel;
            // Parent folders are made first because an ofstream doesn't create them, and a failed
            // open would go unnoticed here.
            fs::create_directories(p.parent_path());
            std::ofstream(p) << text;
        };
        // A scene's place in this list is its build index, so Alpha is 0. Broken is listed too, so
        // that its load gets as far as parsing the file. Layer 8 gets the name that Alpha uses for
        // "local".
        put("build.json", R"({"scenes": ["Alpha", "Beta", "Broken"], "layers": {"8": "PlayerCar"}})");
        // Ids 1 and 3 are objects, 2 and 4 their components. Both "other" and "peer" refer to id
        // 1, but one field holds an object and the other a Recorder, so the same id has to resolve
        // in two ways.
        put("scenes/Alpha.json", R"({"objects": [
            {"$id": 1, "name": "keeper", "components": [{"$type": "Recorder", "$id": 2, "value": 5}]},
            {"$id": 3, "name": "local", "tag": "Car", "layer": "PlayerCar",
             "components": [{"$type": "Recorder", "$id": 4, "other": {"$ref": 1}, "peer": {"$ref": 1}}]}]})");
        put("scenes/Beta.json", R"({"objects": [{"name": "beta-root", "components": [{"$type": "NoSuchType"}]}]})");
        // Cut off in the middle of an object, so it can't be parsed.
        put("scenes/Broken.json", R"({"objects": [ {"name": )");
        // The references cross in both directions: the root's component points at the child and
        // its component, and the child's points back at id 2. The child is inactive, a state that
        // copies have to keep.
        put("templates/Things/Thing.json", R"({"objects": [
            {"$id": 1, "name": "Thing", "position": [1, 2, 3], "rotation": [0, 90, 0],
             "components": [{"$type": "Recorder", "$id": 2, "label": "root", "numbers": [1, 2, 3],
                             "other": {"$ref": 3}, "peer": {"$ref": 4},
                             "onFire": [{"target": {"$ref": 4}, "method": "Fire"}]}],
             "children": [{"$id": 3, "name": "Part", "active": false,
                           "components": [{"$type": "Recorder", "$id": 4, "peer": {"$ref": 2}}]}]}]})");
        return true;
    }();
    (void)written;
    return dir.path();
}

class SceneAssetsTest : public testing_support::EngineFixture {
protected:
    // AssetsDir() is evaluated before the base constructor runs, so the files are on disk by the
    // time the fixture gets the path.
    SceneAssetsTest() : EngineFixture({.openPrefs = false, .assetsRoot = AssetsDir()}) {}
};

TEST_F(SceneAssetsTest, SceneFilesBuildObjectsWithReferencesTagsAndLayers) {
    ASSERT_TRUE(LoadScene("Alpha"));
    auto local = SceneObject::Find("local");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->tag, "Car");
    EXPECT_EQ(local->layer, 8);
    auto r = local->GetComponent<Recorder>();
    ASSERT_TRUE(r->other);
    EXPECT_EQ(r->other->name, "keeper");
    // An object id read into a component field means that object's component.
    ASSERT_TRUE(r->peer);
    // The 5 comes from the Recorder on "keeper"; the one on "local" has no value in the file and
    // would give 0.
    EXPECT_EQ(r->peer->value, 5);
    EXPECT_EQ(Scenes::ActiveSceneName(), "Alpha");
    EXPECT_EQ(Scenes::ActiveSceneBuildIndex(), 0);
}

TEST_F(SceneAssetsTest, PersistentObjectsSurviveASceneChangeAndTheOthersGo) {
    ExpectLogLine(kBetaUnknownType);
    ASSERT_TRUE(LoadScene("Alpha"));
    auto keeper = SceneObject::Find("keeper");
    auto local = SceneObject::Find("local");
    // The mark has to be set before the next load, which destroys the unmarked objects of the old
    // scene.
    Scenes::DontDestroyOnLoad(*keeper);
    ASSERT_TRUE(LoadScene("Beta"));
    EXPECT_TRUE(keeper);
    // A Ref to a destroyed object tests false, so the handle taken before the load can still be
    // asked about it.
    EXPECT_FALSE(local);
    EXPECT_TRUE(SceneObject::Find("beta-root"));
    EXPECT_TRUE(log.Contains("Unknown component type \"NoSuchType\""));
}

TEST_F(SceneAssetsTest, UnknownOrBrokenScenesLogAnErrorAndChangeNothing) {
    ASSERT_TRUE(LoadScene("Alpha"));
    Scenes::LoadScene("Gamma");
    EXPECT_EQ(Scenes::LoadSceneAsync("Gamma"), nullptr);
    Scenes::LoadScene(17);
    // Gives a wrongly accepted load time to take effect before the scene is checked.
    StepFrames(2);
    EXPECT_EQ(Scenes::ActiveSceneName(), "Alpha");
    EXPECT_TRUE(SceneObject::Find("local"));
    // One line for each of the three refused requests: by name, in the background, and by index 17
    // in a list that ends at 2.
    EXPECT_GE(log.Count("couldn't be loaded"), 3);

    Scenes::LoadScene("Broken");
    StepFrames(2);
    EXPECT_EQ(Scenes::ActiveSceneName(), "Alpha");
    EXPECT_TRUE(log.Contains("Malformed asset file"));
}

TEST_F(SceneAssetsTest, HeldActivationStopsAtNinetyPercentUntilAllowed) {
    ExpectLogLine(kBetaUnknownType);
    ASSERT_TRUE(LoadScene("Alpha"));
    auto op = Scenes::LoadSceneAsync("Beta");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // Many more frames than the load needs, to show that it waits for permission and not for time.
    StepFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Scenes::ActiveSceneName(), "Alpha");
    op->allowSceneActivation = true;
    // One frame is enough once it is allowed, as the loading itself was already done.
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(Scenes::ActiveSceneName(), "Beta");
}

TEST_F(SceneAssetsTest, AHeldLoadBlocksLaterOnesUntilItsLastHandleGoes) {
    ExpectLogLine(kBetaUnknownType);
    ASSERT_TRUE(LoadScene("Alpha"));
    auto held = Scenes::LoadSceneAsync("Beta");
    ASSERT_TRUE(held);
    // Set before any frame is stepped, so the load can't activate first.
    held->allowSceneActivation = false;
    auto later = Scenes::LoadSceneAsync("Beta");
    StepFrames(5);
    EXPECT_FALSE(later->isDone());  // queued behind the held one while its owner lives

    // Dropping the last handle is what releases the queue. Without that, a forgotten held load
    // would block the later ones for good.
    held.reset();  // the owner is gone: nobody can allow it any more
    StepFrames(3);
    EXPECT_TRUE(later->isDone());
    EXPECT_EQ(Scenes::ActiveSceneName(), "Beta");
    // Both loads name Beta, so the active scene alone can't tell what became of the held one; this
    // line does.
    EXPECT_TRUE(log.Contains("held background load of \"Beta\" has no owner left"));
}

TEST_F(SceneAssetsTest, AdditiveLoadsKeepTheActiveScene) {
    ExpectLogLine(kBetaUnknownType);
    ASSERT_TRUE(LoadScene("Alpha"));
    Scenes::LoadScene("Beta", LoadSceneMode::Additive);
    // The load is carried out during the frame, so the new root can't be looked for earlier.
    StepFrames(1);
    EXPECT_EQ(Scenes::ActiveSceneName(), "Alpha");
    EXPECT_TRUE(SceneObject::Find("local"));
    EXPECT_TRUE(SceneObject::Find("beta-root"));
}

TEST_F(SceneAssetsTest, InstantiatedCopiesPointAtTheirOwnPartsAndKeepOutsideReferences) {
    auto tmpl = Templates::Load("Things/Thing");
    ASSERT_TRUE(tmpl);
    EXPECT_FALSE(SceneObject::Find("Thing"));  // templates never run
    auto outside = SceneObject::Create("outside");

    auto copy = Instantiate(tmpl);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "Thing(Clone)");
    auto root = copy->GetComponent<Recorder>();
    // The lookup goes through the parent's transform and finds the child although it is inactive.
    Transform* part = copy->transform().Find("Part");
    ASSERT_NE(part, nullptr);
    // Ids 3 and 4 of the template must now lead to the child of this copy and its component, not
    // to the template's own.
    EXPECT_EQ(root->other.get(), &part->gameObject());
    EXPECT_EQ(root->peer.get(), part->gameObject().GetComponent<Recorder>().get());
    EXPECT_EQ(root->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(copy->transform().position() == Vector3(1, 2, 3));
    // The target of an event listener is moved to the copy like any other reference. The call
    // reaches the child's component even though its object is inactive.
    root->onFire.Invoke();
    EXPECT_EQ(part->gameObject().GetComponent<Recorder>()->fired, 1);

    // A live object's copy: references inside move to the copy, references outside stay.
    root->other = outside;
    auto second = Instantiate(copy);
    auto r2 = second->GetComponent<Recorder>();
    EXPECT_EQ(r2->other.get(), outside.get());
    EXPECT_EQ(r2->peer.get(), second->transform().Find("Part")->gameObject().GetComponent<Recorder>().get());
    // Comparing with the first copy's part as well shows that the second has a Recorder of its
    // own.
    EXPECT_NE(r2->peer.get(), root->peer.get());
    EXPECT_FALSE(second->transform().Find("Part")->gameObject().activeSelf());
}

TEST_F(SceneAssetsTest, MissingTemplatesAreEmptyAndInstantiatingNothingLogs) {
    EXPECT_FALSE(Templates::Load("Nope"));
    // build.json does exist one level above the templates folder, so this is refused for leaving
    // that folder and not for a missing file.
    EXPECT_FALSE(Templates::Load("../build"));
    EXPECT_FALSE(Instantiate(Templates::Load("Nope")));
    EXPECT_TRUE(log.Contains("The Object you want to instantiate is null."));
}

TEST_F(SceneAssetsTest, EditedScenesRoundTripThroughTheirFiles) {
    auto scene = Scenes::OpenForEdit(AssetsDir() + "/scenes/Alpha.json");
    ASSERT_TRUE(scene);
    // Roots keep the order of the file: 0 is "keeper" and 1 is "local".
    ASSERT_EQ(scene->roots().size(), 2u);
    scene->roots()[1]->GetComponent<Recorder>()->label = "edited";
    // Saved under the data root, since changing the shared asset folder would affect the other
    // tests.
    std::string out = dataRoot() + "/Alpha.json";
    ASSERT_TRUE(Scenes::SaveEdited(*scene, out));

    auto again = Scenes::OpenForEdit(out);
    ASSERT_TRUE(again);
    auto* local = again->roots()[1];
    auto r = local->GetComponent<Recorder>();
    EXPECT_EQ(local->name, "local");
    EXPECT_EQ(local->tag, "Car");
    EXPECT_EQ(local->layer, 8);
    EXPECT_EQ(r->label, "edited");
    // The first scene is still open here, so comparing pointers shows that the reference was
    // resolved within the reopened one.
    EXPECT_EQ(r->other.get(), again->roots()[0]);
    EXPECT_EQ(r->peer->value, 5);
}

}  // namespace

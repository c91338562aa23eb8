// The level-layout loader: the copy it makes of the package's layout file, the objects it places
// from "Prefab/" templates with the layout's countdown and thresholds on "Main", and where a
// broken layout stops. The game's assets are used through a package folder of the test's own,
// whose layout files the test writes.
#include <filesystem>
#include <fstream>

#include "engine/core/PackageAssets.h"
#include "game/older/JSON.h"
#include "game/flow/GameData.h"
#include "game/older/GameMain.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Reads the whole file as raw bytes, so copies can be compared exactly; a file that can't be
// opened yields an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The project's assets seen through a folder whose streaming assets are the test's.
const std::string& Package() {
    static testing_support::TempDir dir;
    // The static initialiser runs once per process, on the first call. Running it again would
    // throw, because the links would already exist.
    static bool made = [] {
        const fs::path project = fs::path(CW_ASSETS_DIR);
        // These parts are only linked to the project's assets. "streaming" is made as a real
        // folder instead, so the layouts Ship writes land in the temporary directory and not among
        // the project's files.
        for (const char* part : {"build.json", "scenes", "templates", "sounds", "sprites", "textures"})
            fs::create_directory_symlink(project / part, fs::path(dir.path()) / part);
        fs::create_directory(fs::path(dir.path()) / "streaming");
        return true;
    }();
    (void)made;
    return dir.path();
}

testing_support::FixtureOptions WithPackage() {
    testing_support::FixtureOptions o;
    o.assetsRoot = Package();
    return o;
}

// The layout tests share a pattern: Ship writes a layout into the package, Open loads the scene
// that reads it, and Placed, the log or the live components tell what came of it.
class LayoutLoaderTest : public testing_support::EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    LayoutLoaderTest() : EngineFixture(WithPackage()) {}

    static int Count(const std::string& name) {
        int n = 0;
        Engine::Get().ForEachObject([&](SceneObject& o) {
            if (o.name == name && !o.IsDestroying()) ++n;
        });
        return n;
    }

    static std::string StreamingFile(int level) {
        return Package() + "/streaming/Level" + std::to_string(level) + ".txt";
    }
    // The temporary stream closes at the end of the statement, so the file is complete before Open
    // reads it. Binary mode keeps the bytes equal to the text.
    static void Ship(int level, const std::string& text) { std::ofstream(StreamingFile(level), std::ios::binary) << text; }
    static std::string Copy(int level) {
        return App::persistentDataPath() + "/Level" + std::to_string(level) + ".txt";
    }
    // The package folder outlives a test, so a layout left in it could be found by the next one.
    // fs::remove returns false for a file that isn't there, so one list serves tests that wrote
    // different levels.
    void TearDown() override {
        EngineFixture::TearDown();
        for (int n : {1, 2, 7}) fs::remove(StreamingFile(n));
    }

    // One placed object of a layout; numbers are written as text.
    static std::string Entry(const std::string& name, const std::string& more = "",
                             const std::string& pos = R"({"x":"1.5","y":"0","z":"-2"})") {
        // The text in more goes straight after the scale array, so it must begin with its own
        // comma. pos is a single JSON object, wrapped into a one-element array here.
        return R"({"name":")" + name + R"(","position":[)" + pos +
               R"(],"rotation":[{"x":"0","y":"90","z":"0"}],"scale":[{"x":"2","y":"1","z":"0.5"}])" + more + "}";
    }
    static std::string Layout(const std::string& entries) {
        return R"({"GameObjects":[{"scenes":[{"name":"LoadLevelScene","gameObject":[)" + entries + "]}]}]}";
    }
    bool Open(int level) {
        // The level has to be set before the scene loads, because the loader takes its file name
        // from it: 7 gives Level7.txt.
        GameData::currentLevel = level;
        if (!LoadScene("LoadLevelScene")) return false;
        StepFrames(2, kDt);
        return true;
    }
    // Instantiated templates carry "(Clone)" after their name, so this counts instances and not
    // scene objects with the plain name.
    static int Placed(const std::string& name) { return Count(name + "(Clone)"); }
};

TEST_F(LayoutLoaderTest, TheShippedLayoutsOfTheProjectLayOutEveryLevelWithItsTimes) {
    // Straight from the project's own package.
    Restart();
    struct Case {
        int level, walls, cones;
    };
    // The expected numbers fall as the level rises: level 1 has 59 seconds and thresholds 44, 34
    // and 24, level 20 has 40 seconds and 25, 15 and 5.
    for (const Case c : {Case{1, 1, 0}, Case{20, 3, 10}}) {
        const int level = c.level;
        SCOPED_TRACE(level);
        Ship(level, Slurp(std::string(CW_ASSETS_DIR) + "/streaming/Level" + std::to_string(level) + ".txt"));
        ASSERT_TRUE(Open(level));
        auto driver = FindObjectOfType<GameMain>();
        ASSERT_TRUE(driver);
        EXPECT_EQ(driver->time, 60 - level);
        EXPECT_EQ(driver->winGold, 45 - level);
        EXPECT_EQ(driver->winGilver, 35 - level);
        EXPECT_EQ(driver->winCopper, 25 - level);
        EXPECT_EQ(Placed("Ground") + Placed("StopStage") + Placed("Main"), 3);
        EXPECT_EQ(Placed("Wall"), c.walls);
        EXPECT_EQ(Placed("Cone"), c.cones);
        EXPECT_EQ(Count("MainCar"), 1);
        EXPECT_TRUE(log.Contains(PackageAssets::Url("Level" + std::to_string(level) + ".txt")));
    }
}

TEST_F(LayoutLoaderTest, ObjectsArePlacedFromTheirTemplatesAtTheLayoutsPoseAndMainGetsItsFourNumbers) {
    // Main's short keys map to the thresholds: j to winGold (21), y to winGilver (12) and t to
    // winCopper (4). Time is the countdown.
    Ship(7, Layout(Entry("Cone") + "," +
                   Entry("Main", R"(,"Time":"33","j":"21","y":"12","t":"4")", R"({"x":"0","y":"0","z":"0"})")));
    ASSERT_TRUE(Open(7));
    auto loader = FindObjectOfType<JSON>();
    EXPECT_EQ(loader->level, 7);
    EXPECT_EQ(loader->mLevelName, "Level7.txt");
    auto cone = SceneObject::Find("Cone(Clone)");
    ASSERT_TRUE(cone);
    EXPECT_EQ(cone->transform().position(), Vector3(1.5f, 0, -2));
    EXPECT_NEAR(Vector3::Distance(cone->transform().forward(), Vector3(1, 0, 0)), 0, 1e-4f);  // yaw 90: +z to +x
    EXPECT_EQ(cone->transform().localScale(), Vector3(2, 1, 0.5f));
    auto main = FindObjectOfType<GameMain>();
    ASSERT_TRUE(main);
    EXPECT_FLOAT_EQ(main->time, 33);
    EXPECT_EQ(main->winGold, 21);
    EXPECT_EQ(main->winGilver, 12);
    EXPECT_EQ(main->winCopper, 4);
    // One of Open's two frames has been counted down: 33 - 1/60 is about 32.98.
    EXPECT_NEAR(GameData::gameTime, 33 - kDt, 1e-3f);  // the level started with them
    EXPECT_EQ(GameData::winCopper, 4);
    ExpectLogLine("no vehicle tagged \"Car\"");  // this layout has none
}

TEST_F(LayoutLoaderTest, AMainWithoutTimeIsPlacedAndStartsWithItsTemplatesValuesAndNothingAfterIt) {
    ExpectLogLine("no \"Time\"");
    ExpectLogLine("no vehicle tagged");
    // The layout does give j, y and t, yet 20, 10 and 5 are expected below: with Time missing,
    // none of the four numbers is taken over. Wall comes after Main to show that loading ends
    // there.
    Ship(1, Layout(Entry("Cone") + "," + Entry("Main", R"(,"j":"21","y":"12","t":"4")") + "," + Entry("Wall")));
    ASSERT_TRUE(Open(1));
    EXPECT_EQ(Placed("Cone"), 1);
    EXPECT_EQ(Placed("Main"), 1);
    EXPECT_EQ(Placed("Wall"), 0);
    auto main = FindObjectOfType<GameMain>();
    ASSERT_TRUE(main);
    EXPECT_FLOAT_EQ(main->time, 100);
    EXPECT_EQ(main->winGold, 20);
    EXPECT_EQ(main->winGilver, 10);
    EXPECT_EQ(main->winCopper, 5);
    EXPECT_NEAR(GameData::gameTime, 100 - kDt, 1e-3f);
}

TEST_F(LayoutLoaderTest, ABrokenLayoutStopsAtItsFirstFailureWithALineAndKeepsWhatWasPlaced) {
    struct Case {
        std::string layout;
        int cones;  // placed before the failure
        const char* line;
    };
    const std::string cone = Entry("Cone") + ",";
    // The cone count and the log line together pin down where loading stopped. Numbers must be
    // JSON strings: the bare 1 for x and the bare 40 for Time are refused just as "1.5x" is.
    const std::vector<Case> cases = {
        {"not json {", 0, "is not JSON"},
        {R"({"Levels":[]})", 0, "no \"GameObjects\""},
        {R"({"GameObjects":[{"scenes":[{"name":"x"}]}]})", 0, "no \"gameObject\""},
        {Layout(cone + R"({"name":"Cone","position":[{"x":1,"y":"0","z":"0"}]})"), 1, "\"x\" in"},
        {Layout(cone + Entry("Cone", "", R"({"x":"1.5x","y":"0","z":"0"})")), 1, "\"1.5x\" is not a number"},
        {Layout(cone + Entry("Cone", "", R"({"x":"","y":"0","z":"0"})")), 1, "\"\" is not a number"},
        {Layout(cone + R"({"name":"Cone","position":[],"rotation":[],"scale":[]})"), 1, "\"position\" in"},
        {Layout(cone + R"({"name":"Cone","position":[{"x":"0","y":"0","z":"0"}]})"), 1, "no \"rotation\""},
        {Layout(cone + Entry("Barrel")), 1, "no template for the object name \"Barrel\""},
        // Names are template names, never paths: not even to a template that exists.
        {Layout(cone + Entry("../Level/Level1")), 1, "no template for the object name \"../Level/Level1\""},
        {Layout(cone + Entry("../UI_Lose")), 1, "no template for the object name \"../UI_Lose\""},
        {Layout(cone + Entry("Prefab/Cone")), 1, "no template for the object name \"Prefab/Cone\""},
        {Layout(cone + Entry("cone")), 1, "no template for the object name \"cone\""},
        {Layout(cone + cone + Entry("Main", R"(,"Time":"1.5","j":"2","y":"1","t":"0")")), 2,
         "\"1.5\" is not a whole number"},
        {Layout(cone + Entry("Main", R"(,"Time":40,"j":"2","y":"1","t":"0")")), 1, "\"Time\" in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Restart();
        // Without this an earlier case's line could satisfy Contains, and the error count would
        // add up over the cases.
        log.Clear();
        Ship(1, c.layout);
        ASSERT_TRUE(Open(1));
        EXPECT_EQ(Placed("Cone"), c.cones);
        EXPECT_TRUE(log.Contains(c.line)) << "no line with: " << c.line;
        // These layouts bring no car, so the missing-vehicle line may be logged as well; it is
        // subtracted to leave exactly one error from the loader.
        EXPECT_EQ(log.CountLevel(LogLevel::Error) - log.Count("no vehicle tagged"), 1);
    }
    for (const char* line : {"is not JSON", "no \"GameObjects\"", "no \"gameObject\"", "\"x\" in", "is not a number",
                             "\"position\" in", "no \"rotation\"", "no template for the object name",
                             "is not a whole number", "\"Time\" in", "no vehicle tagged"})
        ExpectLogLine(line);
}

TEST_F(LayoutLoaderTest, AnObjectNameIsATemplateNameUnderPrefabNeverAPath) {
    struct Case {
        const char* name;
        bool taken;
    };
    // Underscores, hyphens, brackets and inner spaces pass. An empty name, slashes, backslashes,
    // dots, a line break and a space at either end are refused, so "Car (1)" is taken but "Main "
    // isn't.
    for (const Case c : {Case{"Main", true}, Case{"StopStage", true}, Case{"Cone_02", true}, Case{"Car (1)", true},
                         Case{"road-end", true}, Case{"", false}, Case{"Level/Level1", false},
                         Case{"../UI_Lose", false}, Case{"..", false}, Case{"/etc/passwd", false},
                         Case{"Main.json", false}, Case{"a\\b", false}, Case{" Main", false}, Case{"Main ", false},
                         Case{"Ma\nin", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JSON::IsTemplateName(c.name), c.taken);
    }
}

TEST_F(LayoutLoaderTest, TheCopyIsWrittenAfreshAtEveryStartAndKeptWhenTheReadFails) {
    const std::string first = Layout(Entry("Cone"));
    Ship(2, first);
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(Slurp(Copy(2)), first);
    EXPECT_EQ(Placed("Cone"), 1);

    // An existing copy is replaced, even by the same level's newer file.
    std::ofstream(Copy(2), std::ios::binary) << "stale";
    // Two cones instead of one let the count tell the layouts apart: a stale read would give 1,
    // and objects left from the first load would give 3.
    const std::string second = Layout(Entry("Cone") + "," + Entry("Cone"));
    Ship(2, second);
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(Slurp(Copy(2)), second);
    EXPECT_EQ(Placed("Cone"), 2);

    // A failed read leaves the copy as it was, and nothing is placed.
    fs::remove(StreamingFile(2));
    ExpectLogLine("cannot fetch the layout");
    ASSERT_TRUE(Open(2));
    // A usable copy is still on disk, but the zero cones below show that the loader doesn't fall
    // back to it when the fetch fails.
    EXPECT_EQ(Slurp(Copy(2)), second);
    EXPECT_EQ(Placed("Cone"), 0);
    EXPECT_FALSE(fs::exists(Copy(2) + ".part"));
}

}  // namespace

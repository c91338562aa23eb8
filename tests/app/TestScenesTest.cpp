/*
 * Checks the list of test scenes and the way they are opened, both against the project's own
 * assets and against lists written to temporary folders. The fixture tests read the real list
 * through Listed, then show that its scenes stay out of the build list and yet open through
 * OpenTestScene. The remaining tests feed malformed or incomplete lists to the reader and look for
 * the stated reason in the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/TestScenes.h"
#include "engine/core/Core.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using app::TestScene;

class TestScenesTest : public testing_support::EngineFixture {
protected:
    // A list that cannot be read fails the test with its error but does not stop it, so a caller
    // that loops over the result should check that it is not empty.
    std::vector<TestScene> Listed() {
        std::vector<TestScene> scenes;
        std::string error;
        EXPECT_TRUE(app::ReadTestScenes(engine::App::assetsRoot(), scenes, error)) << error;
        return scenes;
    }
};

TEST_F(TestScenesTest, TheBuildListHoldsNoneOfThemAndANormalRunCannotOpenThem) {
    const auto scenes = Listed();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(scenes.empty());
    // Opens a known game scene first, so that the refused loads below have an active scene to
    // leave in place.
    ASSERT_TRUE(LoadScene("Conver"));
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(engine::Scenes::BuildIndexOf(s.name), -1);
        EXPECT_TRUE(fs::is_regular_file(s.file)) << s.file;
        EXPECT_FALSE(fs::exists(fs::path(engine::App::assetsRoot()) / "scenes" / (s.name + ".json")))
            << "a test scene's file sits among the game's scenes";
        // Clearing the log ties the message found below to this scene's load.
        log.Clear();
        engine::Scenes::LoadScene(s.name);
        StepFrames(2);
        EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Conver");
        EXPECT_TRUE(log.Contains("Scene '" + s.name + "' couldn't be loaded"));
    }
}

TEST_F(TestScenesTest, EachOpensByNameWithTheRunOption) {
    const auto scenes = Listed();
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.name);
        std::string error;
        ASSERT_TRUE(app::OpenTestScene(scenes, s.name, error)) << error;
        StepFrames(3);
        ASSERT_EQ(engine::Scenes::ActiveSceneName(), s.name);
        // The scene is active and still has no build index, so it was not added to the build list
        // on the way.
        EXPECT_EQ(engine::Scenes::ActiveSceneBuildIndex(), -1);
        EXPECT_FALSE(engine::Scenes::ActiveScene()->roots().empty());
    }
    // The game's own scenes still load after one.
    EXPECT_TRUE(LoadScene("Conver"));
}

TEST_F(TestScenesTest, AnUnknownNameListsTheScenesAndOpensNothing) {
    const auto scenes = Listed();
    ASSERT_TRUE(LoadScene("Help"));
    std::string error;
    EXPECT_FALSE(app::OpenTestScene(scenes, "NoSuchDemo", error));
    EXPECT_NE(error.find("\"NoSuchDemo\" is not a test scene"), std::string::npos) << error;
    // The line break and two spaces in the search text require each name to start an indented line
    // of its own, not merely to appear somewhere in the message.
    for (const auto& s : scenes) EXPECT_NE(error.find("\n  " + s.name), std::string::npos) << error;
    EXPECT_FALSE(app::OpenTestScene(scenes, "Conver", error)) << "a build-list scene is no test scene";
    // Frames are stepped before the check so that a load requested by mistake would have a chance
    // to show.
    StepFrames(2);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Help");
}

// Needs no engine: each case gets its own folder, so no list is left over from the case before.
// Rows are counted from 1 in the messages, so a bad second entry is reported as row 2. The name
// with "../" shows that a path is refused where a scene name is expected.
TEST(TestSceneList, MalformedListsAreRefusedWithTheirReason) {
    struct Case {
        const char* list;  // nullptr: no list file at all
        const char* reason;
    };
    const Case cases[] = {
        {nullptr, "there is no list of test scenes"},
        {"not json", "is not a list of test scenes"},
        {R"({"rows": []})", "is not a list of test scenes"},
        {R"({"scenes": {"name": "A"}})", "is not a list of test scenes"},
        {R"({"scenes": [{"what": "no name"}]})", "row 1: no \"name\""},
        {R"({"scenes": [{"name": "A"}, {"name": 3}]})", "row 2: no \"name\""},
        {R"({"scenes": [{"name": "../scenes/Conver"}]})", "is not a scene name"},
        {R"({"scenes": [{"name": ""}]})", "is not a scene name"},
        {R"({"scenes": [{"name": "A"}, {"name": "A"}]})", "\"A\" is listed twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "(no file)");
        testing_support::TempDir root;
        fs::create_directories(fs::path(root.path()) / "testscenes");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the reader opens it.
        if (c.list) std::ofstream(fs::path(root.path()) / "testscenes" / "list.json") << c.list;
        std::vector<TestScene> scenes{{"stale", "", ""}};
        std::string error;
        EXPECT_FALSE(app::ReadTestScenes(root.path(), scenes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Reading the list succeeds even though the scene's file does not exist; the refusal comes only
// when the scene is opened.
TEST_F(TestScenesTest, AListedSceneWithoutItsFileIsRefused) {
    testing_support::TempDir root;
    fs::create_directories(fs::path(root.path()) / "testscenes");
    std::ofstream(fs::path(root.path()) / "testscenes" / "list.json")
        << R"({"scenes": [{"name": "Gone", "what": "its file was never written"}]})";
    std::vector<TestScene> scenes;
    std::string error;
    ASSERT_TRUE(app::ReadTestScenes(root.path(), scenes, error)) << error;
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].what, "its file was never written");
    EXPECT_FALSE(app::OpenTestScene(scenes, "Gone", error));
    EXPECT_NE(error.find("has no file"), std::string::npos) << error;
}

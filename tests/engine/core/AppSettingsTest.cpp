#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Core.h"

namespace fs = std::filesystem;

namespace {

// The engine names no folder after the game: the temporary data folder and the asset folder are
// the settings' (the game sets them in app/, the fixture in tests/support).
TEST(AppSettingsTest, TheTemporaryDataFolderAndTheAssetFolderComeFromTheSettings) {
    engine::EngineSettings s;
    s.loadBuildList = false;
    s.app.temporaryFolderName = "engine-core-test-" + std::to_string(::getpid());
    s.app.assetsRoot = "/nonexistent/test-assets";
    const fs::path root = fs::temp_directory_path() / s.app.temporaryFolderName;
    {
        engine::Engine e(s);
        EXPECT_EQ(engine::App::dataRoot(), root.string());
        EXPECT_TRUE(fs::is_directory(root / "persistent"));
        EXPECT_EQ(engine::App::assetsRoot(), "/nonexistent/test-assets");
        EXPECT_EQ(engine::App::streamingAssetsPath(), "/nonexistent/test-assets/streaming");
    }
    std::error_code ec;
    fs::remove_all(root, ec);

    // Left empty, the asset folder is the working folder's "assets", whatever the build.
    engine::EngineSettings plain;
    plain.loadBuildList = false;
    plain.app.dataRoot = (root / "plain").string();
    {
        engine::Engine e(plain);
        EXPECT_EQ(engine::App::assetsRoot(), "assets");
    }
    fs::remove_all(root, ec);
}

}  // namespace

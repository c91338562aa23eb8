// scene_tool: the authoring tool's command line (SceneTool.h lists the actions).
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/scene_tool/SceneTool.h"
#include "engine/core/Engine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help") {
        scene_tool::PrintUsage(std::cerr);
        return args.empty() ? scene_tool::kUsage : scene_tool::kOk;
    }
    engine::EngineSettings settings;
    // The build file names the layers; without them a saved file would lose every named layer.
    settings.loadBuildList = true;
    settings.app.editMode = true;
    settings.app.productName = "scene_tool";
    settings.app.temporaryFolderName = "scene_tool-data";
    settings.app.assetsRoot = CW_ASSETS_DIR;
    engine::Engine engine(settings);
    return scene_tool::Run(args, std::cout, std::cerr);
}

/*
 * Reads the list of developer test scenes and starts one of them by name. ReadTestScenes turns
 * testscenes/list.json into rows that carry the path of each scene's file, stopping at the first
 * bad row; OpenTestScene takes those rows, registers them with the engine and asks for the wanted
 * one. Both return false with a message in error when they cannot go on.
 */
#include "app/TestScenes.h"

#include <filesystem>
#include <set>

#include "engine/core/Core.h"

namespace app {
namespace fs = std::filesystem;

bool ReadTestScenes(const std::string& assetsRoot, std::vector<TestScene>& out, std::string& error) {
    out.clear();
    const fs::path folder = fs::path(assetsRoot) / "testscenes";
    const std::string listPath = (folder / "list.json").string();
    engine::Json list;
    std::error_code ec;
    if (!fs::is_regular_file(listPath, ec)) {
        error = "there is no list of test scenes at " + listPath;
        return false;
    }
    if (!engine::assets::ReadFile(listPath, list) || !list.is_object() || !list.contains("scenes") ||
        !list["scenes"].is_array()) {
        error = listPath + " is not a list of test scenes ({\"scenes\": [...]})";
        return false;
    }
    std::set<std::string> seen;
    int row = 0;
    for (const auto& entry : list["scenes"]) {
        ++row;
        const std::string where = listPath + ", row " + std::to_string(row);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            error = where + ": no \"name\"";
            return false;
        }
        TestScene scene;
        scene.name = entry["name"].get<std::string>();
        // The name becomes a file name, lot giving testscenes/lot.json, so separators and a
        // leading dot are refused to keep the file directly in that folder.
        if (scene.name.empty() || scene.name.find_first_of("/\\") != std::string::npos || scene.name[0] == '.') {
            error = where + ": \"" + scene.name + "\" is not a scene name";
            return false;
        }
        if (!seen.insert(scene.name).second) {
            error = where + ": \"" + scene.name + "\" is listed twice";
            return false;
        }
        if (entry.contains("what") && entry["what"].is_string()) scene.what = entry["what"].get<std::string>();
        scene.file = (folder / (scene.name + ".json")).string();
        out.push_back(std::move(scene));
    }
    return true;
}

bool OpenTestScene(const std::vector<TestScene>& scenes, const std::string& name, std::string& error) {
    const TestScene* wanted = nullptr;
    for (const auto& s : scenes)
        if (s.name == name) wanted = &s;
    if (!wanted) {
        error = "\"" + name + "\" is not a test scene; the test scenes are:";
        for (const auto& s : scenes) error += "\n  " + s.name + (s.what.empty() ? "" : "  " + s.what);
        return false;
    }
    // Checked before anything is registered, so a wrong name or a lost file leaves the engine's
    // scenes as they were.
    std::error_code ec;
    if (!fs::is_regular_file(wanted->file, ec)) {
        error = "the test scene \"" + name + "\" has no file " + wanted->file;
        return false;
    }
    for (const auto& s : scenes) {
        // A name the build list holds is a game scene; the game's own file stays the one loaded.
        if (engine::Scenes::BuildIndexOf(s.name) >= 0) {
            engine::Log::Warning("test scene \"" + s.name + "\" has the name of a scene of the build list; skipped");
            continue;
        }
        // Registers the whole list and not just the wanted scene, so one test scene can load
        // another by name.
        engine::Scenes::AddSceneOutsideBuild(s.name, s.file);
    }
    // The wanted scene may be among those skipped above; without this test LoadScene would open
    // the game's scene of that name.
    if (engine::Scenes::BuildIndexOf(name) >= 0) {
        error = "\"" + name + "\" is a scene of the build list, not a test scene";
        return false;
    }
    engine::Scenes::LoadScene(name);
    return true;
}

}  // namespace app

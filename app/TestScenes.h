#pragma once
// Developer test scenes: scenes kept out of the build list, so the game never reaches them. Their
// list is assets/testscenes/list.json, one row a scene:
//   {"scenes": [{"name": "MessageBoxDemo", "what": "what the scene exercises"}, ...]}
// and each scene's file is assets/testscenes/<name>.json. A run opens one only when started with
// --test-scene <name>.
#include <string>
#include <vector>

namespace app {

struct TestScene {
    std::string name;
    std::string what;  // one line for the list printed with an unknown name
    std::string file;  // the scene file
};

// Reads the list under the assets folder. False, with the reason in `error`, when the list cannot
// be read or a row is malformed (no name, a name twice, a name with a path in it).
bool ReadTestScenes(const std::string& assetsRoot, std::vector<TestScene>& out, std::string& error);

// Makes every listed scene loadable by name in this run and asks for `name`, which must be one of
// them. False, with the reason, otherwise; nothing is then loaded.
bool OpenTestScene(const std::vector<TestScene>& scenes, const std::string& name, std::string& error);

}  // namespace app

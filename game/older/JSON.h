#pragma once
// The level-layout loader of the level scene. On its first frame it copies the level's layout
// file ("Level" + n + ".txt") from the package's assets into the persistent-data folder, reads
// the copy and places every object it names from the template "Prefab/" + name, all within that
// frame, so the placed level driver ("Main") starts with the layout's countdown and thresholds.
// It stops at the first failure with a log line; what was placed before stays.
#include <string>

#include "engine/core/Core.h"

class JSON : public engine::Component {
    ENGINE_COMPONENT(JSON, engine::Component)

public:
    int level = 0;            // the level being loaded
    std::string mLevelName;   // the layout file name

    static inline const std::string templatePrefix = "Prefab/";
    static inline const std::string mainName = "Main";

    // A layout's object name may only name a template directly under "Prefab/": letters, digits,
    // '_', '-', blanks and brackets; never a path.
    static bool IsTemplateName(const std::string& name);

protected:
    void Start() override;

private:
    engine::Task Load();
    bool Copy(const std::string& copyPath);  // false when the package read or the write fails
    void Place(const engine::Json& layout);
};

#pragma once
// The scene names a SceneLoading drop-down switcher offers.
#include <string>
#include <vector>

#include "engine/core/Core.h"

class SceneLoadingList : public engine::Component {
    ENGINE_COMPONENT(SceneLoadingList, engine::Component)

public:
    std::vector<std::string> sceneList;
};

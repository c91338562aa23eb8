#pragma once
// One entry of the more-games list's media rule: at least gameCount promoted games must have
// every one of resourceTypes downloaded. An entry without a count or without types is ignored.
#include <vector>

#include "engine/core/Reflection.h"
#include "promotion/core/QuelixTypes.h"

class ResourceReadyConfig {
    ENGINE_RECORD(ResourceReadyConfig)
public:
    int gameCount = 0;
    std::vector<QuelixResourceType> resourceTypes;

    bool ignored() const { return gameCount <= 0 || resourceTypes.empty(); }
};

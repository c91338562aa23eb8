#pragma once
// Two looks of a video view: what shows while a video location is set (available) and what
// shows while none is (unavailable), as behaviours to enable and objects to activate.
#include <vector>

#include "engine/core/Core.h"

class QuelixVideoPlayerStates : public engine::Component {
    ENGINE_COMPONENT(QuelixVideoPlayerStates, engine::Component)

public:
    std::vector<engine::Ref<engine::Component>> availableBehaviours, unAvailableBehaviours;
    std::vector<engine::Ref<engine::SceneObject>> availableItems, unAvailableItems;

    // The available set on and the unavailable one off exactly when availableState is true;
    // each entry is changed only when it differs.
    void SetTargetState(bool availableState);
};

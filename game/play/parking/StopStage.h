#pragma once
// The parking stage of the older screen set: more than 1 s in both boxes with the heading within
// 20 degrees halts that set's game, marks it won and opens its win menu ("Prefab/WinMenu") under
// the sprite kit's UI-manager object. No sideways test, no bar, no stars.
#include <string>

#include "engine/core/Core.h"
#include "game/play/parking/StopCube.h"

class StopStage : public engine::Component {
    ENGINE_COMPONENT(StopStage, engine::Component)

public:
    engine::Ref<StopCube> cube1, cube2;
    bool isShowCube = false;
    bool winOver = false;  // won; inert from then on

    static constexpr float kHoldSeconds = 1.0f;
    static inline const std::string uiManagerTag = "UIManager";  // tag of the sprite kit's UI root
    static inline const std::string winMenuTemplate = "Prefab/WinMenu";

protected:
    void Start() override;
    void Update() override;
};

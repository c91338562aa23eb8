#pragma once
// Keyboard driver of the loader's machinery: R and F lower and raise the jib, T and G the
// shovel, each while its key is held.
#include "engine/core/Core.h"
#include "game/play/machinery/CraneJib.h"
#include "game/play/machinery/Shovels.h"

class ControllerLoader : public engine::Component {
    ENGINE_COMPONENT(ControllerLoader, engine::Component)

public:
    engine::Ref<CraneJib> craneJib;
    engine::Ref<Shovels> shovels;

protected:
    void Update() override;  // key down: direction and active; key up: 0 and inactive
};

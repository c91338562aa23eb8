#pragma once
// Developer test component of the camera scenes: writes a log line when asked, nothing else.
#include "engine/core/Core.h"

class Test02_v2 : public engine::Component {
    ENGINE_COMPONENT(Test02_v2, engine::Component)
public:
    void UpadateAi();  // logs "Test02_v2UpadateAi"
};

#pragma once
// Developer test component of the camera scenes: counts 5 seconds down a frame at a time, then
// logs "afagggggggggggggggg".
#include "engine/core/Core.h"

class Test05 : public engine::Component {
    ENGINE_COMPONENT(Test05, engine::Component)
protected:
    void Start() override;

private:
    engine::Task CountDown();
};

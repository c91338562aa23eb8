#pragma once
// Log-only check that a sweeper level's scripts load: one word when created, one on the first frame.
#include "engine/core/Core.h"

class Test007_sweeper : public engine::Component {
    ENGINE_COMPONENT(Test007_sweeper, engine::Component)

public:
    static constexpr const char* kAwakeWord = "sweeper-awake";
    static constexpr const char* kStartWord = "sweeper-start";

protected:
    void Awake() override;
    void Start() override;
};

#pragma once
// A level-select window that slides in (Show) and out (Hide) in world space, scaled time.
#include "engine/core/Core.h"

class LevelWindow : public engine::Component {
    ENGINE_COMPONENT(LevelWindow, engine::Component)

public:
    static inline const engine::Vector3 kShown{4.53f, 0, -15};
    static inline const engine::Vector3 kHidden{8.3f, 0, -15};

    void Show();  // 0.4 s after 0.3 s
    void Hide();  // 0.3 s
};

#pragma once
// Developer follower of the camera and display scenes: eases itself toward target by the frame
// time, and aa toward 100 by at most the frame time.
#include "engine/core/Core.h"

class Test04_v2 : public engine::Component {
    ENGINE_COMPONENT(Test04_v2, engine::Component)
public:
    engine::Ref<engine::SceneObject> target;
    float aa = 0;

protected:
    void Update() override;
};

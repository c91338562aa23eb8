#pragma once
// A stretching pipe between this object and its end (petroleumPipeline). Every frame the two aim
// at each other, the end moves onto petroleumPipelinePos, and this object's local scale becomes
// (1, -1, distance / first distance); the end's local z angle is held at 0.
#include "engine/core/Core.h"

class Pipeline01 : public engine::Component {
    ENGINE_COMPONENT(Pipeline01, engine::Component)

public:
    engine::Ref<engine::SceneObject> petroleumPipeline;     // the pipe's end
    engine::Ref<engine::SceneObject> petroleumPipelinePos;  // where the end goes

    float restDistance() const { return d0_; }

protected:
    void Start() override;   // stores the first distance between the two
    void Update() override;  // aim, follow, stretch
private:
    float d0_ = 0;
};

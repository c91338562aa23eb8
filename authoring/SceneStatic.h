#pragma once
// On its first frame, marks its object's subtree as combined for static batching. Our renderer
// draws marked meshes as before; the mark is what a merging renderer would act on.
#include "engine/core/Core.h"

class SceneStatic : public engine::Component {
    ENGINE_COMPONENT(SceneStatic, engine::Component)

protected:
    void Start() override;
};

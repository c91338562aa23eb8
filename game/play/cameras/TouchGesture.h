#pragma once
// Turns a display object by dragging with the primary pointer button, keeping its pitch out of
// the bands 70..160 and 250..350 degrees and its roll at 0.
#include "engine/core/Core.h"

class TouchGesture : public engine::Component {
    ENGINE_COMPONENT(TouchGesture, engine::Component)

public:
    engine::Ref<engine::SceneObject> obj;  // the object turned
    float speed = 10;                      // degrees per world unit of pointer movement
    bool flag = false;                     // dragging
    engine::Vector3 firstTouchPos;         // pointer world point of the previous step
    engine::Vector3 curPos;                // pointer world point of this step
    engine::Vector3 offsetPos;             // previous point minus current

    // One drag step with the pointer at this world point.
    void DragTo(engine::Vector3 p);

protected:
    void Update() override;
};

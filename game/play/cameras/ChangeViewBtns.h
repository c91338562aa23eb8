#pragma once
// Six view-preset handlers for the orbit camera (SmoothFollow_C::instance), bound to buttons in
// the scene, and the "ChangeCamera" object they show and hide.
#include "engine/core/Core.h"

class ChangeViewBtns : public engine::Component {
    ENGINE_COMPONENT(ChangeViewBtns, engine::Component)

public:
    engine::Ref<engine::SceneObject> changeCamere;  // the object tagged "ChangeCamera"

    void PressBtn01();                  // top view:   yaw 0,   pitch 80, distance +0
    void PressBtn02();                  // behind:     yaw 0,   pitch 40, distance +1
    void PressBtn03();                  // in front:   yaw 180, pitch 10, distance +2
    void PressBtn04();                  // right side: yaw 90,  pitch 10, distance +2
    void PressBtn05();                  // left side:  yaw -90, pitch 10, distance +2
    void PressBtn06();                  // hides the "ChangeCamera" object
    void ActiveFirstCamere(bool flag);  // the "ChangeCamera" object active when flag is false

protected:
    void Start() override;  // finds the "ChangeCamera" object and shows it

private:
    void Preset(float yaw, float pitch, float extraDistance);
    void ShowChangeCamera(bool active);
};

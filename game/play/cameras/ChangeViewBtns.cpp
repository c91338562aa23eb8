/*
 * Turns button presses into new offsets on the shared orbit camera. The first five handlers go
 * through Preset, which writes yaw, pitch and extra distance and shows the tagged object again;
 * the other two only switch that object. The offsets are goals that the orbit camera's own late
 * update eases towards, so a press does not move the camera by itself.
 */
#include "game/play/cameras/ChangeViewBtns.h"

#include "game/play/cameras/SmoothFollow_C.h"

ENGINE_REGISTER(ChangeViewBtns) {
    t.Field("changeCamere", &ChangeViewBtns::changeCamere);
    t.Method("PressBtn01", &ChangeViewBtns::PressBtn01);
    t.Method("PressBtn02", &ChangeViewBtns::PressBtn02);
    t.Method("PressBtn03", &ChangeViewBtns::PressBtn03);
    t.Method("PressBtn04", &ChangeViewBtns::PressBtn04);
    t.Method("PressBtn05", &ChangeViewBtns::PressBtn05);
    t.Method("PressBtn06", &ChangeViewBtns::PressBtn06);
    t.Method("ActiveFirstCamere", &ChangeViewBtns::ActiveFirstCamere);
}

using namespace engine;

void ChangeViewBtns::Start() {
    changeCamere = SceneObject::FindWithTag("ChangeCamera");
    ShowChangeCamera(true);
}

void ChangeViewBtns::ShowChangeCamera(bool active) {
    // An empty reference is skipped, so the presets still work without that object.
    if (changeCamere) changeCamere->SetActive(active);
}

void ChangeViewBtns::Preset(float yaw, float pitch, float extraDistance) {
    SmoothFollow_C* orbit = SmoothFollow_C::instance.get();
    if (!orbit) {
        // Before any orbit camera has started there is nothing to turn.
        Log::Warning("ChangeViewBtns: no orbit camera yet", this);
        return;
    }
    orbit->modify_y = yaw;
    orbit->modify_x = pitch;
    ShowChangeCamera(true);
    // Added to the orbit's base distance: with a base of 30, 2 asks for 32.
    orbit->modify_distance = extraDistance;
}

void ChangeViewBtns::PressBtn01() { Preset(0, 80, 0); }
void ChangeViewBtns::PressBtn02() { Preset(0, 40, 1); }
void ChangeViewBtns::PressBtn03() { Preset(180, 10, 2); }
void ChangeViewBtns::PressBtn04() { Preset(90, 10, 2); }
void ChangeViewBtns::PressBtn05() { Preset(-90, 10, 2); }
void ChangeViewBtns::PressBtn06() { ShowChangeCamera(false); }
void ChangeViewBtns::ActiveFirstCamere(bool flag) { ShowChangeCamera(!flag); }

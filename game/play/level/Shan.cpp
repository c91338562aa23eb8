/*
 * Alternates a material between two colours by having each method schedule the other by its
 * registered name.
 */
#include "game/play/level/Shan.h"

ENGINE_REGISTER(Shan) {
    t.Method("ShowColor01", &Shan::ShowColor01);
    t.Method("ShowColor02", &Shan::ShowColor02);
}

void Shan::Start() {
    mr = GetComponent<engine::MeshRenderer>();
    if (!mr) {
        engine::Log::Error("Shan: no MeshRenderer on the prop", this);
        return;
    }
    mr->material.color = engine::Color(0.3f, 0.3f, 0.3f, 1);
    // The grey is cached before the first switch to red, because ShowColor02 restores it from
    // here.
    color = mr->material.color;
    ShowColor01();
}

void Shan::ShowColor01() {
    if (mr) mr->material.color = engine::Color::red();
    Invoke("ShowColor02", kSwitchSeconds);
}

void Shan::ShowColor02() {
    if (mr) mr->material.color = color;
    Invoke("ShowColor01", kSwitchSeconds);
}

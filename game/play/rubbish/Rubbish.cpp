/*
 * Gives a piece of rubbish a steady vertical force and a white material at start, then offers a
 * grey and white blink. The two colour methods schedule each other by name, so one call to either
 * keeps the blink going.
 */
#include "game/play/rubbish/Rubbish.h"

#include "engine/physics/ConstantForce.h"

ENGINE_REGISTER(Rubbish) {
    t.Method("ShowColor01", &Rubbish::ShowColor01);
    t.Method("ShowColor02", &Rubbish::ShowColor02);
}

void Rubbish::Start() {
    if (auto force = GetComponent<engine::ConstantForce>())
        force->force = engine::Vector3(0, kDownForce, 0);
    else
        engine::Log::Warning("Rubbish: no ConstantForce on \"" + gameObject().name + "\"", this);
    mr = GetComponent<engine::MeshRenderer>();
    if (mr)
        mr->material.color = engine::Color::white();
    else
        engine::Log::Warning("Rubbish: no MeshRenderer on \"" + gameObject().name + "\"", this);
}

void Rubbish::ShowColor01() {
    if (mr) mr->material.color = engine::Color(0.7f, 0.7f, 0.7f, 1);
    // Runs even without a renderer, and each outside call starts another chain, so the blink
    // should be started once.
    Invoke("ShowColor02", kBlinkSeconds);
}

void Rubbish::ShowColor02() {
    if (mr) mr->material.color = engine::Color::white();
    Invoke("ShowColor01", kBlinkSeconds);
}

/*
 * Drives a body's damage look through its MeshRenderer, which Awake looks up. SetHurt sets the
 * damage amount and mesh, while the blink and the white flash run as chains of delayed calls.
 * Invoke finds those methods by string, so a rename must also change the strings and the
 * registration.
 */
#include "game/play/level/ChangeColor.h"

#include <algorithm>

ENGINE_REGISTER(ChangeColor) {
    t.Field("carHitMesh", &ChangeColor::carHitMesh);
    t.Field("flashTimes", &ChangeColor::flashTimes);
    t.Method("SetHurt", &ChangeColor::SetHurt);
    t.Method("ReSetEffect", &ChangeColor::ReSetEffect);
    t.Method("HitEffect", &ChangeColor::HitEffect);
    t.Method("ChangeToHit", &ChangeColor::ChangeToHit);
    t.Method("ChangeToShow", &ChangeColor::ChangeToShow);
    t.Method("ChangeToNomarl", &ChangeColor::ChangeToNomarl);
}

void ChangeColor::Awake() {
    mr_ = GetComponent<engine::MeshRenderer>();
    if (!mr_) engine::Log::Error("ChangeColor: no MeshRenderer on the body", this);
}

void ChangeColor::SetHurt(float v) {
    if (carHitMesh.empty() || !mr_) return;
    v = std::clamp(v, 0.0f, 1.0f);
    mr_->material.SetFloat("_a", v);
    // The last threshold passed wins: 0.6 gives stage 1, the second mesh. At 0.2 or below the
    // current mesh stays, even if it is a damaged one.
    int stage = -1;
    if (v > 0.2f) stage = 0;
    if (v > 0.5f) stage = 1;
    if (v > 0.8f) stage = 2;
    if (stage < 0) return;
    if (stage >= static_cast<int>(carHitMesh.size())) {
        engine::Log::Error("ChangeColor: no damage mesh for stage " + std::to_string(stage + 1), this);
        return;
    }
    mr_->mesh = engine::MeshKind::Named;
    mr_->meshName = carHitMesh[static_cast<size_t>(stage)];
}

void ChangeColor::ReSetEffect() {
    // Each blink is 0.1 s shown and 0.1 s hidden, so 8 blinks end after about 1.6 s with the body
    // visible.
    flashTimes = kBlinks;
    Invoke("ChangeToHit", kBlinkHalf);
}

void ChangeColor::ChangeToHit() {
    if (mr_) mr_->SetEnabled(false);
    Invoke("ChangeToShow", kBlinkHalf);
}

void ChangeColor::ChangeToShow() {
    if (mr_) mr_->SetEnabled(true);
    --flashTimes;
    if (flashTimes > 0) Invoke("ChangeToHit", kBlinkHalf);
}

void ChangeColor::HitEffect() {
    if (mr_) mr_->material.SetFloat("_white", 1);
    Invoke("ChangeToNomarl", kBlinkHalf);
}

void ChangeColor::ChangeToNomarl() {
    if (mr_) mr_->material.SetFloat("_white", 0);
}

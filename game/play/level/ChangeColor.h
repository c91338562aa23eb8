#pragma once
// The damage look of a hit body: a damage amount on the material's "_a" with a damage mesh per
// stage, a blinking after a reset and a white flash on a hit. Bound in the scene.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

class ChangeColor : public engine::Component {
    ENGINE_COMPONENT(ChangeColor, engine::Component)

public:
    std::vector<std::string> carHitMesh;  // damage stages by mesh name; empty or at least three
    int flashTimes = 0;                   // blinks left

    static constexpr float kBlinkHalf = 0.1f;
    static constexpr int kBlinks = 8;

    void SetHurt(float v);
    void ReSetEffect();
    void HitEffect();
    void ChangeToHit();
    void ChangeToShow();
    void ChangeToNomarl();

protected:
    void Awake() override;

private:
    engine::Ref<engine::MeshRenderer> mr_;
};

#pragma once
// The decorative opening box of the start screen: hidden picture and text until OpenBox is
// started by the scene (a button or an animation event); then the box's "Open" clip plays and,
// half the given time later, the text drops into place and the picture grows in.
#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteAnimator.h"
#include "engine/sprite2d/SpriteRenderer.h"

class StartSurfaceButtonControl : public engine::Component {
    ENGINE_COMPONENT(StartSurfaceButtonControl, engine::Component)

public:
    static constexpr float kTextDrop = 0.08f;  // units above its place the text starts

    engine::Ref<engine::SpriteRenderer> t_Pic;
    engine::Ref<engine::TextMesh> t_txt;
    engine::Ref<engine::SpriteAnimator> animator;  // with a clip "Open"
    float deltaTime = 1;                           // the time last given to OpenBox

    void HidePic();             // animator stopped, picture and text at scale 0
    float OpenBox(float time);  // returns time

protected:
    void Start() override;  // HidePic

private:
    engine::Task Reveal(float time);
};

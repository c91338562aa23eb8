#pragma once
// The level-start text: hidden when created; "READY!!!" and then "GO!!!" fade in turn, and the
// object goes once "GO!!!" has faded. Bound in the scene.
#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"

class Go : public engine::Component {
    ENGINE_COMPONENT(Go, engine::Component)

public:
    engine::Ref<engine::TextMesh> go;
    engine::Color _color;

    static constexpr float kFadeSeconds = 1.5f;
    static constexpr float kFadeDelay = 0.5f;

    void ActiveReady();
    void ActiveGo();

protected:
    void Awake() override;  // caches the text and its colour, scale 0

private:
    void Fade(std::function<void()> then);
};

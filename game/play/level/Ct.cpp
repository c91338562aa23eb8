/*
 * Fades a target marker when the vehicle draws level with it. Start keeps the material's colour,
 * and Update passes a series of checks before starting a single tween.
 */
#include "game/play/level/Ct.h"

#include <cmath>

#include "engine/tween/PropTween.h"
#include "game/flow/MyGameManager.h"
#include "game/play/level/UI_Game.h"

ENGINE_REGISTER(Ct) {
    t.Field("isActiveFade", &Ct::isActiveFade);
    t.Field("belongTargetIndex", &Ct::belongTargetIndex);
}

void Ct::Start() {
    mTransform = engine::Ref<engine::Transform>(&transform());
    mr = GetComponent<engine::MeshRenderer>();
    if (mr)
        _color = mr->material.color;
    else
        engine::Log::Error("Ct: no MeshRenderer on the marker", this);
}

void Ct::Update() {
    auto gm = MyGameManager::GetInstance();
    if (gm->isCanControll || belongTargetIndex != gm->targetIndex || isActiveFade || !mr) return;
    auto screen = UI_Game::instance;
    if (!screen || !screen->carTarget) return;
    if (std::fabs(transform().position().z - screen->carTarget->transform().position().z) > kReach) return;
    // Set before the tween starts, so later frames return early and the fade is not restarted.
    isActiveFade = true;
    // Keeps the original red, green and blue; only alpha goes to 0.
    engine::PropTween::To(*mr, kFadeSeconds, "color", engine::Color(_color.r, _color.g, _color.b, 0));
}

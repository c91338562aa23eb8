/*
 * Reacts when a collider tagged "detection" touches a dirt patch. This object is a child of the
 * patch: it flattens itself, fades the parent's renderer, and has the parent destroyed when the
 * fade ends. MoveArrowOn then hands the guide arrow to the next patch in the game manager's list
 * or, once the list is empty, to the final slot.
 */
#include "game/play/sweeper/RubbishDetection.h"

#include <algorithm>

#include "engine/tween/PropTween.h"
#include "game/flow/MyGameManager.h"
#include "game/play/level/UI_Game.h"
#include "game/play/parking/TrueParkingSpace.h"
#include "game/play/sweeper/Arrow.h"

ENGINE_REGISTER(RubbishDetection) {}  // its state is taken from the scene on the first frame

void RubbishDetection::Start() {
    mTransform = engine::Ref<engine::Transform>(&transform());
    bb = GetComponent<engine::BoxCollider>();
    oldScale = transform().localScale();
    engine::Transform* parent = transform().parent();
    if (parent) mr02 = parent->gameObject().GetComponent<engine::MeshRenderer>();
    if (mr02) {
        // Whitened before it is recorded, so the fade keeps white and changes the alpha alone.
        mr02->material.color = engine::Color::white();
        _color = mr02->material.color;
    } else {
        engine::Log::Error("RubbishDetection: the patch above it has no MeshRenderer", this);
        _color = engine::Color::white();
    }
}

void RubbishDetection::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info(other.gameObject().tag, this);
    if (other.gameObject().tag != "detection") return;

    engine::PropTween::To(transform(), kFlattenSeconds, "localScale", engine::Vector3(oldScale.x, oldScale.y, 0));
    // Switched off at once, so a second touch during the fade does not start the sequence again.
    if (bb) bb->SetEnabled(false);

    if (mr02) {
        // The callback keeps the patch itself and tests it, as something else may have destroyed
        // it before the fade ends.
        engine::Ref<engine::SceneObject> patch(&mr02->gameObject());
        engine::PropTween::To(*mr02, kFadeSeconds,
                              engine::PropParams()
                                  .Prop("color", engine::Color(_color.r, _color.g, _color.b, 0))
                                  .SetEase(engine::Ease::Linear)
                                  .OnComplete([patch] {
                                      if (patch) engine::Destroy(patch);
                                  }));
    }
    // Called without waiting for the fade, so the arrow turns away while the patch is still
    // vanishing.
    MoveArrowOn();
}

void RubbishDetection::MoveArrowOn() {
    engine::Transform* parent = transform().parent();
    auto gm = MyGameManager::GetInstance();
    auto& list = gm->arrowTargets;
    // Drops empty references along with this patch, so the front of the list can be used as the
    // next target.
    std::erase_if(list, [&](const engine::Ref<engine::Transform>& t) { return !t || t.get() == parent; });
    auto arrow = Arrow::instanse;
    // A patch swept out of turn leaves the list but does not move the arrow. With 01, 02 and 03
    // listed and the arrow on 01, sweeping 02 changes nothing visible; sweeping 01 then leads
    // straight to 03.
    if (!arrow || !parent || arrow->target.get() != parent) return;

    arrow->target = {};
    if (!list.empty()) {
        arrow->target = list.front();
        return;
    }
    engine::Log::Info("清扫完毕！！！！", this);
    if (!arrow->targets.empty() && arrow->targets[0]) {
        engine::Transform* finalTarget = arrow->targets[0].get();
        if (engine::Transform* slot = finalTarget->parent()) {
            // Shows the slot and makes it live, as the arrow itself does on a level without
            // patches. A slot with no TrueParkingSpace is just shown.
            slot->SetLocalScale(engine::Vector3::one());
            if (auto space = slot->gameObject().GetComponent<TrueParkingSpace>()) space->isActive = true;
        }
        arrow->target = arrow->targets[0];
    } else if (auto screen = UI_Game::instance) {
        // With no final target to drive to, sweeping the last listed patch wins the level.
        screen->ShowWin();
    }
}

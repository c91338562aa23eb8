/*
 * Eases the clip height of a bar towards the collected share each frame and blinks this object's
 * sprite while the height is low. The blink follows the eased height, not the true share, so it
 * can outlast a sudden gain.
 */
#include "game/play/level/Process.h"

#include "engine/tween/PropTween.h"
#include "game/flow/MyGameManager.h"

ENGINE_REGISTER(Process) {
    t.Field("cs", &Process::cs);
    t.Field("isShan", &Process::isShan);
}

float Process::CollectedFraction(int collected, int total) {
    // No rubbish box has set a target yet: nothing is collected.
    if (total <= 0) return 0;
    // The casts prevent integer division, which would turn 3 of 12 into 0 instead of 0.25.
    return static_cast<float>(collected) / static_cast<float>(total);
}

void Process::Start() {
    sp = GetComponent<engine::SpriteRenderer>();
    rect = engine::Rect(0, 0, 1, 0);
}

void Process::Update() {
    auto gm = MyGameManager::GetInstance();
    const float f = CollectedFraction(static_cast<int>(gm->collectRubbishes.size()), gm->curLevelTotalNum);
    // Each frame closes a part of the gap equal to the frame time: from 0 towards 0.5 at 0.02
    // seconds, the height becomes 0.01.
    rect.height = engine::Mathf::Lerp(rect.height, f, engine::Time::deltaTime());
    if (!cs) return;
    cs->SetClipRect(rect);

    if (cs->clipRect.height <= kBlinkAtOrBelow) {
        // isShan keeps a new tween from being started on every frame.
        if (!isShan && sp) {
            isShan = true;
            engine::PropTween::To(
                *sp, kBlinkLegSeconds,
                engine::PropParams().Prop("color", engine::Color(1, 1, 1, 0)).SetLoops(-1, engine::PropLoopType::Yoyo));
        }
    } else {
        isShan = false;
        if (sp) {
            engine::PropTween::Kill(*sp);
            sp->color = engine::Color::white();
        }
    }
}

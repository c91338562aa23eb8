/*
 * Scales a button each frame towards a target made of a slow pulse and a press factor. The pointer
 * handlers only set clickDir; Update turns it into size, so press and release are eased rather
 * than jumped.
 */
#include "services/WatchAdGetRewardButtonEffect.h"

ENGINE_REGISTER(WatchAdGetRewardButtonEffect) {
    t.Field("clickEffect", &WatchAdGetRewardButtonEffect::clickEffect);
    t.Field("IsAnimate", &WatchAdGetRewardButtonEffect::IsAnimate);
    t.Field("animteValue", &WatchAdGetRewardButtonEffect::animteValue);
    t.Field("clickvalue", &WatchAdGetRewardButtonEffect::clickvalue);
    t.Field("nowValue", &WatchAdGetRewardButtonEffect::nowValue);
    t.Field("nowDir", &WatchAdGetRewardButtonEffect::nowDir);
    t.Field("clickDir", &WatchAdGetRewardButtonEffect::clickDir);
}

void WatchAdGetRewardButtonEffect::Update() {
    const float dt = engine::Time::deltaTime();
    // The two factors multiply: nowValue 1.05 with clickvalue 0.1 gives 1.155 while pressed and
    // 1.05 otherwise.
    const engine::Vector3 target = engine::Vector3(1, 1, 1) * (nowValue * (1 + clickvalue * static_cast<float>(clickDir)));
    transform().SetLocalScale(engine::Vector3::MoveTowards(transform().localScale(), target, dt));
    if (IsAnimate) {
        nowValue += dt * static_cast<float>(nowDir) * 0.2f;
        // The direction is set from the side that was overrun rather than flipped, so a value
        // still outside after a short frame keeps heading back.
        if (nowValue > 1 + animteValue || nowValue < 1) nowDir = nowValue < 1 ? 1 : -1;
    }
}

void WatchAdGetRewardButtonEffect::OnPointerDown(engine::PointerEventData&) {
    if (clickEffect) clickDir = 1;
}

void WatchAdGetRewardButtonEffect::OnPointerUp(engine::PointerEventData&) {
    if (clickEffect) clickDir = 0;
}

/*
 * Launches one scale tween on the object's own transform; Awake must have stored that transform
 * before Start reads the fields and builds the tween from them.
 */
#include "ui/ScaleTool.h"

using namespace engine;

ENGINE_REGISTER(ScaleTool) {
    t.Field("isLoop", &ScaleTool::isLoop);
    t.Field("loopType", &ScaleTool::loopType);
    t.Field("easeType", &ScaleTool::easeType);
    t.Field("targetScale", &ScaleTool::targetScale);
    t.Field("durationTime", &ScaleTool::durationTime);
    t.Field("dalayTime", &ScaleTool::dalayTime);
    t.Field("isRandom", &ScaleTool::isRandom);
}

void ScaleTool::Awake() { mTransform = Ref<Transform>(&transform()); }

void ScaleTool::Start() {
    if (!mTransform) return;
    PropParams p;
    p.Prop("localScale", targetScale).SetEase(easeType).SetUpdate(PropUpdate::TimeScaleIndependentUpdate);
    // isRandom overrides both isLoop and dalayTime; a loop count of -1 means endless, 1 a single
    // run.
    if (isRandom)
        p.SetDelay(Random::Range(1.0f, 3.0f)).SetLoops(-1, loopType);
    else
        p.SetDelay(dalayTime).SetLoops(isLoop ? -1 : 1, loopType);
    PropTween::To(*mTransform, durationTime, p);
}

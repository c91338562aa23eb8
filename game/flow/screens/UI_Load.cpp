/*
 * Bridges two scenes: Start resets the game state and schedules Load, Load starts the asynchronous
 * load, and Update copies its progress to the bar. The shared link is ao, which stays empty until
 * Load runs. The dots run on their own chain of delayed calls and do not depend on the load.
 */
#include "game/flow/screens/UI_Load.h"

#include "engine/tween/PropTween.h"
#include "game/flow/MyGameManager.h"
#include "game/timescale/TimeManager.h"

ENGINE_REGISTER(UI_Load) {
    t.Field("dots", &UI_Load::dots);
    t.Field("obj", &UI_Load::obj);
    t.Field("process", &UI_Load::process);
    t.Method("Load", &UI_Load::Load);
    t.Method("ShowZeroDot", &UI_Load::ShowZeroDot);
    t.Method("ShowOneDot", &UI_Load::ShowOneDot);
    t.Method("ShowTwoDot", &UI_Load::ShowTwoDot);
    t.Method("ShowThreeDot", &UI_Load::ShowThreeDot);
}

void UI_Load::Start() {
    // The delayed call to Load counts scaled time, so arriving with the scale still at 0 would
    // leave this screen waiting forever.
    TimeManager::SetScale(1);
    auto gm = MyGameManager::GetInstance();
    gm->ResetGameData();
    // Caps the level: 25 becomes 24, while 24 and below stay as they are.
    if (gm->curLevel >= kLastLevel) gm->curLevel = kLastLevel;
    if (obj) {
        // Each loop adds another half turn to the last, giving -180, -360, -540 and so on, one
        // full turn every 0.4 s.
        engine::PropTween::To(obj->transform(), kSpinStep,
                              engine::PropParams()
                                  .Prop("localEulerAngles", engine::Vector3(0, 0, -180), true)
                                  .SetEase(engine::Ease::Linear)
                                  .SetLoops(-1, engine::PropLoopType::Incremental)
                                  .SetUpdate(engine::PropUpdate::TimeScaleIndependentUpdate));
    }
    if (process) process->transform().SetLocalScale({0, 1, 1});
    Invoke("Load", kLoadDelay);
}

void UI_Load::Update() {
    // For the first second ao is empty and the bar keeps width 0; later a progress of 0.5 gives
    // half width.
    if (ao && process) process->transform().SetLocalScale({ao->progress(), 1, 1});
}

void UI_Load::Load() {
    const std::string& target = MyGameManager::GetInstance()->loadingSceneName;
    ao = engine::Scenes::LoadSceneAsync(target);
}

void UI_Load::ShowDots(size_t count) {
    // With count 2, dots 0 and 1 get full scale and dot 2 gets zero; an unset entry is skipped but
    // keeps its place.
    for (size_t i = 0; i < dots.size(); ++i)
        if (dots[i]) dots[i]->transform().SetLocalScale(i < count ? engine::Vector3::one() : engine::Vector3::zero());
}

void UI_Load::ShowZeroDot() {
    ShowDots(0);
    Invoke("ShowOneDot", kDotStep);
}
void UI_Load::ShowOneDot() {
    ShowDots(1);
    Invoke("ShowTwoDot", kDotStep);
}
void UI_Load::ShowTwoDot() {
    ShowDots(2);
    Invoke("ShowThreeDot", kDotStep);
}
void UI_Load::ShowThreeDot() {
    ShowDots(3);
    Invoke("ShowZeroDot", kDotStep);
}

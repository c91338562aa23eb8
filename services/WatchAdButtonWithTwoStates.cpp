/*
 * Asks the facade every frame whether a reward video is ready and swaps two scene objects when the
 * answer changes. The shared adStateFlag carries that answer from CheckAdState to SetAdState and
 * to the click handler. A click either raises onNoAvailable or hands this component to the facade,
 * whose completion call comes back through OnRewardAdCompleted.
 */
#include "services/WatchAdButtonWithTwoStates.h"

#include "services/AnalyticsEvent.h"
#include "services/SDKManager.h"

ENGINE_REGISTER(WatchAdButtonWithTwoStates) {
    t.Field("analyticsKeyWord", &WatchAdButtonWithTwoStates::analyticsKeyWord);
    t.Field("adStateFlag", &WatchAdButtonWithTwoStates::adStateFlag);
    t.Field("preAdStateFalg", &WatchAdButtonWithTwoStates::preAdStateFalg);
    t.Field("availableObject", &WatchAdButtonWithTwoStates::availableObject);
    t.Field("noAvailableObject", &WatchAdButtonWithTwoStates::noAvailableObject);
    t.Field("onNoAvailable", &WatchAdButtonWithTwoStates::onNoAvailable);
    t.Field("OnReward", &WatchAdButtonWithTwoStates::OnReward);
    t.Method("OnClickWatchVideo", &WatchAdButtonWithTwoStates::OnClickWatchVideo);
    t.Method("CheckVidwoAdPreloadState", &WatchAdButtonWithTwoStates::CheckVidwoAdPreloadState);
    t.Method("SetAdState", &WatchAdButtonWithTwoStates::SetAdState);
}

void WatchAdButtonWithTwoStates::ToggleActive(engine::SceneObject* target, bool flag) {
    if (target && target->activeSelf() != flag) target->SetActive(flag);
}

void WatchAdButtonWithTwoStates::Awake() {
    if (enabled()) SetAdState();
}

void WatchAdButtonWithTwoStates::Update() { CheckAdState(false); }

void WatchAdButtonWithTwoStates::CheckAdState(bool ignorePreState) {
    auto facade = SDKManager::Instance();
    // Without a facade the state counts as not ready, so the button falls back to its no-video
    // look.
    adStateFlag = facade && facade->IsRewardAdReady();
    if (ignorePreState || adStateFlag != preAdStateFalg) SetAdState();
}

void WatchAdButtonWithTwoStates::SetAdState() {
    ToggleActive(availableObject, adStateFlag);
    ToggleActive(noAvailableObject, !adStateFlag);
    // Remembering the state shown here keeps later frames from switching the objects again until
    // readiness changes.
    preAdStateFalg = adStateFlag;
}

void WatchAdButtonWithTwoStates::OnClickWatchVideo() {
    if (onClickWatchVideoAnalyticsAction) onClickWatchVideoAnalyticsAction();
    AnalyticsEvent::LogEventCount(analyticsKeyWord, "tap times {0}");
    // This is the readiness of the last check, not a fresh query.
    if (!adStateFlag) {
        onNoAvailable.Invoke();
        return;
    }
    auto facade = SDKManager::Instance();
    if (!facade) {
        engine::Log::Error("OnClickWatchVideo: there is no SDKManager", this);
        return;
    }
    facade->WatchRewardAd(*this);
}

void WatchAdButtonWithTwoStates::OnRewardAdCompleted() {
    // Readiness is refreshed first, so OnReward listeners already see the new state and looks.
    CheckAdState(false);
    OnReward.Invoke();
}

#pragma once
// A rewarded-video button with two looks (a video is ready, none is) and scene-bound events for
// a click while no video is ready and for the granted reward. Its tap counter is
// analyticsKeyWord + "_tap times {0}"; an empty key word counts nothing.
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "services/SDKComponent.h"

class WatchAdButtonWithTwoStates : public SDKComponent {
    ENGINE_COMPONENT(WatchAdButtonWithTwoStates, SDKComponent)

public:
    std::string analyticsKeyWord;
    bool adStateFlag = false;     // reward-video readiness seen last
    bool preAdStateFalg = true;   // readiness at the last switch of the looks
    engine::Ref<engine::SceneObject> availableObject;    // shown while a video is ready
    engine::Ref<engine::SceneObject> noAvailableObject;  // shown while none is
    std::function<void()> onClickWatchVideoAnalyticsAction;  // run first on every click when set
    engine::Event<> onNoAvailable;
    engine::Event<> OnReward;

    void OnClickWatchVideo();
    void CheckAdState(bool ignorePreState);  // switches the looks when readiness changed, or always
    void CheckVidwoAdPreloadState() { CheckAdState(false); }
    void SetAdState();
    void OnRewardAdCompleted() override;  // readiness refreshed, then OnReward

    // Acts only when the target exists and its own active flag differs from flag.
    static void ToggleActive(engine::SceneObject* target, bool flag);
    static void ToggleActive(const engine::Ref<engine::SceneObject>& target, bool flag) {
        ToggleActive(target.get(), flag);
    }

protected:
    void Awake() override;   // the looks for adStateFlag, when enabled
    void Update() override;  // CheckAdState(false)
};

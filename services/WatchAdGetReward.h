#pragma once
// A rewarded-video button group (watch, wait, no ad) with a quota per key word: after watchTimes
// rewards the group locks itself for waitTime seconds and shows the whole minutes left. The
// quota and the lock live in the persistent store under keyWord + "CanWatch", "CanWatchTimes"
// and "LastReTime", so widgets with the same key word share them and a lock survives restarts.
// A widget already on screen reads the stored lock only on its first frame.
//
// The lock's end is a local wall-clock stamp (engine::LocalTimeStamp), so changing the device's
// clock moves it. A second reward within 0.5 s of unscaled time is ignored, so the guard also
// runs down while the game is paused.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/SDKComponent.h"

class WatchAdGetReward : public SDKComponent {
    ENGINE_COMPONENT(WatchAdGetReward, SDKComponent)

public:
    std::string keyWord;                       // prefix of the persistent keys
    engine::Ref<engine::Button> watchAdButton;  // asks for a video
    engine::Ref<engine::Button> waitAdButton;   // shown during the lock; carries text
    engine::Ref<engine::Button> noAdButton;     // shown while no video is available
    engine::Ref<engine::Text> text;             // the whole minutes left in the lock
    int watchTimes = 3;                         // rewards before the lock
    float waitTime = 600;                       // s, length of the lock
    bool nowAdState = false;                    // the watch button went up for a ready video
    bool wait = false;                          // the lock is on
    double lastTime = 0;                        // end of the lock, a local time stamp in s
    float keepTime = 0;                         // s of unscaled time in which a reward is ignored
    engine::Event<> OnReward;
    bool autoAddWatchAdButtonEffect = true;

    static constexpr float kRewardGuard = 0.5f;  // s

    std::string canWatchKey() const { return keyWord + "CanWatch"; }
    std::string canWatchTimesKey() const { return keyWord + "CanWatchTimes"; }
    std::string lastReTimeKey() const { return keyWord + "LastReTime"; }

    void OnWatchVideo();                   // asks the facade for a video for this component
    void OnRewardAdCompleted() override;  // grants and counts one reward

protected:
    void Start() override;   // effects, the click listener, and the stored state restored
    void Update() override;  // a video turning ready, the lock's countdown, the guard

private:
    void ShowOpenButtons();  // watch when a video is ready, else no ad; wait hidden
    void ShowWaitButton();
    void EndLock();
    bool RewardAdReady() const;
    static void Toggle(const engine::Ref<engine::Button>& button, bool flag);
};

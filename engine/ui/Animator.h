#pragma once
// A trigger-driven animator for canvas objects. Each clip listens to one named trigger and, when
// it fires, scales the object along its curve (a factor of the scale the object had when the
// animator first ran) for the clip's duration. A trigger stays set until a clip takes it, and a
// trigger no clip listens to stays set: nothing plays for it.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

struct AnimatorClip {
    ENGINE_RECORD(AnimatorClip)
public:
    std::string trigger;
    float duration = 0.5f;  // s
    AnimationCurve scale;   // factor over time 0..duration; empty: the scale stays
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator, Component)

public:
    std::vector<AnimatorClip> clips;
    bool ignoreTimeScale = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    const std::string& playing() const { return playing_; }  // the trigger of the clip playing; "" when idle
    int timesFired(const std::string& name) const;           // how often a clip took this trigger

protected:
    void Awake() override;
    void Update() override;

private:
    const AnimatorClip* ClipFor(const std::string& trigger) const;
    void Show(float t);
    std::vector<std::string> set_;
    std::vector<std::pair<std::string, int>> fired_;
    std::string playing_;
    float time_ = 0;
    Vector3 baseScale_{1, 1, 1};
};

}  // namespace engine

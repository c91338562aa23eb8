#pragma once
// Small components that record what the engine calls on them.
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace coretest {

// Every lifecycle call, in order, as "<object>.<call>", across all recorders of a test.
std::vector<std::string>& Calls();

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder, engine::Component)
public:
    int value = 0;
    std::string label;
    engine::Ref<engine::SceneObject> other;
    engine::Ref<Recorder> peer;
    std::vector<int> numbers;
    engine::Event<> onFire;
    int ticks = 0;
    int fired = 0;

    void Tick() { ++ticks; }
    void Fire() { ++fired; }
    void SetValue(int v) { value = v; }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { Calls().push_back(gameObject().name + "." + what); }
};

}  // namespace coretest

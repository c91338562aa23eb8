#pragma once
// The loading screen of the main screen set (scene "Loading"): every entry into a level and
// every return to a menu passes through it. It resets the game state, holds the level at 24 at
// most, turns its spinner (unscaled time), and 1 s later loads MyGameManager's loadingSceneName
// in the background, growing its progress bar along x. Activation is not held.
#include <memory>
#include <vector>

#include "engine/core/Core.h"

class UI_Load : public engine::Component {
    ENGINE_COMPONENT(UI_Load, engine::Component)

public:
    std::vector<engine::Ref<engine::SceneObject>> dots;  // the three dots behind the loading text
    engine::Ref<engine::SceneObject> obj;                // the spinner
    std::shared_ptr<engine::AsyncOperation> ao;          // the running load, empty until it starts
    engine::Ref<engine::SceneObject> process;            // the progress bar

    static constexpr int kLastLevel = 24;
    static constexpr float kLoadDelay = 1;    // s, scaled
    static constexpr float kDotStep = 0.5f;   // s, scaled
    static constexpr float kSpinStep = 0.2f;  // s per half turn, unscaled

    void Load();
    // One step each of the dot cycle; each schedules the next. The scene starts the cycle.
    void ShowZeroDot();
    void ShowOneDot();
    void ShowTwoDot();
    void ShowThreeDot();

protected:
    void Start() override;
    void Update() override;  // the bar follows the load's progress

private:
    void ShowDots(size_t count);
};

#pragma once
// The level driver of the older screen set, on the layout object "Main". On its first frame it
// finds the player vehicle, binds the pedals, gear, view and pause toggles, starts the overhead
// camera and the level music and hands the level's countdown and grade thresholds to GameData.
// Every frame it counts the countdown down (not while the level is halted) and steers the
// vehicle from the keyboard or the on-screen wheel (also while halted).
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/sprite2d/UIItem.h"
#include "game/older/StopMenu.h"
#include "game/play/cameras/CameraFollow.h"
#include "game/play/vehicle/Car.h"
#include "game/play/vehicle/PanCtrl.h"

class GameMain : public engine::Component {
    ENGINE_COMPONENT(GameMain, engine::Component)

public:
    engine::Ref<Car> carTarget;  // found by the tag "Car" when the level starts
    engine::Ref<engine::TextMesh> Timetext;
    engine::Ref<engine::UIItem> gasButton;
    engine::Ref<engine::UIItem> breakeButton;
    engine::Ref<engine::ToggleButton> TierodButton;      // gear: on forward, off reverse
    engine::Ref<engine::ToggleButton> changeViewButton;  // each change swaps the cameras
    engine::Ref<engine::ToggleButton> stopButton;        // on running, off paused
    engine::Ref<StopMenu> stopMenu;
    engine::Ref<engine::Camera> fistCamera;  // the second view
    engine::Ref<CameraFollow> godCamera;     // the overhead view
    engine::Ref<engine::AudioSource> bgmSound;
    float time = 100;  // s of countdown; the layout's "Time"
    engine::Ref<PanCtrl> pan;
    int winGold = 20, winGilver = 10, winCopper = 5;  // s left for 3, 2, 1 stars; the layout's "j", "y", "t"
    engine::Ref<engine::SceneObject> loadingPlayerPrefs;  // overlay of the win menu's next level

    static inline const std::string carTag = "Car";
    static constexpr float kReleasedAlpha = 0.6f;
    static constexpr float kGodChangeValue = 5;

    // "Time:" + whole seconds left, never below 0.
    static std::string CountdownText(float secondsLeft);
    // The wheel's steering input: -(angle / maxSteer), 0 for a wheel that cannot turn.
    static float WheelSteer(float angle, int maxSteer);

    void OnGasDown();
    void OnGasUp();
    void OnBreakDown();
    void OnBreakUp();
    void ChangeView();
    void StopGame();

protected:
    void Start() override;
    void Update() override;

private:
    static void SetAlpha(const engine::Ref<engine::SceneObject>& object, float alpha);
    void SetButtonAlpha(const engine::Ref<engine::UIItem>& button, float alpha);
};

#pragma once
// The in-level screen of the main screen set, the heart of a level. When created it builds the
// level from the template "Level/Level<n>", finds the player vehicle and binds the pedals,
// steering and gear buttons to it; every frame it eases the steering towards the held button.
// It cycles the chase-camera views, opens the pause panel, runs the win sequence of objectives
// that call ShowWin, and moves on to the next level. One per level scene, in UI_Game::instance.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"
#include "engine/ui/Image.h"
#include "game/play/vehicle/Car.h"
#include "game/play/cameras/SmoothFollow.h"

class GameTime;

class UI_Game : public engine::Component {
    ENGINE_COMPONENT(UI_Game, engine::Component)

public:
    static engine::Ref<UI_Game> instance;

    engine::Ref<Car> carTarget;                                 // the Car of the object tagged "Car"
    engine::Ref<engine::ToggleButton> TierodButton;             // gear of the alternative pedals; on = forward
    engine::Ref<engine::Image> progressBar, p_img, p_bg;        // work-position bar and hint
    engine::Ref<engine::Image> progressBar02, p_img02, p_bg02;  // parking bar and hint
    engine::Ref<engine::SceneObject> ui_pause;                  // pause panel template
    engine::Ref<engine::UIItem> gasButton, breakeButton, leftBtn, rightBtn;
    engine::Ref<engine::UIItem> DBtn, RBtn;  // forward and reverse gear
    engine::Ref<SmoothFollow> sf;            // the level's chase camera
    engine::Ref<GameTime> gameTime;          // the countdown, held for others
    std::string oldCameraName;               // chase-camera preset in use
    float aa = 0;                            // eased steering input, -1..1
    int defaultCameraView = 0;               // index of the first frame's preset, -1 absent
    int viewIndex = 0;
    std::vector<std::string> cameraList{"Camera1", "Camera2", "Camera3"};
    std::vector<engine::Vector3> arrayInitPosesList{{0, 3.118f, 3.984f}, {0, 2.66f, 4.71f}, {0, 1.015f, 5.759f}};
    std::vector<engine::Vector3> arrayInitScaleList{{0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.8f}, {0.6f, 0.6f, 0.6f}};
    bool isPressDBtn = true;
    bool isPressDownLeftBtn = false;
    bool isPressDownRightBtn = false;
    float tempNum = 0;                        // this frame's steering target
    engine::Ref<engine::SceneObject> winObj;  // win panel template of ShowWin

    static constexpr float kSteerRate = 1.0f;        // per second towards a target of the same sign
    static constexpr float kSteerReturnRate = 2.0f;  // per second otherwise
    static constexpr float kScreenLift = 200.0f;     // the screen moves up, its camera stays

    void ChangeNextLevel();  // curLevel + 1, through "Loading" to "City"
    void ChangeView();       // the view of the first frame
    void ChangeView(const std::string& cameraName);
    void FreshToCameraIndex(int index);
    void ShowWin();  // the win sequence of objectives without one of their own
    void ShowWinItem01();

    // Bound in code when created.
    void OnGasBtnDown02(engine::Ref<engine::UIItem> item);
    void OnGasBtnUp02(engine::Ref<engine::UIItem> item);
    void OnBreakBtnDown02(engine::Ref<engine::UIItem> item);
    void OnBreakBtnUp02(engine::Ref<engine::UIItem> item);
    void OnPressDownLeftBtn(engine::Ref<engine::UIItem> item);
    void OnPressUpLeftBtn(engine::Ref<engine::UIItem> item);
    void OnPressDownRightBtn(engine::Ref<engine::UIItem> item);
    void OnPressUpRightBtn(engine::Ref<engine::UIItem> item);
    void PressDBtn(engine::Ref<engine::UIItem> item);
    void PressRBtn(engine::Ref<engine::UIItem> item);

    // For binding in the scene.
    void PressPauseBtn();
    void PressChangeViewBtn();
    void OnTouchDown();
    void OnTouchUp();
    void OnBackBtnDown02(engine::Ref<engine::UIItem> item);
    void OnBackBtnUp02(engine::Ref<engine::UIItem> item);
    void OnGasDown(engine::Ref<engine::UIItem> item);
    void OnGasUp(engine::Ref<engine::UIItem> item);
    void OnBreakDown(engine::Ref<engine::UIItem> item);
    void OnBreakUp(engine::Ref<engine::UIItem> item);
    void PressTierodBtn(engine::Ref<engine::ToggleButton> toggle);

    // Steering ease of one frame: aa moves towards target by rate x dt, 1 per second when their
    // signs (-1, 0, +1) agree, 2 per second otherwise.
    static float EaseSteer(float aa, float target, float dt);

protected:
    void Awake() override;   // builds the level, finds the car, binds the controls
    void Start() override;   // interstitial, lifts the screen, hides the hints, music, first view
    void Update() override;  // steering

private:
    void ColorGearButtons();
    void BindControls();
    void SetPedalLook(const engine::Ref<engine::UIItem>& item, bool pressed);
};

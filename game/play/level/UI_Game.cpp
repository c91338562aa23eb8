/*
 * Builds a level and connects its on-screen controls to the vehicle. Awake publishes the instance,
 * instantiates the level, finds the car and binds the buttons; Start then sets up the display and
 * the first view. Pedal handlers send motor and brake input straight to the car, while the
 * steering buttons only set flags that Update turns into an eased value. Camera views and arrow
 * poses share one index. ShowWin freezes the level through flags in MyGameManager, which other
 * components also read, and brings up the win panel after a delay.
 */
#include "game/play/level/UI_Game.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/timescale/TimeManager.h"
#include "game/play/sweeper/Arrow.h"
#include "game/play/level/GameTime.h"
#include "promotion/core/InterstitialAdPosition.h"
#include "services/AnalyticsEvent.h"
#include "services/SDKManager.h"

using engine::Color;
using engine::Ref;
using engine::UIItem;

ENGINE_REGISTER(UI_Game) {
    t.Field("carTarget", &UI_Game::carTarget);
    t.Field("TierodButton", &UI_Game::TierodButton);
    t.Field("progressBar", &UI_Game::progressBar);
    t.Field("p_img", &UI_Game::p_img);
    t.Field("p_bg", &UI_Game::p_bg);
    t.Field("progressBar02", &UI_Game::progressBar02);
    t.Field("p_img02", &UI_Game::p_img02);
    t.Field("p_bg02", &UI_Game::p_bg02);
    t.Field("ui_pause", &UI_Game::ui_pause);
    t.Field("gasButton", &UI_Game::gasButton);
    t.Field("breakeButton", &UI_Game::breakeButton);
    t.Field("leftBtn", &UI_Game::leftBtn);
    t.Field("rightBtn", &UI_Game::rightBtn);
    t.Field("DBtn", &UI_Game::DBtn);
    t.Field("RBtn", &UI_Game::RBtn);
    t.Field("sf", &UI_Game::sf);
    t.Field("gameTime", &UI_Game::gameTime);
    t.Field("cameraList", &UI_Game::cameraList);
    t.Field("arrayInitPosesList", &UI_Game::arrayInitPosesList);
    t.Field("arrayInitScaleList", &UI_Game::arrayInitScaleList);
    t.Field("winObj", &UI_Game::winObj);
    t.Method("ChangeNextLevel", &UI_Game::ChangeNextLevel);
    // ChangeView is overloaded, so a lambda picks the version without an argument.
    t.Method("ChangeView", [](UI_Game& s) { s.ChangeView(); });
    t.Method("ShowWin", &UI_Game::ShowWin);
    t.Method("ShowWinItem01", &UI_Game::ShowWinItem01);
    t.Method("OnGasBtnDown02", &UI_Game::OnGasBtnDown02);
    t.Method("OnGasBtnUp02", &UI_Game::OnGasBtnUp02);
    t.Method("OnBreakBtnDown02", &UI_Game::OnBreakBtnDown02);
    t.Method("OnBreakBtnUp02", &UI_Game::OnBreakBtnUp02);
    t.Method("OnPressDownLeftBtn", &UI_Game::OnPressDownLeftBtn);
    t.Method("OnPressUpLeftBtn", &UI_Game::OnPressUpLeftBtn);
    t.Method("OnPressDownRightBtn", &UI_Game::OnPressDownRightBtn);
    t.Method("OnPressUpRightBtn", &UI_Game::OnPressUpRightBtn);
    t.Method("PressDBtn", &UI_Game::PressDBtn);
    t.Method("PressRBtn", &UI_Game::PressRBtn);
    t.Method("PressPauseBtn", &UI_Game::PressPauseBtn);
    t.Method("PressChangeViewBtn", &UI_Game::PressChangeViewBtn);
    t.Method("OnTouchDown", &UI_Game::OnTouchDown);
    t.Method("OnTouchUp", &UI_Game::OnTouchUp);
    t.Method("OnBackBtnDown02", &UI_Game::OnBackBtnDown02);
    t.Method("OnBackBtnUp02", &UI_Game::OnBackBtnUp02);
    t.Method("OnGasDown", &UI_Game::OnGasDown);
    t.Method("OnGasUp", &UI_Game::OnGasUp);
    t.Method("OnBreakDown", &UI_Game::OnBreakDown);
    t.Method("OnBreakUp", &UI_Game::OnBreakUp);
    t.Method("PressTierodBtn", &UI_Game::PressTierodBtn);
}

Ref<UI_Game> UI_Game::instance;

namespace {
const Color kReleased{1, 1, 1, 0.6f};
const Color kDimGear{0.6f, 0.6f, 0.6f, 0.6f};

// Gives -1, 0 or 1; each comparison counts as 0 or 1.
int SignOf(float v) { return (v > 0) - (v < 0); }

void Hide(const Ref<engine::Image>& image) {
    if (image) image->gameObject().SetActive(false);
}

void TintTree(const Ref<UIItem>& item, Color color) {
    if (!item) return;
    for (auto& s : item->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (s) s->color = color;
}
}  // namespace

float UI_Game::EaseSteer(float aa, float target, float dt) {
    // Zero has a sign of its own, so letting go of a button counts as a change and uses the faster
    // rate. With aa 0.5, target -1 and dt 0.02, the signs differ and aa becomes 0.46. With target
    // 1 it would rise at the slower rate to 0.52.
    const float rate = SignOf(aa) == SignOf(target) ? kSteerRate : kSteerReturnRate;
    return engine::Mathf::MoveTowards(aa, target, rate * dt);
}

// ---- creation and frames ----------------------------------------------------------------------
void UI_Game::Awake() {
    // The level has to begin at normal speed, as the countdown runs on scaled time.
    if (TimeManager::scale() != 1) TimeManager::SetScale(1);
    // Set before the level is instantiated, so that objects in the template can already find the
    // screen while they are being created.
    instance = Ref<UI_Game>(this);

    auto gm = MyGameManager::GetInstance();
    const std::string levelName = "Level/Level" + std::to_string(gm->curLevel);
    if (auto level = engine::Templates::Load(levelName))
        engine::Instantiate(level);
    else
        engine::Log::Error("UI_Game: no level template \"" + levelName + "\"; the screen runs without a level", this);

    // The search follows the instantiation because the vehicle may come with the level template.
    // If no tagged object is found, a car set in the scene is kept.
    if (auto carObject = engine::SceneObject::FindWithTag("Car")) carTarget = carObject->GetComponent<Car>();
    if (!carTarget) engine::Log::Error("UI_Game: no Car on an object tagged \"Car\"", this);

    for (auto* b : {&gasButton, &breakeButton, &leftBtn, &rightBtn}) SetPedalLook(*b, false);
    BindControls();
    AnalyticsEvent::LogEventCount("Level" + std::to_string(gm->curLevel));
}

void UI_Game::BindControls() {
    // The listeners capture a reference and test it on each event, so an event arriving after the
    // screen is gone is ignored.
    Ref<UI_Game> self(this);
    auto bind = [self](const Ref<UIItem>& item, void (UI_Game::*down)(Ref<UIItem>), void (UI_Game::*up)(Ref<UIItem>)) {
        // A button missing from the scene is skipped, and the others still work.
        if (!item) return;
        item->onDown.AddListener([self, down](Ref<UIItem> i) {
            if (self) (self.get()->*down)(i);
        });
        // The gear buttons pass no release handler, because a gear stays chosen after the finger
        // lifts.
        if (up)
            item->onUp.AddListener([self, up](Ref<UIItem> i) {
                if (self) (self.get()->*up)(i);
            });
    };
    bind(gasButton, &UI_Game::OnGasBtnDown02, &UI_Game::OnGasBtnUp02);
    bind(breakeButton, &UI_Game::OnBreakBtnDown02, &UI_Game::OnBreakBtnUp02);
    bind(leftBtn, &UI_Game::OnPressDownLeftBtn, &UI_Game::OnPressUpLeftBtn);
    bind(rightBtn, &UI_Game::OnPressDownRightBtn, &UI_Game::OnPressUpRightBtn);
    bind(DBtn, &UI_Game::PressDBtn, nullptr);
    bind(RBtn, &UI_Game::PressRBtn, nullptr);
}

void UI_Game::Start() {
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::GamePlay, false);

    transform().SetPosition(transform().position() + engine::Vector3(0, kScreenLift, 0));
    // The camera is a child and has just moved up with the screen, so the same 200 is taken off
    // again. At height 5 it goes to 205 and back to 5.
    if (engine::Transform* cam = transform().Find("Camera"))
        cam->SetPosition(cam->position() - engine::Vector3(0, kScreenLift, 0));

    ColorGearButtons();
    for (auto* image : {&progressBar, &p_img, &p_bg, &progressBar02, &p_img02, &p_bg02}) Hide(*image);
    MySoundManager::GetInstance().PlayBgm(MySoundManager::BgmType::GameBgm);

    if (!sf) {
        engine::Log::Error("UI_Game: no chase camera (sf); the views stay as they are", this);
        defaultCameraView = -1;
        return;
    }
    oldCameraName = sf->cameraName;
    auto it = std::find(cameraList.begin(), cameraList.end(), oldCameraName);
    // Remembers where the starting preset sits in the list, so that ChangeView without an argument
    // can return to it.
    defaultCameraView = it == cameraList.end() ? -1 : static_cast<int>(it - cameraList.begin());
    // Selecting the preset already in use still matters: it sets viewIndex and gives the arrow the
    // matching pose. A name outside the list only logs an error.
    ChangeView(oldCameraName);
}

void UI_Game::Update() {
    auto gm = MyGameManager::GetInstance();
    if (gm->isPC())
        tempNum = engine::Input::GetAxis("Horizontal");
    else
        tempNum = isPressDownLeftBtn ? -1.0f : isPressDownRightBtn ? 1.0f : 0.0f;
    aa = EaseSteer(aa, tempNum, engine::Time::deltaTime());
    if (carTarget) carTarget->SetSteerInput(aa);
}

// ---- views ------------------------------------------------------------------------------------
void UI_Game::FreshToCameraIndex(int index) {
    // The three lists are indexed together; a view needs an entry in each.
    const int n = static_cast<int>(std::min({cameraList.size(), arrayInitPosesList.size(), arrayInitScaleList.size()}));
    if (n == 0) {
        engine::Log::Error("UI_Game: cameraList and the arrow poses are empty; no view to select", this);
        return;
    }
    // Lists of 3, 3 and 2 entries give n = 2, so only views 0 and 1 can be reached.
    if (n != static_cast<int>(cameraList.size()) || n != static_cast<int>(arrayInitPosesList.size()))
        engine::Log::Warning(
            "UI_Game: cameraList and the arrow pose lists differ in length; using the first " + std::to_string(n),
            this);
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again. With three views, index 3 wraps to 0 and -1 to 2.
    viewIndex = ((index % n) + n) % n;
    if (sf) {
        sf->ChangeCameraByName(cameraList[static_cast<size_t>(viewIndex)]);
        // Read back from the camera rather than copied from the list, so it holds the preset the
        // camera reports.
        oldCameraName = sf->cameraName;
    }
    if (auto arrow = Arrow::instanse; arrow && arrow->mTransform) {
        arrow->mTransform->SetLocalPosition(arrayInitPosesList[static_cast<size_t>(viewIndex)]);
        arrow->mTransform->SetLocalScale(arrayInitScaleList[static_cast<size_t>(viewIndex)]);
    }
}

void UI_Game::PressChangeViewBtn() {
    // The next view is passed on without a bounds check, because FreshToCameraIndex wraps it.
    if (MyGameManager::GetInstance()->isCanControll) FreshToCameraIndex(viewIndex + 1);
}

void UI_Game::ChangeView() { FreshToCameraIndex(defaultCameraView); }

void UI_Game::ChangeView(const std::string& cameraName) {
    auto it = std::find(cameraList.begin(), cameraList.end(), cameraName);
    if (it != cameraList.end()) {
        FreshToCameraIndex(static_cast<int>(it - cameraList.begin()));
        return;
    }
    engine::Log::Error(cameraName + " didn't in cameraList " + engine::Time::realtimeAsText(), this);
}

// ---- level flow -------------------------------------------------------------------------------
void UI_Game::ChangeNextLevel() {
    auto gm = MyGameManager::GetInstance();
    // Raised before the scene change, because Awake of the next screen builds its template name
    // from curLevel.
    gm->curLevel += 1;
    gm->GotoLoadingScene();
}

void UI_Game::PressPauseBtn() {
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::GamePause, false);
    // Done before the template check, so the slider touch goes off even when there is no panel to
    // open.
    MyGameManager::GetInstance()->SliderTouchIsActive = false;
    if (!ui_pause) {
        engine::Log::Error("UI_Game: no pause panel template (ui_pause)", this);
        return;
    }
    engine::Instantiate(ui_pause);
}

void UI_Game::ShowWin() {
    auto gm = MyGameManager::GetInstance();
    // The first result stands: a lost level cannot be won, and a repeated call cannot schedule a
    // second win panel.
    if (gm->isWin || gm->isLose) return;
    if (carTarget) {
        // Both wheels lose their drive at once, because blocking the controls below does not clear
        // torque already applied.
        if (carTarget->wfr) carTarget->wfr->motorTorque = 0;
        if (carTarget->wfl) carTarget->wfl->motorTorque = 0;
    }
    gm->isCanControll = false;
    for (auto* image : {&progressBar02, &p_bg02, &p_img02}) Hide(*image);
    // From here the countdown's tick no longer calls LoseLevel and HitOther02 gives no more
    // penalties, so the second before the panel cannot change the result.
    gm->isWin = true;
    gm->SliderTouchIsActive = false;
    gm->IsComputeTime = false;
    // Called by its registered name, so renaming the method means changing this string as well.
    Invoke("ShowWinItem01", 1);
}

void UI_Game::ShowWinItem01() {
    // The music stops even if the win panel is missing, and the win sound plays either way.
    MySoundManager::GetInstance().StopBgm();
    if (winObj)
        engine::Instantiate(winObj);
    else
        engine::Log::Error("UI_Game: no win panel template (winObj)", this);
    MySoundManager::GetInstance().PlaySound("win");
}

// ---- controls ---------------------------------------------------------------------------------
void UI_Game::SetPedalLook(const Ref<UIItem>& item, bool pressed) {
    if (!item) return;
    if (auto s = item->GetComponent<engine::SpriteRenderer>()) s->color = pressed ? Color::white() : kReleased;
}

void UI_Game::ColorGearButtons() {
    // The chosen gear becomes white and the other dim, children included. Both are tinted on each
    // call, so no earlier state needs to be known.
    TintTree(isPressDBtn ? DBtn : RBtn, Color::white());
    TintTree(isPressDBtn ? RBtn : DBtn, kDimGear);
}

void UI_Game::PressDBtn(Ref<UIItem>) {
    isPressDBtn = true;
    ColorGearButtons();
}

void UI_Game::PressRBtn(Ref<UIItem>) {
    isPressDBtn = false;
    ColorGearButtons();
}

void UI_Game::OnGasBtnDown02(Ref<UIItem> item) {
    auto gm = MyGameManager::GetInstance();
    if (!gm->isCanControll) return;
    SetPedalLook(item, true);
    // The gear is read only at the moment of pressing. Changing it while the pedal is held takes
    // effect with the next press.
    if (carTarget) carTarget->SetMotoInput(isPressDBtn ? 1.0f : -1.0f);
    gm->SliderTouchIsActive = false;
}

void UI_Game::OnGasBtnUp02(Ref<UIItem> item) {
    SetPedalLook(item, false);
    // Releasing does not check isCanControll, so a pedal held when control is taken away still
    // returns the motor input to 0.
    if (carTarget) carTarget->SetMotoInput(0);
    MyGameManager::GetInstance()->SliderTouchIsActive = true;
}

void UI_Game::OnBackBtnDown02(Ref<UIItem> item) {
    SetPedalLook(item, true);
    // This pedal drives backwards whatever gear is selected.
    if (carTarget) carTarget->SetMotoInput(-1);
    MyGameManager::GetInstance()->SliderTouchIsActive = false;
}

void UI_Game::OnBackBtnUp02(Ref<UIItem> item) {
    SetPedalLook(item, false);
    if (carTarget) carTarget->SetMotoInput(0);
    MyGameManager::GetInstance()->SliderTouchIsActive = true;
}

void UI_Game::OnBreakBtnDown02(Ref<UIItem> item) {
    SetPedalLook(item, true);
    if (carTarget) carTarget->SetBreakInput(true);
    MyGameManager::GetInstance()->SliderTouchIsActive = false;
}

void UI_Game::OnBreakBtnUp02(Ref<UIItem> item) {
    SetPedalLook(item, false);
    if (carTarget) carTarget->SetBreakInput(false);
    MyGameManager::GetInstance()->SliderTouchIsActive = true;
}

void UI_Game::OnPressDownLeftBtn(Ref<UIItem> item) {
    SetPedalLook(item, true);
    isPressDownLeftBtn = true;
    // The last button pressed wins. If left is pressed while right is held, the target becomes -1.
    isPressDownRightBtn = false;
}

void UI_Game::OnPressUpLeftBtn(Ref<UIItem> item) {
    SetPedalLook(item, false);
    // Only its own flag is cleared, so letting go of left does not cancel a right press made after
    // it.
    isPressDownLeftBtn = false;
}

void UI_Game::OnPressDownRightBtn(Ref<UIItem> item) {
    SetPedalLook(item, true);
    isPressDownRightBtn = true;
    isPressDownLeftBtn = false;
}

void UI_Game::OnPressUpRightBtn(Ref<UIItem> item) {
    SetPedalLook(item, false);
    isPressDownRightBtn = false;
}

// Only records that a touch is in progress; nothing in this class reads the flag.
void UI_Game::OnTouchDown() { MyGameManager::GetInstance()->touchMove = true; }
void UI_Game::OnTouchUp() { MyGameManager::GetInstance()->touchMove = false; }

void UI_Game::OnGasDown(Ref<UIItem>) {
    // The alternative pedals take their direction from the toggle instead of isPressDBtn, and go
    // forward when no toggle is set.
    const bool forward = !TierodButton || TierodButton->IsOn();
    if (carTarget) carTarget->SetMotoInput(forward ? 1.0f : -1.0f);
}

void UI_Game::OnGasUp(Ref<UIItem>) {
    if (carTarget) carTarget->SetMotoInput(0);
}

void UI_Game::OnBreakDown(Ref<UIItem>) {
    if (carTarget) carTarget->SetBreakInput(true);
}

void UI_Game::OnBreakUp(Ref<UIItem>) {
    if (carTarget) carTarget->SetBreakInput(false);
}

// Only plays the sound; the new direction is read from the toggle at the next OnGasDown.
void UI_Game::PressTierodBtn(Ref<engine::ToggleButton>) { MySoundManager::GetInstance().PlaySound("huanDang"); }

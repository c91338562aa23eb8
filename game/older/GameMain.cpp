/*
 * Connects the level's controls, cameras, music and clock to the vehicle and to the shared
 * GameData. Start binds the listeners and publishes the countdown and grade limits; Update then
 * lowers GameData::gameTime, which GameOverMenu watches for the end and GameWinMenu turns into a
 * grade. The pedals act through listeners when pressed or released, while steering is read and
 * passed on in Update.
 */
#include "game/older/GameMain.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/flow/GameData.h"

ENGINE_REGISTER(GameMain) {
    t.Field("carTarget", &GameMain::carTarget);
    t.Field("Timetext", &GameMain::Timetext);
    t.Field("gasButton", &GameMain::gasButton);
    t.Field("breakeButton", &GameMain::breakeButton);
    t.Field("TierodButton", &GameMain::TierodButton);
    t.Field("changeViewButton", &GameMain::changeViewButton);
    t.Field("stopButton", &GameMain::stopButton);
    t.Field("stopMenu", &GameMain::stopMenu);
    t.Field("fistCamera", &GameMain::fistCamera);
    t.Field("godCamera", &GameMain::godCamera);
    t.Field("bgmSound", &GameMain::bgmSound);
    t.Field("time", &GameMain::time);
    t.Field("pan", &GameMain::pan);
    t.Field("winGold", &GameMain::winGold);
    t.Field("winGilver", &GameMain::winGilver);
    t.Field("winCopper", &GameMain::winCopper);
    t.Field("loadingPlayerPrefs", &GameMain::loadingPlayerPrefs);
    t.Method("OnGasDown", &GameMain::OnGasDown);
    t.Method("OnGasUp", &GameMain::OnGasUp);
    t.Method("OnBreakDown", &GameMain::OnBreakDown);
    t.Method("OnBreakUp", &GameMain::OnBreakUp);
    t.Method("ChangeView", &GameMain::ChangeView);
    t.Method("StopGame", &GameMain::StopGame);
}

using namespace engine;

// Cuts the fraction off instead of rounding: 59.9 gives "Time:59s", and -2.5 gives "Time:0s".
std::string GameMain::CountdownText(float secondsLeft) {
    int whole = static_cast<int>(std::trunc(secondsLeft));
    if (whole < 0) whole = 0;
    return "Time:" + std::to_string(whole) + "s";
}

// Turning the wheel to a positive angle gives a negative input: angle 90 with maxSteer 180 gives
// -0.5. The result is not clamped here.
float GameMain::WheelSteer(float angle, int maxSteer) {
    if (maxSteer == 0) return 0;
    return -(angle / static_cast<float>(maxSteer));
}

void GameMain::SetAlpha(const Ref<SceneObject>& object, float alpha) {
    if (!object) return;
    // Replaces the whole colour, so a tint set on the sprite becomes white.
    if (auto sprite = object->GetComponent<SpriteRenderer>()) sprite->color = Color(1, 1, 1, alpha);
}

void GameMain::SetButtonAlpha(const Ref<UIItem>& button, float alpha) {
    if (button) SetAlpha(Ref<SceneObject>(&button->gameObject()), alpha);
}

void GameMain::Start() {
    auto car = SceneObject::FindWithTag(carTag);
    carTarget = car ? car->GetComponent<Car>() : Ref<Car>();
    // The level goes on without a vehicle: the countdown and menus still work, and later uses of
    // carTarget test it first.
    if (!carTarget) Log::Error("GameMain: no vehicle tagged \"" + carTag + "\"; the pedals and wheel drive nothing", this);

    Ref<GameMain> self(this);
    // Wraps a member function as a listener. The generic parameters let one wrapper serve onDown,
    // onUp and onToggle whatever arguments they pass, and the Ref is tested before the call.
    auto call = [self](void (GameMain::*handler)()) {
        return [self, handler](auto&&...) {
            if (self) ((*self).*handler)();
        };
    };
    if (gasButton) {
        gasButton->onDown.AddListener(call(&GameMain::OnGasDown));
        gasButton->onUp.AddListener(call(&GameMain::OnGasUp));
    }
    if (breakeButton) {
        breakeButton->onDown.AddListener(call(&GameMain::OnBreakDown));
        breakeButton->onUp.AddListener(call(&GameMain::OnBreakUp));
    }
    if (changeViewButton) changeViewButton->onToggle.AddListener(call(&GameMain::ChangeView));
    if (stopButton) stopButton->onToggle.AddListener(call(&GameMain::StopGame));

    SetButtonAlpha(gasButton, kReleasedAlpha);
    SetButtonAlpha(breakeButton, kReleasedAlpha);
    // The gear toggle has one object per state, so both get the alpha; unlike the pedals, it is
    // not brightened by a press here.
    if (TierodButton) {
        SetAlpha(TierodButton->onStateObject, kReleasedAlpha);
        SetAlpha(TierodButton->offStateObject, kReleasedAlpha);
    }

    // Starts in the overhead view. ChangeView reads the enabled state set here and below, so
    // exactly one of the two cameras should begin enabled.
    if (godCamera) {
        godCamera->target = carTarget ? Ref<SceneObject>(&carTarget->gameObject()) : Ref<SceneObject>();
        godCamera->changeValue = kGodChangeValue;
        godCamera->isGod = true;
        godCamera->SetIn();
        godCamera->SetEnabled(true);
    }
    if (fistCamera) fistCamera->SetEnabled(false);

    if (GameData::isOnBgm && bgmSound) {
        bgmSound->volume = GameData::bgmValue;
        bgmSound->loop = true;
        bgmSound->Play();
    }
    // Publishes the level's own values for the menus. JSON::Place may have written them into these
    // fields from the layout, so they are taken here, on the first frame, and not earlier.
    GameData::gameTime = time;
    GameData::winGold = winGold;
    GameData::winGilver = winGilver;
    GameData::winCopper = winCopper;
    GameData::Reset();
    GameData::loadingPlayerPrefs = loadingPlayerPrefs;
}

void GameMain::Update() {
    if ((GameData::isGameOver || GameData::isWin) && bgmSound) bgmSound->Stop();
    // GameOverMenu::Show sets isStop, which freezes the time left at the value it had then.
    if (!GameData::isStop) {
        GameData::gameTime -= Time::deltaTime();
        if (Timetext) {
            Timetext->text = CountdownText(GameData::gameTime);
            Timetext->Commit();
        }
    }
    // Comes after the countdown, so that a level without a vehicle still runs out of time.
    if (!carTarget) return;
    float steer = 0;
    if (GameData::isPC)
        steer = Input::GetAxis("Horizontal");
    else if (pan)
        steer = WheelSteer(pan->angle, pan->maxSteer);
    carTarget->SetSteerInput(steer);
}

void GameMain::OnGasDown() {
    Log::Info("Gas Down");
    SetButtonAlpha(gasButton, 1);
    // The gear is read only at the press: moving the toggle while the pedal is held changes
    // nothing until the next press. Without a toggle the vehicle goes forward.
    const bool forward = !TierodButton || TierodButton->IsOn();
    if (carTarget) carTarget->SetMotoInput(forward ? 1.0f : -1.0f);
}

void GameMain::OnGasUp() {
    SetButtonAlpha(gasButton, kReleasedAlpha);
    // Zero ends the drive in either direction, so the gear need not be looked at.
    if (carTarget) carTarget->SetMotoInput(0);
}

void GameMain::OnBreakDown() {
    if (carTarget) carTarget->SetBreakInput(true);
    SetButtonAlpha(breakeButton, 1);
}

void GameMain::OnBreakUp() {
    if (carTarget) carTarget->SetBreakInput(false);
    SetButtonAlpha(breakeButton, kReleasedAlpha);
}

void GameMain::ChangeView() {
    if (!godCamera || !fistCamera) return;
    // The overhead camera's state alone decides the direction, and both cameras are set from it,
    // so they cannot end up both on or both off. The position of the toggle button itself is not
    // used.
    const bool toFirst = godCamera->enabled();
    godCamera->SetEnabled(!toFirst);
    godCamera->gameObject().SetActive(!toFirst);
    fistCamera->SetEnabled(toFirst);
    fistCamera->gameObject().SetActive(toFirst);
}

void GameMain::StopGame() {
    if (!stopMenu || !stopButton) return;
    // Runs on a change of the toggle, so IsOn should already give the new position: on hides the
    // menu, off shows it.
    if (stopButton->IsOn())
        stopMenu->Hide();
    else
        stopMenu->Show();
}

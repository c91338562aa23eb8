/*
 * Runs the loader as a chain of steps, partly polled and partly timed. ForwardCar starts the
 * follower, and Update watches its position until the load is reached. From there delayed calls
 * lead through Shou and BackCar to CanControll, while Update watches for the end of the way back.
 * The flags isActive and isForward tell Update which drive it is in, and the game manager's
 * isCanControll keeps the player out in between.
 */
#include "game/play/rubbish/XuanZuan.h"

#include "engine/physics/BoxCollider.h"
#include "engine/tween/PropTween.h"
#include "game/flow/MyGameManager.h"
#include "game/play/level/UI_Game.h"
#include "game/play/sweeper/Arrow.h"

using engine::PropParams;
using engine::PropTween;
using engine::Vector3;

engine::Ref<XuanZuan> XuanZuan::instance;

ENGINE_REGISTER(XuanZuan) {
    t.Field("aa", &XuanZuan::aa);
    t.Field("wheels", &XuanZuan::wheels);
    t.Field("shovel", &XuanZuan::shovel);
    t.Field("rubbish", &XuanZuan::rubbish);
    t.Field("trueParkingSpace02", &XuanZuan::trueParkingSpace02);
    t.Field("trueParkingSpace01", &XuanZuan::trueParkingSpace01);
    t.Field("oldSpeed", &XuanZuan::oldSpeed);
    t.Field("isForward", &XuanZuan::isForward);
    t.Field("isActive", &XuanZuan::isActive);
    t.Method("ForwardCar", &XuanZuan::ForwardCar);
    t.Method("Shou", &XuanZuan::Shou);
    t.Method("BackCar", &XuanZuan::BackCar);
    t.Method("CanControll", &XuanZuan::CanControll);
}

namespace {
const Vector3 kWheelRest(0, 0, 90);
}

void XuanZuan::Start() {
    instance = engine::Ref<XuanZuan>(this);
    // Hidden by a zero scale, which CanControll sets back to one.
    if (trueParkingSpace01) trueParkingSpace01->transform().SetLocalScale(Vector3::zero());
    if (!aa) engine::Log::Error("XuanZuan: no spline follower (aa); the loader cannot drive", this);
}

// Each loop adds another half turn to the last, so the wheels keep rolling at 180 / 1.5 = 120
// degrees a second until StopWheels. The sign of halfTurn sets the direction.
void XuanZuan::SpinWheels(float halfTurn) {
    for (auto& wheel : wheels)
        if (wheel)
            PropTween::To(wheel->transform(), kWheelSpinSeconds,
                          PropParams()
                              .Prop("localEulerAngles", Vector3(halfTurn, 0, 0), true)
                              .SetEase(engine::Ease::Linear)
                              .SetLoops(-1, engine::PropLoopType::Incremental));
}

// The spin loops have no end of their own, so each drive's end has to kill them here.
void XuanZuan::StopWheels() {
    for (auto& wheel : wheels)
        if (wheel) PropTween::Kill(wheel->transform());
}

void XuanZuan::SetLoadFriction(float friction) {
    if (!rubbish) return;
    for (auto& box : rubbish->GetComponentsInChildren<engine::BoxCollider>()) box->material.dynamicFriction = friction;
}

void XuanZuan::ForwardCar() {
    if (auto screen = UI_Game::instance; screen && screen->sf) screen->sf->ChangeCameraByName("Camera1");
    MyGameManager::GetInstance()->isCanControll = false;
    // The speed alone would not last: Update zeroes it on each frame in which isActive is false,
    // so the flag must be set along with it.
    if (aa) aa->speed = oldSpeed;
    isActive = true;
    SpinWheels(180);
}

void XuanZuan::Update() {
    if (!aa) return;
    if (!isActive) {
        // Also what halts the follower after a drive. The arrival branches below just clear
        // isActive, and the speed drops to zero on the next Update.
        aa->speed = 0;
        return;
    }
    if (!isForward) {
        // Arrival is tested as a range, since the follower moves in steps and may not land on the
        // exact value.
        if (aa->position < kForwardEnd) return;
        isActive = false;
        isForward = true;
        if (shovel) shovel->dir = kShovelCommand;
        for (auto& wheel : wheels)
            if (wheel) wheel->transform().SetLocalEulerAngles(kWheelRest);
        StopWheels();
        auto screen = UI_Game::instance;
        if (rubbish && screen && screen->carTarget)
            rubbish->transform().SetParent(&screen->carTarget->transform(), true);
        else
            engine::Log::Error("XuanZuan: no load or no player vehicle to carry it", this);
        // Low friction while the shovel curls in; Shou raises it from 0.1 to 0.5 as the shovel
        // starts to tip back.
        SetLoadFriction(kLoadFriction);
        // From arrival, Shou runs at 3.5 s, BackCar at 7 s and CanControll at 8.5 s.
        Invoke("Shou", kLoadSeconds);
        return;
    }
    // Reached only while active with the forward drive over, which is the way back. That drive
    // starts near 0.99, so this holds off until the position has fallen to 0.1.
    if (aa->position > kBackEnd) return;
    StopWheels();
    if (trueParkingSpace02) engine::Destroy(trueParkingSpace02);
    isActive = false;
}

void XuanZuan::Shou() {
    SetLoadFriction(kReleasedFriction);
    // The same command with its sign turned, held for the same time as the curl, before the loader
    // backs out.
    if (shovel) shovel->dir = -kShovelCommand;
    Invoke("BackCar", kLoadSeconds);
}

void XuanZuan::BackCar() {
    if (aa) aa->speed = oldSpeed;
    isActive = true;
    for (auto& wheel : wheels)
        if (wheel) wheel->transform().SetLocalEulerAngles(kWheelRest);
    StopWheels();
    SpinWheels(-180);
    Invoke("CanControll", kControlAfter);
}

void XuanZuan::CanControll() {
    auto target = engine::SceneObject::Find("ConstructionPos02");
    if (target) {
        // The arrow reads its target's position each frame, so it follows the move on the next
        // line without further notice.
        if (auto arrow = Arrow::instanse) arrow->target = engine::Ref<engine::Transform>(&target->transform());
        target->transform().SetLocalPosition(Vector3(0, 4, 0));
    } else {
        // A missing object costs just the arrow's new target; the camera, the slot and the
        // player's control are still restored below.
        engine::Log::Error("XuanZuan: no object named \"ConstructionPos02\" for the arrow", this);
    }
    if (auto screen = UI_Game::instance; screen && screen->sf) screen->sf->ChangeCameraByName(screen->oldCameraName);
    if (trueParkingSpace01) trueParkingSpace01->transform().SetLocalScale(Vector3::one());
    // Undoes the lock set in ForwardCar. Each step between the two must schedule or trigger the
    // next, or the player stays locked out.
    MyGameManager::GetInstance()->isCanControll = true;
}

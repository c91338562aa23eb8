/*
 * Turns drive inputs into wheel torques and steer angles, then derives brakes, lights and engine
 * sound from what is on the wheels. The motor and steering setters write to the wheels at once,
 * while the brake setter only picks a torque that Update applies later. Update reads the front
 * wheels back, so an input set after it shows in the brakes, lights and sound one frame later.
 * LateUpdate may then put back the saved heading. Both front drive wheels must be assigned before
 * Awake, which already calls the setters.
 */
#include "game/play/vehicle/Car.h"

#include "engine/input/Input.h"
#include "game/flow/GameData.h"
#include "game/flow/MyGameManager.h"

ENGINE_REGISTER(Car) {
    t.Field("forceFixAngleStraight", &Car::forceFixAngleStraight);
    // The inputs of the last frame: shown by the authoring tool, never set from outside.
    t.Field("currentMotoInput", &Car::currentMotoInput, engine::InspectorReadOnlyAttribute{});
    t.Field("currentSteerInput", &Car::currentSteerInput, engine::InspectorReadOnlyAttribute{});
    t.Field("currentBreakDownInput", &Car::currentBreakDownInput, engine::InspectorReadOnlyAttribute{});
    t.Field("inTestMoveCar", &Car::inTestMoveCar);
    t.Field("wfl", &Car::wfl);
    t.Field("wfr", &Car::wfr);
    t.Field("wbl", &Car::wbl);
    t.Field("wbr", &Car::wbr);
    t.Field("wf", &Car::wf);
    t.Field("rightLight", &Car::rightLight);
    t.Field("leftLight", &Car::leftLight);
    t.Field("maxSteer", &Car::maxSteer);
    t.Field("maxMoto", &Car::maxMoto);
    t.Field("breakDownTargetToque", &Car::breakDownTargetToque);
    t.Field("carBreakToque", &Car::carBreakToque);
    t.Field("nowCarBreakToque", &Car::nowCarBreakToque);
    t.Field("motoSound", &Car::motoSound);
    t.Field("targetMassCenter", &Car::targetMassCenter);
    t.Method("SetMotoInput", &Car::SetMotoInput);
    t.Method("SetSteerInput", &Car::SetSteerInput);
    t.Method("SetBreakInput", &Car::SetBreakInput);
    t.Method("ShowLose", &Car::ShowLose);
}

using namespace engine;

// Looks the body up on first use and keeps it; while none is found, each call searches again.
Ref<Rigidbody> Car::Rigid() {
    if (!rigid_) rigid_ = GetComponent<Rigidbody>();
    return rigid_;
}

Ref<Transform> Car::frontRollRoot() {
    if (!frontRollRoot_) {
        Transform* t = transform().Find("fuselage_A001");
        // Accepts the match only as a direct child of the car; otherwise nothing is kept and the
        // next call searches again.
        if (t && t->parent() == &transform()) frontRollRoot_ = Ref<Transform>(t);
    }
    return frontRollRoot_;
}

void Car::Awake() {
    gameObject().name = "MainCar";
    mTransform = Ref<Transform>(&transform());
    // Silent and at half pitch, the same floor that Update's ramps fall back to.
    motoSound.volume = 0;
    motoSound.pitch = 0.5f;
    motoSound.loop = true;
    for (auto* w : {&wfl, &wfr, &wbr, &wbl})
        if (*w) (*w)->gameObject().tag = "Wheel";
    if (rightLight) {
        rightLight->SetEnabled(false);
        if (leftLight) leftLight->SetEnabled(false);
    }
    // Going through the setters also clears the wheels and the front body part, not just the
    // stored inputs.
    SetMotoInput(0);
    SetSteerInput(0);
    currentBreakDownInput = false;
    nowCarBreakToque = carBreakToque;
}

void Car::Start() {
    nowCarBreakToque = carBreakToque;
    lastCarAngle = transform().localEulerAngles();
    if (auto rb = Rigid()) rb->SetCenterOfMass(targetMassCenter);
}

void Car::SetMotoInput(float motoInput) {
    currentMotoInput = motoInput;
    // With maxMoto 10, an input of -0.5 puts -5 N·m on each front wheel.
    wfr->motorTorque = maxMoto * motoInput;
    wfl->motorTorque = maxMoto * motoInput;
    // Play restarts the sound, so it is called only when nothing is playing.
    if (motoInput != 0 && !motoSound.isPlaying()) motoSound.Play(transform());
}

void Car::SetSteerInput(float steerInput) {
    currentSteerInput = steerInput;
    float a = maxSteer * steerInput;
    if (wf) wf->steerAngle = a;
    wfl->steerAngle = a;
    wfr->steerAngle = a;
    if (auto front = frontRollRoot()) {
        // Only y takes the steer angle; x and z keep the part's present values.
        Vector3 e = front->localEulerAngles();
        frontRollRootAngle = Vector3(e.x, a, e.z);
        front->SetLocalEulerAngles(frontRollRootAngle);
    }
}

void Car::SetBreakInput(bool breakDown) {
    currentBreakDownInput = breakDown;
    // Takes effect in Update, and only while wfr has no motor torque.
    nowCarBreakToque = breakDown ? breakDownTargetToque : carBreakToque;
}

void Car::ShowLose() {
    if (auto gm = MyGameManager::GetInstance()) gm->LoseLevel();
}

void Car::Update() {
    if (inTestMoveCar) {
        SetMotoInput(Input::GetAxis("Vertical"));
        SetSteerInput(Input::GetAxis("Horizontal"));
        SetBreakInput(Input::GetKey(KeyCode::Break));
    }
    if (auto rb = Rigid()) rb->SetCenterOfMass(targetMassCenter);

    if (leftLight) {
        // The exact comparison works because SetBreakInput copies the torque unchanged.
        bool braking = nowCarBreakToque == breakDownTargetToque;
        leftLight->SetEnabled(braking);
        if (rightLight) rightLight->SetEnabled(braking);
        // Under forward torque, steering past 5 degrees overrides the brake state and leaves only
        // the light on the turning side lit. With maxSteer 30 that is an input beyond about 0.17.
        if (wfl->motorTorque > 0) {
            if (wfl->steerAngle > 5) {
                if (rightLight) rightLight->SetEnabled(true);
                leftLight->SetEnabled(false);
            } else if (wfl->steerAngle < -5) {
                if (rightLight) rightLight->SetEnabled(false);
                leftLight->SetEnabled(true);
            }
        }
    }

    // Any motor torque, forward or reverse, releases all four brakes, even with the brake held.
    // The sound ramps step per frame, not per second: pitch needs about 45 frames from 0.5 to
    // 0.95.
    if (wfr->motorTorque != 0) {
        for (auto* w : {&wfl, &wfr, &wbl, &wbr}) (*w)->brakeTorque = 0;
        if (motoSound.pitch < 0.95f) motoSound.pitch += 0.01f;
        if (motoSound.volume < GameData::soundValue) motoSound.volume += 0.01f;
    } else {
        for (auto* w : {&wfl, &wfr, &wbl, &wbr}) (*w)->brakeTorque = nowCarBreakToque;
        if (motoSound.pitch > 0.5f) motoSound.pitch -= 0.01f;
        if (motoSound.volume > 0.01f) {
            motoSound.volume -= 0.01f;
        } else {
            // Stopping at the end of the fade lets the next nonzero motor input start the sound
            // afresh.
            motoSound.volume = 0;
            motoSound.Stop();
        }
    }
    motoSound.Apply();
}

void Car::LateUpdate() {
    if (!forceFixAngleStraight) return;
    auto gm = MyGameManager::GetInstance();
    bool control = (gm && gm->isCanControll) || inTestMoveCar;
    Vector3 e = transform().localEulerAngles();
    // Only y is held, so the body can still pitch and roll. Steering or losing control saves the
    // current angles instead, so a car that straightens up at 92 degrees is kept at 92.
    if (control && wfl->steerAngle == 0) {
        lastCarAngle.x = e.x;
        lastCarAngle.z = e.z;
        transform().SetLocalEulerAngles({e.x, lastCarAngle.y, e.z});
    } else {
        lastCarAngle = e;
    }
}

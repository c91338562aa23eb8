/*
 * Turns key state into wheel torques and part directions. Update polls the input every frame and
 * writes straight into the car's two front wheels and into the `dir` of the jib and shovel, whose
 * own classes act on it. The two action methods write the same fields and raise a flag. Either
 * flag locks out the keyboard block, and nothing here lowers them, so control returns only when
 * something else clears both.
 */
#include "game/play/machinery/TestMoveCar.h"

#include "engine/input/Input.h"

ENGINE_REGISTER(TestMoveCar) {
    t.Field("craneJib", &TestMoveCar::craneJib);
    t.Field("shovels", &TestMoveCar::shovels);
    t.Field("carTarget", &TestMoveCar::carTarget);
    t.Field("isCollectRubish", &TestMoveCar::isCollectRubish);
    t.Field("isOutRubish", &TestMoveCar::isOutRubish);
    t.Method("CollectRubish", &TestMoveCar::CollectRubish);
    t.Method("OutRubish", &TestMoveCar::OutRubish);
}

using engine::Input;
using engine::KeyCode;

void TestMoveCar::CollectRubish() {
    isCollectRubish = true;
    if (craneJib) {
        craneJib->dir = -1;
        craneJib->isActive = true;
    }
    if (shovels) {
        shovels->dir = -1;
        shovels->isActive = true;
    }
}

void TestMoveCar::OutRubish() {
    if (craneJib) {
        craneJib->dir = -1;
        craneJib->isActive = true;
    }
    if (shovels) shovels->dir = 1;
    isOutRubish = true;
    Car* car = carTarget.get();
    // The torque lasts because isOutRubish stops Update from writing brakeTorque; otherwise the
    // next frame without space would put 0 back. Both wheels must be set, or neither is braked.
    if (car && car->wfl && car->wfr) car->wfl->brakeTorque = car->wfr->brakeTorque = kBrakeTorque;
}

void TestMoveCar::Start() {
    if (craneJib) craneJib->dir = -1;
    if (shovels) shovels->dir = -1;
    if (!carTarget) engine::Log::Error("TestMoveCar: no carTarget to drive", this);
}

void TestMoveCar::Update() {
    Car* car = carTarget.get();
    if (!isCollectRubish && !isOutRubish) {
        if (car && car->wfl && car->wfr) {
            const float steer = Input::GetAxis("Horizontal") * car->maxSteer;
            const float moto = Input::GetAxis("Vertical") * car->maxMoto;
            const float brake = Input::GetKey(KeyCode::Space) ? kBrakeTorque : 0;
            for (auto* w : {car->wfl.get(), car->wfr.get()}) {
                w->steerAngle = steer;
                w->motorTorque = moto;
                w->brakeTorque = brake;
            }
        }
        // Acts on key edges, not on held keys, so a part keeps its direction between press and
        // release, and the -1 from Start lasts until the first edge. The last edge wins: pressing
        // F while R is held gives 1, and letting go of either gives 0.
        auto key = [](KeyCode k, int dir, auto* part) {
            if (!part) return;
            if (Input::GetKeyDown(k)) part->dir = dir;
            if (Input::GetKeyUp(k)) part->dir = 0;
        };
        key(KeyCode::R, -1, shovels.get());
        key(KeyCode::F, 1, shovels.get());
        key(KeyCode::T, -1, craneJib.get());
        key(KeyCode::G, 1, craneJib.get());
    }
    // The engine has no collector to force every 50th frame, so that step of the driver is gone.
    if (Input::GetKeyDown(KeyCode::P)) OutRubish();
}

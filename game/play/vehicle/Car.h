#pragma once
// The player vehicle: turns the motor (-1..1, the sign is the gear), steering (-1 left .. 1
// right) and brake inputs into wheel-collider settings. Front-wheel drive; the front wheels (and
// `wf`) and the front body part steer; the brakes act on all four wheels, only while no motor
// torque is applied. Every frame it ramps the engine sound and drives the brake and turn
// lights; late in the frame it can hold the heading while driving straight.
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "game/play/vehicle/CarEngineSound.h"

class Car : public engine::Component {
    ENGINE_COMPONENT(Car, engine::Component)

public:
    bool forceFixAngleStraight = false;  // hold the heading while the steering is exactly 0
    float currentMotoInput = 0;
    float currentSteerInput = 0;
    bool currentBreakDownInput = false;           // the brake is held
    bool inTestMoveCar = false;                   // keyboard test drive: axes and the Break key
    engine::Ref<engine::WheelCollider> wfl, wfr;  // front: drive, steer, brake
    engine::Ref<engine::WheelCollider> wbl, wbr;  // rear: brake
    engine::Ref<engine::WheelCollider> wf;        // a further steered wheel (optional)
    engine::Ref<engine::Light> rightLight, leftLight;
    float maxSteer = 30;               // degrees at input 1
    float maxMoto = 10;                // N·m per front wheel at input 1
    float breakDownTargetToque = 100;  // N·m per wheel while the brake is held
    float carBreakToque = 5;           // N·m per wheel while coasting
    float nowCarBreakToque = 5;        // the brake torque in force
    CarEngineSound motoSound;
    engine::Vector3 targetMassCenter;  // the body's centre of mass, local
    engine::Ref<engine::Transform> mTransform;
    engine::Vector3 lastCarAngle;        // the held heading (local Euler angles)
    engine::Vector3 frontRollRootAngle;  // last local Euler angles given to the front body part

    void SetMotoInput(float motoInput);
    void SetSteerInput(float steerInput);
    void SetBreakInput(bool breakDown);
    void ShowLose();  // the level-lost sequence, for binding in scenes

    engine::Ref<engine::Rigidbody> Rigid();
    engine::Ref<engine::Transform> frontRollRoot();  // the child "fuselage_A001"

protected:
    void Awake() override;       // renames itself "MainCar", tags the wheels, all inputs 0
    void Start() override;       // centre of mass, held heading
    void Update() override;      // test drive, lights, brakes and engine sound
    void LateUpdate() override;  // heading lock

private:
    engine::Ref<engine::Rigidbody> rigid_;
    engine::Ref<engine::Transform> frontRollRoot_;
};

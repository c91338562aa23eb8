#pragma once
// Keyboard test driver of the loader: while neither flag is set, the horizontal and vertical
// axes steer and drive both front wheels, space holds their brakes, R and F set the shovel's
// direction and T and G the jib's (the other way round from ControllerLoader). P lowers the jib,
// sets the shovel to tip and brakes the front wheels, which also ends the keyboard block.
// isCollectRubish starts set, so the block stays off unless the scene clears it.
#include "engine/core/Core.h"
#include "game/play/machinery/CraneJib.h"
#include "game/play/machinery/Shovels.h"
#include "game/play/vehicle/Car.h"

class TestMoveCar : public engine::Component {
    ENGINE_COMPONENT(TestMoveCar, engine::Component)

public:
    engine::Ref<CraneJib> craneJib;
    engine::Ref<Shovels> shovels;
    engine::Ref<Car> carTarget;  // the player vehicle
    bool isCollectRubish = true;
    bool isOutRubish = false;

    static constexpr float kBrakeTorque = 100;  // N·m per front wheel

    // The two actions of the test drive: CollectRubish lowers the jib and curls the shovel in
    // (both active) and sets isCollectRubish; OutRubish is the P key.
    void CollectRubish();
    void OutRubish();

protected:
    void Start() override;   // both directions -1
    void Update() override;  // the keyboard block, then P
};

/*
 * Asks the traffic manager for a car when the camera rig enters while bodys is 0. Entries and
 * exits keep that count, so a marker that is already occupied makes no car.
 */
#include "game/play/traffic/CarMakerPoint.h"

#include "engine/physics/Collider.h"
#include "game/play/traffic/TrafficTest.h"

ENGINE_REGISTER(CarMakerPoint) {
    t.Field("forwd", &CarMakerPoint::forwd);
    t.Field("target", &CarMakerPoint::target);
    t.Field("bodys", &CarMakerPoint::bodys);
    t.Field("iscanmake", &CarMakerPoint::iscanmake);
}

void CarMakerPoint::OnTriggerEnter(engine::Collider& other) {
    if (!iscanmake) return;
    if (bodys == 0 && other.gameObject().name == "CameraCtrl") {
        if (engine::Ref<TrafficTest> manager = TrafficTest::single)
            manager->CreatCars(forwd, transform().position(), target);
        else
            engine::Log::Warning("CarMakerPoint " + gameObject().name + ": no traffic manager, no car", this);
    }
    // Counted after the test, so the rig does not block its own request.
    ++bodys;
}

void CarMakerPoint::OnTriggerExit(engine::Collider& other) {
    if (bodys > 0) --bodys;
}

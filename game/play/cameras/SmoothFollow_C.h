#pragma once
// The orbit camera: placed once at a per-level yaw and pitch around the player vehicle, then
// carried along with it. Its offsets are written by ChangeViewBtns and the drag orbit (Test04);
// they move the camera only while rotationDamping is above 0, which the start step sets to 0.
#include "engine/core/Core.h"
#include "engine/render/Camera.h"

class SmoothFollow_C : public engine::Component {
    ENGINE_COMPONENT(SmoothFollow_C, engine::Component)

public:
    static engine::Ref<SmoothFollow_C> instance;  // the orbit camera that started last

    engine::Ref<engine::SceneObject> target;  // the player vehicle
    float distance = 10;
    float rotationDamping = 3;  // rate of all orbit easing, per second
    float modify_y = 0;         // yaw offset from the target's heading, degrees
    float modify_x = 10;        // pitch offset from the target's pitch, degrees
    float modify_distance = 0;
    float oldDistance = 0;  // the base orbit distance
    engine::Ref<engine::Camera> camera;

    // The yaw and pitch offsets a level starts with (48 and 41 for levels the table leaves out).
    static void LevelAngles(int level, float& yaw, float& pitch);

protected:
    void Start() override;       // camera setup, per-level angles, placement
    void LateUpdate() override;  // the orbit step

private:
    void Place(float pitch, float yaw);
};

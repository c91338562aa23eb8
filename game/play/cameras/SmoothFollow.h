#pragma once
// The chase camera of the main screen set: follows the vehicle (the object tagged "Car") from
// behind with damped yaw and height, and switches between named view presets.
#include <optional>
#include <vector>

#include "game/play/cameras/SmoothFollowData.h"

class SmoothFollow : public engine::Component {
    ENGINE_COMPONENT(SmoothFollow, engine::Component)

public:
    std::string cameraName = "Camera1";  // the preset in use
    engine::Ref<engine::SceneObject> target;
    float distance = 10;
    float height = 5;
    float rotationDamping = 0;
    float heightDamping = 0;
    float distanceScale = 1;
    float angleOffset = 0;
    engine::Vector3 positionOffset;
    engine::Vector3 rotationOffset;
    bool isDetectWall = false;
    std::vector<SmoothFollowData> cameraList;
    engine::Ref<engine::SceneObject> AnchorPoint;  // found by name on the first follow step
    std::optional<SmoothFollowData> sfdsave;       // applied by FadeChange

    // Copies the first preset of that name into the live values; the follow step eases to them.
    void ChangeCameraByName(const std::string& getCameraName);
    const SmoothFollowData* ReturnCamera(const std::string& getCameraName) const;
    // Replaces every preset of that name.
    void FreashCameraData(const std::string& getCameraName, const SmoothFollowData& newData);
    void FadeChange();
    // One follow step; with ignoreTimedeltaTime the wanted pose is taken at once.
    void UpdateCamera(bool ignoreTimedeltaTime);

protected:
    void Start() override;       // target = the object tagged "Car"
    void LateUpdate() override;  // UpdateCamera(false)

private:
    void Apply(const SmoothFollowData& d);
};

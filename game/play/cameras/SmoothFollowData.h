#pragma once
// One named view preset of the chase camera, as set in the scene.
#include <optional>
#include <string>

#include "engine/core/Core.h"

struct SmoothFollowData {
    ENGINE_RECORD(SmoothFollowData)
    std::string name = "Camera";  // looked up by SmoothFollow::ChangeCameraByName
    float distance = 10;          // behind the target, times distanceScale
    float height = 5;             // above the target, times distanceScale
    float rotationDamping = 0;    // yaw easing rate, per second
    float heightDamping = 0;      // height easing rate, per second
    float distanceScale = 1;
    float angleOffset = 0;           // degrees from the target's heading
    engine::Vector3 positionOffset;  // local position of the camera's anchor child
    engine::Vector3 rotationOffset;  // local Euler rotation of the anchor child
    bool isDetectWall = false;       // carried along; the follow step does not read it
};

namespace engine {
// A value that may be absent: null in asset files.
template <class T>
struct Serde<std::optional<T>> {
    static void Write(const std::optional<T>& v, Json& out, WriteContext& ctx) {
        if (v)
            Serde<T>::Write(*v, out, ctx);
        else
            out = nullptr;
    }
    static void Read(const Json& in, std::optional<T>& v, ReadContext& ctx) {
        if (in.is_null()) {
            v.reset();
            return;
        }
        T value{};
        Serde<T>::Read(in, value, ctx);
        v = std::move(value);
    }
};
}  // namespace engine

#pragma once
// A half-line from an origin along a unit direction; used by cameras and physics queries.
#include "engine/core/math/Vector.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();  // always unit length (zero stays zero)

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine

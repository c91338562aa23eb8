#pragma once
// Seeded randomness of the running engine; tests seed it for repeatable runs.
#include <cstdint>

#include "engine/core/math/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static float value();                      // 0..1 inclusive
    static float Range(float min, float max);  // inclusive
    static int Range(int min, int maxExclusive);
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
};

}  // namespace engine

/*
 * Supplies the angle change that MakeValueTween captures for shortest-way rotations.
 */
#include "engine/tween/ValueTween.h"

namespace engine {

Vector3 ShortestEulerDelta(const Vector3& from, const Vector3& to) {
    Vector3 d = to - from;
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign, so both sides need folding: 350 gives -10, -190 gives 170.
        float a = std::fmod(d[i], 360.0f);
        if (a > 180) a -= 360;
        if (a <= -180) a += 360;
        d[i] = a;
    }
    return d;
}

}  // namespace engine

#pragma once
// The nearest integer, with exact halves going toward zero: 1.5 -> 1, -1.5 -> -1, 1.501 -> 2.
// Neither std::round (halves away from zero) nor rounding to even gives this, and the gallery's
// page index at a position depends on it.
#include <cmath>

inline int RoundHalfTowardZero(float x) {
    const float whole = std::trunc(x);
    const float rest = x - whole;
    if (rest > 0.5f) return static_cast<int>(whole) + 1;
    if (rest < -0.5f) return static_cast<int>(whole) - 1;
    return static_cast<int>(whole);
}

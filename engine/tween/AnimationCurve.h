#pragma once
// A curve of keyframes with tangents, evaluated by cubic Hermite pieces; used as a custom ease
// and as a scene value. Outside its keys it holds the first or last value; an empty curve is 0.
//
// Scene form: {"keys": [[time, value, inTangent, outTangent], ...]} or the bare key array.
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k);

    float Evaluate(float time) const;
    int length() const { return static_cast<int>(keys.size()); }
    // Inserts in time order; returns the index, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

template <>
struct Serde<AnimationCurve> {
    static void Write(const AnimationCurve& c, Json& out, WriteContext&);
    static void Read(const Json& in, AnimationCurve& c, ReadContext&);
};

}  // namespace engine

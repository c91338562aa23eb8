#pragma once
// Tweens of one value through a getter and a setter: the building block of the facades.
// V is float, Vector2, Vector3 or Color (anything with +, - and * float).
#include <functional>
#include <memory>

#include "engine/core/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Each component of an Euler difference wrapped into (-180, 180]: the short way round.
Vector3 ShortestEulerDelta(const Vector3& from, const Vector3& to);

template <class V>
std::shared_ptr<Tween> MakeValueTween(std::function<V()> get, std::function<void(const V&)> set, V end, float duration,
                                      bool shortestAngles = false) {
    auto t = std::make_shared<Tween>();
    t->duration = duration;
    struct State {
        V start{}, change{};
    };
    auto st = std::make_shared<State>();
    Tween* self = t.get();  // the lambdas live in the tween itself
    t->capture = [st, self, get, end, shortestAngles] {
        st->start = get();
        if (self->relative) {
            st->change = end;
        } else if constexpr (std::is_same_v<V, Vector3>) {
            st->change = shortestAngles ? ShortestEulerDelta(st->start, end) : end - st->start;
        } else {
            st->change = end - st->start;
        }
    };
    t->apply = [st, set](float e, int loop) { set(st->start + st->change * (static_cast<float>(loop) + e)); };
    return t;
}

}  // namespace engine

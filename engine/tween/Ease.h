/*
 * Names the available curves, declares the function that evaluates one and the lookup from text,
 * and registers a text for each enumerator. The lookup walks that registered table, so an
 * enumerator left out of it could still be evaluated but not found by name.
 */
#pragma once
// Easing functions: progress 0..1 in, eased progress out (back and elastic overshoot 0..1).
#include <string_view>

#include "engine/core/Reflection.h"

namespace engine {

// Each Out curve is its In curve turned about the middle: Out(t) = 1 - In(1 - t). InOut variants
// shape both ends, switching formula at t = 0.5.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// With this value InBack dips to about -0.1 and OutBack rises to about 1.1. An overshoot of 0
// turns InBack into a plain cubic.
inline constexpr float kBackOvershoot = 1.70158f;

float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot);

// Accepts the enum names ("OutQuad"), the same with an "ease" prefix ("easeOutQuad", "EaseOutQuad")
// and any letter case ("easeoutquad", "linear").
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine

// EaseFromName compares these texts without regard to case and takes the first match, so they must
// differ by more than case. A text starting with "ease" would not be found, since that prefix is
// cut from the request.
ENGINE_ENUM(
    engine::Ease, {"Linear", engine::Ease::Linear}, {"InSine", engine::Ease::InSine},
    {"OutSine", engine::Ease::OutSine}, {"InOutSine", engine::Ease::InOutSine}, {"InQuad", engine::Ease::InQuad},
    {"OutQuad", engine::Ease::OutQuad}, {"InOutQuad", engine::Ease::InOutQuad}, {"InCubic", engine::Ease::InCubic},
    {"OutCubic", engine::Ease::OutCubic}, {"InOutCubic", engine::Ease::InOutCubic}, {"InQuart", engine::Ease::InQuart},
    {"OutQuart", engine::Ease::OutQuart}, {"InOutQuart", engine::Ease::InOutQuart}, {"InQuint", engine::Ease::InQuint},
    {"OutQuint", engine::Ease::OutQuint}, {"InOutQuint", engine::Ease::InOutQuint}, {"InExpo", engine::Ease::InExpo},
    {"OutExpo", engine::Ease::OutExpo}, {"InOutExpo", engine::Ease::InOutExpo}, {"InCirc", engine::Ease::InCirc},
    {"OutCirc", engine::Ease::OutCirc}, {"InOutCirc", engine::Ease::InOutCirc}, {"InBack", engine::Ease::InBack},
    {"OutBack", engine::Ease::OutBack}, {"InOutBack", engine::Ease::InOutBack}, {"InElastic", engine::Ease::InElastic},
    {"OutElastic", engine::Ease::OutElastic}, {"InOutElastic", engine::Ease::InOutElastic},
    {"InBounce", engine::Ease::InBounce}, {"OutBounce", engine::Ease::OutBounce},
    {"InOutBounce", engine::Ease::InOutBounce})

/*
 * Banks scaled frame time and pays it out in steps; BeginFrame must open each frame, as it resets
 * the step count the other two check.
 */
#include "engine/core/FixedStepAccumulator.h"

#include <algorithm>

namespace engine {

void FixedStepAccumulator::BeginFrame(double scaledDelta, float timeScale) {
    steps_ = 0;
    running_ = timeScale > 0;
    if (running_) carry_ += scaledDelta;
}

bool FixedStepAccumulator::TakeStep(double step) {
    if (!running_ || steps_ >= maxSteps_ || carry_ + kTolerance < step) return false;
    carry_ -= step;
    ++steps_;
    return true;
}

void FixedStepAccumulator::EndFrame(double step) {
    // With a step of 0.02, a carry of 0.5 left at the cap drops to 0.02.
    if (running_ && steps_ == maxSteps_) carry_ = std::min(carry_, step);
}

}  // namespace engine

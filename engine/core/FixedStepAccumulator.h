#pragma once
// The physics steps of the frames: fixed steps on scaled time. Scaled time left over after a
// frame's steps carries over to the next frame; while the time scale is 0 nothing is added and
// nothing runs. A frame runs at most maxStepsPerFrame steps, and a frame that hits the cap keeps
// at most one step of carry-over, so a long frame does not make the following ones catch up.
//
//   acc.BeginFrame(scaledDelta, timeScale);
//   while (acc.TakeStep(step)) { ...one physics step... }
//   acc.EndFrame(step);
//
// The step is passed to each call, as a physics step may change it for the next one.
namespace engine {

class FixedStepAccumulator {
public:
    explicit FixedStepAccumulator(int maxStepsPerFrame) : maxSteps_(maxStepsPerFrame) {}

    void BeginFrame(double scaledDelta, float timeScale);
    // True when another step of this length is due this frame (and the cap allows it); it is taken.
    bool TakeStep(double step);
    void EndFrame(double step);

    double carry() const { return carry_; }  // scaled seconds not yet stepped
    int stepsThisFrame() const { return steps_; }

private:
    // A step is due when the carry reaches it within rounding (a 0.02 s frame is one step).
    static constexpr double kTolerance = 1e-9;
    int maxSteps_;
    double carry_ = 0;
    int steps_ = 0;
    bool running_ = false;
};

}  // namespace engine

#pragma once
// Scaled and unscaled time of the running engine. Tests drive a virtual clock frame by frame;
// the desktop run feeds real frame times.
//
// Thread: the main thread only.
// Ownership: the running engine owns the clock; these read it (and throw when no engine runs).
#include <cstdint>
#include <string>

namespace engine {

class Time {
public:
    static float deltaTime();  // scaled; the fixed step inside physics steps
    static float unscaledDeltaTime();
    static float time();  // scaled seconds since start-up (the fixed time in physics steps)
    static float unscaledTime();
    static double unscaledTimeAsDouble();  // for due times that must not lose precision over a long run
    static float realtimeSinceStartup();
    static double timeAsDouble();
    static double realtimeAsDouble();
    static std::string realtimeAsText();  // realtimeSinceStartup as log lines write it: "12.5"
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float fixedTime();
    // A frame counts at most this much (1/3 s) of its unscaled time into scaled time, which is
    // then multiplied by the time scale; unscaled and real time count the whole frame.
    static float maximumDeltaTime();
    static int frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine

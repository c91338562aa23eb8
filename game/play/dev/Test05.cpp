/*
 * Start launches a coroutine that skips one frame, then subtracts each frame's time from 5 until
 * nothing is left.
 */
#include "game/play/dev/Test05.h"

ENGINE_REGISTER(Test05) {}  // no scene fields, nothing called by name

using namespace engine;

void Test05::Start() { StartCoroutine(CountDown()); }

Task Test05::CountDown() {
    co_await NextFrame();
    float left = 5;
    while (left > 0) {
        left -= Time::deltaTime();
        co_await NextFrame();
    }
    Log::Info("afagggggggggggggggg", this);
}

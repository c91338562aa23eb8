/*
 * Steps an index round three lamps with a countdown, switching the old lamp off before the new one
 * goes on. Start has to run before the first Update, since it doubles the times and loads the
 * first countdown.
 */
#include "game/play/traffic/TrafficLightControl.h"

ENGINE_REGISTER(TrafficLightControl) {
    t.Field("lights", &TrafficLightControl::lights);
    t.Field("currentLightIndex", &TrafficLightControl::currentLightIndex);
    t.Field("lightTimes", &TrafficLightControl::lightTimes);
    t.Field("lightLeftTime", &TrafficLightControl::lightLeftTime);
    t.Field("initTimeOffset", &TrafficLightControl::initTimeOffset);
}

float TrafficLightControl::TimeOf(int lamp) const {
    if (lamp < 0 || lamp >= static_cast<int>(lightTimes.size())) {
        engine::Log::Warning("TrafficLightControl: no time for lamp " + std::to_string(lamp), this);
        return 0;
    }
    return static_cast<float>(lightTimes[static_cast<size_t>(lamp)]);
}

void TrafficLightControl::Show(int lamp, bool on) {
    if (lamp < 0 || lamp >= static_cast<int>(lights.size()) || !lights[static_cast<size_t>(lamp)]) return;
    lights[static_cast<size_t>(lamp)]->SetActive(on);
}

void TrafficLightControl::Start() {
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) Show(i, false);
    // Doubled in place before TimeOf reads them: a time of 10 and an offset of 3 make a first
    // phase of 6 + 20 = 26 seconds.
    for (int& seconds : lightTimes) seconds *= 2;
    initTimeOffset *= 2;
    lightLeftTime = initTimeOffset + TimeOf(currentLightIndex);
    Show(currentLightIndex, true);
}

void TrafficLightControl::Update() {
    lightLeftTime -= engine::Time::deltaTime();
    // At exactly zero the lamp stays for another frame. Time overshot below zero is not carried
    // over, because the next phase is assigned afresh.
    if (lightLeftTime >= 0) return;
    Show(currentLightIndex, false);
    // Wraps at three whatever the list sizes. A lamp without a time gets 0 seconds and gives way
    // as soon as some time has passed.
    currentLightIndex = (currentLightIndex + 1) % 3;
    lightLeftTime = TimeOf(currentLightIndex);
    Show(currentLightIndex, true);
}

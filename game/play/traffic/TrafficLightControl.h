#pragma once
// A traffic light of three lamps cycling on scaled time: lamp 1, lamp 2, lamp 0 (red), lamp 1...
// Each lamp shows for twice its configured seconds; the first one for twice the offset more.
#include <vector>

#include "engine/core/Core.h"

class TrafficLightControl : public engine::Component {
    ENGINE_COMPONENT(TrafficLightControl, engine::Component)

public:
    std::vector<engine::Ref<engine::SceneObject>> lights;  // three lamps; lamp 0 is red
    int currentLightIndex = 1;                             // the lamp lit now
    std::vector<int> lightTimes;                           // seconds per lamp, doubled on the first frame
    float lightLeftTime = 0;                               // seconds left in this phase
    float initTimeOffset = 0;                              // extra seconds for the first phase, doubled too

    bool RedLightState() const { return currentLightIndex == 0; }

protected:
    void Start() override;   // all lamps off, times doubled, the first lamp on
    void Update() override;  // counts the phase down and moves to the next lamp

private:
    float TimeOf(int lamp) const;  // 0, with a log line, for a lamp without a time
    void Show(int lamp, bool on);
};

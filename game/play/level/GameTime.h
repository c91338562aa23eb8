#pragma once
// The level countdown on the in-level screen: minutes and seconds of the time left, one second
// off per second of game time (a repeating call on scaled time), three seconds off per penalised
// hit with a rising popup, and the level lost when the time is used up.
#include <array>
#include <string>

#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"

class GameTime : public engine::Component {
    ENGINE_COMPONENT(GameTime, engine::Component)

public:
    static constexpr int kLevelCount = 105;
    static constexpr int kHitPenalty = 3;  // seconds

    bool hitItemDecreaseTime = false;  // penalised hits cost time in this level
    engine::Ref<engine::TextMesh> timeText_min;
    engine::Ref<engine::TextMesh> timeText_sec;
    int gameTime = 200;                                // seconds left; may go below 0
    engine::Ref<engine::SceneObject> decreaseTimeObj;  // penalty popup template

    // Time limit of level n at entry n - 1; fixed here, not a scene value.
    static const std::array<int, kLevelCount> gameTimes;

    // The limit of a level; false (and the value untouched) for a level outside the table.
    static bool TimeLimitOf(int level, int& seconds);
    // A display field: at least two digits, a minus sign before them for negative values.
    static std::string TwoDigits(int value);

    void DecreaseTime();    // the hit penalty
    void UpdateTimeText();  // the one-second tick
    void ShowTime();

protected:
    void Start() override;  // takes the level's limit, shows it, starts the tick
};

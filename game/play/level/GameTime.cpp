/*
 * Runs a level's countdown as whole seconds in gameTime. Start looks up the limit for the current
 * level, publishes it to MyGameManager and starts a repeating tick. The tick and the hit penalty
 * both lower gameTime, copy it to residueGameTime and redraw the two text fields. Only the tick
 * decides the loss, so a penalty that uses up the time takes effect at the next counted second.
 */
#include "game/play/level/GameTime.h"

#include <cstdlib>

#include "game/flow/MyGameManager.h"
#include "game/play/level/UI_Game.h"

ENGINE_REGISTER(GameTime) {
    t.Field("hitItemDecreaseTime", &GameTime::hitItemDecreaseTime);
    t.Field("timeText_min", &GameTime::timeText_min);
    t.Field("timeText_sec", &GameTime::timeText_sec);
    t.Field("gameTime", &GameTime::gameTime);
    t.Field("decreaseTimeObj", &GameTime::decreaseTimeObj);
    t.Method("DecreaseTime", &GameTime::DecreaseTime);
    t.Method("UpdateTimeText", &GameTime::UpdateTimeText);
}

// clang-format off
const std::array<int, GameTime::kLevelCount> GameTime::gameTimes = {
    200, 200, 200, 200, 200, 200, 200, 200, 200, 200,  // 1..10
    200, 200, 200, 200, 200, 200, 200, 200, 200, 200,  // 11..20
    200, 200, 200, 200, 200, 200, 200, 200, 200, 200,  // 21..30
    60, 75, 70, 60, 75, 80, 60, 60, 65, 60,            // 31..40
    80, 80, 80, 75, 80, 60, 75, 65, 80, 75,            // 41..50
    75, 75, 80, 65, 80, 75, 55, 65, 80, 50,            // 51..60
    65, 65, 65, 70, 70, 70, 65, 75, 70, 70,            // 61..70
    75, 60, 70, 70, 65, 70, 75, 70, 75, 70,            // 71..80
    75, 75, 75, 75, 75, 65, 75, 75, 75, 75,            // 81..90
    100, 100, 135, 160, 135, 115, 125, 145, 150, 120,  // 91..100
    100, 100, 100, 125, 88,                            // 101..105
};
// clang-format on

bool GameTime::TimeLimitOf(int level, int& seconds) {
    // Levels count from 1 and entries from 0, so level 31 reads entry 30, which is 60 seconds.
    // Levels 0 and 106 are refused before the index is formed.
    if (level < 1 || level > kLevelCount) return false;
    seconds = gameTimes[static_cast<size_t>(level - 1)];
    return true;
}

std::string GameTime::TwoDigits(int value) {
    // The padding works on the absolute value so that the sign is not counted as a digit: 5 gives
    // "05", -1 gives "-01" and 125 stays "125".
    std::string digits = std::to_string(std::abs(value));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

void GameTime::Start() {
    auto gm = MyGameManager::GetInstance();
    // When the lookup fails, gameTime keeps its scene value, or the default of 200, and the
    // countdown runs from that.
    if (!TimeLimitOf(gm->curLevel, gameTime))
        engine::Log::Warning("GameTime: level " + std::to_string(gm->curLevel) +
                                 " has no time limit; counting down from " + std::to_string(gameTime),
                             this);
    gm->allGameTime = gameTime;
    ShowTime();
    // The first tick comes one second after Start, so the full limit stays on screen for a second.
    // The method is named by string and must stay registered under that name.
    InvokeRepeating("UpdateTimeText", 1, 1);
}

void GameTime::ShowTime() {
    // Integer division and remainder truncate towards zero: -1 shows as 00 and -01.
    if (timeText_min) {
        // A limit of 200 shows as 03 and 20, since 200 / 60 is 3 with 20 left over.
        timeText_min->text = TwoDigits(gameTime / 60);
        timeText_min->Commit();
    }
    if (timeText_sec) {
        timeText_sec->text = TwoDigits(gameTime % 60);
        timeText_sec->Commit();
    }
}

void GameTime::UpdateTimeText() {
    auto gm = MyGameManager::GetInstance();
    // The repeating call goes on while the clock is stopped; such ticks change nothing and cannot
    // lose the level.
    if (!gm->IsComputeTime) return;
    gameTime -= 1;
    gm->residueGameTime = gameTime;
    ShowTime();
    // The test is for zero or less because a penalty can jump past zero: 2 seconds left become -1
    // after a hit. A level already decided is not lost again.
    if (gameTime <= 0 && !gm->isWin && !gm->isLose) gm->LoseLevel();
}

void GameTime::DecreaseTime() {
    if (!hitItemDecreaseTime) return;
    if (decreaseTimeObj) {
        auto screen = UI_Game::instance;
        auto popup = engine::Instantiate(decreaseTimeObj, screen ? &screen->transform() : nullptr, false);
        if (popup) popup->transform().SetLocalPosition(engine::Vector3::zero());
    } else {
        engine::Log::Warning("GameTime: no penalty popup template (decreaseTimeObj)", this);
    }
    // The penalty applies even when there is no popup template to show.
    gameTime -= kHitPenalty;
    auto gm = MyGameManager::GetInstance();
    gm->residueGameTime = gameTime;
    ShowTime();
}

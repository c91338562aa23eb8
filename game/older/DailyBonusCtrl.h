#pragma once
// The daily-bonus window: a cycle of `days` consecutive days. A visit on the day after the last
// claim claims the next day of the cycle (after the last day the cycle starts again); a missed
// day, or the first visit, starts it at 0; a visit on a day already claimed only shows the
// claimed days. Only the day of the year is kept ("NowDay"), so the year's turn starts the
// cycle again. The window opens 1 s after its first frame.
#include <vector>

#include "engine/core/Core.h"
#include "game/older/DayItem.h"

class DailyBonusCtrl : public engine::Component {
    ENGINE_COMPONENT(DailyBonusCtrl, engine::Component)

public:
    static constexpr float kShowDelay = 1;         // s from the first frame to the window
    static constexpr float kCloseButtonDelay = 1;  // s the close button is away on a new day

    std::vector<engine::Ref<DayItem>> list;  // one per day, in order
    int days = 5;                            // length of the cycle
    engine::Ref<engine::SceneObject> closeButton;

    void ShowWindow();  // refresh, then the window at scale 1
    void Close();       // the whole dialog (the window's parent) goes
    // The claimed index after this visit (what "DailyBouns" holds).
    int Refresh();

protected:
    void Start() override;  // the window at scale 0, ShowWindow 1 s later

private:
    engine::Task ShowCloseButtonLater();
    int CycleLength();
};

/*
 * Decides from two stored numbers whether today's visit claims a new day, and shows the outcome on
 * the day items. Start hides the window by scale and schedules ShowWindow, which runs Refresh
 * before scaling the window up, so the items are already set when it becomes visible. Refresh
 * sends days claimed earlier to SetToHasGet and a newly claimed one to ShowAnimate.
 */
#include "game/older/DailyBonusCtrl.h"

#include <algorithm>

#include "engine/store/Prefs.h"

ENGINE_REGISTER(DailyBonusCtrl) {
    t.Field("list", &DailyBonusCtrl::list);
    t.Field("days", &DailyBonusCtrl::days);
    t.Field("closeButton", &DailyBonusCtrl::closeButton);
    t.Method("ShowWindow", &DailyBonusCtrl::ShowWindow);
    t.Method("Close", &DailyBonusCtrl::Close);
}

void DailyBonusCtrl::Start() {
    transform().SetLocalScale({0, 0, 0});
    Invoke("ShowWindow", kShowDelay);
}

void DailyBonusCtrl::ShowWindow() {
    Refresh();
    transform().SetLocalScale({1, 1, 1});
}

void DailyBonusCtrl::Close() {
    if (auto* parent = transform().parent())
        engine::Destroy(&parent->gameObject());
    else
        engine::Destroy(&gameObject());
}

// Keeps the cycle within list: days 7 with 5 items logs an error and gives 5, while days 3 with 5
// items gives 3.
int DailyBonusCtrl::CycleLength() {
    const int items = static_cast<int>(list.size());
    if (days <= items) return days;
    engine::Log::Error("DailyBonusCtrl: days " + std::to_string(days) + " but " + std::to_string(items) +
                           " day items; the cycle is cut to " + std::to_string(items),
                       this);
    return items;
}

int DailyBonusCtrl::Refresh() {
    const int cycle = CycleLength();
    int claimed = engine::Prefs::GetInt("DailyBouns", -1);
    const int lastDay = engine::Prefs::GetInt("NowDay", 0);
    const int today = engine::LocalClock::Now().dayOfYear();
    // Valid indices run from -1 (nothing claimed) to cycle - 1. With 5 days a stored 6 is taken as
    // 4.
    if (claimed < -1 || claimed > cycle - 1) {
        const int kept = std::clamp(claimed, -1, cycle - 1);
        engine::Log::Error("DailyBonusCtrl: stored day index " + std::to_string(claimed) + " is outside the " +
                               std::to_string(cycle) + " days; taken as " + std::to_string(kept),
                           this);
        claimed = kept;
    }
    auto item = [&](int i) { return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : engine::Ref<DayItem>(); };

    if (today == lastDay) {
        for (int i = 0; i <= claimed; ++i)
            if (auto d = item(i)) d->SetToHasGet();
        return claimed;
    }
    // Has to come before the increment: with 5 days, index 4 becomes -1 here and 0 below, where it
    // would otherwise reach 5, past the last day.
    if (claimed == cycle - 1) {
        engine::Prefs::SetInt("DailyBouns", -1);
        claimed = -1;
    }
    if (today - lastDay == 1) {
        engine::Prefs::SetInt("NowDay", today);
        ++claimed;
        engine::Prefs::SetInt("DailyBouns", claimed);
    } else {
        // A gap of two or more days lands here, and so does a negative difference, such as 1 - 365
        // at the new year.
        engine::Prefs::SetInt("DailyBouns", 0);
        engine::Prefs::SetInt("NowDay", today);
        claimed = 0;
    }
    for (int i = 0; i < claimed; ++i)
        if (auto d = item(i)) d->SetToHasGet();
    if (auto d = item(claimed)) d->ShowAnimate();
    if (closeButton) {
        // Reached only on a new claim; a repeat visit has returned above and leaves the button as
        // it is.
        closeButton->SetActive(false);
        StartCoroutine(ShowCloseButtonLater());
    }
    return claimed;
}

engine::Task DailyBonusCtrl::ShowCloseButtonLater() {
    co_await engine::WaitForSeconds(kCloseButtonDelay);
    if (closeButton) closeButton->SetActive(true);
}

/*
 * Packs the start fields into one count of milliseconds that Advance shifts and Now splits back
 * into date and time fields, so carries over midnight or a month's end come from the calendar.
 */
#pragma once
// The injected local clock at a chosen moment, moved on by hand; restores the system clock when
// it goes.
#include <chrono>

#include "engine/core/LocalClock.h"

namespace services_test {

class LocalClockStub {
public:
    explicit LocalClockStub(engine::DateTime start) {
        using namespace std::chrono;
        now_ = sys_days(year(start.year) / month(static_cast<unsigned>(start.month)) /
                        day(static_cast<unsigned>(start.day))) +
               hours(start.hour) + minutes(start.minute) + seconds(start.second) + milliseconds(start.millisecond);
        // The callback keeps a pointer to this object, which must therefore stay at its address
        // until the destructor clears the callback; hence no copying.
        engine::LocalClock::SetNow([this] { return Now(); });
    }
    ~LocalClockStub() { engine::LocalClock::SetNow({}); }
    LocalClockStub(const LocalClockStub&) = delete;
    LocalClockStub& operator=(const LocalClockStub&) = delete;

    void Advance(double secondsOn) {
        // Rounds to the nearest millisecond, as the cast alone cuts towards zero: 1.2346 gives
        // 1235.1 and so 1235, and -1.2346 gives -1235.
        now_ += std::chrono::milliseconds(static_cast<long long>(secondsOn * 1000.0 + (secondsOn < 0 ? -0.5 : 0.5)));
    }
    engine::DateTime Now() const {
        using namespace std::chrono;
        const auto d = floor<days>(now_);
        const year_month_day ymd(d);
        const hh_mm_ss hms(now_ - d);
        return {static_cast<int>(ymd.year()),          static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()),
                static_cast<int>(hms.subseconds().count())};
    }

private:
    std::chrono::sys_time<std::chrono::milliseconds> now_;
};

}  // namespace services_test

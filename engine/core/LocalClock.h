#pragma once
// Local date and time, injectable so that tests choose the day.
#include <functional>
#include <string>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfYear() const;
    std::string ToString(const char* format) const;  // strftime format
    bool operator==(const DateTime&) const = default;
};

class LocalClock {
public:
    static DateTime Now();
    static void SetNow(std::function<DateTime()> provider);  // empty restores the system clock
};

}  // namespace engine

/*
 * Supplies the local date and time, from an installed provider if there is one and otherwise from
 * the system clock, and derives the day of the year and formatted text from it. No lock guards the
 * provider, so install it before other threads ask for the time.
 */
#include "engine/core/LocalClock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
std::function<DateTime()>& Provider() {
    static std::function<DateTime()> p;
    return p;
}

std::tm ToTm(const DateTime& d) {
    std::tm t{};
    t.tm_year = d.year - 1900;
    t.tm_mon = d.month - 1;
    t.tm_mday = d.day;
    t.tm_hour = d.hour;
    t.tm_min = d.minute;
    t.tm_sec = d.second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    return t;
}
}  // namespace

int DateTime::dayOfYear() const {
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int m = month < 1 ? 1 : (month > 12 ? 12 : month);
    // 1 March 2024 gives 59 + 1 + 1 = 61, and in 2023 it gives 60.
    return before[m - 1] + day + (leap && m > 2 ? 1 : 0);
}

std::string DateTime::ToString(const char* format) const {
    std::tm t = ToTm(*this);
    std::mktime(&t);  // fills the weekday
    char buf[128];
    size_t n = std::strftime(buf, sizeof buf, format, &t);
    // Text that does not fit the buffer makes strftime return 0, so the result is empty.
    return std::string(buf, n);
}

DateTime LocalClock::Now() {
    if (Provider()) return Provider()();
    auto now = std::chrono::system_clock::now();
    std::time_t tt = std::chrono::system_clock::to_time_t(now);
    std::tm t{};
    localtime_r(&tt, &t);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(ms)};
}

void LocalClock::SetNow(std::function<DateTime()> provider) { Provider() = std::move(provider); }

}  // namespace engine

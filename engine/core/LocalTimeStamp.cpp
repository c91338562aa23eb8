/*
 * Counts calendar days with integer arithmetic and adds the time of day, so no time zone or
 * daylight saving rule enters the result.
 */
#include "engine/core/LocalTimeStamp.h"

#include <cstdint>

namespace engine {
namespace {
// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Years run from March here: 1 March is day 0 and a leap day comes last.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
}  // namespace

double LocalTimeStamp::Of(const DateTime& t) {
    static const int64_t kEpoch = DaysFromCivil(2000, 1, 1);
    const int64_t days = DaysFromCivil(t.year, t.month, t.day) - kEpoch;
    const double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
    // 2000-01-02 01:00 gives 1 × 86400 + 3600 = 90000.
    return static_cast<double>(days) * 86400.0 + seconds;
}

}  // namespace engine

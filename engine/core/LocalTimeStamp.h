#pragma once
// A moment of the local clock as seconds on a line that runs on across the turn of a year: whole
// days since 2000-01-01 × 86400 plus the seconds since local midnight, fractions kept. Stored
// lock ends are written in it, so it must not depend on the day of the year alone.
#include "engine/core/LocalClock.h"

namespace engine {

class LocalTimeStamp {
public:
    static double Of(const DateTime& moment);
    static double Now() { return Of(LocalClock::Now()); }  // over the injectable local clock
};

}  // namespace engine

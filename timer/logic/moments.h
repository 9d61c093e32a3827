#pragma once
// Local times as points on one line, so that gaps and delays across midnight are
// plain differences. Local time is taken as it reads: no time zone is involved.
#include "logic/tick.h"

#include <chrono>

namespace mb::timer {

Moment MomentOf(const LocalTime& t);
LocalTime LocalTimeOf(Moment m);

}  // namespace mb::timer

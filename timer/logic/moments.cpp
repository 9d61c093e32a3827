/*
 * Converts local calendar times to Moments and back through std::chrono's civil calendar, as a day
 * count plus the time of day.
 */
#include "logic/moments.h"

namespace mb::timer {

Moment MomentOf(const LocalTime& t) {
    using namespace std::chrono;
    const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} / static_cast<unsigned>(t.day)};
    return day + hours{t.time.hour} + minutes{t.time.minute} + seconds{t.time.second};
}

LocalTime LocalTimeOf(Moment m) {
    using namespace std::chrono;
    // floor rather than a cast, so a moment before the epoch still lands on its own day.
    const sys_days day = floor<days>(m);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> clock{m - day};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
            {int(clock.hours().count()), int(clock.minutes().count()), int(clock.seconds().count())}};
}

}  // namespace mb::timer

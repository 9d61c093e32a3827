/*
 * Decides whether a timer entry fires on a given day from the rule bits of its flags. HostDaysOff
 * supplies the days-off test from the national holiday table and the per-month marks string in the
 * host's [Holyday] section.
 */
#include "logic/day_rules.h"

#include "calendar_logic/mHolyday.h"

#include <chrono>
#include <cstdio>

namespace mb::timer {

bool HostDaysOff::IsDayOff(const LocalTime& day) const {
    if (!schedit::HolidayName({day.year, day.month, day.day}).empty()) return true;
    char key[16];
    std::snprintf(key, sizeof key, "%04d%02d", day.year, day.month);
    const std::string marks = hostIni_.ReadStr("Holyday", key, "");
    // With key "202705" and marks "0001", only the 4th is marked; a day past the end of the string
    // is not a day off.
    return day.day >= 1 && static_cast<size_t>(day.day) <= marks.size() && marks[day.day - 1] == '1';
}

int WeekdayOf(const LocalTime& day) {
    using namespace std::chrono;
    const weekday w{sys_days{year{day.year} / month{static_cast<unsigned>(day.month)} / static_cast<unsigned>(day.day)}};
    // c_encoding gives 0 for Sunday, so adding 1 gives the 1..7 numbering that SkipWeekdayBit
    // expects.
    return static_cast<int>(w.c_encoding()) + 1;
}

bool AllowedOn(std::int16_t flags, const LocalTime& day, const DaysOff& daysOff) {
    const std::int16_t rules = RulesOf(flags);
    if (!rules) return true;
    if (rules & SkipWeekdayBit(WeekdayOf(day))) return false;
    return !(rules & kSkipDaysOff) || !daysOff.IsDayOff(day);
}

}  // namespace mb::timer

#pragma once
// Where the calendar's keys take the chosen day: the arrows by a day or a week, into
// the neighbouring month when it is one of the twelve, Page Up/Down by a month, Home
// to today.
#include "calendar_logic/civil_date.h"
#include "logic/month_table.h"

#include <optional>

namespace mb::schedit {

enum class DayKey { Left, Right, Up, Down, PageUp, PageDown, Home };

struct DayTarget {
    int monthIndex;  // 0..11
    int day;         // 0: the month with no day chosen
    bool operator==(const DayTarget&) const = default;
};

// `day` is the chosen day of the shown month, 0 for none. Without one, an arrow
// chooses today when the shown month holds it, else the 1st, and Page Up/Down change
// only the month. A day kept across Page Up/Down is cut to the new month's length.
// Nullopt when the key leads out of the twelve months or to where it already is.
std::optional<DayTarget> DayAfterKey(const MonthTable& table, int day, Date today, DayKey key);

}  // namespace mb::schedit

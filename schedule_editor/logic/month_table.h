#pragma once
// The editor's twelve months: this month and the eleven after it, each with its
// holiday flags as kept in [Holyday] of the host settings file.
#include "calendar_logic/civil_date.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mb::schedit {

inline constexpr int kMonthCount = 12;
inline constexpr std::size_t kFlagCount = 31;
inline constexpr char kHolidayFlag = '1';
inline constexpr char kWorkingFlag = '0';

struct MonthEntry {
    Date first;         // the month's first day
    std::string flags;  // character n-1 belongs to day n: "1" holiday, "0" working day

    bool operator==(const MonthEntry&) const = default;
};

struct MonthTable {
    std::array<MonthEntry, kMonthCount> Months;  // Months[0] is the first month shown
    int CurrentMonth = 1;                        // 1..12: the month shown

    MonthEntry& Current() { return Months.at(static_cast<std::size_t>(CurrentMonth - 1)); }
    const MonthEntry& Current() const { return Months.at(static_cast<std::size_t>(CurrentMonth - 1)); }
};

// Exactly 31 flags of one byte each: padded with blanks, or cut; a character that
// is no printable ASCII counts as one day and becomes "?" (neither holiday nor
// working day).
std::string FitFlags(std::string_view value);

Date FirstOfMonth(Date d);
// First day of the month n months after the month of `d`.
Date AddMonths(Date d, int n);

// "2000年5月": the month buttons.
std::string MonthCaption(Date month);
// "200005": the month's key in [Holyday] and the middle of its message file's name.
std::string MonthKey(Date month);
// The month of a key that is exactly six digits of a year (from 1) and a month.
std::optional<Date> ParseMonthKey(std::string_view key);

// A right click: "1" when it was "0", "0" otherwise. Days outside 1..31 change nothing.
void ToggleFlag(MonthEntry& month, int day);

}  // namespace mb::schedit

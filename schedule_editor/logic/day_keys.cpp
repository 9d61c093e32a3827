/*
 * Works out where a calendar key moves the chosen day within the twelve-month table. DayAfterKey
 * turns the key into a target month index and day. MonthIndexOf maps a date back to one of the
 * twelve, so a step across a month edge lands only in a month the table holds.
 */
#include "logic/day_keys.h"

#include <algorithm>

namespace mb::schedit {
namespace {

// The index of the month among the twelve that holds `d`.
std::optional<int> MonthIndexOf(const MonthTable& table, Date d) {
    // This is a linear search over the table and gives nullopt when the date's month is not among
    // the twelve, so a step past either end of the table goes nowhere.
    for (int i = 0; i < kMonthCount; ++i) {
        const Date first = table.Months[static_cast<std::size_t>(i)].first;
        if (first.year == d.year && first.month == d.month) return i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DayTarget> DayAfterKey(const MonthTable& table, int day, Date today, DayKey key) {
    // CurrentMonth is one-based while monthIndex is zero-based, so `shown` is what an unchanged
    // target compares against.
    const int shown = table.CurrentMonth - 1;
    const Date first = table.Current().first;
    std::optional<DayTarget> to;
    switch (key) {
        case DayKey::Left:
        case DayKey::Right:
        case DayKey::Up:
        case DayKey::Down: {
            if (day == 0) {
                to = DayTarget{shown, today.year == first.year && today.month == first.month ? today.day : 1};
                break;
            }
            const int by = key == DayKey::Left ? -1 : key == DayKey::Right ? 1 : key == DayKey::Up ? -7 : 7;
            // The step is made on the whole date, so it can cross into the previous or next month.
            const Date d = AddDays({first.year, first.month, day}, by);
            if (std::optional<int> index = MonthIndexOf(table, d)) to = DayTarget{*index, d.day};
            break;
        }
        case DayKey::PageUp:
        case DayKey::PageDown: {
            const int index = shown + (key == DayKey::PageUp ? -1 : 1);
            if (index < 0 || index >= kMonthCount) break;
            const Date month = table.Months[static_cast<std::size_t>(index)].first;
            // Day 0 stays 0. Otherwise the day is clipped: day 31 paged into a 30-day month
            // becomes 30.
            to = DayTarget{index, day == 0 ? 0 : std::min(day, DaysInMonth(month.year, month.month))};
            break;
        }
        case DayKey::Home:
            if (std::optional<int> index = MonthIndexOf(table, today)) to = DayTarget{*index, today.day};
            break;
    }
    if (to && *to == DayTarget{shown, day}) return std::nullopt;
    return to;
}

}  // namespace mb::schedit

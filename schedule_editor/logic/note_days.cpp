/*
 * Marks the days of a month file that hold a line other than a holiday label, reading the whole
 * file once.
 */
#include "logic/note_days.h"

#include <algorithm>

namespace mb::schedit {

bool IsHolidayLabel(std::string_view line) {
    constexpr std::string_view open = "《", close = "》";
    // A label must be longer than its two brackets, so "《》" alone counts as a note.
    return line.size() > open.size() + close.size() && line.substr(0, open.size()) == open &&
           line.substr(line.size() - close.size()) == close;
}

bool HoldsNotes(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return !IsHolidayLabel(l); });
}

DayFlags NoteDaysOf(const MessageFile& file) {
    DayFlags days;
    const auto month = file.TryReadMonth();
    // An unreadable file marks no day.
    if (!month) return days;
    for (std::size_t i = 0; i < month->size() && i < days.size(); ++i) days[i] = HoldsNotes((*month)[i]);
    return days;
}

}  // namespace mb::schedit

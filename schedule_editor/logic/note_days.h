#pragma once
// Which days of a month hold the user's notes: the calendar marks them.
#include "logic/message_file.h"

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace mb::schedit {

// Bit n-1 stands for day n.
using DayFlags = std::bitset<31>;

// A holiday label the editor puts first into a holiday ("《成人の日》") is no note of
// the user's: a day holding only its label is not marked, as MBTimer leaves such
// lines out of today's notes.
bool IsHolidayLabel(std::string_view line);
bool HoldsNotes(const std::vector<std::string>& lines);

// The days of the month file with notes; none when the file cannot be read.
DayFlags NoteDaysOf(const MessageFile& file);

}  // namespace mb::schedit

#pragma once
// The time a day note begins with, as people write it in the calendar: "15:00 歯医者",
// "15:00歯医者", "9:30　会議", "１５：００ 歯医者", "15時 歯医者", "15時30分 …", "7時半".
#include <optional>
#include <string_view>

namespace mb::timer {

// Minutes since midnight of the time at the very start of `note` (blanks before it
// allowed); nullopt when the note does not start with a time of day. "15時間" is a
// length of time, "1500" and "15:0" are no times, "25:00" is none either.
std::optional<int> NoteStartMinutes(std::string_view note);

// A holiday label the editor put first into a day ("《成人の日》"): no note of the user's.
bool IsHolidayLabel(std::string_view line);

}  // namespace mb::timer

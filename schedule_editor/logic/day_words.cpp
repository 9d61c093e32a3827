/*
 * Builds the Japanese text for the shown month or the chosen day from the calendar library's era,
 * lunar, rokuyo, holiday and solar-term lookups, joining the optional parts with single spaces.
 */
#include "logic/day_words.h"

#include "calendar_logic/koyomi.h"
#include "calendar_logic/mHolyday.h"

namespace mb::schedit {
namespace {

std::string YearMonth(Date d) {
    return std::to_string(d.year) + "年" + std::to_string(d.month) + "月";
}

// Empty parts are skipped, so a lookup that finds nothing leaves no stray space.
void Append(std::string& text, std::string_view part) {
    if (part.empty()) return;
    text += ' ';
    text += part;
}

}  // namespace

std::string MonthWords(Date month) {
    const std::string first = EraYearText({month.year, month.month, 1});
    const std::string last = EraYearText({month.year, month.month, DaysInMonth(month.year, month.month)});
    if (last.empty()) return YearMonth(month);
    // A month in which a new era began names both.
    const std::string eras = first.empty() || first == last ? last : first + "・" + last;
    return YearMonth(month) + "（" + eras + "）";
}

std::string DayWords(Date d, bool markedDayOff) {
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    // The table starts at Sunday, so Weekday gives 1 for Sunday through 7 for Saturday, hence the
    // minus one.
    std::string text = YearMonth(d) + std::to_string(d.day) + "日（" + kWeekdays[Weekday(d) - 1] + "）";
    text += EraYearText(d);  // right after the weekday's bracket, as calendars print it
    if (const std::optional<LunarDate> lunar = LunarDateOf(d)) {
        Append(text, LunarDateText(*lunar));
        Append(text, RokuyoName(*lunar));
    }
    const std::string holiday = HolidayName(d);
    // The user's own day-off mark shows as 休日 only when the law names no holiday for that day.
    Append(text, holiday.empty() && markedDayOff ? std::string("休日") : holiday);
    if (const std::optional<int> term = SolarTermOn(d)) Append(text, SolarTermName(*term));
    return text;
}

}  // namespace mb::schedit

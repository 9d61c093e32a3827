#pragma once
// The chosen day in words under the calendar, for the eye and for screen readers,
// which cannot read the calendar's colours and marks.
#include "calendar_logic/civil_date.h"

#include <string>

namespace mb::schedit {

// "2027年1月（令和9年）": the shown month with its era year; a month in which an era
// began gives both ("1989年1月（昭和64年・平成元年）").
std::string MonthWords(Date month);

// "2027年1月11日（月）令和9年 旧12月4日 先負 成人の日", then the 二十四節気 of the day
// where there is one ("小寒"). A day the user marked as a day off that the law does
// not name reads "休日". Parts the calendar does not know (the 旧暦 outside
// 1900..2100, the era before 明治) are left out.
std::string DayWords(Date d, bool markedDayOff = false);

}  // namespace mb::schedit

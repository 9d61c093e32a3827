#pragma once
// The Japanese calendar's own marks of a day, 1900..2100: the era year (和暦), the
// lunisolar date (旧暦) and its 六曜, and the 二十四節気. The months and terms are
// computed from the new moons and the sun (calendar_logic/astronomy.h), in Japan's
// time (UTC+9), once for the whole range at the first question.
#include "calendar_logic/civil_date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mb::schedit {

inline constexpr Date kKoyomiFirst{1900, 1, 1};
inline constexpr Date kKoyomiLast{2100, 12, 31};

// The era and its year by the day each era began (明治 from 1868-10-23 on); an empty
// name before that.
struct EraYear {
    std::string_view era;
    int year = 0;
};
EraYear EraOf(Date d);
// "令和9年", "令和元年"; empty before 明治.
std::string EraYearText(Date d);

struct LunarDate {
    int month = 0;  // 1..12
    int day = 0;    // 1..30
    bool leap = false;
    auto operator<=>(const LunarDate&) const = default;
};
// nullopt outside kKoyomiFirst..kKoyomiLast.
std::optional<LunarDate> LunarDateOf(Date d);
// "旧12月4日", "旧閏11月3日".
std::string LunarDateText(LunarDate l);
// 大安, 赤口, 先勝, 友引, 先負, 仏滅 by (month + day) mod 6: 旧1月1日 is 先勝.
std::string_view RokuyoName(LunarDate l);

// The 二十四節気 in calendar-year order: 0 小寒 (285 degrees), 1 大寒, ... 5 春分 (0),
// ... 23 冬至 (270). The odd ones are the 中気 that name the months.
inline constexpr int kSolarTermCount = 24;
std::string_view SolarTermName(int index);
// The sun's apparent longitude (degrees) of a term.
int SolarTermLongitude(int index);

struct SolarTermMoment {
    int index = 0;
    Date date;            // in Japan's time
    int secondOfDay = 0;  // rounded down to the second
};
// The term falling on d (Japan's time), if any, within the range.
std::optional<int> SolarTermOn(Date d);
// The 24 terms of a year of the range (小寒 .. 冬至); empty for other years.
std::vector<SolarTermMoment> SolarTermsOf(int year);

struct NewMoonMoment {
    Date date;
    int secondOfDay = 0;
};
// The new moons of a year of the range, in Japan's time.
std::vector<NewMoonMoment> NewMoonsOf(int year);

}  // namespace mb::schedit

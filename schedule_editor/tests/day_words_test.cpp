// The chosen day in words under the calendar, and the shown month with its era year.
#include "logic/day_words.h"

#include <gtest/gtest.h>

namespace mb::schedit {
namespace {

// The words join date, weekday, era year, lunar date, rokuyo, holiday name and term; a user-marked
// day without a holiday gets 休日, unmarking cannot remove a holiday's name, lunar date and rokuyo
// stop after 2100, and before the eras only the date and weekday remain.
TEST(DayWords, DateWeekdayEraLunarDateRokuyoHolidayAndTerm) {
    struct {
        const char* name;
        Date day;
        bool markedDayOff;
        const char* words;
    } cases[] = {
        {"a holiday", {2027, 1, 11}, true, "2027年1月11日（月）令和9年 旧12月4日 先負 成人の日"},
        {"a term", {2027, 1, 5}, false, "2027年1月5日（火）令和9年 旧11月28日 友引 小寒"},
        {"an ordinary day", {2027, 1, 6}, false, "2027年1月6日（水）令和9年 旧11月29日 先負"},
        {"a holiday that is a term", {2027, 3, 21}, true, "2027年3月21日（日）令和9年 旧2月14日 先負 春分の日 春分"},
        {"a day the user marked", {2027, 1, 6}, true, "2027年1月6日（水）令和9年 旧11月29日 先負 休日"},
        {"a law's day the user unmarked", {2027, 1, 11}, false, "2027年1月11日（月）令和9年 旧12月4日 先負 成人の日"},
        {"the last day of an era", {2019, 4, 30}, true, "2019年4月30日（火）平成31年 旧3月26日 仏滅 国民の休日"},
        {"the first year of an era", {2019, 5, 1}, true, "2019年5月1日（水）令和元年 旧3月27日 大安 天皇の即位の日"},
        {"a leap month", {2023, 3, 22}, false, "2023年3月22日（水）令和5年 旧閏2月1日 友引"},
        {"the first day known", {1900, 1, 1}, false, "1900年1月1日（月）明治33年 旧12月1日 赤口"},
        {"after the lunar dates", {2101, 1, 1}, false, "2101年1月1日（土）令和83年 元日"},
        {"before the eras", {1868, 10, 22}, false, "1868年10月22日（木）"},
    };
    for (const auto& c : cases) EXPECT_EQ(DayWords(c.day, c.markedDayOff), c.words) << c.name;
}

// When an era begins after the month's 1st, both era years are given joined by ・, as in January
// 1989; October 1868 gives only its one era year, since September 1868 gives none.
TEST(DayWords, MonthGivesItsEraYearAndBothWhereOneBegan) {
    struct {
        Date month;
        const char* words;
    } cases[] = {
        {{2027, 1, 1}, "2027年1月（令和9年）"},    {{2019, 5, 1}, "2019年5月（令和元年）"},
        {{2019, 4, 1}, "2019年4月（平成31年）"},   {{1989, 1, 1}, "1989年1月（昭和64年・平成元年）"},
        {{1868, 10, 1}, "1868年10月（明治元年）"}, {{1868, 9, 1}, "1868年9月"},
    };
    // Failures are labelled with the month's ISO text.
    for (const auto& c : cases) EXPECT_EQ(MonthWords(c.month), c.words) << IsoText(c.month);
}

}  // namespace
}  // namespace mb::schedit

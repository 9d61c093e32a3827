// Every date of 1948..2050 against a second, independent reading of the law: the
// year-by-year algorithm of the law's commentary, on std::chrono's calendar rather
// than our own date arithmetic, with the names written down here from their sources
// rather than from the code under test.
#include "calendar_logic/mHolyday.h"
#include "ini_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace mb::schedit {
namespace {

namespace ch = std::chrono;
using Day = ch::sys_days;

// Turns a calendar date into chrono's day count, so days can be compared and stepped by one.
Day MakeDay(int y, unsigned m, unsigned d) {
    return ch::year{y} / ch::month{m} / ch::day{d};
}

// The nth Monday of a month, counting from 1: NthMonday(2026, 1, 2) is 12 January 2026.
Day NthMonday(int y, unsigned m, unsigned n) {
    return ch::year_month_weekday{ch::year{y}, ch::month{m}, ch::Monday[n]};
}

// Day of the month for year y: a per-period base, plus 0.242194 days a year, minus one day per
// four years, truncated. For March 2026 that is 20.8431 + 0.242194 * 46 - 11 = 20.98, so the 20th.
// Before 1980 the four-year term counts from 1983, and C++ division truncates toward zero, so for
// 1979 int(-4 / 4) is -1 and a day is added back.
int Equinox(double base1900, double base1980, double base2100, int y) {
    if (y < 1980) return int(base1900 + 0.242194 * (y - 1980) - int((y - 1983) / 4));
    if (y < 2100) return int(base1980 + 0.242194 * (y - 1980) - int((y - 1980) / 4));
    return int(base2100 + 0.242194 * (y - 1980) - int((y - 1980) / 4));
}

// The names the calendar shows. Where its naming table has a row for a holiday, the
// table's name, also where the law's list spells it otherwise (子供の日, the law's
// こどもの日); the substitute and sandwiched days are named by the calendar too.
const char kNewYearsDay[] = "元日";
const char kComingOfAgeDay[] = "成人の日";
const char kFoundationDay[] = "建国記念の日";
const char kEmperorsBirthday[] = "天皇誕生日";
const char kVernalEquinoxDay[] = "春分の日";
const char kGreeneryDayInApril[] = "みどりの日";  // 29 April, 1989-2006
const char kConstitutionDay[] = "憲法記念日";
const char kChildrensDay[] = "子供の日";
const char kMarineDay[] = "海の日";
const char kRespectForTheAgedDay[] = "敬老の日";
const char kAutumnalEquinoxDay[] = "秋分の日";
const char kSportsDayBefore2020[] = "体育の日";
const char kCultureDay[] = "文化の日";
const char kLabourThanksgivingDay[] = "勤労感謝の日";
const char kWedding1959[] = "皇太子明仁親王の結婚の儀";
const char kFuneral1989[] = "昭和天皇の大喪の礼";
const char kEnthronement1990[] = "即位礼正殿の儀";
const char kWedding1993[] = "皇太子徳仁親王の結婚の儀";
const char kSubstituteHoliday[] = "振替休日";
const char kCitizensHoliday[] = "国民の休日";
// Holidays the table has no row for (later laws): the law's own names.
const char kShowaDay[] = "昭和の日";
const char kGreeneryDayInMay[] = "みどりの日";  // 4 May, from 2007
const char kMountainDay[] = "山の日";
const char kSportsDay[] = "スポーツの日";
const char kAccession2019[] = "天皇の即位の日";
const char kEnthronement2019[] = "即位礼正殿の儀の行われる日";

// The 国民の祝日 of year y with their dates (Article 2 and the Olympic moves), before
// the start of the law is taken off.
std::map<Day, std::string> Article2(int y) {
    // The map holds one name per day, so a later add on the same day would replace an earlier one.
    // The rules with no year bound (autumnal equinox, 3 and 23 November) fall after 20 July even
    // in 1948, so the law's start removes none of them.
    std::map<Day, std::string> s;
    auto add = [&](Day d, const char* name) { s[d] = name; };
    if (y >= 1949) add(MakeDay(y, 1, 1), kNewYearsDay);
    if (y >= 1949 && y <= 1999) add(MakeDay(y, 1, 15), kComingOfAgeDay);
    if (y >= 2000) add(NthMonday(y, 1, 2), kComingOfAgeDay);
    if (y >= 1967) add(MakeDay(y, 2, 11), kFoundationDay);
    if (y >= 1949 && y <= 1988) add(MakeDay(y, 4, 29), kEmperorsBirthday);
    if (y >= 1989 && y <= 2018) add(MakeDay(y, 12, 23), kEmperorsBirthday);
    if (y >= 2020) add(MakeDay(y, 2, 23), kEmperorsBirthday);
    if (y >= 1949) add(MakeDay(y, 3, unsigned(Equinox(20.8357, 20.8431, 21.8510, y))), kVernalEquinoxDay);
    if (y >= 1989 && y <= 2006) add(MakeDay(y, 4, 29), kGreeneryDayInApril);
    if (y >= 2007) add(MakeDay(y, 4, 29), kShowaDay);
    if (y >= 1949) add(MakeDay(y, 5, 3), kConstitutionDay);
    if (y >= 2007) add(MakeDay(y, 5, 4), kGreeneryDayInMay);
    if (y >= 1949) add(MakeDay(y, 5, 5), kChildrensDay);
    if (y >= 1996 && y <= 2002) add(MakeDay(y, 7, 20), kMarineDay);
    if ((y >= 2003 && y <= 2019) || y >= 2022) add(NthMonday(y, 7, 3), kMarineDay);
    if (y == 2020) add(MakeDay(y, 7, 23), kMarineDay);
    if (y == 2021) add(MakeDay(y, 7, 22), kMarineDay);
    if ((y >= 2016 && y <= 2019) || y >= 2022) add(MakeDay(y, 8, 11), kMountainDay);
    if (y == 2020) add(MakeDay(y, 8, 10), kMountainDay);
    if (y == 2021) add(MakeDay(y, 8, 8), kMountainDay);
    if (y >= 1966 && y <= 2002) add(MakeDay(y, 9, 15), kRespectForTheAgedDay);
    if (y >= 2003) add(NthMonday(y, 9, 3), kRespectForTheAgedDay);
    add(MakeDay(y, 9, unsigned(Equinox(23.2588, 23.2488, 24.2488, y))), kAutumnalEquinoxDay);
    if (y >= 1966 && y <= 1999) add(MakeDay(y, 10, 10), kSportsDayBefore2020);
    if (y >= 2000 && y <= 2019) add(NthMonday(y, 10, 2), kSportsDayBefore2020);
    if (y >= 2022) add(NthMonday(y, 10, 2), kSportsDay);
    if (y == 2020) add(MakeDay(y, 7, 24), kSportsDay);
    if (y == 2021) add(MakeDay(y, 7, 23), kSportsDay);
    add(MakeDay(y, 11, 3), kCultureDay);
    add(MakeDay(y, 11, 23), kLabourThanksgivingDay);
    return s;
}

std::map<Day, std::string> LawHolidays(int y) {
    const Day lawStarts = MakeDay(1948, 7, 20);
    std::map<Day, std::string> s;
    for (const auto& [d, name] : Article2(y))
        if (d >= lawStarts) s[d] = name;
    // These 2019 days go into s, so they count like Article 2 days for substitutes and sandwiched
    // days. That is what makes 30 April and 2 May 2019 国民の休日.
    if (y == 2019) {
        s[MakeDay(2019, 5, 1)] = kAccession2019;
        s[MakeDay(2019, 10, 22)] = kEnthronement2019;
    }
    // s holds only the 国民の祝日, and substitute and sandwiched days are judged against it. h adds the
    // ceremony days, substitutes and 国民の休日, so a ceremony day never causes either.
    std::map<Day, std::string> h = s;
    const std::map<Day, const char*> oneOff = {{MakeDay(1959, 4, 10), kWedding1959},
                                               {MakeDay(1989, 2, 24), kFuneral1989},
                                               {MakeDay(1990, 11, 12), kEnthronement1990},
                                               {MakeDay(1993, 6, 9), kWedding1993}};
    for (const auto& [d, name] : oneOff)
        if (ch::year_month_day{d}.year() == ch::year{y}) h[d] = name;

    // From 12 April 1973 a Sunday holiday moves on to the next day. Before 2007 it moves only if
    // that Monday is not itself a holiday; from 2007 it moves to the first day that is not. In
    // 2026, 3 May is a Sunday and 4 and 5 May are holidays, so 6 May becomes 振替休日.
    for (const auto& [d, name] : s) {
        if (ch::weekday{d} != ch::Sunday || d < MakeDay(1973, 4, 12)) continue;
        Day e = d + ch::days{1};
        if (d < MakeDay(2007, 1, 1)) {
            if (!s.count(e)) h[e] = kSubstituteHoliday;
        } else {
            while (s.count(e)) e += ch::days{1};
            h[e] = kSubstituteHoliday;
        }
    }
    // From 27 December 1985, a day not yet named whose neighbours on both sides are 国民の祝日 becomes
    // 国民の休日, except on a Sunday before 2007. In 2026, 22 September lies between 敬老の日 on the 21st
    // and 秋分の日 on the 23rd.
    for (Day m = MakeDay(y, 1, 1); m <= MakeDay(y, 12, 31); m += ch::days{1}) {
        if (m < MakeDay(1985, 12, 27) || h.count(m)) continue;
        if (!s.count(m - ch::days{1}) || !s.count(m + ch::days{1})) continue;
        if (m < MakeDay(2007, 1, 1) && ch::weekday{m} == ch::Sunday) continue;
        h[m] = kCitizensHoliday;
    }
    return h;
}

std::string Iso(Day d) {
    const ch::year_month_day ymd{d};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return text;
}

// The days are walked and named on std::chrono's calendar too, so a fault in our own
// date arithmetic cannot skip a day or shift both sides alike.
TEST(HolidayLaw, EveryDateFrom1948To2050) {
    std::map<Day, std::string> law;
    for (int y = 1948; y <= 2050; ++y) law.merge(LawHolidays(y));
    // Every differing day is counted, but only the first 20 are reported, so one wrong rule does
    // not flood the output.
    int wrong = 0;
    for (Day d = MakeDay(1948, 1, 1); d <= MakeDay(2050, 12, 31); d += ch::days{1}) {
        const ch::year_month_day ymd{d};
        const Date date{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
        const auto it = law.find(d);
        const std::string expected = it == law.end() ? "" : it->second;
        const std::string actual = HolidayName(date);
        if (actual != expected && ++wrong <= 20) ADD_FAILURE() << Iso(d) << ": " << actual << ", law: " << expected;
    }
    EXPECT_EQ(wrong, 0);
}

// How often each equinox day occurred, as counted against astronomy for 1948..2050.
TEST(HolidayLaw, EquinoxDaysSpread) {
    // Keys are month and day, what remains of KeyText after its first four characters, such as
    // 0320. The counts add up to 102 vernal days for 1949..2050 and 103 autumnal days for
    // 1948..2050, one per year. try_emplace keeps the first year a key was seen, and the second
    // member is overwritten with each later one.
    std::map<std::string, int> count;
    std::map<std::string, std::pair<int, int>> span;
    for (int y = 1948; y <= 2050; ++y)
        for (const Date d : {Date{y, 3, 20}, Date{y, 3, 21}, Date{y, 9, 22}, Date{y, 9, 23}, Date{y, 9, 24}}) {
            const std::string name = HolidayName(d);
            if (name != "春分の日" && name != "秋分の日") continue;
            const std::string key = KeyText(d).substr(4);
            ++count[key];
            auto [it, added] = span.try_emplace(key, y, y);
            it->second.second = y;
        }
    EXPECT_EQ(count, (std::map<std::string, int>{{"0320", 45}, {"0321", 57}, {"0922", 12}, {"0923", 83}, {"0924", 8}}));
    EXPECT_EQ(span["0320"].first, 1960);
    EXPECT_EQ(span["0321"].second, 2047);
    EXPECT_EQ(span["0922"], std::make_pair(2012, 2049));
    EXPECT_EQ(span["0924"], std::make_pair(1951, 1979));
}

#ifndef _WIN32
// "date<TAB>name" lines for 1948-01-01 .. 2050-12-31.
std::string LawList() {
    // The same lines as the program's range output, in date order within each year.
    std::string out;
    for (int y = 1948; y <= 2050; ++y)
        for (const auto& [d, name] : LawHolidays(y)) out += Iso(d) + "\t" + name + "\n";
    return out;
}

// The command-line program, natively (it is the quick check against official lists).
class HolidaysProgram : public ::testing::Test {
protected:
    // Runs the holidays program beside the tests with stdout redirected to out.txt, using POSIX
    // shell quoting, and stderr discarded. If no output file appears, the result is empty; the
    // exit code is stored when code is given.
    std::string Run(const std::string& arguments, int* code = nullptr) {
        const std::string out = folder_.File("out.txt");
        const int rc = test::RunBeside("holidays", arguments + " >'" + out + "' 2>/dev/null");
        if (code) *code = rc;
        return test::Exists(out) ? test::ReadBytes(out) : std::string();
    }
    test::TempFolder folder_;
};

TEST_F(HolidaysProgram, RangeAgreesWithTheLaw) {
    int code = -1;
    EXPECT_EQ(Run("1948-01-01 2050-12-31", &code), LawList());
    EXPECT_EQ(code, 0);
}

TEST_F(HolidaysProgram, TableOf2026) {
    // The --table listing uses its own names in 《》, which differ in places from HolidayName's (元旦,
    // 建国記念日, こどもの日).
    EXPECT_EQ(Run("--table 2026"),
              "20260101\t《元旦》\n20260112\t《成人の日》\n20260211\t《建国記念日》\n20260223\t《天皇誕生日》\n"
              "20260320\t《春分の日》\n20260429\t《昭和の日》\n20260503\t《憲法記念日》\n20260504\t《みどりの日》\n"
              "20260505\t《こどもの日》\n20260720\t《海の日》\n20260811\t《山の日》\n20260921\t《敬老の日》\n"
              "20260922\t《国民の休日》\n20260923\t《秋分の日》\n20261012\t《スポーツの日》\n20261103\t《文化の日》\n"
              "20261123\t《勤労感謝の日》\n");
}

TEST_F(HolidaysProgram, RejectsBadArguments) {
    // A single date, an impossible or unpadded date, a reversed range, and --table with a missing,
    // non-numeric or zero year each give no output and exit code 2.
    for (const char* arguments : {"", "2026-01-01", "2026-02-30 2026-03-01", "2026-1-1 2026-12-31",
                                  "2026-12-31 2026-01-01", "--table", "--table 20x6", "--table 0"}) {
        int code = -1;
        EXPECT_EQ(Run(arguments, &code), "") << arguments;
        EXPECT_EQ(code, 2) << arguments;
    }
}
#endif

}  // namespace
}  // namespace mb::schedit

// The Japanese calendar's marks of known days (almanac values), the month rules over
// the whole range, and the `koyomi` tool. Every day of the range is compared with an
// independent computation by koyomi_reference.py (a test of its own).
#include "calendar_logic/koyomi.h"
#include "ini_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace mb::schedit {
namespace {

// "令和9年 旧12月4日 先負[ 小寒]", as the tool prints a day after its date.
std::string Marks(Date d) {
    // The lunar date, era year and rokuyō come first, and a solar term is added only on a day that
    // holds one. A day with no lunar date gives "(none)", so a failing case prints that instead of
    // crashing.
    const auto lunar = LunarDateOf(d);
    if (!lunar) return "(none)";
    std::string text = EraYearText(d) + " " + LunarDateText(*lunar) + " " + std::string(RokuyoName(*lunar));
    if (const auto term = SolarTermOn(d)) text += " " + std::string(SolarTermName(*term));
    return text;
}

struct DayCase {
    const char* name;
    Date date;
    const char* marks;
};

// The cases cover both ends of the range, both sides of each era change, first days of leap months
// (shown as 旧閏) and equinoxes spread over the range.
TEST(Koyomi, KnownDays) {
    const DayCase cases[] = {
        {"coming-of-age day 2027", {2027, 1, 11}, "令和9年 旧12月4日 先負"},
        {"first day of the range", {1900, 1, 1}, "明治33年 旧12月1日 赤口"},
        {"last day of the range", {2100, 12, 31}, "令和82年 旧12月1日 赤口"},
        {"last day of 明治", {1912, 7, 29}, "明治45年 旧6月16日 先負"},
        {"大正 begins", {1912, 7, 30}, "大正元年 旧6月17日 仏滅"},
        {"last day of 大正", {1926, 12, 24}, "大正15年 旧11月20日 赤口"},
        {"昭和 begins", {1926, 12, 25}, "昭和元年 旧11月21日 先勝"},
        {"last day of 昭和", {1989, 1, 7}, "昭和64年 旧11月30日 仏滅"},
        {"平成 begins", {1989, 1, 8}, "平成元年 旧12月1日 赤口"},
        {"last day of 平成", {2019, 4, 30}, "平成31年 旧3月26日 仏滅"},
        {"令和 begins", {2019, 5, 1}, "令和元年 旧3月27日 大安"},
        {"lunar new year 2024 is 先勝", {2024, 2, 10}, "令和6年 旧1月1日 先勝"},
        {"閏10月 1984", {1984, 11, 23}, "昭和59年 旧閏10月1日 仏滅"},
        {"閏4月 2020", {2020, 5, 23}, "令和2年 旧閏4月1日 仏滅"},
        {"閏2月 2023", {2023, 3, 22}, "令和5年 旧閏2月1日 友引"},
        {"閏6月 2025", {2025, 7, 25}, "令和7年 旧閏6月1日 赤口"},
        {"春分 1900", {1900, 3, 21}, "明治33年 旧2月21日 仏滅 春分"},
        {"秋分 1950", {1950, 9, 23}, "昭和25年 旧8月12日 先勝 秋分"},
        {"春分 2000", {2000, 3, 20}, "平成12年 旧2月15日 仏滅 春分"},
        {"秋分 2024", {2024, 9, 22}, "令和6年 旧8月20日 先負 秋分"},
        {"春分 2100", {2100, 3, 20}, "令和82年 旧2月10日 大安 春分"},
        {"小寒 2027", {2027, 1, 5}, "令和9年 旧11月28日 友引 小寒"},
    };
    // The case name is streamed into the failure message, so a failing row is identified.
    for (const DayCase& c : cases) EXPECT_EQ(Marks(c.date), c.marks) << c.name;
}

// 2033-34, where the 天保暦's wording contradicts itself: the months as the Japan
// Calendar Association recommends them, 閏11月 in 2033.
TEST(Koyomi, Year2033HasLeap11thMonth) {
    // Each case is the first day of a month, or a term day, from July 2033 to March 2034, which
    // places the leap month after the 11th.
    const DayCase cases[] = {
        {"7th month", {2033, 7, 26}, "令和15年 旧7月1日 先勝"},
        {"8th month, no 中気", {2033, 8, 25}, "令和15年 旧8月1日 友引"},
        {"9th month holds 秋分", {2033, 9, 23}, "令和15年 旧9月1日 先負 秋分"},
        {"10th month", {2033, 10, 23}, "令和15年 旧10月1日 仏滅 霜降"},
        {"11th month holds 小雪", {2033, 11, 22}, "令和15年 旧11月1日 大安 小雪"},
        {"and 冬至", {2033, 12, 21}, "令和15年 旧11月30日 仏滅 冬至"},
        {"閏11月", {2033, 12, 22}, "令和15年 旧閏11月1日 大安"},
        {"12th month", {2034, 1, 20}, "令和16年 旧12月1日 赤口 大寒"},
        {"lunar new year 2034", {2034, 2, 19}, "令和16年 旧1月1日 先勝"},
        {"2nd month holds 春分", {2034, 3, 20}, "令和16年 旧2月1日 友引 春分"},
    };
    for (const DayCase& c : cases) EXPECT_EQ(Marks(c.date), c.marks) << c.name;
}

// Over the whole range: months of 29 or 30 days; no leap month holds a 中気 (the odd
// terms); the four fixed 中気 in their months, but for 2033's 秋分.
TEST(Koyomi, MonthRulesHoldEverywhere) {
    // Each day from the second of the range to kKoyomiLast is compared with the day before. The
    // dereference relies on LunarDateOf having a value everywhere in the range.
    LunarDate previous = *LunarDateOf(kKoyomiFirst);
    int leapMonths = 0;
    for (Date d = AddDays(kKoyomiFirst, 1); d <= kKoyomiLast; d = AddDays(d, 1)) {
        const LunarDate l = *LunarDateOf(d);
        // On a first day, the month before must have ended on day 29 or 30. A leap month repeats
        // the previous month's number; otherwise the month advances, and previous.month % 12 + 1
        // wraps 12 to 1 (for example 5 gives 6, 12 gives 1).
        if (l.day == 1) {
            ASSERT_TRUE(previous.day == 29 || previous.day == 30) << IsoText(d);
            if (l.leap) {
                ++leapMonths;
                ASSERT_EQ(l.month, previous.month) << IsoText(d);
            } else {
                ASSERT_EQ(l.month, previous.month % 12 + 1) << IsoText(d);
            }
        } else {
            // Any other day is the previous day plus one, in the same month with the same leap
            // flag.
            ASSERT_EQ(l, (LunarDate{previous.month, previous.day + 1, previous.leap})) << IsoText(d);
        }
        // Term longitudes run in 15-degree steps from 285 at index 0, so index 5 is 0°, 11 is 90°,
        // 17 is 180° and 23 is 270°. These map to months 2, 5, 8 and 11.
        if (const auto term = SolarTermOn(d); term && *term % 2 == 1) {
            EXPECT_FALSE(l.leap) << IsoText(d) << " " << SolarTermName(*term);
            const int fixedMonth = *term == 23 ? 11 : *term == 5 ? 2 : *term == 11 ? 5 : *term == 17 ? 8 : 0;
            // 2033-09-23 is skipped because the 2033 test puts that 秋分 in the 9th month.
            if (fixedMonth && d != Date{2033, 9, 23}) {
                EXPECT_EQ(l.month, fixedMonth) << IsoText(d);
            }
        }
        previous = l;
    }
    // 201 years at 7 leap months per 19 years gives about 74.05, so 74 is expected.
    EXPECT_EQ(leapMonths, 74);  // 7 in every 19 years
}

TEST(Koyomi, OutsideTheRange) {
    // The day before the range, the day after it and a nonexistent date all give neither a lunar
    // date nor a term.
    for (const Date d : {Date{1899, 12, 31}, Date{2101, 1, 1}, Date{2026, 2, 30}}) {
        EXPECT_FALSE(LunarDateOf(d)) << IsoText(d);
        EXPECT_FALSE(SolarTermOn(d)) << IsoText(d);
    }
    EXPECT_TRUE(SolarTermsOf(1899).empty());
    EXPECT_TRUE(NewMoonsOf(2101).empty());
    // EraYearText is empty before 1868-10-23, the first day this code counts as 明治元年.
    EXPECT_EQ(EraYearText({1868, 10, 22}), "");
    EXPECT_EQ(EraYearText({1868, 10, 23}), "明治元年");
}

// Moments to the minute as the almanacs give them (Japan's time).
TEST(Koyomi, TermAndNewMoonMoments) {
    // The terms come back in index order. Name and longitude are checked at index 0 (小寒), 5 (春分)
    // and 23 (冬至).
    const auto terms = SolarTermsOf(2024);
    ASSERT_EQ(terms.size(), 24u);
    for (int i = 0; i < kSolarTermCount; ++i) EXPECT_EQ(terms[i].index, i);
    EXPECT_EQ(SolarTermName(0), "小寒");
    EXPECT_EQ(SolarTermName(5), "春分");
    EXPECT_EQ(SolarTermName(23), "冬至");
    EXPECT_EQ(SolarTermLongitude(0), 285);
    EXPECT_EQ(SolarTermLongitude(5), 0);
    EXPECT_EQ(SolarTermLongitude(23), 270);
    // Seconds are divided by 60 with truncation, so only the minute is compared. For example,
    // 05:49 is (5*60+49)*60 = 20940 seconds, which gives minute 349.
    auto minute = [](Date date, int second) { return IsoText(date) + " " + std::to_string(second / 60); };
    EXPECT_EQ(minute(terms[0].date, terms[0].secondOfDay), minute({2024, 1, 6}, (5 * 60 + 49) * 60));
    EXPECT_EQ(minute(terms[5].date, terms[5].secondOfDay), minute({2024, 3, 20}, (12 * 60 + 6) * 60));
    const auto equinox2000 = SolarTermsOf(2000)[5];
    EXPECT_EQ(minute(equinox2000.date, equinox2000.secondOfDay), minute({2000, 3, 20}, (16 * 60 + 35) * 60));
    const auto moons = NewMoonsOf(2024);
    // 2024 has 13 new moons because the last one falls on 31 December.
    ASSERT_EQ(moons.size(), 13u);  // the 13th on 12-31
    EXPECT_EQ(moons[12].date, (Date{2024, 12, 31}));
    EXPECT_EQ(minute(moons[0].date, moons[0].secondOfDay), minute({2024, 1, 11}, (20 * 60 + 57) * 60));
}

#ifndef _WIN32
// Run starts the koyomi program found by RunBeside, sends stdout to out.txt in a temporary folder
// and discards stderr. It stores the exit code only when a pointer is given, and returns an empty
// string if no output file exists.
class KoyomiProgram : public ::testing::Test {
protected:
    std::string Run(const std::string& arguments, int* code = nullptr) {
        const std::string out = folder_.File("out.txt");
        const int rc = test::RunBeside("koyomi", arguments + " >'" + out + "' 2>/dev/null");
        if (code) *code = rc;
        return test::Exists(out) ? test::ReadBytes(out) : std::string();
    }
    test::TempFolder folder_;
};

// A date range prints one line per day, inclusive of both ends. --terms gives HH:MM,
// --terms-seconds gives HH:MM:SS, and --new-moons includes seconds. The first 20 characters are
// one 19-character line plus its newline.
TEST_F(KoyomiProgram, PrintsDaysAndTerms) {
    EXPECT_EQ(Run("2027-01-04 2027-01-05"),
              "2027-01-04 令和9年 旧11月27日 先勝\n2027-01-05 令和9年 旧11月28日 友引 小寒\n");
    EXPECT_EQ(Run("2033-12-22 2033-12-22"), "2033-12-22 令和15年 旧閏11月1日 大安\n");
    const std::string terms = Run("--terms 2024");
    const std::string firstTwo = "2024-01-06 05:49 小寒\n2024-01-20 23:07 大寒\n";
    EXPECT_EQ(terms.substr(0, firstTwo.size()), firstTwo);
    EXPECT_NE(terms.find("2024-03-20 12:06 春分\n"), std::string::npos);
    EXPECT_NE(Run("--terms-seconds 2024").find("2024-03-20 12:06:22 春分\n"), std::string::npos);
    EXPECT_EQ(Run("--new-moons 2024").substr(0, 20), "2024-01-11 20:57:17\n");
}

// Missing or single dates, impossible or unpadded dates, a reversed range, dates outside the
// range, a missing or bad year and an unknown option must all give exit code 2 and no output.
TEST_F(KoyomiProgram, RejectsBadArguments) {
    for (const char* arguments : {"", "2026-01-01", "2026-02-30 2026-03-01", "2026-1-1 2026-12-31",
                                  "2026-12-31 2026-01-01", "1899-12-31 1900-01-01", "2100-12-31 2101-01-01", "--terms",
                                  "--terms 20x6", "--terms 1899", "--terms 2101", "--new-moons 0", "--moons 2026"}) {
        // The code starts at -1, so a Run that never stores an exit code fails the check.
        int code = -1;
        EXPECT_EQ(Run(arguments, &code), "") << arguments;
        EXPECT_EQ(code, 2) << arguments;
    }
}
#endif

}  // namespace
}  // namespace mb::schedit

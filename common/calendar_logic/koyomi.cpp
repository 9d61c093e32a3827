#include "calendar_logic/koyomi.h"

#include "calendar_logic/astronomy.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace mb::schedit {
namespace {

constexpr double kUnixEpochJd = 2440587.5;  // 1970-01-01 00:00 UT
constexpr double kJstOffsetDays = 9.0 / 24.0;

struct Era {
    Date first;
    std::string_view name;
};
constexpr Era kEras[] = {
    {{2019, 5, 1}, "令和"},  {{1989, 1, 8}, "平成"},   {{1926, 12, 25}, "昭和"},
    {{1912, 7, 30}, "大正"}, {{1868, 10, 23}, "明治"},
};

constexpr std::string_view kTermNames[kSolarTermCount] = {
    "小寒", "大寒", "立春", "雨水", "啓蟄", "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至",
    "小暑", "大暑", "立秋", "処暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};
constexpr int kWinterSolstice = 23;

constexpr std::string_view kRokuyo[] = {"大安", "赤口", "先勝", "友引", "先負", "仏滅"};

// A moment in Japan's time: seconds since 1970-01-01 00:00 JST.
double JstSeconds(double jdTt) {
    return (astro::UtFromTt(jdTt) - kUnixEpochJd + kJstOffsetDays) * 86400.0;
}

long long DayOf(double jstSeconds) {
    return static_cast<long long>(std::floor(jstSeconds / 86400.0));
}

int SecondOfDay(double jstSeconds) {
    return static_cast<int>(std::floor(jstSeconds - static_cast<double>(DayOf(jstSeconds)) * 86400.0));
}

double JdOf(Date d) {
    return kUnixEpochJd + static_cast<double>(DaysFromCivil(d));
}

struct Term {
    int index;
    double jst;
    long long day;
};

struct Month {
    long long firstDay;  // JST day number of its new moon
    double newMoonJst;
    int number = 0;  // 0: outside the numbered span
    bool leap = false;
};

struct Koyomi {
    std::vector<Term> terms;    // from the 冬至 before the range to the one after it
    std::vector<Month> months;  // each runs to the day before the next one's first day
};

// The month numbers between two 冬至 months `from` (11) and `to` (the next 11). Twelve
// months between them: each follows the one before. Thirteen: the first month without a
// 中気 repeats the number of the month before it as its leap month (閏月).
//
// These are the rules calendar makers apply to the 天保暦's scheme (the month of 冬至 is
// the 11th, of 春分 the 2nd, of 夏至 the 5th, of 秋分 the 8th; a month is numbered by
// the 中気 it holds, a month without one is a leap month). In 2033-34 that scheme
// contradicts itself: a month holds both 小雪 and 冬至, the one before 秋分's month and
// the one after 冬至's month hold none, so 秋分 cannot fall in the 8th month and 冬至
// in the 11th with a leap month between. The Japan Calendar Association recommends
// 閏11月 in 2033 (2033-12-22 .. 2034-01-19), and calendar makers follow it; counting
// from the 冬至 month as here gives exactly that choice (8月 from 2033-08-25, 11月 from
// 2033-11-22 with 冬至 in it, 閏11月, then 12月 from 2034-01-20).
void NumberSpan(std::vector<Month>& months, const std::vector<bool>& hasMidTerm, std::size_t from, std::size_t to) {
    const bool leapYear = to - from == 13;
    bool leapSeen = false;
    int number = 11;
    months[from].number = 11;
    months[from].leap = false;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (leapYear && !leapSeen && !hasMidTerm[i]) {
            leapSeen = true;
            months[i].number = number;
            months[i].leap = true;
            continue;
        }
        number = number % 12 + 1;
        months[i].number = number;
        months[i].leap = false;
    }
}

// The terms whose moment falls in `year` (Japan's time): 小寒 in early January to 冬至
// in late December.
std::vector<Term> TermsOfYear(int year) {
    std::vector<Term> out;
    const double january6 = JdOf({year, 1, 6});
    for (int index = 0; index < kSolarTermCount; ++index) {
        const double tt = astro::SunReachesLongitude(SolarTermLongitude(index), january6 + 15.22 * index);
        const double jst = JstSeconds(tt);
        out.push_back({index, jst, DayOf(jst)});
    }
    return out;
}

// The new moons whose day (Japan's time) falls in the days first..last.
std::vector<Month> NewMoonsBetween(Date first, Date last) {
    std::vector<Month> out;
    const long long from = DaysFromCivil(first), to = DaysFromCivil(last);
    for (int n = astro::NewMoonNear(JdOf(first)) - 1; n <= astro::NewMoonNear(JdOf(last)) + 1; ++n) {
        const double jst = JstSeconds(astro::NewMoon(n));
        if (DayOf(jst) >= from && DayOf(jst) <= to) out.push_back({DayOf(jst), jst});
    }
    return out;
}

Koyomi Build() {
    Koyomi k;
    // The 冬至 of 1898 opens the span holding 1900-01-01; the 冬至 of 2101 closes the one
    // holding 2100-12-31.
    for (int year = kKoyomiFirst.year - 2; year <= kKoyomiLast.year + 1; ++year)
        for (const Term& t : TermsOfYear(year)) k.terms.push_back(t);
    k.months = NewMoonsBetween({kKoyomiFirst.year - 2, 1, 1}, {kKoyomiLast.year + 2, 1, 31});

    // Which month each term falls in, by day; a month's last day is the day before the
    // next new moon's.
    std::vector<bool> hasMidTerm(k.months.size(), false);
    std::vector<std::size_t> solsticeMonths;
    for (const Term& t : k.terms) {
        const auto next = std::upper_bound(k.months.begin(), k.months.end(), t.day,
                                           [](long long day, const Month& m) { return day < m.firstDay; });
        if (next == k.months.begin() || next == k.months.end()) continue;
        const auto i = static_cast<std::size_t>(std::distance(k.months.begin(), next) - 1);
        if (t.index % 2 == 1) hasMidTerm[i] = true;
        if (t.index == kWinterSolstice) solsticeMonths.push_back(i);
    }
    for (std::size_t s = 0; s + 1 < solsticeMonths.size(); ++s)
        NumberSpan(k.months, hasMidTerm, solsticeMonths[s], solsticeMonths[s + 1]);
    return k;
}

const Koyomi& Table() {
    static const Koyomi k = Build();
    return k;
}

bool InRange(Date d) {
    return IsValid(d) && kKoyomiFirst <= d && d <= kKoyomiLast;
}

Date DateOf(long long day) {
    return CivilFromDays(day);
}

}  // namespace

EraYear EraOf(Date d) {
    for (const Era& e : kEras)
        if (d >= e.first) return {e.name, d.year - e.first.year + 1};
    return {};
}

std::string EraYearText(Date d) {
    const EraYear e = EraOf(d);
    if (e.era.empty()) return {};
    return std::string(e.era) + (e.year == 1 ? std::string("元") : std::to_string(e.year)) + "年";
}

std::optional<LunarDate> LunarDateOf(Date d) {
    if (!InRange(d)) return std::nullopt;
    const Koyomi& k = Table();
    const long long day = DaysFromCivil(d);
    const auto next = std::upper_bound(k.months.begin(), k.months.end(), day,
                                       [](long long v, const Month& m) { return v < m.firstDay; });
    const Month& m = *std::prev(next);
    return LunarDate{m.number, static_cast<int>(day - m.firstDay + 1), m.leap};
}

std::string LunarDateText(LunarDate l) {
    return std::string("旧") + (l.leap ? "閏" : "") + std::to_string(l.month) + "月" + std::to_string(l.day) + "日";
}

std::string_view RokuyoName(LunarDate l) {
    return kRokuyo[(l.month + l.day) % 6];
}

std::string_view SolarTermName(int index) {
    return index >= 0 && index < kSolarTermCount ? kTermNames[index] : std::string_view();
}

int SolarTermLongitude(int index) {
    return (285 + 15 * index) % 360;
}

std::optional<int> SolarTermOn(Date d) {
    if (!InRange(d)) return std::nullopt;
    const Koyomi& k = Table();
    const long long day = DaysFromCivil(d);
    const auto it =
        std::lower_bound(k.terms.begin(), k.terms.end(), day, [](const Term& t, long long v) { return t.day < v; });
    if (it == k.terms.end() || it->day != day) return std::nullopt;
    return it->index;
}

std::vector<SolarTermMoment> SolarTermsOf(int year) {
    std::vector<SolarTermMoment> out;
    if (year < kKoyomiFirst.year || year > kKoyomiLast.year) return out;
    for (const Term& t : TermsOfYear(year)) out.push_back({t.index, DateOf(t.day), SecondOfDay(t.jst)});
    return out;
}

std::vector<NewMoonMoment> NewMoonsOf(int year) {
    std::vector<NewMoonMoment> out;
    if (year < kKoyomiFirst.year || year > kKoyomiLast.year) return out;
    for (const Month& m : NewMoonsBetween({year, 1, 1}, {year, 12, 31}))
        out.push_back({DateOf(m.firstDay), SecondOfDay(m.newMoonJst)});
    return out;
}

}  // namespace mb::schedit

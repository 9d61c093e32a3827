/*
 * Converts between proleptic Gregorian dates and a signed day count where 1970-01-01 is 0, and
 * derives weekdays, month lengths and validity from it. AddDays and Weekday go through the count,
 * and CivilFromDays inverts DaysFromCivil. ParseIsoDate checks its result with IsValid, and
 * FormatDate expands masks with month names the caller supplies.
 */
#include "calendar_logic/civil_date.h"

#include <cstdio>

namespace mb::schedit {

// Howard Hinnant's days_from_civil / civil_from_days: exact for every Gregorian year.
long long DaysFromCivil(Date d) {
    // Years start in March here, so February and its leap day come last; 2024-02-29 counts in year
    // 2023.
    const long long y = static_cast<long long>(d.year) - (d.month <= 2 ? 1 : 0);
    // Floors toward minus infinity: y = -1 gives era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Months counted from March: March is 0, February 11.
    const long long mp = (d.month + 9) % 12;
    // (153*mp+2)/5 is the number of days before month mp; April (mp 1) gives 31.
    const long long doy = (153 * mp + 2) / 5 + d.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset maps 1970-01-01 to 0: for it y=1969, era 4, doe 135080, and 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

Date CivilFromDays(long long z) {
    z += 719468;
    // Subtracting 146096 makes the division floor for days before 0000-03-01.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp 10 and 11 are January and February of the following year, hence the +1 below.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

Date AddDays(Date d, long long n) {
    return CivilFromDays(DaysFromCivil(d) + n);
}

int Weekday(Date d) {
    const long long days = DaysFromCivil(d);       // 1970-01-01 was a Thursday (5)
    // Adding 7 keeps a negative remainder positive: day -1 (1969-12-31) gives 3, so 4, Wednesday.
    const long long w = ((days % 7) + 7 + 4) % 7;  // 0 = Sunday
    return static_cast<int>(w) + 1;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 0 for a bad month makes IsValid reject it, since no day is both at least 1 and at most 0.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) return 29;
    return kDays[month - 1];
}

bool IsValid(Date d) {
    return d.year >= 1 && d.year <= 9999 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

std::optional<Date> ParseIsoDate(std::string_view text) {
    // Exactly ten characters; signs or spaces fail the digit check below.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d) return std::nullopt;
    const Date date{*y, *m, *d};
    // 2023-02-29 passes the digit checks but fails here.
    if (!IsValid(date)) return std::nullopt;
    return date;
}

std::string IsoText(Date d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string KeyText(Date d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
}

std::string FormatDate(Date d, std::string_view mask, const MonthNames& names) {
    std::string out;
    auto run = [&](std::size_t i, char c) {
        // OR with 0x20 lowercases ASCII letters, so "YYYY" and "yyyy" match alike.
        std::size_t n = 0;
        while (i + n < mask.size() && (mask[i + n] | 0x20) == c) ++n;
        return n;
    };
    auto digits = [&](int v, int width) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", width, v);
        out += buf;
    };
    const bool known = d.month >= 1 && d.month <= 12;
    for (std::size_t i = 0; i < mask.size();) {
        const char c = mask[i];
        if (c == '\\') {
            if (i + 1 < mask.size()) out += mask[i + 1];
            // A trailing backslash is dropped.
            i += 2;
        } else if (c == '"') {
            const std::size_t end = mask.find('"', i + 1);
            // An unclosed quote runs to the end of the mask.
            const std::size_t stop = end == std::string_view::npos ? mask.size() : end;
            out.append(mask.substr(i + 1, stop - i - 1));
            i = stop + 1;
        } else if ((c | 0x20) == 'y' && run(i, 'y') >= 2) {
            const std::size_t n = run(i, 'y');
            if (n >= 4) {
                digits(d.year, 4);
                i += 4;
            } else {
                digits(d.year % 100, 2);
                i += 2;
            }
        } else if ((c | 0x20) == 'm') {
            const std::size_t n = run(i, 'm');
            // "mmmmm" gives the full name, then the fifth 'm' prints the month with one digit.
            const std::size_t used = n > 4 ? 4 : n;
            // Names of a month outside 1..12 come out empty, while digits still print.
            if (used == 4)
                out += known ? names.full[d.month - 1] : "";
            else if (used == 3)
                out += known ? names.abbreviated[d.month - 1] : "";
            else
                digits(d.month, static_cast<int>(used));
            i += used;
        } else if ((c | 0x20) == 'd') {
            const std::size_t n = run(i, 'd');
            if (n <= 2)
                digits(d.day, static_cast<int>(n));
            else
                out.append(mask.substr(i, n));  // weekday names: not needed by any caller
            i += n;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace mb::schedit

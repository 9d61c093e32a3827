// Prints the Japanese calendar's marks for checking against other almanacs:
//   koyomi FROM TO               each day from FROM to TO (YYYY-MM-DD, 1900..2100):
//                                "date era-year 旧month日 六曜[ 節気]"
//   koyomi --terms YEAR          the year's 24 terms: "date HH:MM name" (Japan's time)
//   koyomi --terms-seconds YEAR  the same to the second: "date HH:MM:SS name"
//   koyomi --new-moons YEAR      the year's new moons: "date HH:MM:SS"
// Times are rounded down.
#include "calendar_logic/civil_date.h"
#include "calendar_logic/koyomi.h"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

using namespace mb::schedit;

namespace {

int Usage() {
    std::fputs(
        "usage: koyomi FROM TO                (dates as YYYY-MM-DD, 1900-01-01..2100-12-31)\n"
        "       koyomi --terms YEAR\n"
        "       koyomi --terms-seconds YEAR\n"
        "       koyomi --new-moons YEAR\n",
        stderr);
    return 2;
}

// Both ends are inclusive, so kKoyomiFirst and kKoyomiLast themselves are accepted.
bool InRange(Date d) {
    return kKoyomiFirst <= d && d <= kKoyomiLast;
}

int Range(std::string_view fromText, std::string_view toText) {
    const auto from = ParseIsoDate(fromText), to = ParseIsoDate(toText);
    // A date that cannot be parsed or lies out of range is refused alike. The message names FROM
    // if FROM fails either test, else TO, and the usage text follows (exit code 2).
    if (!from || !to || !InRange(*from) || !InRange(*to)) {
        std::fprintf(stderr, "koyomi: not a date of 1900-01-01..2100-12-31 (YYYY-MM-DD): %s\n",
                     std::string(!from || !InRange(*from) ? fromText : toText).c_str());
        return Usage();
    }
    if (*to < *from) {
        std::fputs("koyomi: TO is before FROM\n", stderr);
        return Usage();
    }
    std::string out;
    for (Date d = *from; d <= *to; d = AddDays(d, 1)) {
        // Only dates inside the range checked above reach this dereference of LunarDateOf.
        const LunarDate lunar = *LunarDateOf(d);
        // One line per day: ISO date, era year, lunar month and day, then the rokuyo. A solar
        // term's name is added only on a day that SolarTermOn reports.
        out += IsoText(d) + " " + EraYearText(d) + " " + LunarDateText(lunar) + " ";
        out += RokuyoName(lunar);
        if (const auto term = SolarTermOn(d)) {
            out += " ";
            out += SolarTermName(*term);
        }
        out += "\n";
        // Output is gathered and written once it passes 65536 bytes, then once more after the
        // loop, so a long range never builds one huge string.
        if (out.size() > (std::size_t{1} << 16)) {
            std::fputs(out.c_str(), stdout);
            out.clear();
        }
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}

// Splits seconds since midnight. For example, 45296 gives 45296/3600 = 12, 45296/60 % 60 = 34 and
// 45296 % 60 = 56, so "12:34:56", or "12:34" without seconds (the seconds are dropped, not
// rounded).
std::string Clock(int secondOfDay, bool seconds) {
    char text[16];
    if (seconds)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", secondOfDay / 3600, secondOfDay / 60 % 60);
    return text;
}

int Year(std::string_view option, std::string_view yearText) {
    int year = 0;
    // The year must use the whole text and lie within kKoyomiFirst.year..kKoyomiLast.year;
    // otherwise usage follows the message.
    const auto [end, error] = std::from_chars(yearText.data(), yearText.data() + yearText.size(), year);
    if (error != std::errc() || end != yearText.data() + yearText.size() || year < kKoyomiFirst.year ||
        year > kKoyomiLast.year) {
        std::fprintf(stderr, "koyomi: not a year of 1900..2100: %s\n", std::string(yearText).c_str());
        return Usage();
    }
    // New moons always print to the second. Terms print seconds only for --terms-seconds.
    if (option == "--new-moons") {
        for (const NewMoonMoment& m : NewMoonsOf(year))
            std::printf("%s %s\n", IsoText(m.date).c_str(), Clock(m.secondOfDay, true).c_str());
        return 0;
    }
    for (const SolarTermMoment& t : SolarTermsOf(year))
        std::printf("%s %s %s\n", IsoText(t.date).c_str(), Clock(t.secondOfDay, option == "--terms-seconds").c_str(),
                    std::string(SolarTermName(t.index)).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        const std::string_view first = argv[1];
        if (first == "--terms" || first == "--terms-seconds" || first == "--new-moons") return Year(first, argv[2]);
        // An argument starting with "-" that is not one of the three options gets the usage text
        // and is never parsed as a date.
        if (first.substr(0, 1) != "-") return Range(argv[1], argv[2]);
    }
    return Usage();
}

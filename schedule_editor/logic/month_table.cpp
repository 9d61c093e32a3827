#include "logic/month_table.h"

namespace mb::schedit {

std::string FitFlags(std::string_view value) {
    // One byte per character, as day n is the n-th character of the value. A
    // character of a damaged file that is no printable ASCII becomes "?": never a
    // part of one, and never a TAB or other blank the file would trim off the end.
    std::string flags;
    for (std::size_t i = 0; i < value.size() && flags.size() < kFlagCount; ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c < 0x7F)
            flags.push_back(static_cast<char>(c));
        else if (c < 0x80 || c >= 0xC0)
            flags.push_back('?');
    }
    flags.resize(kFlagCount, ' ');
    return flags;
}

Date FirstOfMonth(Date d) {
    return {d.year, d.month, 1};
}

Date AddMonths(Date d, int n) {
    const int index = d.year * 12 + (d.month - 1) + n;
    return {index / 12, index % 12 + 1, 1};
}

std::string MonthCaption(Date month) {
    return std::to_string(month.year) + "年" + std::to_string(month.month) + "月";
}

std::string MonthKey(Date month) {
    return FormatDate(month, "yyyymm", MonthNames{});
}

std::optional<Date> ParseMonthKey(std::string_view key) {
    if (key.size() != 6) return std::nullopt;
    for (char c : key)
        if (c < '0' || c > '9') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t n) {
        int v = 0;
        for (std::size_t i = from; i < from + n; ++i) v = v * 10 + (key[i] - '0');
        return v;
    };
    const Date month{number(0, 4), number(4, 2), 1};
    if (month.year < 1 || month.month < 1 || month.month > 12) return std::nullopt;
    return month;
}

void ToggleFlag(MonthEntry& month, int day) {
    if (day < 1 || day > static_cast<int>(kFlagCount)) return;
    month.flags = FitFlags(month.flags);
    char& flag = month.flags[static_cast<std::size_t>(day - 1)];
    flag = flag == kWorkingFlag ? kHolidayFlag : kWorkingFlag;
}

}  // namespace mb::schedit

/*
 * Builds the message list window's title and lines from one or two month files. Each value of each
 * day becomes a line headed by the day's section and "日：". The lines of one chosen day are
 * recorded as selected by their index into `lines`.
 */
#include "logic/message_list.h"

namespace mb::schedit {
namespace {

// Lines for days `from`..31 with `prefix` before the day; those of day `select` selected.
void AddDays(MessageList& list, const MessageFile& file, const std::string& prefix, int from, int select) {
    for (int d = from; d <= 31; ++d) {
        for (const std::string& value : file.ListDay(d)) {
            // The index is taken before the push, so it is the index of the line about to be
            // added; with `select` 0 no day matches and nothing is selected.
            if (d == select) list.selected.push_back(static_cast<int>(list.lines.size()));
            list.lines.push_back(prefix + DaySection(d) + "日：" + value);
        }
    }
}

}  // namespace

MessageList MonthMessageList(const MessageFile& file, Date shownMonth, const MonthNames& names) {
    MessageList list;
    list.title = FormatDate(shownMonth, "mmmm-yyyy", names);
    // Month mode covers days 1..31 without a month prefix and selects day 1's lines.
    AddDays(list, file, "", 1, 1);
    return list;
}

MessageList ListModeMessageList(const std::string& myPath, const MonthTable& table, Date today, const MonthNames& names,
                                const ProfileService& service) {
    const Date first = table.Months[0].first, second = table.Months[1].first;
    MessageList list;
    list.title = FormatDate(first, "mmmm-yyyy～", names) + FormatDate(second, "mmmm-yyyy", names);
    // The first month starts at today's day and selects today's lines. The second month starts at
    // day 1 and passes 0, so none of its lines is selected.
    AddDays(list, MessageFile(myPath + MessageFileName(first), service), FormatDate(first, "mm月", names), today.day,
            today.day);
    AddDays(list, MessageFile(myPath + MessageFileName(second), service), FormatDate(second, "mm月", names), 1, 0);
    return list;
}

}  // namespace mb::schedit

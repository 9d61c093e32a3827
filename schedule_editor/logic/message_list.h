#pragma once
// The lines of the message list window: a month's messages day by day, or in list
// mode the rest of this month and the whole next month.
#include "calendar_logic/civil_date.h"
#include "logic/message_file.h"
#include "logic/month_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace mb::schedit {

inline constexpr std::string_view kListCaption = "List of messages";
inline constexpr std::string_view kListCloseButton = "閉じる(&C)";

struct MessageList {
    std::string title;               // Label1
    std::vector<std::string> lines;  // lstMes
    std::vector<int> selected;       // indexes into lines, ascending

    bool operator==(const MessageList&) const = default;
};

// The shown month: "03日：text" for every key of every day, the first day's lines selected.
MessageList MonthMessageList(const MessageFile& file, Date shownMonth, const MonthNames& names);

// List mode: "05月20日：text" from today to the end of the first month of the table,
// then every day of the second, today's lines selected. `myPath` ends in the
// folder separator.
MessageList ListModeMessageList(const std::string& myPath, const MonthTable& table, Date today, const MonthNames& names,
                                const ProfileService& service = PlatformProfile());

}  // namespace mb::schedit

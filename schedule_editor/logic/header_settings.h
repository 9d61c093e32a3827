#pragma once
// The header dialog's model: the calendar header's change time, the texts before
// and from that time, and what shows on a day without messages, kept in
// [BeforeAfter] and [IfNoMessage] of the host settings file.
#include "ini/cInifile.h"
#include "logic/notice.h"

#include <optional>
#include <string>
#include <string_view>

namespace mb::schedit {

inline constexpr std::string_view kHeaderCaption = "ヘッダーの表示設定";

struct HeaderSettings {
    std::string hour = "19";          // txtTime(0)
    std::string minute = "00";        // txtTime(1)
    std::string before;               // txtHeader(0)
    std::string after;                // txtHeader(1)
    bool clearWhenNoMessage = false;  // optNoMes(0); otherwise optNoMes(1)
    std::string noMessageText;        // txtHeader(2)

    bool operator==(const HeaderSettings&) const = default;
};

struct ClockTime {
    int hour, minute;
};
// Hours 0..23 and minutes 0..59 as "h:mm", "hh:mm" (one or two digits each), with
// optional seconds; nothing else.
std::optional<ClockTime> ParseClockTime(std::string_view text);

HeaderSettings LoadHeaderSettings(const cInifile& myIni);
// The same, or nullopt when the file is there but cannot be read: its texts are not
// taken for empty ones, which a save would then write over the user's.
std::optional<HeaderSettings> TryLoadHeaderSettings(const cInifile& myIni);
// The box that says so: the dialog does not open.
Notice UnreadableHeaderNotice(const cInifile& myIni);

// The labels over the two header boxes and whether "設定(&S)" is enabled, for the
// time boxes as they read now.
struct HeaderTimeView {
    std::string beforeLabel;
    std::string afterLabel;
    bool canSet;
    bool operator==(const HeaderTimeView&) const = default;
};
HeaderTimeView TimeView(std::string_view hour, std::string_view minute);

// "設定(&S)": writes Time, Before, After, HeaderDisp and HeaderText in that order.
// Nullopt when all are stored (the dialog closes); otherwise the box naming the
// characters the file cannot hold (nothing written) or the stop box naming the file,
// and the dialog stays open with its texts.
std::optional<Notice> SaveHeaderSettings(const cInifile& myIni, const HeaderSettings& settings);

}  // namespace mb::schedit

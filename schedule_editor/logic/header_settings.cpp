/*
 * Reads, checks and writes the header dialog's settings in the host settings file. ParseClockTime
 * accepts h:mm with optional seconds, using Field to take one or two decimal digits up to a limit.
 * Loading keeps the default hour and minute when the stored time does not parse. Saving first
 * rejects text the file cannot hold, then writes the five keys in one batch, stopping at the first
 * failed write, and commits.
 */
#include "logic/header_settings.h"
#include "ini/ini_batch.h"

#include "outside_programs.h"

#include <cstdio>

namespace mb::schedit {
namespace {

using names::kBeforeAfterSection;
using names::kIfNoMessageSection;

// One or two digits, at most `max`.
std::optional<int> Field(std::string_view text, int max) {
    // Empty text or more than two characters fails, so "123" or a sign never parses. For example,
    // Field("7", 23) is 7 and Field("24", 23) is nullopt.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > max) return std::nullopt;
    return v;
}

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

std::optional<ClockTime> ParseClockTime(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(colon + 1);
    const std::size_t second = rest.find(':');
    // Seconds are only range-checked and then dropped: "9:05:30" gives 9:05, while "9:05:60"
    // fails.
    if (second != std::string_view::npos) {
        if (!Field(rest.substr(second + 1), 59)) return std::nullopt;
        rest = rest.substr(0, second);
    }
    // Text such as ":05" fails because Field rejects an empty hour.
    const std::optional<int> h = Field(text.substr(0, colon), 23), m = Field(rest, 59);
    if (!h || !m) return std::nullopt;
    return ClockTime{*h, *m};
}

HeaderSettings LoadHeaderSettings(const cInifile& myIni) {
    HeaderSettings s;
    // Values are stored back as two digits each, so "9:5" in the file loads as "09" and "05".
    if (const std::optional<ClockTime> t = ParseClockTime(myIni.ReadStr(kBeforeAfterSection, "Time"))) {
        s.hour = TwoDigits(t->hour);
        s.minute = TwoDigits(t->minute);
    }
    s.before = myIni.ReadStr(kBeforeAfterSection, "Before");
    s.after = myIni.ReadStr(kBeforeAfterSection, "After");
    // Any value other than "Clear", including a missing one, means the Display choice.
    s.clearWhenNoMessage = myIni.ReadStr(kIfNoMessageSection, "HeaderDisp") == "Clear";
    s.noMessageText = myIni.ReadStr(kIfNoMessageSection, "HeaderText");
    return s;
}

std::optional<HeaderSettings> TryLoadHeaderSettings(const cInifile& myIni) {
    const IniBatch file(myIni);
    // An unreadable file gives nullopt rather than empty texts that a later save would write over
    // the user's.
    if (!file.Readable()) return std::nullopt;
    return LoadHeaderSettings(file.Ini());
}

Notice UnreadableHeaderNotice(const cInifile& myIni) {
    return UnreadableFileNotice(myIni.FileName(), "ヘッダーの表示設定は変更できません。");
}

HeaderTimeView TimeView(std::string_view hour, std::string_view minute) {
    const std::string time = std::string(hour) + ":" + std::string(minute);
    const bool valid = ParseClockTime(time).has_value();
    const std::string shown = valid ? time : "??:??";
    return {shown + "以前に表示するヘッダー", shown + "以降に表示するヘッダー", valid};
}

std::optional<Notice> SaveHeaderSettings(const cInifile& myIni, const HeaderSettings& s) {
    if (std::optional<Notice> misfits = UnstorableTextNotice(s.hour + s.minute + s.before + s.after + s.noMessageText))
        return misfits;
    IniBatch batch(myIni);
    const cInifile& ini = batch.Ini();
    // The && chain stops at the first failed write, which skips the later writes and the commit.
    const bool ok =
        ini.WriteStr(kBeforeAfterSection, "Time", s.hour + ":" + s.minute) != 0 &&
        ini.WriteStr(kBeforeAfterSection, "Before", s.before) != 0 &&
        ini.WriteStr(kBeforeAfterSection, "After", s.after) != 0 &&
        ini.WriteStr(kIfNoMessageSection, "HeaderDisp", s.clearWhenNoMessage ? "Clear" : "Display") != 0 &&
        ini.WriteStr(kIfNoMessageSection, "HeaderText", s.noMessageText) != 0 && batch.Commit();
    if (ok) return std::nullopt;
    return UnwritableFileNotice(myIni.FileName(), "ヘッダーの表示設定は保存されていません。");
}

}  // namespace mb::schedit

/*
 * Runs the per-second tick. It first answers a close request found in the ini file, then stops a
 * sound whose minute has passed. On each new minute it scans the time list for a checked row that
 * reads the current hh:nn and that today's rules allow, then runs that row's alarm, message and
 * wallpaper. Between ticks the Ticker keeps three things: the last minute that fired, the sound
 * window that Play sets, and a record of a minute whose scan found nothing, so later ticks of that
 * minute skip the scan.
 */
#include "logic/tick.h"

#include "logic/day_rules.h"
#include "logic/moments.h"
#include "logic/report_error.h"

#include <cstdio>
#include <optional>

namespace mb::timer {

std::string ReplaceFirstTime(std::string text, const TimeOfDay& now) {
    static constexpr std::string_view kPlaceholder = "$Time$";
    size_t at = text.find(kPlaceholder);
    // Only the first occurrence is replaced; "hh:nn" plus a space is exactly as long as the
    // placeholder.
    if (at != std::string::npos) text.replace(at, kPlaceholder.size(), FormatHhNn(now) + " ");
    return text;
}

std::string MessageCaption(const std::string& text) { return "    " + text + "    "; }

namespace {

class NoDaysOff final : public DaysOff {
public:
    bool IsDayOff(const LocalTime&) const override { return false; }
};

// For example, 2027-01-11 at 07:00 gives "2027-01-11 07:00". Including the date keeps the same
// time on another day from matching lastMinute_ or quietMinute_.
std::string MinuteKey(const LocalTime& t) {
    char date[48];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d ", t.year, t.month, t.day);
    return date + FormatHhNn(t.time);
}

}  // namespace

bool TakeCloseRequest(const cInifile& TimerIni) {
    // Only "True" is taken; "Hide" or any other value stays for ClearStaleCloseRequest. Refresh
    // runs after the answer is written.
    if (TimerIni.ReadStr("PrevInstance", "Close") != "True") return false;
    TimerIni.WriteStr("PrevInstance", "Close", "False");
    TimerIni.Refresh();
    return true;
}

void ClearStaleCloseRequest(const cInifile& TimerIni) {
    const std::string close = TimerIni.ReadStr("PrevInstance", "Close");
    if (close != "Hide" && close != "True") return;
    TimerIni.WriteStr("PrevInstance", "Close", "False");
    TimerIni.Refresh();
}

Ticker::Result Ticker::Tick(const cInifile& TimerIni, const TimeList& lstTime, const ScheduleTables& tables,
                            const Clock& clock, TickActions& actions) {
    if (TakeCloseRequest(TimerIni)) return Result::CloseRequested;

    const LocalTime reading = clock.Now();
    const std::string now = FormatHhNn(reading.time);
    const std::string minute = MinuteKey(reading);
    const Moment at = MomentOf(reading);
    // A sound lasts a minute at most: an entry's until the end of its minute.
    if (actions.SoundOpen() && (at < soundFrom_ || at >= soundUntil_)) actions.StopSound();
    // lastMinute_ is set only when a row fires, so a minute that fired is never scanned again.
    if (minute == lastMinute_) return Result::Continue;

    // A rule switched in the dialog is no change of the list, yet may make this minute due.
    if (minute == quietMinute_ && &lstTime == quietList_ && lstTime.Revision() == quietRevision_ &&
        tables.ActionFlags == quietFlags_)
        return Result::Continue;

    static const NoDaysOff kNoDaysOff;
    // A slot outside the tables is let through: the check below reports it.
    auto allowedToday = [&](int tag) {
        return !tables.HasSlot(tag) || AllowedOn(tables.ActionFlags[tag], reading, daysOff_ ? *daysOff_ : kNoDaysOff);
    };
    std::optional<int> slot;
    for (int row = 0; row < lstTime.Count(); ++row) {
        const std::string text = lstTime.Text(row);
        // Zero-padded "hh:nn" strings order the same as the times they stand for, so a plain
        // string comparison is enough.
        if (now < text) break;  // rows are in ascending order: nothing later can match
        if (text == now && lstTime.Checked(row) && allowedToday(lstTime.Tag(row))) {
            // This is recorded before the slot check below. A row with a bad slot therefore throws
            // once, and the rest of that minute is skipped by the lastMinute_ test.
            lastMinute_ = minute;
            slot = lstTime.Tag(row);
            break;
        }
    }
    if (!slot) {
        // The scan found nothing, so the record stores what it depended on: the minute, the list's
        // address and revision, and a copy of the flags.
        quietMinute_ = minute;
        quietList_ = &lstTime;
        quietRevision_ = lstTime.Revision();
        quietFlags_ = tables.ActionFlags;
        return Result::Continue;
    }
    const int s = *slot;
    if (!tables.HasSlot(s))
        throw RunTimeError(kSubscriptOutOfRange, "インデックスが有効範囲にありません。");

    const std::int16_t flags = tables.ActionFlags[s];
    std::string alarm;
    if (flags & kAlarm) {
        const std::string& sound = tables.SoundFiles[s];
        if (!sound.empty() && actions.FileExists(sound)) {
            // The window starts at the top of the current minute, so the sound stops on the first
            // tick of the next minute.
            Play(sound, std::chrono::floor<std::chrono::minutes>(at), at, actions);
            alarm = sound;
        }
    }
    if ((flags & kMessage) && tables.MessageTexts[s] != kNone)
        actions.ShowMessage(MessageCaption(ReplaceFirstTime(tables.MessageTexts[s], clock.Now().time)), alarm);
    if (flags & kWallPaper) actions.ChangeWallpaper();
    return Result::Continue;
}

void Ticker::Play(const std::string& sound, Moment from, Moment now, TickActions& actions) {
    // One sound at a time: one still playing gives way.
    if (actions.SoundOpen()) actions.StopSound();
    actions.PLay_Sound(sound);
    soundFrom_ = from;
    soundUntil_ = from + std::chrono::minutes{1};
    soundStarted_ = now;
}

bool Ticker::PlayAgain(const std::string& sound, Moment now, TickActions& actions) {
    if (sound.empty() || !actions.FileExists(sound)) return false;
    // The only refusal is a sound still open that was started at this very second. Otherwise the
    // sound restarts with a one-minute window counted from `now`.
    if (actions.SoundOpen() && soundStarted_ == now) return false;
    Play(sound, now, now, actions);
    return true;
}

}  // namespace mb::timer

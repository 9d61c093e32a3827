/*
 * Detects gaps in the once-a-minute tick, such as sleep or a stall, and lists the message entries
 * whose minute fell in such a gap. GapWatch remembers the last tick. Suspend and Resume carry the
 * tick from before sleep across it, so the next Tick reports the whole gap. ComeBack first shows
 * the snoozed messages that are due, then one message per missed entry.
 */
#include "logic/missed.h"

#include "logic/snooze.h"

#include <algorithm>
#include <utility>

namespace mb::timer {
namespace {

using std::chrono::floor;
using std::chrono::hours;
using std::chrono::minutes;

constexpr auto kOneMinute = minutes{1};

}  // namespace

std::optional<Gap> GapWatch::Tick(Moment now) {
    const std::optional<Moment> last = std::exchange(last_, now);
    // The first tick, or one within a minute of the last, reports nothing. Ticks at 10:00 and
    // 10:05 give a gap from 10:00 to 10:05.
    if (!last || now - *last <= kOneMinute) return std::nullopt;
    return Gap{*last, now};
}

void GapWatch::Suspend() {
    sleptFrom_ = last_;
    asleep_ = true;
}

void GapWatch::Resume() {
    // Resume without a prior Suspend changes nothing. Otherwise last_ goes back to the tick from
    // before the sleep, so ticks taken in between cannot hide the gap.
    if (!std::exchange(asleep_, false)) return;
    last_ = std::exchange(sleptFrom_, std::nullopt);
}

std::vector<std::string> MissedMessages(const TimeList& lstTime, const ScheduleTables& tables, Gap gap,
                                        const DaysOff& daysOff) {
    // Missed minutes lie after the last tick's minute and before the current one, capped to the 24
    // hours ending at `last`. A gap from 10:00:30 to 10:05:10 checks 10:01 through 10:04.
    const auto last = floor<minutes>(gap.to) - kOneMinute;
    const auto first = std::max(floor<minutes>(gap.from) + kOneMinute, last - hours{24} + kOneMinute);
    struct Found {
        Moment at;
        std::string line;
    };
    std::vector<Found> found;
    for (int row = 0; row < lstTime.Count(); ++row) {
        const int slot = lstTime.Tag(row);
        // Skips unchecked rows, unknown slots, entries without the message action, and entries
        // whose text is kNone.
        if (!lstTime.Checked(row) || !tables.HasSlot(slot) || !(tables.ActionFlags[slot] & kMessage) ||
            tables.MessageTexts[slot] == kNone)
            continue;
        const auto time = ParseTime(lstTime.Text(row));
        if (!time) continue;
        // The entry's minute on each day the gap touches.
        for (auto day = floor<std::chrono::days>(first); day <= last; day += std::chrono::days{1}) {
            const Moment at = day + hours{time->hour} + minutes{time->minute};
            if (at < first || at > last || !AllowedOn(tables.ActionFlags[slot], LocalTimeOf(at), daysOff)) continue;
            const TimeOfDay shown{time->hour, time->minute, 0};
            found.push_back({at, FormatHhNn(shown) + " 未確認: " + ReplaceFirstTime(tables.MessageTexts[slot], shown)});
        }
    }
    // A stable sort keeps list order for entries of the same moment.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at < b.at; });
    std::vector<std::string> lines;
    for (auto& f : found) lines.push_back(std::move(f.line));
    return lines;
}

void ComeBack(Ticker& ticker, SnoozeQueue& snoozed, const std::optional<Gap>& gap, const TimeList& lstTime,
              const ScheduleTables& tables, const DaysOff& daysOff, Moment now, TickActions& actions) {
    for (const Snoozed& s : snoozed.TakeDue(now))
        actions.ShowMessage(s.caption, ticker.PlayAgain(s.alarm, now, actions) ? s.alarm : "");
    if (!gap) return;
    for (const std::string& line : MissedMessages(lstTime, tables, *gap, daysOff))
        actions.ShowMessage(MessageCaption(line), "");
}

}  // namespace mb::timer

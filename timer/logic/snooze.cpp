/*
 * Reads the snooze length from the settings, builds the button caption, and keeps snoozed messages
 * in a queue ordered by due time. Add re-sorts after each insert, so TakeDue only has to cut off
 * the front of the queue.
 */
#include "logic/snooze.h"

#include <algorithm>
#include <cstdlib>

namespace mb::timer {

int SnoozeMinutes(const cInifile& TimerIni) {
    constexpr int kDefault = 5;
    std::string text = TimerIni.ReadStr("Snooze", "Minutes", "");
    // Both trims are harmless on a text of spaces only: the first erase empties it and the second
    // then erases nothing.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    // At most two digits: " 10 " gives 10, "0" and "75" fail the range check, "060" and "-5" give
    // 5 here.
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return kDefault;
    const int minutes = std::atoi(text.c_str());
    return minutes >= 1 && minutes <= 60 ? minutes : kDefault;
}

std::string SnoozeCaption(int minutes) { return std::to_string(minutes) + "分後"; }

void SnoozeQueue::Add(Moment now, int minutes, std::string caption, std::string alarm) {
    waiting_.push_back({now + std::chrono::minutes{minutes}, std::move(caption), std::move(alarm)});
    // A stable sort keeps entries with equal due times in the order they were added.
    std::stable_sort(waiting_.begin(), waiting_.end(), [](const Snoozed& a, const Snoozed& b) { return a.due < b.due; });
}

std::vector<Snoozed> SnoozeQueue::TakeDue(Moment now) {
    const auto firstLater =
        std::find_if(waiting_.begin(), waiting_.end(), [&](const Snoozed& s) { return s.due > now; });
    std::vector<Snoozed> due(std::make_move_iterator(waiting_.begin()), std::make_move_iterator(firstLater));
    waiting_.erase(waiting_.begin(), firstLater);
    return due;
}

}  // namespace mb::timer

#pragma once
// Stand-ins for the clock, the settings file and the tick's effects, so whole
// days can be run in a moment.
#include "ini/profile_service.h"
#include "logic/property_model.h"
#include "logic/tick.h"

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mb::timer::test {

// One row of a schedule written down in a test.
struct Entry {
    const char* time;
    bool checked;
    std::int16_t flags;
    const char* message;
    const char* sound;
};

// The schedule as Load_Data leaves it: slots 1..n in the given order.
inline void Fill(TimeList& list, ScheduleTables& tables, const std::vector<Entry>& entries) {
    tables.Recreate(static_cast<int>(entries.size()));
    int slot = 0;
    for (const Entry& e : entries) {
        ++slot;
        list.Add(e.time, slot, e.checked);
        tables.ActionFlags[slot] = e.flags;
        tables.MessageTexts[slot] = e.message;
        tables.SoundFiles[slot] = e.sound;
    }
}

// Settings in memory: single keys only (reads, writes, deleting a section).
class MemoryProfile final : public ProfileService {
public:
    std::uint32_t GetString(const char* section, const char* key, const char* def, char* buffer,
                            std::uint32_t size, const std::string&) const override {
        ++reads;
        std::string v = def;
        auto s = data.find(section);
        if (key && s != data.end()) {
            auto k = s->second.find(key);
            if (k != s->second.end()) v = k->second;
        }
        v = v.substr(0, size - 1);
        v.copy(buffer, v.size());
        buffer[v.size()] = '\0';
        return static_cast<std::uint32_t>(v.size());
    }
    std::int32_t WriteString(const char* section, const char* key, const char* value,
                             const std::string&) const override {
        if (!key) data.erase(section);
        else if (!value) data[section].erase(key);
        else data[section][key] = value;
        return 1;
    }
    mutable std::map<std::string, std::map<std::string, std::string>> data;
    mutable long reads = 0;
};

// Seconds from midnight at the start of 2026-05-01; 86400 and more are later days.
class FakeClock final : public Clock {
public:
    LocalTime Now() const override {
        const std::chrono::year_month_day date{kFirstDay + std::chrono::days{seconds / 86400}};
        const int s = static_cast<int>(seconds % 86400);
        return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())),
                {s / 3600, s / 60 % 60, s % 60}};
    }
    void Set(int h, int m, int s = 0) { seconds = h * 3600 + m * 60 + s; }
    long long seconds = 0;

    static constexpr std::chrono::sys_days kFirstDay{std::chrono::year{2026} / 5 / 1};
};

// Records what the tick did, one line per effect.
class RecordingActions final : public TickActions {
public:
    bool SoundOpen() const override { return soundOpen; }
    void StopSound() override { log.push_back("stop"); soundOpen = false; }
    bool FileExists(const std::string& path) const override { return files.count(path) != 0; }
    void PLay_Sound(const std::string& file) override { log.push_back("play " + file); soundOpen = true; }
    void ShowMessage(const std::string& caption, const std::string&) override {
        log.push_back("message [" + caption + "]");
    }
    void ChangeWallpaper() override { log.push_back("wallpaper"); }

    std::vector<std::string> log;
    std::set<std::string> files;
    bool soundOpen = false;
};

// Answers the modal questions as a test scripts them, and remembers what was asked.
class ScriptedPrompts final : public PropertyPrompts {
public:
    std::optional<std::string> MessageInput(const MessageInputRequest& request) override {
        messageAsked.push_back(request);
        return Next();
    }
    std::optional<std::string> SoundFile(const SoundFileRequest& request) override {
        soundAsked.push_back(request);
        return Next();
    }
    void Tell(const Notice& box) override { told.push_back(box); }
    // The answers in turn, then `answer` for every further question.
    std::optional<std::string> Next() {
        if (answers.empty()) return answer;
        std::optional<std::string> next = answers.front();
        answers.erase(answers.begin());
        return next;
    }
    std::optional<std::string> answer;
    std::vector<std::optional<std::string>> answers;
    std::vector<Notice> told;
    std::vector<MessageInputRequest> messageAsked;
    std::vector<SoundFileRequest> soundAsked;
};

}  // namespace mb::timer::test

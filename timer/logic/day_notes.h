#pragma once
// MBSchEdt's day notes as MBTimer reminds of them. A note of today that begins with a
// time fires once at that time (less [Notes] Before minutes); at [Notes] Today all of
// today's notes come up in one message. The month files ("MB" + yyyymm + ".mes" beside
// MBTimer) are looked at by their time and size at most once a minute and read only
// when that changed, so an editor saving while MBTimer runs is followed within a minute.
#include "ini/cInifile.h"
#include "logic/moments.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mb::timer {

// [Notes] Before: minutes 0 to 120, else 0.
int NotesBefore(const cInifile& TimerIni);
// [Notes] Today: the time of day of today's notes in minutes; nullopt when empty or no time (off).
std::optional<int> NotesTodayMinutes(const cInifile& TimerIni);
// Writes [Notes] Today: "hh:nn", or empty for off. False when the write failed.
bool WriteNotesToday(const cInifile& TimerIni, std::optional<int> minutes);
// [Notes] Shown: the day today's notes came up last, "yyyymmdd", so a second start
// that day does not show them again.
bool NotesShownOn(const cInifile& TimerIni, const LocalTime& day);
bool MarkNotesShown(const cInifile& TimerIni, const LocalTime& day);

// The property dialog's 今日の予定を表示 and its time box.
struct NotesTodayInput {
    bool on = false;
    std::string time;  // as typed
    bool operator==(const NotesTodayInput&) const = default;
};
// As the settings file has it; off shows "07:00" to start from.
NotesTodayInput ReadNotesTodayInput(const cInifile& TimerIni);
// The minutes to store (nullopt: off); an error text when on with no time of day.
struct NotesTodayChoice {
    std::optional<int> minutes;
    std::string error;
};
NotesTodayChoice ChooseNotesToday(const NotesTodayInput& input);

// "MB202701.mes"
std::string MonthFileName(int year, int month);

// A note with the time it starts with, if any.
struct DayNote {
    std::string text;
    std::optional<int> start;  // minutes since midnight
};
// Every day's notes of a month file's bytes (the ANSI code page) at once, index 1..31:
// every non-empty value of the day's section in key order, holiday labels left out.
std::vector<std::vector<DayNote>> NotesOfMonth(std::string_view fileBytes);

struct FileStamp {
    std::int64_t time = 0;
    std::int64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

class NoteFiles {
public:
    virtual ~NoteFiles() = default;
    // nullopt: there is no such file.
    virtual std::optional<FileStamp> Stamp(const std::string& path) const = 0;
    // nullopt: it could not be read (held by another program, gone, too large).
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
};

// Month files larger than this are not read: no editor writes one, and a resident
// program must not take a stray file's size into memory.
inline constexpr std::int64_t kLargestNoteFile = 4 << 20;

struct DueNote {
    Moment at;         // when it fires: its time less Before
    std::string text;  // the note as written
};

class NoteWatch {
public:
    // `folder` ends in the folder separator.
    explicit NoteWatch(std::string folder) : folder_(std::move(folder)) {}

    // Looks at the month files of the day of `now` and of the next day (a note early
    // tomorrow may fire today with Before), reading one only when its time or size
    // changed. Call it once a minute at most; a file that cannot be read keeps the
    // notes last read from it.
    void Refresh(Moment now, const NoteFiles& files);

    // The timed notes due at a moment in (from, to], each once: a note fired or
    // listed before is not given again. `before` is [Notes] Before.
    std::vector<DueNote> TakeDue(Moment from, Moment to, int before);

    // Today's notes in file order (holiday labels left out).
    std::vector<std::string> NotesOn(const LocalTime& day) const;

private:
    struct Month {
        std::optional<FileStamp> stamp;          // nullopt: no file
        std::vector<std::vector<DayNote>> days;  // as last read: 1..31
    };
    const std::vector<DayNote>* DayOf(const LocalTime& day) const;
    const Month* MonthOf(int year, int month) const;

    std::string folder_;
    std::map<std::string, Month> months_;  // by file name
    // Notes fired or listed: their moment and text.
    std::set<std::pair<Moment, std::string>> taken_;
};

}  // namespace mb::timer

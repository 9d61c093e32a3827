// Instructions per tick, counted by callgrind (scripts/bench.sh):
//   tick_bench tick <ticks>    MBTimer's tick with 170 entries, nothing due, and its look at
//                              a month file of 31 days x 20 notes
//   tick_bench floor <ticks>   one read of the "Close" key and one comparison per tick
// Only mb_bench_ticks is meant to be counted (--toggle-collect=mb_bench_ticks).
#include "ini/cInifile.h"
#include "logic/day_notes.h"
#include "logic/moments.h"
#include "logic/note_reminder.h"
#include "logic/schedule.h"
#include "logic/tick.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#if defined(__GNUC__)
#define MB_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define MB_NOINLINE __declspec(noinline)
#endif

namespace {

using namespace mb::timer;

constexpr int kEntries = 170;
constexpr int kFirstSecond = 20 * 3600;  // 20:00:00, after every entry: each new minute scans all rows

// A clock one second later at every tick, so a minute of ticks ends in a new minute.
class SteppingClock final : public Clock {
public:
    LocalTime Now() const override { return {2026, 5, 1, {seconds / 3600, seconds / 60 % 60, seconds % 60}}; }
    int seconds = kFirstSecond;
};

class NoActions final : public TickActions {
public:
    bool SoundOpen() const override { return false; }
    void StopSound() override {}
    bool FileExists(const std::string&) const override { return false; }
    void PLay_Sound(const std::string&) override {}
    void ShowMessage(const std::string&, const std::string&) override {}
    void ChangeWallpaper() override {}
};

// 170 entries every five minutes from 00:00 (the last at 14:05), as the dialog's series makes them.
std::filesystem::path WriteSchedule() {
    const auto folder = std::filesystem::temp_directory_path() / ("mb-tick-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream ini(folder / "MBTimer.ini", std::ios::binary);
    ini << "[TimeSet]\r\n";
    for (int i = 0; i < kEntries; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%02d:%02d=2,message %d, \r\n", i * 5 / 60, i * 5 % 60, i);
        ini << line;
    }
    ini << "[PrevInstance]\r\nClose=Hide\r\n";
    return folder;
}

// The month files as MBTimer sees them, from the file system.
class DiskNoteFiles final : public NoteFiles {
public:
    std::optional<FileStamp> Stamp(const std::string& path) const override {
        std::error_code e;
        const auto time = std::filesystem::last_write_time(path, e);
        if (e) return std::nullopt;
        const auto size = std::filesystem::file_size(path, e);
        if (e) return std::nullopt;
        return FileStamp{static_cast<std::int64_t>(time.time_since_epoch().count()), static_cast<std::int64_t>(size)};
    }
    std::optional<std::string> Read(const std::string& path) const override {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// May 2026 with 20 notes a day, every fourth with a time (none due at 20:00).
void WriteNotes(const std::filesystem::path& folder) {
    std::ofstream mes(folder / "MB202605.mes", std::ios::binary);
    for (int day = 1; day <= 31; ++day) {
        char line[96];
        std::snprintf(line, sizeof line, "[%02d]\r\n", day);
        mes << line;
        for (int k = 1; k <= 20; ++k) {
            if (k % 4 == 0)
                std::snprintf(line, sizeof line, "Mes(%d)=%02d:%02d note %d of day %d\r\n", k, 8 + k / 4, k, k, day);
            else
                std::snprintf(line, sizeof line, "Mes(%d)=note %d of day %d, without a time\r\n", k, k, day);
            mes << line;
        }
    }
}

struct Program {
    mb::cInifile ini;
    RowList list;
    ScheduleTables tables;
    SteppingClock clock;
    NoActions actions;
    Ticker ticker;
    DiskNoteFiles files;
    std::optional<NoteReminder> notes;
};

extern "C" MB_NOINLINE long mb_bench_ticks(Program* p, bool floor, int ticks) {
    long closes = 0;
    for (int i = 0; i < ticks; ++i, ++p->clock.seconds) {
        if (floor)
            closes += p->ini.ReadStr("PrevInstance", "Close") == "True";
        else if (p->ticker.Tick(p->ini, p->list, p->tables, p->clock, p->actions) == Ticker::Result::CloseRequested)
            ++closes;
        else
            closes += static_cast<long>(p->notes->Tick(MomentOf(p->clock.Now()), p->ini, p->files).size());
    }
    return closes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tick_bench tick|floor <ticks>\n");
        return 1;
    }
    const bool floor = std::string(argv[1]) == "floor";
    const int ticks = std::atoi(argv[2]);
    const auto folder = WriteSchedule();
    WriteNotes(folder);
    Program p;
    p.ini.FileName((folder / "MBTimer.ini").string());
    p.notes.emplace(folder.string() + "/");
    p.notes->Load(p.ini);
    const LoadOutcome loaded = Load_Data(p.ini, p.list, p.tables);
    if (loaded.rows != kEntries) {
        std::fprintf(stderr, "loaded %d entries\n", loaded.rows);
        return 1;
    }
    const long closes = mb_bench_ticks(&p, floor, ticks);
    std::filesystem::remove_all(folder);
    std::printf("%s: %d ticks, %ld close requests\n", floor ? "floor" : "tick", ticks, closes);
    return 0;
}

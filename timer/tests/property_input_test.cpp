// What the property dialog makes of typed times, the series boxes, the message
// answer and the chosen sound file.
#include "logic/property_input.h"
#include "logic/time_series.h"
#include "text/ansi.h"

#include <gtest/gtest.h>

#include <string>

namespace mb::timer {
namespace {

// Each case pairs typed text with the row text ReadTypedTime makes of it. Seconds are dropped
// ("07:05:59" gives "07:05"), and single digits are padded. Surrounding spaces, including the
// full-width space, are trimmed, and full-width digits and colons are read. Hour 24, minute 60, a
// lone number, a trailing word and an inner space are all refused.
TEST(ReadTypedTime, TimesBecomeRowTexts) {
    struct {
        const char* typed;
        const char* row;  // nullptr: refused
    } cases[] = {
        {"7:5", "07:05"},      {"07:05:59", "07:05"}, {"23:59", "23:59"},    {"0:0", "00:00"},    {" 12:00 ", "12:00"},
        {"７：０５", "07:05"}, {"　9:30", "09:30"},   {"24:00", nullptr},    {"12:60", nullptr},  {"abc", nullptr},
        {"", nullptr},         {"12", nullptr},       {"12:00 pm", nullptr}, {"1 2:00", nullptr},
    };
    for (const auto& c : cases) {
        auto row = ReadTypedTime(c.typed);
        // value_or("-") folds a refusal into a text no accepted time can equal, so one EXPECT_EQ
        // covers both outcomes. The typed text is streamed so that a failure names its case.
        EXPECT_EQ(row.value_or("-"), c.row ? c.row : "-") << c.typed;
    }
}

// SeriesStartMinutes turns the hour and minute boxes into minutes past midnight, as
// hour*60+minute: "9","50" gives 9*60+50 = 590, and full-width "１０","５" gives 605. An hour past
// 23, a minute past 59 or an empty box gives 0 instead.
TEST(SeriesBoxes, StartAndInterval) {
    struct {
        const char* hour;
        const char* minute;
        int start;
    } starts[] = {{"0", "0", 0},  {"9", "50", 590}, {"23", "59", 1439}, {"25", "0", 0},
                  {"9", "60", 0}, {"", "30", 0},    {"9", "", 0},       {"１０", "５", 605}};
    for (const auto& c : starts) EXPECT_EQ(SeriesStartMinutes(c.hour, c.minute), c.start) << c.hour << ":" << c.minute;

    struct {
        const char* text;
        // Fractions are rounded, with halves going to the even neighbour: "2.5" gives 2 and "3.5"
        // gives 4. "1e2" reads as 100, and "-0.4" rounds to 0 and is kept. Anything that is not a
        // number, has trailing text, or lies outside 0..32767 falls back to 60.
        int interval;
    } intervals[] = {
        {"60", 60},   {"5", 5},         {"0", 0},    {"1500", 1500}, {"32767", 32767}, {" 7 ", 7},
        {"１５", 15}, {"2.5", 2},       {"3.5", 4},  {"1e2", 100},   {"-0.4", 0},      {"32768", 60},
        {"-1", 60},   {"99999999", 60}, {"abc", 60}, {"", 60},       {"5分", 60},
    };
    for (const auto& c : intervals) EXPECT_EQ(ReadInterval(c.text), c.interval) << c.text;
}

// Rows run from the start every interval while they stay before minute 1440, and stop at 170.
// limitReached is set whenever the 170th row is made. From 590 every 5 minutes, (1440-590)/5 = 170
// rows end at 23:55 with the flag set. From 0 every 5 minutes, the cap stops at 169*5 = 845, which
// is 14:05. From 1271 every 1 minute, only 169 rows fit and the flag stays clear.
TEST(MakeSeries, FromStartEveryIntervalToTheDaysEnd) {
    struct {
        const char* name;
        int start, interval;
        size_t rows;
        const char* first;
        const char* last;
        bool limit;
    } cases[] = {
        {"Defaults", 0, 60, 24, "00:00", "23:00", false},
        {"LimitExactlyAtTheDaysEnd", 590, 5, 170, "09:50", "23:55", true},
        {"LimitBeforeTheDaysEnd", 0, 5, 170, "00:00", "14:05", true},
        {"ZeroRepeatsTheStart", 0, 0, 170, "00:00", "00:00", true},
        {"MoreThanADay", 0, 1500, 1, "00:00", "00:00", false},
        {"LastMinute", 1439, 1, 1, "23:59", "23:59", false},
        {"Largest", 600, 32767, 1, "10:00", "10:00", false},
        {"OneShortOfTheLimit", 1440 - 169, 1, 169, "21:11", "23:59", false},
    };
    for (const auto& c : cases) {
        TimeSeries s = MakeSeries(c.start, c.interval);
        // ASSERT ends the test on a wrong size, so front() and back() are never read from an empty
        // series.
        ASSERT_EQ(s.times.size(), c.rows) << c.name;
        EXPECT_EQ(s.times.front(), c.first) << c.name;
        EXPECT_EQ(s.times.back(), c.last) << c.name;
        EXPECT_EQ(s.limitReached, c.limit) << c.name;
    }
}

TEST(MessageFromAnswer, StoresWhatReadsBackWhole) {
    struct {
        const char* answer;
        const char* stored;
    } cases[] = {
        {"", " "},      {"$Time$", "$Time$"}, {"Good morning, $Time$", "Good morning， $Time$"},
        {",,", "，，"}, {"a\r\nb", "a  b"},   {"おはよう", "おはよう"},
    };
    // An empty answer is stored as a single space, ASCII commas become full-width commas, and each
    // CR or LF becomes a space.
    for (const auto& c : cases) EXPECT_EQ(MessageFromAnswer(c.answer), c.stored) << c.answer;

    // Characters outside the file's code page: kept as the next start will read them.
    const std::string odd = MessageFromAnswer("\xF0\x9F\x98\x80 \xC3\xA9 hi");
    // The stored text equals its own trip through ToAnsi and FromAnsi, yet differs from the
    // answer: the unmappable characters are already replaced.
    EXPECT_EQ(FromAnsi(ToAnsi(odd)), odd);
    EXPECT_NE(odd, "\xF0\x9F\x98\x80 \xC3\xA9 hi");
}

// Unlike sound paths, messages get no byte cap.
TEST(MessageFromAnswer, KeepsAMessageOfAnyLength) {
    std::string wide;
    for (int i = 0; i < 1500; ++i) wide += "あ";  // 3000 bytes in the file: read back whole
    EXPECT_EQ(MessageFromAnswer(wide), wide);
}

// A choice is lower-cased and kept only if its last extension is .wav or .mid in any case. Every
// character must survive the file's code page, and the whole path must fit the size cap.
TEST(SoundFromChoice, LowerCaseWavOrMidThatTheFileCanHold) {
    // The path is kMaxSoundBytes plus seven bytes, so it is one case over the cap.
    const std::string tooLong = "c:\\" + std::string(kMaxSoundBytes, 'a') + ".wav";
    struct {
        const char* chosen;
        const char* stored;  // nullptr: dropped
    } cases[] = {
        {"C:\\Sounds\\BELL.WAV", "c:\\sounds\\bell.wav"},
        {"c:\\a.mid", "c:\\a.mid"},
        {"C:\\音\\鐘.Wav", "c:\\音\\鐘.wav"},
        {"c:\\a,b\\c.wav", "c:\\a,b\\c.wav"},  // later commas belong to the sound file
        {"c:\\a.mp3", nullptr},
        {"c:\\awav", nullptr},
        {"c:\\a.wav.txt", nullptr},
        {"c:\\\xF0\x9F\x98\x80.wav", nullptr},
        {tooLong.c_str(), nullptr},
    };
    for (const auto& c : cases) {
        auto stored = SoundFromChoice(c.chosen);
        EXPECT_EQ(stored.value_or("-"), c.stored ? c.stored : "-") << c.chosen;
    }
}

}  // namespace
}  // namespace mb::timer

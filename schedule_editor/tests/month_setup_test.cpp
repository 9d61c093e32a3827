// Start-up's twelve months: the kept marks of [Holyday], past months pruned, new
// months marked under the holiday law with their labels in the message files, and
// nothing the user wrote overwritten on the way. Real files in a fresh folder.
#include "editor_files.h"
#include "logic/holiday_marks.h"
#include "logic/key_list.h"
#include "logic/message_file.h"
#include "logic/month_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace mb::schedit {
namespace {

using test::EditorFolder;
using test::RefusingProfile;

// 31 flags with "1" on the given days.
std::string Flags(std::initializer_list<int> holidays) {
    std::string f(31, '0');
    for (int d : holidays) f[static_cast<std::size_t>(d - 1)] = '1';
    return f;
}

struct LawCase {
    Date month;
    std::string flags;
    std::vector<DayLabel> labels;
};

TEST(NewMonth, FlagsFollowTheLawLabelsTheTable) {
    const LawCase cases[] = {
        {{2000, 5, 1}, Flags({3, 4, 5}), {{3, "《憲法記念日》"}, {4, "《国民の休日》"}, {5, "《こどもの日》"}}},
        // A Sunday holiday's substitute: the first following day that is no holiday.
        {{2026, 5, 1}, Flags({3, 4, 5, 6}), {{3, "《憲法記念日》"}, {4, "《みどりの日》"}, {5, "《こどもの日》"}}},
        {{2001, 9, 1}, Flags({15, 23, 24}), {{15, "《敬老の日》"}, {23, "《秋分の日》"}}},
        {{2026, 9, 1}, Flags({21, 22, 23}), {{21, "《敬老の日》"}, {22, "《国民の休日》"}, {23, "《秋分の日》"}}},
        {{2019, 5, 1},
         Flags({1, 2, 3, 4, 5, 6}),
         {{1, "《天皇の即位の日》"},
          {2, "《国民の休日》"},
          {3, "《憲法記念日》"},
          {4, "《みどりの日》"},
          {5, "《こどもの日》"}}},
        {{2000, 8, 1}, Flags({}), {}},
        {{2001, 2, 1}, Flags({11, 12}), {{11, "《建国記念日》"}}},
    };
    for (const LawCase& c : cases) {
        EXPECT_EQ(LawHolidayFlags(c.month), c.flags) << IsoText(c.month);
        EXPECT_EQ(HolidayLabels(c.month), c.labels) << IsoText(c.month);
    }
}

class MonthSetupTest : public ::testing::Test {
protected:
    MonthSetupTest() { ini_.FileName(folder_.Path("Murabell.ini")); }

    MonthSetup Run(Date today, const ProfileService& service = PlatformProfile()) {
        cInifile ini(service);
        ini.FileName(ini_.FileName());
        return SetUpMonths(ini, folder_.MyPath(), today, service);
    }

    std::vector<std::string> HolydayKeys() const { return KeyNames(ini_, "Holyday"); }

    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_.Path("")))
            names.insert(e.path().filename().string());
        return names;
    }

    EditorFolder folder_;
    cInifile ini_;
};

TEST_F(MonthSetupTest, FirstRunWritesTwelveMonthsAndTheirLabels) {
    const MonthSetup setup = Run({2000, 5, 10});

    EXPECT_TRUE(setup.unwritable.empty());
    EXPECT_EQ(setup.table.CurrentMonth, 1);
    const std::vector<std::string> keys = {"200005", "200006", "200007", "200008", "200009", "200010",
                                           "200011", "200012", "200101", "200102", "200103", "200104"};
    EXPECT_EQ(HolydayKeys(), keys);
    for (int i = 0; i < kMonthCount; ++i) {
        const MonthEntry& m = setup.table.Months[static_cast<std::size_t>(i)];
        EXPECT_EQ(MonthKey(m.first), keys[static_cast<std::size_t>(i)]);
        EXPECT_EQ(ini_.ReadStr("Holyday", keys[static_cast<std::size_t>(i)]), m.flags);
    }
    EXPECT_EQ(setup.table.Months[0].flags, Flags({3, 4, 5}));
    EXPECT_EQ(MonthCaption(setup.table.Months[0].first), "2000年5月");
    EXPECT_EQ(MonthCaption(setup.table.Months[11].first), "2001年4月");

    EXPECT_EQ(folder_.Read("MB200005.mes"),
              "[03]\r\nMes(1)=《憲法記念日》\r\n[04]\r\nMes(1)=《国民の休日》\r\n[05]\r\nMes(1)=《こどもの日》\r\n");
    // Months without a holiday get no file.
    EXPECT_EQ(Files(), (std::set<std::string>{"Murabell.ini", "MB200005.mes", "MB200007.mes", "MB200009.mes",
                                              "MB200010.mes", "MB200011.mes", "MB200012.mes", "MB200101.mes",
                                              "MB200102.mes", "MB200103.mes", "MB200104.mes"}));
}

TEST_F(MonthSetupTest, NextMonthDropsThePastKeepsMarksAndAddsOne) {
    Run({2000, 5, 10});
    const std::string userMarks = Flags({1, 2, 3});
    ini_.WriteStr("Holyday", "200007", userMarks);
    folder_.Write("MB200007.mes", "[20]\r\nMes(1)=海\r\n");

    const MonthSetup setup = Run({2000, 6, 1});

    EXPECT_EQ(HolydayKeys(), (std::vector<std::string>{"200006", "200007", "200008", "200009", "200010", "200011",
                                                       "200012", "200101", "200102", "200103", "200104", "200105"}));
    EXPECT_EQ(setup.table.Months[0].first, (Date{2000, 6, 1}));
    EXPECT_EQ(setup.table.Months[1].flags, userMarks);
    EXPECT_EQ(ini_.ReadStr("Holyday", "200105"), Flags({3, 4, 5}));
    // A kept month's file is not touched again.
    EXPECT_EQ(folder_.Read("MB200007.mes"), "[20]\r\nMes(1)=海\r\n");
    EXPECT_TRUE(folder_.Exists("MB200105.mes"));
}

// The table is always this month and the eleven after it, each with its own kept
// marks: a key of next month first, or a gap, neither repeats nor skips a month.
TEST_F(MonthSetupTest, MonthsComeFromTheirOwnKeys) {
    folder_.Write("Murabell.ini", "[Holyday]\r\n200006=" + Flags({9}) + "\r\n200008=" + Flags({8}) + "\r\n200010=\r\n");

    const MonthSetup setup = Run({2000, 5, 31});

    for (int i = 0; i < kMonthCount; ++i)
        EXPECT_EQ(setup.table.Months[static_cast<std::size_t>(i)].first, AddMonths({2000, 5, 1}, i));
    EXPECT_EQ(setup.table.Months[0].flags, Flags({3, 4, 5}));
    EXPECT_EQ(setup.table.Months[1].flags, Flags({9}));
    EXPECT_EQ(setup.table.Months[3].flags, Flags({8}));
    // An empty value keeps nothing: the month is marked afresh (Sports Day, 9 October).
    EXPECT_EQ(setup.table.Months[5].flags, Flags({9}));
    EXPECT_EQ(ini_.ReadStr("Holyday", "200010"), Flags({9}));
}

// Keys that are not six digits of a year and month are not ours: they stay, and
// the walk goes on past them.
TEST_F(MonthSetupTest, ForeignKeysStayPastMonthsGo) {
    folder_.Write("Murabell.ini",
                  "[Holyday]\r\nabc=1\r\n199912=0\r\n2000050=1\r\n200013=1\r\n20000=1\r\n000000=1\r\n"
                  "200004=0\r\n200005=" +
                      Flags({10}) + "\r\n200105=1\r\n");

    const MonthSetup setup = Run({2000, 5, 10});

    const std::vector<std::string> keys = HolydayKeys();
    for (const char* foreign : {"abc", "2000050", "200013", "20000", "000000"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), foreign), keys.end()) << foreign;
    for (const char* past : {"199912", "200004"})
        EXPECT_EQ(std::find(keys.begin(), keys.end(), past), keys.end()) << past;
    // Beyond the twelfth month: left for a later run.
    EXPECT_EQ(ini_.ReadStr("Holyday", "200105"), "1");
    EXPECT_EQ(setup.table.Months[0].flags, Flags({10}));
    EXPECT_FALSE(folder_.Exists("MB200005.mes"));
}

// A past month's key damaged by NUL bytes (a file cut short by a crash) is pruned
// like any other, with no word of a file that could not be written.
TEST_F(MonthSetupTest, PastKeyWithNulBytesIsPrunedQuietly) {
    using namespace std::string_literals;
    mb::test::WriteBytes(folder_.Path("Murabell.ini"), "[Holyday]\r\n200004\0\0\x04\0=1\r\n199912=0\r\n"s);
    const MonthSetup setup = Run({2000, 5, 10}, OwnProfile());
    EXPECT_TRUE(setup.unwritable.empty());
    EXPECT_EQ(HolydayKeys().front(), "200005");
}

// A damaged value (other text than "0" and "1") shows one flag per character, and
// the marks stored at the end are exactly the ones shown.
TEST_F(MonthSetupTest, DamagedMarksShowOneFlagPerCharacterAndAreKeptAsShown) {
    struct {
        const char* name;
        std::string value;  // the bytes in the file
        std::string shown;
    } cases[] = {
        {"DoubleByteCharacter", "1\x82\xA0" "1", "1?1"},
        {"DamagedDoubleByteCharacter", "111\x99" "0000", "111?000"},
        // A TAB on the last day shown would be trimmed off the value once stored.
        {"TabsAndOtherControls", "1\t\x01" + std::string(27, ' ') + "\tx", "1??" + std::string(27, ' ') + "?"},
        {"LongerThanAMonth", std::string(40, 'x') + "\x82\xA0", std::string(31, 'x')},
        {"DoubleByteCharactersOnly", [] { std::string s; for (int i = 0; i < 40; ++i) s += "\x82\xA0"; return s; }(),
         std::string(31, '?')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mb::test::WriteBytes(folder_.Path("Murabell.ini"), "[Holyday]\r\n200005=" + c.value + "\r\n");
        MonthSetup setup = Run({2000, 5, 10});
        const std::string shown = FitFlags(c.shown);
        EXPECT_EQ(setup.table.Months[0].flags, shown);
        EXPECT_EQ(KeptFlags(ini_, {2000, 5, 1}), shown);

        ToggleFlag(setup.table.Months[0], 2);
        EXPECT_FALSE(WriteHolidayMarks(ini_, setup.table));
        EXPECT_EQ(KeptFlags(ini_, {2000, 5, 1}), setup.table.Months[0].flags);
    }
}

// A month rebuilt while its file holds messages (Murabell.ini lost): the label goes
// first and every message moves down, in order; a second rebuild changes nothing.
TEST_F(MonthSetupTest, RebuiltMonthKeepsEveryMessage) {
    folder_.Write("MB200005.mes", "[03]\r\nMes(1)=会議\r\nMes(2)=夕食\r\n[10]\r\nMes(1)=歯医者\r\n");
    const std::string rebuilt =
        "[03]\r\nMes(1)=《憲法記念日》\r\nMes(2)=会議\r\nMes(3)=夕食\r\n[10]\r\nMes(1)=歯医者\r\n"
        "[04]\r\nMes(1)=《国民の休日》\r\n[05]\r\nMes(1)=《こどもの日》\r\n";

    Run({2000, 5, 10});
    EXPECT_EQ(folder_.Read("MB200005.mes"), rebuilt);

    std::filesystem::remove(folder_.Path("Murabell.ini"));
    Run({2000, 5, 10});
    EXPECT_EQ(folder_.Read("MB200005.mes"), rebuilt);
}

TEST_F(MonthSetupTest, FilesThatCannotBeWrittenAreNamed) {
    folder_.Write("MB200005.mes", "[03]\r\nMes(1)=会議\r\n");
    RefusingProfile service;
    service.refused = {folder_.Path("MB200005.mes"), folder_.Path("Murabell.ini")};

    const MonthSetup setup = Run({2000, 5, 10}, service);

    EXPECT_EQ(setup.unwritable, (std::vector<std::string>{folder_.Path("MB200005.mes"), folder_.Path("Murabell.ini")}));
    EXPECT_EQ(setup.table.Months[0].flags, Flags({3, 4, 5}));
    EXPECT_EQ(folder_.Read("MB200005.mes"), "[03]\r\nMes(1)=会議\r\n");
    const std::optional<Notice> notice = SetupNotice(setup);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, folder_.Path("MB200005.mes") + "\r\n" + folder_.Path("Murabell.ini") +
                                "に書き込めませんでした。\r\n祝日の設定は一部保存されていません。");
    EXPECT_EQ(notice->icon, NoticeIcon::Stop);
    EXPECT_FALSE(SetupNotice(Run({2000, 5, 10})));
}

}  // namespace
}  // namespace mb::schedit

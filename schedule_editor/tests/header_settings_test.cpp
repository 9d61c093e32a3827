// The header dialog: what it loads, what the time boxes allow, what it stores.
#include "editor_files.h"
#include "logic/header_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>

namespace mb::schedit {
namespace {

using test::EditorFolder;
using test::RefusingProfile;

// Hours are 0-23 in one or two digits and minutes 0-59; an optional seconds part must also be
// valid ("1:2:60" fails). Blanks around the text, an empty side of the colon or another separator
// all fail.
TEST(ClockTime, HoursAndMinutesOnly) {
    struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"19:00", true},  {"7:05", true},   {"0:0", true},    {"23:59", true},   {"7:05:30", true},
        {"24:00", false}, {"12:60", false}, {"abc", false},   {"", false},       {"19", false},
        {":", false},     {"19:", false},   {":30", false},   {"123:00", false}, {"1:2:60", false},
        {"-1:00", false}, {" 7:05", false}, {"7:05 ", false}, {"7.05", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseClockTime(c.text).has_value(), c.valid) << c.text;
}

class HeaderSettingsTest : public ::testing::Test {
protected:
    // Each test gets its own EditorFolder and an ini object pointed at the settings file inside
    // it, so file contents never carry over between tests.
    HeaderSettingsTest() { ini_.FileName(folder_.Path("Murabell.ini")); }
    EditorFolder folder_;
    cInifile ini_;
};

TEST_F(HeaderSettingsTest, Loads) {
    struct {
        const char* name;
        const char* file;
        HeaderSettings loaded;
    } cases[] = {
        {"no file", "", {"19", "00", "", "", false, ""}},
        {"time written short",
         "[BeforeAfter]\r\nTime=7:05\r\nBefore=朝\r\nAfter=夜\r\n",
         {"07", "05", "朝", "夜", false, ""}},
        {"no time", "[BeforeAfter]\r\nTime=abc\r\n", {"19", "00", "", "", false, ""}},
        {"clear",
         "[IfNoMessage]\r\nHeaderDisp=Clear\r\nHeaderText=予定なし\r\n",
         {"19", "00", "", "", true, "予定なし"}},
        {"display", "[IfNoMessage]\r\nHeaderDisp=Display\r\n", {"19", "00", "", "", false, ""}},
        {"anything else displays", "[IfNoMessage]\r\nHeaderDisp=clear\r\n", {"19", "00", "", "", false, ""}},
    };
    // The cases share ini_, so each load must see the file as just rewritten. A parsed time is
    // padded to two digits (7:05 loads as 07 and 05), an unparsed one falls back to 19:00, and
    // only HeaderDisp=Clear with exactly that case sets the clear flag.
    for (const auto& c : cases) {
        folder_.Write("Murabell.ini", c.file);
        EXPECT_EQ(LoadHeaderSettings(ini_), c.loaded) << c.name;
    }
}

TEST(HeaderTimeView, LabelsFollowTheTimeBoxes) {
    EXPECT_EQ(TimeView("19", "00"),
              (HeaderTimeView{"19:00以前に表示するヘッダー", "19:00以降に表示するヘッダー", true}));
    EXPECT_EQ(TimeView("7", "30"), (HeaderTimeView{"7:30以前に表示するヘッダー", "7:30以降に表示するヘッダー", true}));
    const HeaderTimeView none{"??:??以前に表示するヘッダー", "??:??以降に表示するヘッダー", false};
    EXPECT_EQ(TimeView("25", "00"), none);
    EXPECT_EQ(TimeView("", "00"), none);
    EXPECT_EQ(TimeView("12", "6a"), none);
}

TEST_F(HeaderSettingsTest, StoresInOrderAndLoadsBack) {
    folder_.Write("Murabell.ini", "[Holyday]\r\n200005=0\r\n");
    const HeaderSettings s{"7", "05", "おはよう", "こんばんは", true, "なし"};

    // No notice means the save succeeded. The existing [Holyday] section stays first, and the two
    // sections follow in this order. The hour is stored as entered (7:05) but loads back padded
    // (07).
    EXPECT_FALSE(SaveHeaderSettings(ini_, s));

    EXPECT_EQ(folder_.Read("Murabell.ini"),
              "[Holyday]\r\n200005=0\r\n[BeforeAfter]\r\nTime=7:05\r\nBefore=おはよう\r\nAfter=こんばんは\r\n"
              "[IfNoMessage]\r\nHeaderDisp=Clear\r\nHeaderText=なし\r\n");
    EXPECT_EQ(LoadHeaderSettings(ini_), (HeaderSettings{"07", "05", "おはよう", "こんばんは", true, "なし"}));

    // With the clear flag off, HeaderDisp is written as Display.
    EXPECT_FALSE(SaveHeaderSettings(ini_, {"19", "00", "", "", false, "x"}));
    EXPECT_EQ(ini_.ReadStr("IfNoMessage", "HeaderDisp"), "Display");
}

// A text the file would store with "?" for some characters: they are named, and
// nothing of the settings is written.
TEST_F(HeaderSettingsTest, CharactersTheFileCannotHoldAreNamedAndNothingIsWritten) {
    folder_.Write("Murabell.ini", "[BeforeAfter]\r\nBefore=朝\r\n");
    const std::string before = folder_.Read("Murabell.ini");
    struct {
        HeaderSettings settings;
        const char* box;
    } cases[] = {{{"19", "00", "朝🎂", "", false, ""}, "次の文字は保存できません：🎂"},
                 {{"19", "00", "", "Café", false, "𠮷"}, "次の文字は保存できません：é 𠮷"}};
    // Every character that cannot be stored is named, across all texts in field order and
    // separated by blanks (é from the after text, then 𠮷 from the header text). The file stays
    // byte for byte as before.
    for (const auto& c : cases) {
        EXPECT_EQ(SaveHeaderSettings(ini_, c.settings),
                  (Notice{c.box, "Schedule Editor for Murabell", NoticeIcon::Exclamation, NoticeButtons::Ok}));
        EXPECT_EQ(folder_.Read("Murabell.ini"), before);
    }
}

TEST_F(HeaderSettingsTest, AFileThatCannotBeReadIsNotTakenForEmpty) {
    folder_.Write("Murabell.ini", "[BeforeAfter]\r\nBefore=朝\r\n");
    // When the file can be read, TryLoadHeaderSettings agrees with LoadHeaderSettings.
    EXPECT_EQ(TryLoadHeaderSettings(ini_), LoadHeaderSettings(ini_));
    EXPECT_EQ(TryLoadHeaderSettings(ini_)->before, "朝");
    std::filesystem::remove(folder_.Path("Murabell.ini"));
    EXPECT_EQ(TryLoadHeaderSettings(ini_), HeaderSettings{}) << "a missing file is an empty one";
    // A directory at the file's path makes reading fail, which comes back as nullopt rather than
    // as default settings.
    std::filesystem::create_directory(folder_.Path("Murabell.ini"));
    EXPECT_EQ(TryLoadHeaderSettings(ini_), std::nullopt);
    EXPECT_EQ(UnreadableHeaderNotice(ini_),
              (Notice{folder_.Path("Murabell.ini") + "を読み込めませんでした。\r\nヘッダーの表示設定は変更できません。",
                      "File read error", NoticeIcon::Stop, NoticeButtons::Ok}));
}

TEST_F(HeaderSettingsTest, AFileThatCannotBeWrittenIsNamed) {
    RefusingProfile service;
    // The profile service refuses writes to this one path, so the save's failure is returned as a
    // Stop notice naming the file.
    service.refused = {folder_.Path("Murabell.ini")};
    cInifile ini(service);
    ini.FileName(folder_.Path("Murabell.ini"));

    const std::optional<Notice> notice = SaveHeaderSettings(ini, HeaderSettings{});

    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text,
              folder_.Path("Murabell.ini") + "に書き込めませんでした。\r\nヘッダーの表示設定は保存されていません。");
    EXPECT_EQ(notice->icon, NoticeIcon::Stop);
}

}  // namespace
}  // namespace mb::schedit

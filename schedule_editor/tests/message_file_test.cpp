// The month file's names and its days: reading as the editor and the list do,
// saving a day, and a holiday label put before a day's messages. Byte-level
// fixtures: what the host program meets is the file itself.
#include "editor_files.h"
#include "logic/message_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mb::schedit {
namespace {

using test::EditorFolder;
using test::RefusingProfile;

TEST(MessageFileName, OnlyMbSixDigitsOfAMonthDotMes) {
    EXPECT_EQ(MessageFileName({2000, 5, 1}), "MB200005.mes");
    struct {
        const char* name;
        std::optional<Date> month;
    } cases[] = {
        {"MB200005.mes", Date{2000, 5, 1}}, {"mb200512.MES", Date{2005, 12, 1}}, {"Mb199901.Mes", Date{1999, 1, 1}},
        {"MB0notes.mes", std::nullopt},     {"MB200013.mes", std::nullopt},      {"MB200000.mes", std::nullopt},
        {"MB000001.mes", std::nullopt},     {"MB20000.mes", std::nullopt},       {"MB2000051.mes", std::nullopt},
        {"MB200005.mes.bak", std::nullopt}, {"MB200005.txt", std::nullopt},      {"XB200005.mes", std::nullopt},
        {"MB2000-5.mes", std::nullopt},     {"MB200005mes", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageFileMonth(c.name), c.month) << c.name;
}

class MessageFileTest : public ::testing::Test {
protected:
    MessageFile File(const ProfileService& service = PlatformProfile()) const {
        return MessageFile(folder_.Path("MB200006.mes"), service);
    }
    void Given(const std::string& text) const { folder_.Write("MB200006.mes", text); }
    std::string Now() const { return folder_.Read("MB200006.mes"); }

    EditorFolder folder_;
};

// The editor shows every line the list shows but the empty ones: a blank entry or a
// gap hides nothing after it, which a save would then delete.
TEST_F(MessageFileTest, TheEditorReadsEveryValueTheListShows) {
    struct {
        const char* name;
        const char* file;
        std::vector<std::string> day;
    } cases[] = {
        {"a blank entry", "[15]\r\nMes(1)=会議\r\nMes(2)= \r\nMes(3)=歯医者\r\n", {"会議", "歯医者"}},
        {"a blank first entry", "[15]\r\nMes(1)=\r\nMes(2)=b\r\n", {"b"}},
        {"a gap", "[15]\r\nMes(1)=a\r\nMes(3)=c\r\n[16]\r\nMes(2)=x\r\n", {"a", "c"}},
        {"by number, not by place", "[15]\r\nMes(10)=j\r\nMes(2)=b\r\nmes(1)=a\r\n", {"a", "b", "j"}},
        {"other keys after the numbered",
         "[15]\r\nNote=n\r\nMes(1)=a\r\nMes(x)=m\r\nMes(2)=b\r\n",
         {"a", "b", "n", "m"}},
        {"a name twice reads once", "[15]\r\nMes(1)=a\r\nMes(1)=b\r\n", {"a"}},
        {"no section", "[14]\r\nMes(1)=a\r\n", {}},
    };
    for (const auto& c : cases) {
        Given(c.file);
        EXPECT_EQ(File().ReadDay(15), c.day) << c.name;
        EXPECT_EQ(File().TryReadDay(15), c.day) << c.name;
        EXPECT_EQ(File().TryReadMonth().value().at(14), c.day) << c.name;
    }
    Given("[15]\r\nMes(1)=a\r\nMes(2)=b\r\nMes(3)=\r\nMes(4)=d\r\nNote=n\r\n");
    EXPECT_EQ(File().ListDay(15), (std::vector<std::string>{"a", "b", "", "d", "n"}));
    EXPECT_EQ(MessageFile(folder_.Path("MB209901.mes")).TryReadDay(1), std::vector<std::string>{}) << "no file";
}

// A file that is there but cannot be read is told from an empty day.
TEST_F(MessageFileTest, AFileThatCannotBeReadGivesNoDay) {
    std::filesystem::create_directory(folder_.Path("MB200006.mes"));
    EXPECT_EQ(File().TryReadDay(15), std::nullopt);
    EXPECT_EQ(File().TryReadMonth(), std::nullopt);
    EXPECT_TRUE(File().ReadDay(15).empty());
    EXPECT_FALSE(File().PutLabelFirst(3, "《祝》"));
}

TEST_F(MessageFileTest, SavingADayRewritesOnlyThatDay) {
    struct {
        const char* name;
        const char* before;
        std::vector<std::string> lines;
        const char* after;
    } cases[] = {
        {"one removed, one added, in place",
         "[01]\r\nMes(1)=x\r\n[15]\r\nMes(1)=a\r\nMes(2)=b\r\nMes(3)=c\r\n[20]\r\nMes(1)=y\r\n",
         {"a", "c", "d"},
         "[01]\r\nMes(1)=x\r\n[15]\r\nMes(1)=a\r\nMes(2)=c\r\nMes(3)=d\r\n[20]\r\nMes(1)=y\r\n"},
        {"all removed: no section",
         "[01]\r\nMes(1)=x\r\n[15]\r\nMes(1)=a\r\nMes(2)=b\r\n[20]\r\nMes(1)=y\r\n",
         {},
         "[01]\r\nMes(1)=x\r\n[20]\r\nMes(1)=y\r\n"},
        {"new day in a new file", "", {"会議 10:00", "《祝》"}, "[15]\r\nMes(1)=会議 10:00\r\nMes(2)=《祝》\r\n"},
        {"the section holds exactly the lines",
         "[15]\r\nMes(1)=a\r\nMes(2)=\r\nMes(3)=hidden\r\nNote=n\r\n",
         {"a", "z"},
         "[15]\r\nMes(1)=a\r\nMes(2)=z\r\n"},
        {"nothing changed", "[15]\r\nMes(1)=a\r\n", {"a"}, "[15]\r\nMes(1)=a\r\n"},
    };
    for (const auto& c : cases) {
        Given(c.before);
        EXPECT_TRUE(File().SaveDay(15, c.lines)) << c.name;
        EXPECT_EQ(Now(), c.after) << c.name;
    }
}

TEST_F(MessageFileTest, ARefusedSaveSaysSoAndLeavesTheFile) {
    Given("[15]\r\nMes(1)=a\r\n");
    RefusingProfile service;
    service.refused = {folder_.Path("MB200006.mes")};
    EXPECT_FALSE(File(service).SaveDay(15, {"b"}));
    EXPECT_FALSE(File(service).SaveDay(15, {}));
    EXPECT_EQ(Now(), "[15]\r\nMes(1)=a\r\n");
}

TEST_F(MessageFileTest, LabelGoesFirstAndEveryMessageMovesDown) {
    struct {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"empty day", "", "[03]\r\nMes(1)=《祝》\r\n"},
        {"label already first", "[03]\r\nMes(1)=《祝》\r\nMes(2)=a\r\n", "[03]\r\nMes(1)=《祝》\r\nMes(2)=a\r\n"},
        {"messages move down", "[03]\r\nMes(1)=a\r\nMes(2)=b\r\n", "[03]\r\nMes(1)=《祝》\r\nMes(2)=a\r\nMes(3)=b\r\n"},
        {"label not first", "[03]\r\nMes(1)=a\r\nMes(2)=《祝》\r\n",
         "[03]\r\nMes(1)=《祝》\r\nMes(2)=a\r\nMes(3)=《祝》\r\n"},
        // Every message moves down from its place among the day's lines, a gap or not.
        {"gap", "[03]\r\nMes(1)=a\r\nMes(3)=c\r\n", "[03]\r\nMes(1)=《祝》\r\nMes(3)=c\r\nMes(2)=a\r\n"},
        {"blank entry and other key", "[03]\r\nMes(1)=a\r\nMes(2)= \r\nNote=n\r\nMes(3)=c\r\n",
         "[03]\r\nMes(1)=《祝》\r\nMes(2)=a\r\nMes(3)=c\r\nMes(4)=n\r\n"},
        // The messages "" and "b" (in quotes) move as themselves: none reads back empty and hides the rest.
        {"quoted messages", "[03]\r\nMes(1)=\"\"\"\"\r\nMes(2)=\"\"b\"\"\r\nMes(3)=c\r\n",
         "[03]\r\nMes(1)=《祝》\r\nMes(2)=\"\"\"\"\r\nMes(3)=\"\"b\"\"\r\nMes(4)=c\r\n"},
    };
    for (const auto& c : cases) {
        Given(c.before);
        EXPECT_TRUE(File().PutLabelFirst(3, "《祝》")) << c.name;
        EXPECT_EQ(Now(), c.after) << c.name;
    }
}

// A key named with bytes the code page may have no character for (a damaged or
// foreign file): where it cannot be named through the INI service it can be neither
// read nor deleted and stays as it is; where it can (Windows gives 0xFF a private-use
// character) it is a line like any other. Either way the label and a save go in and no
// line is lost or shown twice.
TEST_F(MessageFileTest, AKeyTheCodePageCannotNameIsLeftAlone) {
    const std::string odd = "Mes\xFF\xFF=x\r\n";
    mb::test::WriteBytes(folder_.Path("MB200006.mes"), "[03]\r\nMes(1)=a\r\n" + odd);
    std::vector<std::string> lines = File().ReadDay(3);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "a");
    EXPECT_TRUE(File().PutLabelFirst(3, "《祝》"));
    lines.insert(lines.begin(), "《祝》");
    EXPECT_EQ(File().ReadDay(3), lines);
    lines.push_back("b");
    EXPECT_TRUE(File().SaveDay(3, lines));
    EXPECT_EQ(File().ReadDay(3), lines);
#ifndef _WIN32
    EXPECT_NE(mb::test::ReadBytes(folder_.Path("MB200006.mes")).find(odd), std::string::npos);
#endif
}

// Writes that stop half way (a full disk) leave a message twice, never lose one.
TEST_F(MessageFileTest, AnInterruptedLabelLosesNoMessage) {
    class StopsAfter final : public ProfileService {
    public:
        explicit StopsAfter(int n) : left_(n) {}
        std::uint32_t GetString(const char* s, const char* k, const char* d, char* b, std::uint32_t n,
                                const std::string& f) const override {
            return OwnProfile().GetString(s, k, d, b, n, f);
        }
        std::int32_t WriteString(const char* s, const char* k, const char* v, const std::string& f) const override {
            return left_-- > 0 ? OwnProfile().WriteString(s, k, v, f) : 0;
        }

    private:
        mutable int left_;
    };
    for (int allowed = 0; allowed < 3; ++allowed) {
        Given("[03]\r\nMes(1)=a\r\nMes(2)=b\r\n");
        StopsAfter service(allowed);
        EXPECT_FALSE(File(service).PutLabelFirst(3, "《祝》"));
        const std::vector<std::string> lines = File().ReadDay(3);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "a"), lines.end()) << allowed;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "b"), lines.end()) << allowed;
    }
}

}  // namespace
}  // namespace mb::schedit

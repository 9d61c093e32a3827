// Edits made together leave the text the same calls one by one leave, on our service
// and on the platform's; a file that cannot take them stays as it was.
#include "ini/ini_batch.h"
#include "ini_test_support.h"
#include "text/ansi.h"
#include "text/wide.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace mb {
namespace {

using test::TempFolder;

struct Service {
    const char* name;
    const ProfileService& (*get)();
    bool platform;
};

std::vector<Service> Services() {
#ifdef _WIN32
    return {{"Platform", &PlatformProfile, true}, {"Own", &OwnProfile, false}};
#else
    return {{"Own", &OwnProfile, false}};
#endif
}

class IniBatchTest : public ::testing::TestWithParam<Service> {
protected:
    // Wine's service, unlike Windows', drops the blanks that end a value when it writes
    // a file; ours keeps them, as Windows does.
    std::string AsWineLeavesIt(std::string text) const {
        if (!GetParam().platform || !test::UnderWine()) return text;
        for (size_t at; (at = text.find(" \r\n")) != std::string::npos;) text.erase(at, 1);
        return text;
    }
};

TEST_P(IniBatchTest, LeavesTheTextOfTheSameEditsOneByOne) {
    struct Case {
        const char* name;
        const char* before;  // nullptr: no file
        std::function<void(const cInifile&)> edits;
    } cases[] = {
        {"ScheduleReplaced", "[PrevInstance]\r\nClose=False\r\n[TimeSet]\r\n07:00=2,a, \r\n; note\r\n08:00=1,b, \r\n",
         [](const cInifile& i) {
             i.DeleteSection("TimeSet");
             i.WriteStr("TimeSet", "09:00", "3,新しい, ");
             i.WriteStr("TimeSet", "10:00", "\"quoted\"");
         }},
        {"NewFile", nullptr, [](const cInifile& i) { i.WriteStr("05", "Mes(1)", "一つ目"); i.WriteStr("05", "Mes(2)", "二つ目"); }},
        {"KeysMovedDownAndDeleted", "[03]\r\nMes(1)=a\r\nMes(2)=b\r\nMes(3)=c\r\n",
         [](const cInifile& i) {
             i.WriteStr("03", "Mes(3)", "b");
             i.WriteStr("03", "Mes(2)", "a");
             i.WriteStr("03", "Mes(1)", "《祝》");
             i.DeleteKey("03", "mes(3)");
         }},
        {"NothingChanges", "[A]\r\nk=1\r\n", [](const cInifile& i) { i.WriteStr("A", "k", "1"); i.DeleteKey("B", "x"); }},
    };
    const ProfileService& service = GetParam().get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string one = dir.File("one.ini"), together = dir.File("together.ini");
        if (c.before) {
            test::WriteBytes(one, ToAnsi(c.before));
            test::WriteBytes(together, ToAnsi(c.before));
        }
        cInifile a(service), b(service);
        a.FileName(one);
        b.FileName(together);
        c.edits(a);
        IniBatch batch(b);
        c.edits(batch.Ini());
        if (c.before) {
            EXPECT_EQ(test::ReadBytes(together), ToAnsi(c.before)) << "nothing reaches the file before Commit";
        } else {
            EXPECT_FALSE(test::Exists(together));
        }
        EXPECT_TRUE(batch.Commit());
        EXPECT_EQ(test::Exists(together), test::Exists(one));
        if (test::Exists(one)) EXPECT_EQ(AsWineLeavesIt(test::ReadBytes(together)), test::ReadBytes(one));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), test::Exists(one) ? 2 : 0)
            << "no temporary file is left";
    }
}

TEST_P(IniBatchTest, AFileThatCannotTakeTheEditsStaysAsItWas) {
    TempFolder dir;
    std::filesystem::create_directory(dir.Path() / "sub");
    const std::string file = dir.File("sub/x.ini");
    test::WriteBytes(file, "[A]\r\nk=1\r\n");
    cInifile ini(GetParam().get());
    ini.FileName(file);
    IniBatch batch(ini);
    EXPECT_NE(batch.Ini().WriteStr("A", "k", "2"), 0);
    // The folder is taken away: the new file cannot be made.
    std::filesystem::rename(dir.Path() / "sub", dir.Path() / "moved");
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(test::ReadBytes(dir.File("moved/x.ini")), "[A]\r\nk=1\r\n");
}

// A file in UTF-8 with its mark is the service's to edit: the batch passes each edit on.
TEST_P(IniBatchTest, MarkedUtf8FileIsEditedByTheServiceItself) {
    TempFolder dir;
    const std::string file = dir.File("utf8.ini");
    test::WriteBytes(file, "\xEF\xBB\xBF[A]\r\nk=1\r\n");
    cInifile ini(GetParam().get());
    ini.FileName(file);
    IniBatch batch(ini);
    EXPECT_EQ(&batch.Ini(), &ini);
    EXPECT_NE(batch.Ini().WriteStr("A", "k", "2"), 0);
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(ini.ReadStr("A", "k"), "2");
}

// A file that is there but cannot be read is not taken for an empty one: a caller must
// not rebuild what it holds, nor write over it.
TEST_P(IniBatchTest, AFileThatCannotBeReadIsToldFromAnEmptyOne) {
    TempFolder dir;
    test::WriteBytes(dir.File("empty.ini"), "");
    test::WriteBytes(dir.File("held.ini"), "[A]\r\nk=1\r\n");
    std::filesystem::create_directory(dir.Path() / "folder.ini");
    struct {
        const char* name;
        bool readable;
    } cases[] = {{"missing.ini", true}, {"empty.ini", true}, {"held.ini", true}, {"folder.ini", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cInifile ini(GetParam().get());
        ini.FileName(dir.File(c.name));
        IniBatch batch(ini);
        EXPECT_EQ(batch.Readable(), c.readable);
        if (!c.readable) {
            EXPECT_EQ(batch.Ini().ReadStr("A", "k", "def"), "def");
            batch.Ini().WriteStr("A", "k", "2");
            EXPECT_FALSE(batch.Commit());
        }
    }
#ifdef _WIN32
    // Held open without sharing by another program (a scanner, a sync tool).
    HANDLE held = CreateFileW(Widen(dir.File("held.ini")).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    cInifile ini(GetParam().get());
    ini.FileName(dir.File("held.ini"));
    const bool readable = IniBatch(ini).Readable();
    CloseHandle(held);
    EXPECT_FALSE(readable);
    EXPECT_TRUE(IniBatch(ini).Readable());
#endif
}

INSTANTIATE_TEST_SUITE_P(Services, IniBatchTest, ::testing::ValuesIn(Services()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mb

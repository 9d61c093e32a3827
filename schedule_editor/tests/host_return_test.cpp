// The return to the host program and the editor's start-up decisions.
#include "logic/host_return.h"
#include "logic/startup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace mb::schedit {
namespace {

// Start records each command line; when installed it returns a fresh task id counting from 101,
// otherwise nothing. BringToFront succeeds only for ids this host started.
class FakeHost final : public HostPort {
public:
    std::optional<TaskId> Start(const std::string& commandLine) override {
        started.push_back(commandLine);
        if (!installed) return std::nullopt;
        running.insert(++lastTask);
        return lastTask;
    }
    bool BringToFront(TaskId task) override { return running.count(task) != 0; }

    bool installed = true;
    std::vector<std::string> started;
    std::set<TaskId> running;
    TaskId lastTask = 100;
};

// The host folder ends in a backslash; the expected command is that folder plus the host
// executable, quoted because of the blank.
const std::string kPath = "C:\\Program Files\\Murabell\\";
const std::string kCommand = "\"C:\\Program Files\\Murabell\\Murabell.exe\"";

TEST(ReturnToHost, StartsOnceThenBringsTheSameTaskToTheFront) {
    FakeHost host;
    std::optional<TaskId> task;
    // The first click starts the host and fills task. The second finds task 101 running, brings it
    // to the front and starts nothing.
    for (int click = 0; click < 2; ++click) {
        const ReturnOutcome out = ReturnToHost(host, task, kPath);
        EXPECT_TRUE(out.unload);
        EXPECT_FALSE(out.notice);
    }
    EXPECT_EQ(host.started, std::vector<std::string>{kCommand});
    EXPECT_EQ(task, TaskId{101});
}

TEST(ReturnToHost, AHostThatEndedIsStartedAgain) {
    FakeHost host;
    // Task 7 was never started by this host, so bringing it to the front fails; the host is
    // started again and the id replaced.
    std::optional<TaskId> task = 7;
    const ReturnOutcome out = ReturnToHost(host, task, kPath);
    EXPECT_TRUE(out.unload);
    EXPECT_EQ(host.started.size(), 1u);
    EXPECT_EQ(task, TaskId{101});
}

TEST(ReturnToHost, NoHostProgramWarnsAndStays) {
    FakeHost host;
    host.installed = false;
    // task is a fresh copy on each pass. Whether it starts empty or stale, it ends cleared, the
    // editor stays loaded and the user is warned.
    for (std::optional<TaskId> task : {std::optional<TaskId>(), std::optional<TaskId>(7)}) {
        const ReturnOutcome out = ReturnToHost(host, task, kPath);
        EXPECT_FALSE(out.unload);
        EXPECT_EQ(out.notice, (Notice{"Murabellがありません。", "File not found", NoticeIcon::Exclamation}));
        EXPECT_FALSE(task);
    }
}

TEST(Startup, ListSwitch) {
    struct {
        const char* arguments;
        bool list;
    } cases[] = {{"/L", true},    {"/l", true}, {" /L ", true}, {"", false},    {"/H", false},
                 {"/L x", false}, {"L", false}, {"-L", false},  {"/LL", false}, {"\"/L\"", false}};
    // Only /L in either case is the list switch, with blanks around it allowed; quotes, other
    // letters or extra words are not.
    for (const auto& c : cases) EXPECT_EQ(IsListSwitch(c.arguments), c.list) << c.arguments;
}

// The list switch is looked for in what follows the program, however it was started.
TEST(Startup, ArgumentsAfterTheProgram) {
    struct {
        const char* line;
        const char* arguments;
    } cases[] = {{"\"C:\\Program Files\\MB\\MBSchEdt.exe\" /L", "/L"},
                 {"\"C:\\Program Files\\MB\\MBSchEdt.exe\"/l", "/l"},
                 {"C:\\MB\\MBSchEdt.exe   /L ", "/L "},
                 {"MBSchEdt", ""},
                 {"\"C:\\a b\\MBSchEdt.exe", ""}};
    // Without a program path, ArgumentsOf skips a quoted path, or the first word, and the blanks
    // after it, keeping trailing blanks. An unclosed quote leaves nothing.
    for (const auto& c : cases) EXPECT_EQ(ArgumentsOf(c.line), c.arguments) << c.line;
}

// A launcher or a shortcut may leave a path with blanks unquoted: the program's own path
// tells where it ends, so "/L" is found either way, and only "/L" itself is the switch.
TEST(Startup, ListSwitchAfterAQuotedOrUnquotedPathWithBlanks) {
    const char* program = "C:\\Program Files\\Murabell\\MBSchEdt.exe";
    struct {
        const char* line;
        bool list;
    } cases[] = {
        {"\"C:\\Program Files\\Murabell\\MBSchEdt.exe\" /L", true},
        {"C:\\Program Files\\Murabell\\MBSchEdt.exe /L", true},
        {"C:\\Program Files\\Murabell\\MBSchEdt.exe   /l  ", true},
        {"c:/program files/murabell/mbschedt.EXE /L", true},
        {"C:\\Program Files\\Murabell\\MBSchEdt /L", true},
        {"Program Files\\Murabell\\MBSchEdt.exe /L", true},  // relative to the drive's root
        {"MBSchEdt.exe /L", true},
        {"C:\\PROGRA~1\\Murabell\\MBSchEdt.exe /L", true},
        {"C:\\Program Files\\Murabell\\MBSchEdt.exe", false},
        {"\"C:\\Program Files\\Murabell\\MBSchEdt.exe\"", false},
        {"C:\\Program Files\\Murabell\\MBSchEdt.exe /H", false},
        {"C:\\Program Files\\Murabell\\MBSchEdt.exe /L x", false},
        {"C:\\Program Files\\Murabell\\MBSchEdt.exe D:\\notes /L", false},
        {"C:\\Program Files\\Murabell\\MBSchEdt.exe D:\\x /L\\y", false},
        {"\"C:\\Program Files\\Murabell\\MBSchEdt.exe\" \"D:\\a /L\"", false},
        {"C:\\Program Files\\Murabell\\MBSchEdt.exe C:\\Program Files\\Murabell\\MBSchEdt.exe /L", false},
        {"C:\\Program Files\\Murabell\\MBSchEdt.exe.bak /L", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsListSwitch(ArgumentsOf(c.line, program)), c.list) << c.line;
}

TEST(Startup, OneInstanceNamePerProgramFile) {
    // The name starts with a fixed prefix and depends only on the program file, so differently
    // spelt paths to one file share it.
    const std::string name = InstanceName("C:\\Program Files\\MB\\MBSchEdt.exe");
    EXPECT_EQ(name.rfind("MBSchEdt.Instance.", 0), 0u);
    EXPECT_EQ(InstanceName("c:/program files/mb/mbschedt.EXE"), name);
    EXPECT_NE(InstanceName("C:\\Other\\MBSchEdt.exe"), name);
}

TEST(Startup, MissingHostSettingsQuestion) {
    // HostIniPath appends the file name directly, relying on the folder's trailing backslash.
    EXPECT_EQ(HostIniPath(kPath), kPath + "Murabell.ini");
    EXPECT_EQ(MissingHostIniQuestion(), (Notice{"Murabell.iniがありません。\r\n作業を続けますか?", "File not found",
                                                NoticeIcon::Question, NoticeButtons::YesNo}));
}

}  // namespace
}  // namespace mb::schedit

// MBTimerH end to end: the real program in a folder whose name holds a space, with a
// stand-in MBTimer.exe that records how it was started.
#include "driver.h"
#include "text/wide.h"
#include "win/launcher_resources.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mb::driver {
namespace {

// The pid stays 0 here; WaitNote copies this Find with the app's pid, while FindTopWindow uses it
// as it stands.
const Find kNote{L"", L"Read First [MBTimerH]", 0, true};

class Launcher : public DriverTest {
protected:
    // A folder of the test's own, whose path holds "mb test", a name with a space that
    // PathWithSpaceStartsTheRightProgram relies on.
    TestFolder folder;

    void SetUp() override {
        folder.CopyProgram(L"MBTimerH.exe", L"MBTimerH.exe");
        folder.CopyProgram(L"standins\\record_command_line.exe", L"MBTimer.exe");
    }
    App Start() { return App::Start(folder.File(L"MBTimerH.exe"), L"", folder.Path()); }
    // The stand-in's log: one line per start; waits for `starts` lines.
    std::string Started(int starts = 1) {
        // The result of WaitFor is not checked; a log that never reaches `starts` lines shows up
        // in the caller's comparison instead.
        WaitFor(
            [&] {
                std::string log = folder.Read(L"MBTimer.log");
                return std::count(log.begin(), log.end(), '\n') >= starts;
            },
            5000);
        return folder.Read(L"MBTimer.log");
    }
    // A quoted full path, then " /H" and a line feed, the same form TimerCommandLine builds.
    std::string ExpectedStart() const { return "\"" + Narrow(folder.File(L"MBTimer.exe")) + "\" /H\n"; }
    HWND WaitNote(const App& app) {
        Find f = kNote;
        f.pid = app.Pid();
        return WaitWindow(f);
    }
};

TEST_F(Launcher, NoteShowsItsTextsAndOkStartsTimerHidden) {
    App app = Start();
    HWND note = WaitNote(app);
    ASSERT_TRUE(note);
    HWND text = ChildByText(note, L"Edit", L"");
    ASSERT_TRUE(text);
    std::wstring body = TextOf(text);
    // rfind at position 0 returns 0 only when the body starts with the first paragraph and its two
    // line breaks.
    EXPECT_EQ(body.rfind(L"　本ソフトは「MBTimer.exe」をバックグラウンドで実行させるものです。\r\n\r\n", 0), 0u);
    EXPECT_NE(body.find(L"\r\n\r\n　このメッセージフォームを閉じた直後に、バックグラウンドで実行を開始します。"), std::wstring::npos);
    HWND chk = ChildByText(note, L"Button", L"次回から表示しない");
    ASSERT_TRUE(chk);
    EXPECT_FALSE(IsChecked(chk));
    EXPECT_TRUE(ChildByText(note, L"Button", L"実行を中止する(&Q)"));
    // Text1 spans the window's inner width.
    RECT client, edit;
    GetClientRect(note, &client);
    GetWindowRect(text, &edit);
    // The edit's window rect includes its border and OnLayout sets that outer width to
    // client.right, so the two must be equal.
    EXPECT_EQ(edit.right - edit.left, client.right);
    Sleep(300);
    Shot("note", note);

    Click(ChildByText(note, L"Button", L"&OK"));
    ASSERT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(Started(), ExpectedStart());
    // An unticked OK must write no settings file at all.
    EXPECT_FALSE(folder.Exists(L"MBTimerH.ini"));
}

TEST_F(Launcher, TickedOkWritesTheSettingAndTheNextStartAsksNothing) {
    {
        App app = Start();
        HWND note = WaitNote(app);
        ASSERT_TRUE(note);
        HWND chk = ChildByText(note, L"Button", L"次回から表示しない");
        Send(chk, BM_CLICK);
        EXPECT_TRUE(IsChecked(chk));
        Click(ChildByText(note, L"Button", L"&OK"));
        ASSERT_TRUE(app.WaitExit(5000));
    }
    // Compared byte for byte: the section and the key, each line ended by CRLF.
    EXPECT_EQ(folder.Read(L"MBTimerH.ini"), "[Message]\r\nShow=False\r\n");
    App again = Start();
    // With Show=False no note appears and the second run ends by itself, so the log holds two
    // identical lines.
    ASSERT_TRUE(again.WaitExit(5000));
    EXPECT_FALSE(FindTopWindow(kNote));
    EXPECT_EQ(Started(2), ExpectedStart() + ExpectedStart());
}

TEST_F(Launcher, TickedCancelWritesTheSettingAndStartsNothing) {
    App app = Start();
    HWND note = WaitNote(app);
    ASSERT_TRUE(note);
    Send(ChildByText(note, L"Button", L"次回から表示しない"), BM_CLICK);
    Click(ChildByText(note, L"Button", L"実行を中止する(&Q)"));
    ASSERT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(folder.Read(L"MBTimerH.ini"), "[Message]\r\nShow=False\r\n");
    // The pause leaves a late start time to write its log before the log's absence is checked.
    Sleep(500);
    EXPECT_FALSE(folder.Exists(L"MBTimer.log"));
}

TEST_F(Launcher, CloseBoxCountsAsOk) {
    // "false" is not the case-sensitive kNoNote, so the note shows; closing it unticked must leave
    // the file as it was.
    folder.Write(L"MBTimerH.ini", "[Message]\r\nShow=false\r\n");  // not "False": the note shows
    App app = Start();
    HWND note = WaitNote(app);
    ASSERT_TRUE(note);
    Post(note, WM_CLOSE);
    ASSERT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(Started(), ExpectedStart());
    EXPECT_EQ(folder.Read(L"MBTimerH.ini"), "[Message]\r\nShow=false\r\n");
}

TEST_F(Launcher, MissingTimerShowsThePlatformErrorAndEnds) {
    folder.Remove(L"MBTimer.exe");
    App app = Start();
    HWND note = WaitNote(app);
    ASSERT_TRUE(note);
    Click(ChildByText(note, L"Button", L"&OK"));
    auto box = WaitMessageBox(app.Pid());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"MBTimerH");
    EXPECT_EQ(box->text.rfind(L"予期せぬエラー：", 0), 0u);
    // Longer than the prefix alone: the platform's message follows it.
    EXPECT_GT(box->text.size(), std::wstring(L"予期せぬエラー：").size());
    EXPECT_EQ(box->icon, Icon::Stop);
    ASSERT_EQ(box->buttons.size(), 1u);
    EXPECT_EQ(box->buttons[0].first, IDOK);
    Shot("error");
    Press(*box, IDOK);
    EXPECT_TRUE(app.WaitExit(5000));
}

// The folder's name holds a space ("...\mb test N\"): started unquoted, the platform
// would first try "...\mb.exe". A decoy there must never run.
TEST_F(Launcher, PathWithSpaceStartsTheRightProgram) {
    // parent is the path up to "mb test", so the decoy sits where an unquoted start would try
    // "...\mb.exe" first.
    std::wstring parent = folder.Path().substr(0, folder.Path().rfind(L"mb test"));
    std::wstring decoy = parent + L"mb.exe";
    ASSERT_TRUE(CopyFileW((BinDir() + L"standins\\record_command_line.exe").c_str(), decoy.c_str(), FALSE));
    folder.Write(L"MBTimerH.ini", "[Message]\r\nShow=False\r\n");
    App app = Start();
    ASSERT_TRUE(app.WaitExit(5000));
    EXPECT_EQ(Started(), ExpectedStart());
    Sleep(300);
    EXPECT_EQ(GetFileAttributesW((parent + L"mb.log").c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileW(decoy.c_str());
    DeleteFileW((parent + L"mb.log").c_str());
}


// Where each control of the note stands, in pixels of its client area.
std::vector<RECT> NoteLayout(HWND note) {
    std::vector<RECT> places;
    // Text1, OK, the check box and cancel, in that order, then the client rect last;
    // MapWindowPoints turns the rect's two corners from screen into note client coordinates.
    for (int id : {IDC_TEXT1, IDOK, IDC_CHKMSG, IDC_CANCEL}) {
        RECT r{};
        GetWindowRect(Child(note, id), &r);
        MapWindowPoints(nullptr, note, reinterpret_cast<POINT*>(&r), 2);
        places.push_back(r);
    }
    RECT client;
    GetClientRect(note, &client);
    places.push_back(client);
    return places;
}

TEST_F(Launcher, NoteKeepsItsLayoutScaledAt144Dpi) {
    std::vector<RECT> at[2];
    // 144 / 96 = 1.5, the factor every edge is checked against.
    const DWORD dpis[2] = {96, 144};
    for (int i = 0; i < 2; ++i) {
        // This dpi is in force only for this iteration's run.
        ScreenDpiSetting dpi(dpis[i]);
        App app = Start();
        HWND note = WaitNote(app);
        ASSERT_TRUE(note);
        at[i] = NoteLayout(note);
        Sleep(300);
        Shot("note-" + std::to_string(dpis[i]) + "dpi", note);
        Post(note, WM_CLOSE);
        ASSERT_TRUE(app.WaitExit(5000));
    }
    ASSERT_EQ(at[0].size(), at[1].size());
    for (size_t c = 0; c < at[0].size(); ++c) {
        // Every edge one and a half times as far, give or take the rounding of each.
        EXPECT_NEAR(at[1][c].left, at[0][c].left * 3 / 2, 2) << "control " << c;
        EXPECT_NEAR(at[1][c].top, at[0][c].top * 3 / 2, 2) << "control " << c;
        EXPECT_NEAR(at[1][c].right, at[0][c].right * 3 / 2, 2) << "control " << c;
        EXPECT_NEAR(at[1][c].bottom, at[0][c].bottom * 3 / 2, 2) << "control " << c;
    }
}

}  // namespace
}  // namespace mb::driver

// MBTimer's message window end to end: what is measured is what is drawn, and the
// layout scales with the DPI.
#include "driver.h"
#include "timer_e2e_support.h"
#include "text/wide.h"
#include "win/timer_resources.h"

#include <gtest/gtest.h>

#include <string>

namespace mb::driver {
namespace {

struct Layout {
    RECT client, label, button;
};

class MessageWindow : public TimerFolderTest {
protected:
    // Starts MBTimer with `text` as the message of the current minute and waits for it.
    HWND Fire(App& app, const std::string& text, const std::string& more = "") {
        const LocalTime t = MinuteWithRoom(15);
        Ini("[TimeSet]\r\n" + HhNn(t.hour, t.minute) + "=2," + text + ", \r\n" + more);
        app = Start(L"/H");
        return WaitWindow({L"MBTimer.frmMessage", L"Message from MBTimer", app.Pid(), true});
    }
    static void End(App& app) {
        TimerFolderTest::End(app, MainForm(app));
    }
    static Layout LayoutOf(HWND message) {
        Layout l{};
        GetClientRect(message, &l.client);
        for (auto [id, r] : {std::pair{IDC_LBLMESSAGE, &l.label}, std::pair{IDOK, &l.button}}) {
            GetWindowRect(Child(message, id), r);
            MapWindowPoints(nullptr, message, reinterpret_cast<POINT*>(r), 2);
        }
        return l;
    }
};

const Find kMessage{L"MBTimer.frmMessage", L"Message from MBTimer", 0, true};

bool Yellow(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 80; }

// A tab is drawn as it was measured: the text after it stays on the label's one line.
TEST_F(MessageWindow, TextAfterATabStaysOnTheLine) {
    App app;
    HWND message = Fire(app, "左\t右右右右右右右右右右右右");
    ASSERT_TRUE(message);
    Sleep(500);
    const Layout l = LayoutOf(message);
    EXPECT_EQ(l.client.bottom, MulDiv(855, 96, 1440)) << "one line";
    // Yellow text in the label's right half, before the closing blanks.
    POINT from{l.label.left + (l.label.right - l.label.left) / 2, l.label.top};
    ClientToScreen(message, &from);
    HDC screen = GetDC(nullptr);
    int yellow = 0;
    for (int x = 0; x < (l.label.right - l.label.left) / 3; ++x)
        for (int y = 0; y < l.label.bottom - l.label.top; ++y) yellow += Yellow(GetPixel(screen, from.x + x, from.y + y));
    ReleaseDC(nullptr, screen);
    EXPECT_GT(yellow, 20) << "the text after the tab is drawn";
    Shot("tab");
    End(app);
}

TEST_F(MessageWindow, LayoutScaledAt144Dpi) {
    Layout at[2];
    const DWORD dpis[2] = {96, 144};
    for (int i = 0; i < 2; ++i) {
        ScreenDpiSetting dpi(dpis[i]);
        App app;
        HWND message = Fire(app, "会議の時間です $Time$");
        ASSERT_TRUE(message);
        Sleep(500);
        at[i] = LayoutOf(message);
        Shot("message-" + std::to_string(dpis[i]) + "dpi", message);
        End(app);
    }
    EXPECT_NEAR(at[1].client.bottom, at[0].client.bottom * 3 / 2, 2);
    EXPECT_NEAR(at[1].button.top, at[0].button.top * 3 / 2, 2);
    EXPECT_NEAR(at[1].button.bottom, at[0].button.bottom * 3 / 2, 2);
    EXPECT_NEAR(at[1].button.right - at[1].button.left, (at[0].button.right - at[0].button.left) * 3 / 2, 2);
    // The text's width follows its font, which scales to within a few pixels.
    EXPECT_NEAR(at[1].client.right, at[0].client.right * 3 / 2, at[0].client.right / 20);
    EXPECT_EQ(at[1].label.right, at[1].client.right) << "as wide as its label";
}


TEST_F(MessageWindow, SnoozeShowsTheSameMessageAgainAfterItsMinutes) {
    App app;
    HWND message = Fire(app, "薬を飲む", "[Snooze]\r\nMinutes=1\r\n");
    ASSERT_TRUE(message);
    const std::wstring label = TextOf(Child(message, IDC_LBLMESSAGE));
    HWND snooze = Child(message, IDC_CMDSNOOZE);
    EXPECT_EQ(TextOf(snooze), L"1分後");
    Sleep(300);
    Shot("snooze-button", message);
    Click(snooze);
    Find f = kMessage;
    f.pid = app.Pid();
    ASSERT_TRUE(WaitGone(f));
    EXPECT_FALSE(WaitWindow(f, 40000)) << "not back before its minute is up";
    HWND again = WaitWindow(f, 35000);
    ASSERT_TRUE(again) << "back after a minute";
    EXPECT_EQ(TextOf(Child(again, IDC_LBLMESSAGE)), label);
    Click(Child(again, IDOK));
    End(app);
}

// The computer sleeps through an entry's minute: on waking, the message is listed.
TEST_F(MessageWindow, MessageSleptThroughIsListedOnWaking) {
    const LocalTime t = MinuteWithRoom(15);
    const std::string missed = HhNn(t.hour, t.minute + 1);
    Ini("[TimeSet]\r\n" + missed + "=2,会議です, \r\n" + HhNn(t.hour + 3, 0) + "=2,later, \r\n");
    App app = Start(L"/H");
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    Sleep(1500);
    Post(form, WM_POWERBROADCAST, PBT_APMSUSPEND);
    // Asleep through the whole of the entry's minute.
    WaitForMinuteAfter(t);
    WaitForMinuteAfter(Now());
    Find f = kMessage;
    f.pid = app.Pid();
    EXPECT_FALSE(FindTopWindow(f)) << "asleep, nothing fires";
    Post(form, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC);
    HWND message = WaitWindow(f);
    ASSERT_TRUE(message);
    EXPECT_EQ(TextOf(Child(message, IDC_LBLMESSAGE)), Widen("    " + missed + " 未確認: 会議です    "));
    Sleep(300);
    Shot("missed", message);
    Post(message, WM_CLOSE);
    End(app);
}

// Waking into the minute of another message: the first tick shows it together with the
// list of what was slept through, so that the list is not replaced unseen.
TEST_F(MessageWindow, MissedListAndTheMessageDueOnWakingShowTogether) {
    const LocalTime t = MinuteWithRoom(15);
    const std::string missed = HhNn(t.hour, t.minute + 1), due = HhNn(t.hour, t.minute + 2);
    Ini("[TimeSet]\r\n" + missed + "=2,会議です, \r\n" + due + "=2,昼食です, \r\n");
    App app = Start(L"/H");
    HWND form = MainForm(app);
    ASSERT_TRUE(form);
    Sleep(1500);
    Post(form, WM_POWERBROADCAST, PBT_APMSUSPEND);
    WaitForMinuteAfter(t);
    WaitForMinuteAfter(Now());  // awake in the minute of `due`
    Post(form, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC);
    Find f = kMessage;
    f.pid = app.Pid();
    HWND message = WaitWindow(f);
    ASSERT_TRUE(message);
    const std::wstring both = Widen("    昼食です    \r\n    " + missed + " 未確認: 会議です    ");
    EXPECT_EQ(TextOf(Child(message, IDC_LBLMESSAGE)), both);
    Sleep(3000);
    EXPECT_EQ(FindTopWindow(f), message) << "not replaced";
    EXPECT_EQ(TextOf(Child(message, IDC_LBLMESSAGE)), both);
    Shot("missed-and-due", message);
    Post(message, WM_CLOSE);
    End(app);
}

}  // namespace
}  // namespace mb::driver

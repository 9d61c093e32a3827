// The one window and form base, against real windows (under Wine only).
#include "win/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mb::win {
namespace {

// Records each hook the base calls in `seen`, in the order they run and with the timer id, so a
// test can check which hooks ran.
class Probe final : public Window {
public:
    void Make(HWND parent = nullptr) {
        // Uses a child style only when a parent is given; with a bogus parent the creation fails,
        // and the failure test expects std::runtime_error.
        Create({L"MbTest.Probe"}, 0, L"probe", parent ? WS_CHILD : WS_OVERLAPPED, {0, 0, 100, 100}, parent, 7);
    }
    std::vector<std::string> seen;

private:
    void OnCreate() override { seen.push_back("create"); }
    void OnTimer(UINT_PTR id) override { seen.push_back("timer " + std::to_string(id)); }
    void OnDestroy() override { seen.push_back("destroy"); }
};

TEST(WindowBase, ObjectFoundFromItsWindowAndForgottenWithIt) {
    Probe probe;
    probe.Make();
    ASSERT_TRUE(probe.Hwnd());
    EXPECT_EQ(Window::ObjectOf(probe.Hwnd()), &probe);
    // SendMessageW delivers synchronously, so "timer 3" is already recorded when the next line
    // runs.
    SendMessageW(probe.Hwnd(), WM_TIMER, 3, 0);
    const HWND h = probe.Hwnd();
    DestroyWindow(h);  // by Windows' hand, not the object's
    // The object is expected to drop its handle and run OnDestroy even though the destruction came
    // from outside it.
    EXPECT_EQ(probe.Hwnd(), nullptr);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"create", "timer 3", "destroy"}));
    EXPECT_EQ(Window::ObjectOf(GetDesktopWindow()), nullptr) << "not one of ours";
}

// Leaving the scope runs the Probe destructor, which the test expects to destroy the window as
// well.
TEST(WindowBase, WindowGoesWithItsObject) {
    HWND h;
    {
        Probe probe;
        probe.Make();
        h = probe.Hwnd();
        ASSERT_TRUE(IsWindow(h));
    }
    EXPECT_FALSE(IsWindow(h));
}

TEST(WindowBase, FailureCarriesTheSystemsText) {
    Probe probe;
    try {
        probe.Make(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7777)));  // no such parent
        FAIL() << "created under a parent that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
        // Fails if the word "error" appears, which the test takes as a sign of a bare code instead
        // of the system's own text.
        EXPECT_EQ(std::string(e.what()).find("error"), std::string::npos) << "the text, not a number: " << e.what();
    }
    // A failed Create must leave no handle behind.
    EXPECT_EQ(probe.Hwnd(), nullptr);
}

constexpr FontSpec kFonts[] = {{L"ＭＳ Ｐゴシック", 9}};
// The table order is the child order the first form test expects, and ids 11, IDOK and IDCANCEL
// are what OnCommand and the tests look up.
constexpr ControlSpec kControls[] = {
    {L"EDIT", L"", 150, 150, 1500, 300, WS_TABSTOP | WS_BORDER, 11},
    {L"BUTTON", L"&OK", 150, 600, 1200, 375, WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK},
    {L"BUTTON", L"Cancel", 1500, 600, 1200, 375, WS_TABSTOP, IDCANCEL},
};

class Sheet final : public Form {
public:
    explicit Sheet(HWND owner = nullptr) : owner_(owner) {
        static const FormSpec spec{{L"MbTest.Sheet", 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
                                   L"sheet", WS_CAPTION | WS_SYSMENU, 0, 3000, 1200, kControls, kFonts};
        CreateForm(spec, true, owner);
    }
    int pressed = 0;
    bool ownerEnabledMeanwhile = true;

private:
    void OnCommand(int id, int, HWND) override {
        if (id != IDOK && id != IDCANCEL) return;  // the edit's notifications
        pressed = id;
        // Sampled before Destroy, while the modal loop is still running, so it shows whether
        // RunModal disabled the owner.
        if (owner_) ownerEnabledMeanwhile = IsWindowEnabled(owner_);
        // Destroying the form is what the modal test relies on to make RunModal return.
        Destroy();
    }
    HWND owner_;
};

TEST(FormBase, ControlsInTableOrderAtTheDpi) {
    Sheet sheet;
    std::vector<int> order;
    // GW_CHILD then GW_HWNDNEXT walks the children in z-order, and the test expects that to match
    // the table order.
    for (HWND c = GetWindow(sheet.Hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) order.push_back(GetDlgCtrlID(c));
    EXPECT_EQ(order, (std::vector<int>{11, IDOK, IDCANCEL})) << "the tab order is the table's";
    RECT ok, client;
    GetWindowRect(sheet.Control(IDOK), &ok);
    // Converts from screen to client coordinates, so the rectangle can be checked against the
    // table's offsets.
    MapWindowPoints(nullptr, sheet.Hwnd(), reinterpret_cast<POINT*>(&ok), 2);
    GetClientRect(sheet.Hwnd(), &client);
    EXPECT_EQ(ok.left, sheet.Px(150));
    EXPECT_EQ(ok.top, sheet.Px(600));
    EXPECT_EQ(ok.right - ok.left, sheet.Px(1200));
    EXPECT_EQ(client.right, sheet.Px(3000));
    EXPECT_EQ(client.bottom, sheet.Px(1200));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(sheet.Control(IDOK), WM_GETFONT, 0, 0)), sheet.Font(0));
}

TEST(FormBase, ModalRunsUntilClosedWithTheOwnerDisabled) {
    Sheet owner;
    ShowWindow(owner.Hwnd(), SW_SHOW);
    Sheet modal(owner.Hwnd());
    ShowWindow(modal.Hwnd(), SW_SHOW);
    // Esc in the edit: the loop hands it to the form as IDCANCEL.
    SetFocus(modal.Control(11));
    // Posted rather than sent, so it waits in the queue until RunModal's own loop takes it and
    // hands the form IDCANCEL.
    PostMessageW(modal.Control(11), WM_KEYDOWN, VK_ESCAPE, 0);
    modal.RunModal(owner.Hwnd());
    EXPECT_FALSE(modal.ownerEnabledMeanwhile);
    EXPECT_EQ(modal.Hwnd(), nullptr);
    EXPECT_EQ(modal.pressed, IDCANCEL);
    // Once RunModal returns, the owner must be enabled again.
    EXPECT_TRUE(IsWindowEnabled(owner.Hwnd()));
}

}  // namespace
}  // namespace mb::win

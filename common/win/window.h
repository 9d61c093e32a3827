#pragma once
// The one way a window of the suite is made. The object is handed to CreateWindowExW,
// found again from the first message and forgotten at WM_NCDESTROY; it owns its HWND
// (destroyed with the object unless Windows destroyed it first) and receives its
// messages through named members.
#include <windows.h>

#include <optional>
#include <string>

namespace mb::win {

struct WindowClass {
    const wchar_t* name;
    int icon = 0;  // the program's icon resource, or 0
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;  // null: the arrow
};

struct WindowPlace {
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, width = CW_USEDEFAULT, height = CW_USEDEFAULT;
};

// Tab, Enter and Esc of a window so marked (every form is) are served by the message
// loops below, for every open form, modal or modeless.
void MarkAsDialog(HWND hwnd);
// True when `msg` was a dialog key of a marked window and has been handled.
bool DialogMessage(MSG& msg);
// The program's message loop; returns WM_QUIT's code.
int RunMessageLoop();

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null before Create and once the window is gone.
    HWND Hwnd() const { return hwnd_; }

    // The object of one of our windows of this process; null for any other window.
    static Window* ObjectOf(HWND hwnd);

    // Runs a message loop until this window is gone, with `owner` disabled meanwhile.
    // A WM_QUIT met on the way is passed on to the outer loop.
    void RunModal(HWND owner);

protected:
    // Registers the class on its first use (a failure throws the system's text) and
    // creates the window; throws the system's text when it can't be created.
    void Create(const WindowClass& cls, DWORD exStyle, const std::wstring& caption, DWORD style,
                const WindowPlace& place, HWND parent = nullptr, int id = 0);
    void Destroy();

    // Named handlers; the defaults do what DefWindowProc does.
    virtual void OnCreate() {}
    virtual void OnCommand(int /*id*/, int /*code*/, HWND /*control*/) {}
    virtual void OnTimer(UINT_PTR /*id*/) {}
    // False: painted by the default (validated).
    virtual bool OnPaint() { return false; }
    virtual void OnSize(int /*width*/, int /*height*/) {}
    // A brush for a static (or read-only edit) child, or null for the default.
    virtual HBRUSH OnCtlColorStatic(HDC /*dc*/, HWND /*control*/) { return nullptr; }
    // The close box or Alt+F4; the default destroys the window.
    virtual void OnClose() { Destroy(); }
    virtual void OnDestroy() {}
    // The window moved to a monitor of another DPI; `suggested` is Windows' new outer rectangle.
    virtual void OnDpiChanged(int /*dpi*/, const RECT& /*suggested*/) {}
    // Any other message; nullopt passes it to DefWindowProc.
    virtual std::optional<LRESULT> OnMessage(UINT /*msg*/, WPARAM /*wp*/, LPARAM /*lp*/) { return std::nullopt; }
    // A key message (WM_KEYDOWN ... WM_SYSDEADCHAR) for this marked window or one of its
    // controls, before the message loop serves the dialog keys: true when taken here.
    virtual bool OnKeyMessage(const MSG& /*msg*/) { return false; }

private:
    friend bool DialogMessage(MSG& msg);
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
};

}  // namespace mb::win

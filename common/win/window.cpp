/*
 * Runs the suite's windows: Create hands the object to CreateWindowExW, Proc ties it to its HWND
 * through GWLP_USERDATA at WM_NCCREATE and unties it at WM_NCDESTROY, and Dispatch turns each
 * message into a named virtual handler. Both message loops, RunMessageLoop and RunModal, first
 * offer every message to DialogMessage, which lets a marked form take a key before
 * IsDialogMessageW serves Tab, Enter and Esc. Destroy and the WM_NCDESTROY branch together leave
 * hwnd_ null once the window is gone.
 */
#include "win/window.h"

#include "win/process.h"

#include <stdexcept>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace mb::win {
namespace {

// Marks a top-level window whose keyboard navigation the message loop serves.
constexpr wchar_t kDialogProp[] = L"mb.dialog";

}  // namespace

// Any non-null value will do, since DialogMessage only tests GetPropW for null; Proc removes the
// property at WM_NCDESTROY.
void MarkAsDialog(HWND hwnd) { SetPropW(hwnd, kDialogProp, reinterpret_cast<HANDLE>(1)); }

bool DialogMessage(MSG& msg) {
    // Only keys move between controls. Any other message is dispatched as the dialog
    // would dispatch it, without looking up the mark, which is a call into the window
    // system: a resident program's timer ticks pay nothing for the forms it has.
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    // GA_ROOT climbs from a focused child control to its top-level form, where the mark is set.
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (!root || !GetPropW(root, kDialogProp)) return false;
    // The form sees the key first; only when it declines does IsDialogMessageW handle it, and a
    // true result makes the loop skip translation and dispatch.
    if (Window* form = Window::ObjectOf(root); form && form->OnKeyMessage(msg)) return true;
    return IsDialogMessageW(root, &msg);
}

int RunMessageLoop() {
    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        if (DialogMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // GetMessageW gives 0 for WM_QUIT, whose wParam is the code given to PostQuitMessage, and -1
    // on failure, which ends the loop with 0.
    return got == 0 ? static_cast<int>(msg.wParam) : 0;
}

Window::~Window() { Destroy(); }

void Window::Destroy() {
    if (!hwnd_) return;
    HWND h = hwnd_;
    DestroyWindow(h);  // WM_NCDESTROY clears hwnd_
    // When DestroyWindow ran here, WM_NCDESTROY has already nulled hwnd_, so an unchanged value
    // means the window outlived the call; clearing GWLP_USERDATA keeps Proc from reaching this
    // object again.
    if (hwnd_ == h) {
        // Another thread's window, or DestroyWindow refused: forget it all the same.
        SetWindowLongPtrW(h, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
    }
}

void Window::Create(const WindowClass& cls, DWORD exStyle, const std::wstring& caption, DWORD style,
                    const WindowPlace& place, HWND parent, int id) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // A registered class is found here and reused as it stands, so the icon, cursor and brush of
    // the first Create with a given name hold for every later one.
    if (!GetClassInfoExW(instance, cls.name, &wc)) {
        wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Proc;
        wc.hInstance = instance;
        wc.hIcon = cls.icon ? LoadIconW(instance, MAKEINTRESOURCEW(cls.icon)) : nullptr;
        wc.hCursor = cls.cursor ? cls.cursor : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = cls.background;
        wc.lpszClassName = cls.name;
        if (!RegisterClassExW(&wc)) throw std::runtime_error(ErrorText(GetLastError()));
    }
    // For a child window the menu argument carries the control id that WM_COMMAND later reports in
    // LOWORD(wp).
    HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
    // `this` travels as lpCreateParams so Proc can bind the object at WM_NCCREATE, before
    // WM_CREATE reaches OnCreate.
    if (!CreateWindowExW(exStyle, cls.name, caption.c_str(), style, place.x, place.y, place.width, place.height,
                         parent, menu, instance, this))
        throw std::runtime_error(ErrorText(GetLastError()));
}

Window* Window::ObjectOf(HWND hwnd) {
    // Comparing the window procedure keeps another window's GWLP_USERDATA from being read as a
    // Window.
    if (!hwnd || GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&Proc)) return nullptr;
    return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void Window::RunModal(HWND owner) {
    // EnableWindow returns zero when the owner was enabled before; only then is it enabled again,
    // so an owner disabled by an outer modal loop stays disabled.
    const bool reenable = owner && EnableWindow(owner, FALSE) == 0;
    MSG msg;
    bool quit = false;
    while (hwnd_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // A failed GetMessageW ends the loop without a quit; a WM_QUIT is posted again once
            // the owner is back, so the outer loop ends too.
            quit = got == 0;
            break;
        }
        if (DialogMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (reenable) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

LRESULT CALLBACK Window::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Messages that come before WM_NCCREATE find no object yet and go to DefWindowProcW below.
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    // The last message a window gets; after it Hwnd() returns null and Destroy does nothing.
    if (msg == WM_NCDESTROY) {
        RemovePropW(hwnd, kDialogProp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    return self->Dispatch(msg, wp, lp);
}

LRESULT Window::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
        return 0;
    case WM_TIMER:
        OnTimer(wp);
        return 0;
    case WM_PAINT:
        // A false result lets DefWindowProcW validate the region, which stops further WM_PAINT
        // messages.
        if (OnPaint()) return 0;
        break;
    case WM_SIZE:
        OnSize(LOWORD(lp), HIWORD(lp));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (HBRUSH brush = OnCtlColorStatic(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp)))
            return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_DPICHANGED:
        // HIWORD(wp) is the new DPI and lp points to the suggested window rectangle.
        OnDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
        return 0;
    default:
        if (auto handled = OnMessage(msg, wp, lp)) return *handled;
        break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace mb::win

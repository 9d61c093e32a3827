/*
 * Builds a top-level window and its child controls from a FormSpec table measured in twips, and
 * rebuilds the layout when the DPI changes. CreateForm takes the system DPI, sizes and places the
 * hidden window, switches to the window's own DPI if that differs, then creates the fonts and the
 * controls in table order. Layout applies the same table again with freshly made fonts. Both end
 * in OnLayout, so a subclass sees every control already sized.
 */
#include "win/form.h"

#include "win/process.h"
#include "win/screen.h"

#include <cmath>
#include <stdexcept>

namespace mb::win {

HFONT CreatePointFont(const FontSpec& font, int dpi) {
    LOGFONTW lf{};
    // Points become a pixel height through hundredths of a point: 9 pt at 96 dpi gives 900 × 96 /
    // 7200 = 12. The negative sign asks for a character height rather than a cell height.
    lf.lfHeight = -MulDiv(static_cast<int>(std::lround(font.points * 100)), dpi, 7200);
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    // A face name longer than the LOGFONT field is cut short and still ends in a NUL.
    lstrcpynW(lf.lfFaceName, font.face, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

void Form::CreateForm(const FormSpec& spec, bool centred, HWND owner) {
    // Only a pointer is kept, and Layout reads the table again at every DPI change, so the spec
    // must outlive the form.
    spec_ = &spec;
    // The window does not exist yet, so the first size is made at the system DPI.
    dpi_ = ScreenDpiY();
    RECT outer{0, 0, Px(spec.clientWidth), Px(spec.clientHeight)};
    // Turns the client size into an outer window size for the spec's styles, with no menu.
    AdjustWindowRectEx(&outer, spec.style, FALSE, spec.exStyle);
    WindowPlace place{CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top};
    if (centred) {
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // Centres in the work area: for a work area of 0 to 1920 and a window 600 wide, x = 660.
        place.x = work.left + (work.right - work.left - place.width) / 2;
        place.y = work.top + (work.bottom - work.top - place.height) / 2;
    }
    // WS_VISIBLE is stripped so the window is created hidden and is shown by the caller.
    Create(spec.cls, spec.exStyle, spec.caption, spec.style & ~WS_VISIBLE, place, owner);
    MarkAsDialog(Hwnd());
    // Opened on a monitor of another DPI than the system's: that one counts.
    const int dpi = WindowDpi(Hwnd());
    // Only the size is corrected; the position chosen above stays.
    if (dpi != dpi_) {
        dpi_ = dpi;
        RECT r{0, 0, Px(spec.clientWidth), Px(spec.clientHeight)};
        AdjustWindowRectEx(&r, spec.style, FALSE, spec.exStyle);
        SetWindowPos(Hwnd(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    }
    // Each control made in its place with its font, so none is moved or drawn twice
    // before the form first shows.
    for (const FontSpec& f : spec.fonts) fonts_.emplace_back(CreatePointFont(f, dpi_));
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ControlSpec& c : spec.controls) {
        HWND made = nullptr;
        if (c.cls) {
            made = CreateWindowExW(c.exStyle, c.cls, c.caption, WS_CHILD | WS_VISIBLE | c.style, Px(c.x), Px(c.y),
                                   Px(c.width), Px(c.height), Hwnd(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        } else if ((made = CreateOwnControl(c))) {
            // A control made by the subclass is given the table's place the same way a system
            // control would be.
            SetWindowPos(made, nullptr, Px(c.x), Px(c.y), Px(c.width), Px(c.height), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // A failure to make a control aborts the build with the platform's error text.
        if (!made) throw std::runtime_error(ErrorText(GetLastError()));
        // A negative index, or one past the font list, leaves the control's default font.
        if (HFONT font = c.font >= 0 ? Font(static_cast<size_t>(c.font)) : nullptr)
            SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    OnLayout();
}

void Form::Layout() {
    // New fonts are built first, because the controls still hold the old ones until they are
    // switched below.
    std::vector<UniqueFont> fonts;
    for (const FontSpec& f : spec_->fonts) fonts.emplace_back(CreatePointFont(f, dpi_));
    for (const ControlSpec& c : spec_->controls) {
        // Controls are found by id, so ids in the table must be unique.
        HWND h = Control(c.id);
        SetWindowPos(h, nullptr, Px(c.x), Px(c.y), Px(c.width), Px(c.height), SWP_NOZORDER | SWP_NOACTIVATE);
        if (c.font >= 0 && static_cast<size_t>(c.font) < fonts.size())
            SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[c.font].get()), TRUE);
    }
    fonts_ = std::move(fonts);  // the old ones only now, when no control uses them
    OnLayout();
}

void Form::SetClientSize(int width, int height) {
    RECT r{0, 0, width, height};
    // Uses the window's current styles and menu, not those of the spec.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_STYLE)), GetMenu(Hwnd()) != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE)));
    SetWindowPos(Hwnd(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::OnDpiChanged(int dpi, const RECT& suggested) {
    // A non-positive DPI is replaced by the 96 dpi fallback.
    dpi_ = dpi > 0 ? dpi : kFallbackDpi;
    // Moves and sizes the window to the rectangle given before re-laying out its contents.
    SetWindowPos(Hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
}

}  // namespace mb::win

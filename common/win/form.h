#pragma once
// A form: a top-level window whose controls are one table in twips, built in table
// order (which is the tab order) at the window's DPI, and laid out again with fresh
// fonts when the window moves to a monitor of another DPI.
#include "win/handles.h"
#include "win/screen.h"
#include "win/window.h"

#include <span>
#include <vector>

namespace mb::win {

struct FontSpec {
    const wchar_t* face;
    double points;
    bool bold = false;
    bool italic = false;
};

struct ControlSpec {
    const wchar_t* cls;      // L"BUTTON", L"STATIC", L"EDIT", L"LISTBOX", ...; null: made by CreateOwnControl
    const wchar_t* caption;
    int x, y, width, height; // twips, in the client area
    DWORD style;             // WS_CHILD | WS_VISIBLE are added
    int id;
    int font = 0;            // index into the form's fonts
    DWORD exStyle = 0;
};

struct FormSpec {
    WindowClass cls;
    const wchar_t* caption;
    DWORD style;
    DWORD exStyle;
    int clientWidth, clientHeight;  // twips
    std::span<const ControlSpec> controls;
    std::span<const FontSpec> fonts;
};

// A font by face and point size at `dpi`.
HFONT CreatePointFont(const FontSpec& font, int dpi);

class Form : public Window {
public:
    HWND Control(int id) const { return GetDlgItem(Hwnd(), id); }
    int Dpi() const { return dpi_; }
    int Px(int twips) const { return TwipsToPixels(twips, dpi_); }
    HFONT Font(size_t index) const { return index < fonts_.size() ? fonts_[index].get() : nullptr; }

protected:
    // Creates the window (hidden) and its controls. Centred on the work area of the
    // primary monitor when `centred`, else at the system's default place.
    void CreateForm(const FormSpec& spec, bool centred, HWND owner = nullptr);
    // Sets the client area to this many pixels (below the menu bar, if any), keeping the
    // top-left corner.
    void SetClientSize(int width, int height);
    // After the table has been applied (at creation and at every DPI change): for
    // sizes that follow from content rather than from the table.
    virtual void OnLayout() {}
    // A control of the form's own window class (a table entry without a class): made
    // here as a child with the entry's id; the table then places it like any other.
    virtual HWND CreateOwnControl(const ControlSpec& /*control*/) { return nullptr; }
    void OnDpiChanged(int dpi, const RECT& suggested) override;

private:
    void Layout();

    const FormSpec* spec_ = nullptr;
    int dpi_ = 96;
    std::vector<UniqueFont> fonts_;
};

}  // namespace mb::win

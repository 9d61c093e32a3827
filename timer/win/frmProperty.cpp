#include "frmProperty.h"

#include "text/wide.h"
#include "timer_resources.h"

#include <stdexcept>

namespace mb::timer {

namespace {

constexpr win::FontSpec kFonts[] = {{L"ＭＳ Ｐゴシック", 9}};

constexpr win::ControlSpec kControls[] = {
    {L"LISTBOX", L"", 120, 870, 1755, 2370,
     WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, IDC_LSTTIME, 0,
     WS_EX_CLIENTEDGE},
};

const win::FormSpec& Spec() {
    static const win::FormSpec spec{
        {L"MBTimer.frmProperty", IDI_ENABLED, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
        L"MBTimer[プロパティ]",
        WS_OVERLAPPEDWINDOW,
        0,
        3990,
        4845,
        kControls,
        kFonts,
    };
    return spec;
}

}  // namespace

int ListBoxTimeList::Count() const { return static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0)); }

std::string ListBoxTimeList::Text(int row) const {
    LRESULT n = SendMessageW(list_, LB_GETTEXTLEN, row, 0);
    if (n == LB_ERR) throw std::out_of_range("lstTime row");
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    n = SendMessageW(list_, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(n == LB_ERR ? 0 : static_cast<size_t>(n));
    return Narrow(text);
}

long long ListBoxTimeList::Data(int row) const {
    LRESULT d = SendMessageW(list_, LB_GETITEMDATA, row, 0);
    if (d == LB_ERR) throw std::out_of_range("lstTime row");
    return d;
}

bool ListBoxTimeList::Checked(int row) const { return CheckedInRowData(Data(row)); }

int ListBoxTimeList::Tag(int row) const { return TagOfRowData(Data(row)); }

void ListBoxTimeList::Clear() { SendMessageW(list_, LB_RESETCONTENT, 0, 0); }

int ListBoxTimeList::Add(const std::string& text, int tag, bool checked) {
    // Placed by us rather than by the control's own sorting, which follows the
    // locale: the tick's scan needs plain character-code order.
    const int at = InsertPosition(*this, text);
    LRESULT row = SendMessageW(list_, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(Widen(text).c_str()));
    if (row == LB_ERR || row == LB_ERRSPACE) throw std::bad_alloc();
    SendMessageW(list_, LB_SETITEMDATA, row, static_cast<LPARAM>(PackRowData(tag, checked)));
    return static_cast<int>(row);
}

void ListBoxTimeList::SetChecked(int row, bool checked) {
    SendMessageW(list_, LB_SETITEMDATA, row, static_cast<LPARAM>(PackRowData(Tag(row), checked)));
    RECT r;
    if (SendMessageW(list_, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r)) != LB_ERR) InvalidateRect(list_, &r, TRUE);
}

void ListBoxTimeList::Remove(int row) { SendMessageW(list_, LB_DELETESTRING, row, 0); }

frmProperty::frmProperty(mMain& main) : main_(main) {
    main_.tables.ActionFlags.assign(1, 0);
    CreateForm(Spec(), true);
    list_ = ListBoxTimeList(Control(IDC_LSTTIME));
}

void frmProperty::DrawRow(const DRAWITEMSTRUCT& item) const {
    if (item.itemID == static_cast<UINT>(-1)) return;
    const bool selected = item.itemState & ODS_SELECTED;
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int h = item.rcItem.bottom - item.rcItem.top;
    RECT box{item.rcItem.left + 2, item.rcItem.top + 1, item.rcItem.left + h, item.rcItem.bottom - 1};
    UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (CheckedInRowData(static_cast<long long>(item.itemData))) state |= DFCS_CHECKED;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    std::wstring text = Widen(list_.Text(static_cast<int>(item.itemID)));
    RECT t = item.rcItem;
    t.left = box.right + 4;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

void frmProperty::OnLayout() { SendMessageW(Control(IDC_LSTTIME), LB_SETITEMHEIGHT, 0, Px(240)); }

// The list must outlive the window's closing: the timer keeps reading it.
void frmProperty::OnClose() { ShowWindow(Hwnd(), SW_HIDE); }

std::optional<LRESULT> frmProperty::OnMessage(UINT msg, WPARAM, LPARAM lp) {
    switch (msg) {
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = Px(240);
        return TRUE;
    case WM_DRAWITEM:
        DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        return TRUE;
    }
    return std::nullopt;
}

}  // namespace mb::timer

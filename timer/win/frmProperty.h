#pragma once
// The property dialog. Its list lstTime is the live TimeList of the running
// program: created (hidden) at start-up, filled by Load_Data, read by every tick,
// kept until the program ends.
#include "logic/schedule.h"
#include "mMain.h"
#include "win/form.h"

namespace mb::timer {

// lstTime over a list box: rows in text order by character codes, the slot and
// the check mark in each row's item data.
class ListBoxTimeList final : public TimeList {
public:
    explicit ListBoxTimeList(HWND list) : list_(list) {}
    int Count() const override;
    std::string Text(int row) const override;
    bool Checked(int row) const override;
    int Tag(int row) const override;
    void Clear() override;
    int Add(const std::string& text, int tag, bool checked) override;
    void SetChecked(int row, bool checked) override;
    void Remove(int row) override;

private:
    long long Data(int row) const;
    HWND list_;
};

class frmProperty final : public win::Form {
public:
    // Creating the dialog resets ActionFlags to slot 0 alone.
    explicit frmProperty(mMain& main);

    TimeList& lstTime() { return list_; }
    // The tray menu's "プロパティ(&P)". The dialog's own controls arrive with the
    // time-list editing; until then it stays hidden.
    void ShowModeless() {}

private:
    void OnClose() override;
    void OnLayout() override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void DrawRow(const DRAWITEMSTRUCT& item) const;

    mMain& main_;
    ListBoxTimeList list_{nullptr};
};

}  // namespace mb::timer

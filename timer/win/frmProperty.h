#pragma once
// The property dialog, made at its first opening and kept (hidden when closed) until
// the program ends. Its list control shows the program's live lstTime and every edit
// goes to both. Each control event is one call on the model; the window then shows
// what the model answers.
#include "logic/property_model.h"
#include "logic/schedule.h"
#include "logic/time_set_save.h"
#include "mMain.h"
#include "win/form.h"
#include "win/handles.h"

#include <optional>
#include <string>
#include <string_view>

namespace mb::timer {

// lstTime as the dialog shows it: the rows of the live list, read from it, and each
// change made to it and to the list box alike (the box holds the row's text, and its
// slot and check mark as item data).
class ListBoxTimeList final : public TimeList {
public:
    explicit ListBoxTimeList(RowList& rows) : rows_(rows) {}
    // The box to show the rows in; it takes the rows there are.
    void Show(HWND list);
    int Count() const override { return rows_.Count(); }
    std::string Text(int row) const override { return rows_.Text(row); }
    bool Checked(int row) const override { return rows_.Checked(row); }
    int Tag(int row) const override { return rows_.Tag(row); }

private:
    void ClearRows() override;
    int AddRow(const std::string& text, int tag, bool checked) override;
    void SetRowChecked(int row, bool checked) override;
    void RemoveRow(int row) override;
    void Insert(int at, const std::string& text, long long data);

    RowList& rows_;
    HWND list_ = nullptr;
};

// What the dialog needs of the program around it (the main form).
class PropertyHost {
public:
    virtual ~PropertyHost() = default;
    // A save was written: the main form takes the state it gives.
    virtual void Saved(const SaveOutcome& outcome) = 0;
    // Called inside a catch block: the error is reported under `procedure` and the program ends.
    virtual void Failed(std::string_view procedure) = 0;
    // A call that asked the user through a prompt has returned.
    virtual void PromptClosed() = 0;
};

class frmProperty final : public win::Form, private PropertyPrompts {
public:
    frmProperty(mMain& main, PropertyHost& host);
    ~frmProperty() override;

    // The tray menu's "プロパティ(&P)": shown modeless, in front.
    void ShowModeless();
    // True while a check-box click waits for the user in a prompt.
    bool Prompting() const { return prompting_; }
    // Closes an open prompt as if it were cancelled.
    void ClosePrompt();

private:
    void OnCommand(int id, int code, HWND control) override;
    void OnClose() override;
    void OnLayout() override;
    void OnSize(int width, int height) override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    std::optional<LRESULT> OnControlMessage(HWND control, int id, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK ControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);

    // PropertyPrompts
    std::optional<std::string> MessageInput(const MessageInputRequest& request) override;
    std::optional<std::string> SoundFile(const SoundFileRequest& request) override;
    void Tell(const Notice& box) override;

    // An event handler: a failure is reported through the host, which ends the program.
    template <typename F>
    void Guarded(std::string_view procedure, F&& f);
    void Form_Activate();
    void chkExec_Click(int index);
    void cmdExit_Click();
    void lstTime_MouseDown(LPARAM at);
    // After every call: the current row, the check boxes and the hint as the model has them.
    void ShowState();
    // The status bar's panel, only when its text changes.
    void ShowHint();
    // ShowState, then what the reply asks for.
    void Show(const Reply& reply);
    void ShowBox(const Notice& box);
    SeriesInput SeriesBoxes() const;
    void DrawRow(const DRAWITEMSTRUCT& item) const;
    void AddTooltips();
    void PlaceStatusBar();
    std::string TextOfControl(int id) const;

    mMain& main_;
    PropertyHost& host_;
    ListBoxTimeList list_;
    PropertyModel model_;
    win::UniqueBrush txtAddBrush_;
    HWND tooltip_ = nullptr;  // owned by the dialog's window, which destroys it
    HWND lastFocus_ = nullptr;
    std::wstring statusShown_;
    bool prompting_ = false;
    bool promptsClosed_ = false;  // the program ends: the click's further questions count as cancelled
};

}  // namespace mb::timer

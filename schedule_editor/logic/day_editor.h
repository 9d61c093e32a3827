#pragma once
// The chosen day and its messages as the main window edits them: the save button's
// caption and state, the list of lines, adding, removing and saving.
#include "calendar_logic/civil_date.h"
#include "logic/message_file.h"
#include "logic/notice.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mb::schedit {

inline constexpr std::string_view kSaveDisabledCaption = "メッセージ保存無効";
// The text box's content when a day is chosen, all of it selected.
inline constexpr std::string_view kNewMessageText = "メッセージ";

// Hint line texts.
inline constexpr std::string_view kPictureHint = "左クリックでメッセージ入力。右クリックで休日ON/OFF。";
inline constexpr std::string_view kMessageBoxFocusHint = "[Retirn]でメッセージ追加。";
inline constexpr std::string_view kMessageBoxHint = "メセージ入力後、[Retirn]でメッセージ追加。";
inline constexpr std::string_view kMessageListHint = "メッセージ選択後、[Delete]でメッセージ削除。";
inline constexpr std::string_view kPictureFocusHint = "矢印キーで日の移動。[Return]で入力。[Space]で休日ON/OFF。";
inline constexpr std::string_view kMessageReplaceHint = "[Return]でメッセージ置き換え。[Esc]で取り消し。";

class DayEditor {
public:
    // No day chosen: the button reads "メッセージ保存無効" and is disabled, the list is
    // empty, the ring hidden.
    void Reset();
    // A left click on `day` of `month`: its messages as the file holds them. A file
    // that cannot be read shows no lines, and the day is not saved over it.
    void Choose(Date month, int day, const MessageFile& file);

    bool Chosen() const { return day_ != 0; }
    int Day() const { return day_; }  // 0 when none
    const std::string& SaveCaption() const { return caption_; }
    bool SaveEnabled() const { return Chosen(); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // Enter in the text box: adds the text at the end. Text that the file would give
    // back empty (nothing, only blanks, a pair of quotes) adds nothing, as it would
    // hide the lines after it; nor does text the file cannot hold (UnstorableTextNotice
    // says why). True when a line was added.
    bool Add(std::string_view text);
    // Delete in the list: removes line `index` (from 0). True when one was removed.
    bool Remove(int index);

    // A double-click or F2 on line `index`: its text, for the box; Enter then replaces
    // that line where it stands. Nullopt, and nothing taken, for no such line.
    std::optional<std::string> Edit(int index);
    // The line Enter replaces, or nullopt when Enter adds. It follows the line when
    // lines before it go or it moves, and ends when it goes or the day is left.
    std::optional<int> Editing() const { return editing_; }
    void StopEditing() { editing_.reset(); }
    // Enter in the text box: replaces the line taken by Edit, or adds. Refused as Add
    // refuses (the line stays, and stays taken). True when a line was changed or added.
    bool Enter(std::string_view text);
    // Alt+Up (-1) / Alt+Down (+1): line `index` swapped with its neighbour. Its new
    // index, or nullopt when there is no such line or it is at that end already.
    std::optional<int> Move(int index, int step);

    // The lines differ from what the file held when the day was chosen or last saved.
    bool Dirty() const { return Chosen() && lines_ != saved_; }

    // Stores the lines as the day's messages. Nothing is written, the lines stay and
    // the day stays unsaved, with the box returned, when a line holds characters the
    // file cannot hold, when the day's file could not be read (it is read again
    // first: once it reads, its lines come first and the typed ones after them), or
    // when a write fails.
    std::optional<Notice> Save(const MessageFile& file);

    // Asked before a day with unsaved lines is left (another day or month, a holiday
    // switch, the end of the run): Yes saves, No lets them go, Cancel stays on the day.
    Notice UnsavedQuestion() const;

private:
    bool Storable(std::string_view text) const;

    Date month_;
    int day_ = 0;
    std::string caption_{kSaveDisabledCaption};
    std::vector<std::string> lines_;
    std::vector<std::string> saved_;
    std::optional<int> editing_;
    bool unread_ = false;  // the file could not be read: the lines are only the typed ones
};

}  // namespace mb::schedit

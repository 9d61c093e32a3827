/*
 * Keeps the chosen day's message lines together with saved_, the lines as last read or saved, and
 * Dirty compares the two. Choose loads the lines through MessageFile::TryReadDay. Add and Enter
 * accept only text that passes Storable. Remove and Move keep editing_ pointing at the same line.
 * Save writes the whole day, first checking every character and, when the day could not be read at
 * Choose, reading the file again. Failures come back as Notice values for the caller to show.
 */
#include "logic/day_editor.h"

#include "logic/startup.h"

#include <utility>

namespace mb::schedit {
namespace {

// Only the year and month of month are formatted; the day is appended as a plain number.
std::string DayText(Date month, int day) {
    return FormatDate(month, "yyyy/m/", MonthNames{}) + std::to_string(day);
}

// The INI service trims blanks around a value and takes off one pair of quotes, so
// such a line would come back empty and hide every line after it.
bool ReadsBackEmpty(std::string_view text) {
    // Blanks and tabs are trimmed; " \"\" " reads back empty, while "\"a\"" does not.
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text.empty() || text == "\"\"" || text == "''";
}

}  // namespace

// A fresh object: day 0, the disabled caption, no lines, nothing being edited.
void DayEditor::Reset() {
    *this = DayEditor();
}

// saved_ starts equal to lines_, so a freshly chosen day is not dirty; an unreadable file leaves
// both empty and sets unread_.
void DayEditor::Choose(Date month, int day, const MessageFile& file) {
    month_ = month;
    day_ = day;
    caption_ = DayText(month, day) + "を保存(&S)";
    const std::optional<std::vector<std::string>> read = file.TryReadDay(day);
    lines_ = read.value_or(std::vector<std::string>());
    saved_ = lines_;
    unread_ = !read;
    editing_.reset();
}

bool DayEditor::Add(std::string_view text) {
    if (!Storable(text)) return false;
    lines_.emplace_back(text);
    return true;
}

bool DayEditor::Storable(std::string_view text) const {
    return Chosen() && !ReadsBackEmpty(text) && !UnstorableTextNotice(text);
}

// The edited line's index moves with it: editing 3 and removing 1 leaves editing at 2, and
// removing the edited line itself ends editing.
bool DayEditor::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(lines_.size())) return false;
    lines_.erase(lines_.begin() + index);
    if (editing_ == index)
        editing_.reset();
    else if (editing_ && *editing_ > index)
        --*editing_;
    return true;
}

// Cleared first, so a call with no such line also ends any earlier editing.
std::optional<std::string> DayEditor::Edit(int index) {
    editing_.reset();
    if (index < 0 || index >= static_cast<int>(lines_.size())) return std::nullopt;
    editing_ = index;
    return lines_[static_cast<std::size_t>(index)];
}

bool DayEditor::Enter(std::string_view text) {
    if (!editing_) return Add(text);
    if (!Storable(text)) return false;
    lines_[static_cast<std::size_t>(*editing_)] = std::string(text);
    editing_.reset();
    return true;
}

// Only one-step moves are allowed; when either swapped line is being edited, editing_ follows it.
std::optional<int> DayEditor::Move(int index, int step) {
    const int to = index + step;
    const int count = static_cast<int>(lines_.size());
    if ((step != -1 && step != 1) || index < 0 || index >= count || to < 0 || to >= count) return std::nullopt;
    std::swap(lines_[static_cast<std::size_t>(index)], lines_[static_cast<std::size_t>(to)]);
    if (editing_ == index)
        editing_ = to;
    else if (editing_ == to)
        editing_ = index;
    return to;
}

// All lines are checked together, so one bad line blocks the whole save. After a successful
// reread, saved_ holds only the file's lines, so the day stays dirty until the write succeeds.
// Refresh runs whether or not the write worked.
std::optional<Notice> DayEditor::Save(const MessageFile& file) {
    if (!Chosen()) return std::nullopt;
    const std::string unsaved = DayText(month_, day_) + "のメッセージは保存されていません。";
    std::string all;
    for (const std::string& line : lines_) all += line;
    if (std::optional<Notice> misfits = UnstorableTextNotice(all)) return misfits;
    if (unread_) {
        // The save replaces the whole day: never over lines nobody has seen.
        std::optional<std::vector<std::string>> held = file.TryReadDay(day_);
        if (!held) return UnreadableFileNotice(file.Path(), unsaved);
        lines_.insert(lines_.begin(), held->begin(), held->end());
        if (editing_) *editing_ += static_cast<int>(held->size());
        saved_ = std::move(*held);
        unread_ = false;
    }
    const bool ok = file.SaveDay(day_, lines_);
    file.Refresh();
    if (!ok) return UnwritableFileNotice(file.Path(), unsaved);
    saved_ = lines_;
    return std::nullopt;
}

Notice DayEditor::UnsavedQuestion() const {
    return {DayText(month_, day_) + "のメッセージは保存されていません。\r\n保存しますか?", std::string(kMainCaption),
            NoticeIcon::Question, NoticeButtons::YesNoCancel};
}

}  // namespace mb::schedit

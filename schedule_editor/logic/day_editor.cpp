#include "logic/day_editor.h"

#include "logic/startup.h"

namespace mb::schedit {
namespace {

std::string DayText(Date month, int day) {
    return FormatDate(month, "yyyy/m/", MonthNames{}) + std::to_string(day);
}

// The INI service trims blanks around a value and takes off one pair of quotes, so
// such a line would come back empty and hide every line after it.
bool ReadsBackEmpty(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text.empty() || text == "\"\"" || text == "''";
}

}  // namespace

void DayEditor::Reset() {
    *this = DayEditor();
}

void DayEditor::Choose(Date month, int day, const MessageFile& file) {
    month_ = month;
    day_ = day;
    caption_ = DayText(month, day) + "を保存(&S)";
    lines_ = file.ReadDay(day);
    saved_ = lines_;
}

bool DayEditor::Add(std::string_view text) {
    if (!Chosen() || ReadsBackEmpty(text)) return false;
    lines_.emplace_back(text);
    return true;
}

bool DayEditor::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(lines_.size())) return false;
    lines_.erase(lines_.begin() + index);
    return true;
}

std::optional<Notice> DayEditor::Save(const MessageFile& file) {
    if (!Chosen()) return std::nullopt;
    const bool ok = file.SaveDay(day_, lines_);
    file.Refresh();
    if (!ok) return UnwritableFileNotice(file.Path(), DayText(month_, day_) + "のメッセージは保存されていません。");
    saved_ = lines_;
    return std::nullopt;
}

Notice DayEditor::UnsavedQuestion() const {
    return {DayText(month_, day_) + "のメッセージは保存されていません。\r\n保存しますか?", std::string(kMainCaption),
            NoticeIcon::Question, NoticeButtons::YesNo};
}

}  // namespace mb::schedit

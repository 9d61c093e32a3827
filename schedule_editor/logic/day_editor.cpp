#include "logic/day_editor.h"

#include "logic/startup.h"

namespace mb::schedit {
namespace {

std::string DayText(Date month, int day) {
    return FormatDate(month, "yyyy/m/", MonthNames{}) + std::to_string(day);
}

bool OnlyBlanks(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t') return false;
    return true;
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
    if (!Chosen() || OnlyBlanks(text)) return false;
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

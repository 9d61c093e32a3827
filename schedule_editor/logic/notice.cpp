/*
 * Builds the file error boxes and the box for text the files' code page cannot hold, each ready to
 * show as returned.
 */
#include "logic/notice.h"

#include "logic/startup.h"
#include "text/ansi.h"

namespace mb::schedit {

Notice UnwritableFileNotice(const std::string& path, const std::string& unsaved, NoticeButtons buttons) {
    return {path + "に書き込めませんでした。\r\n" + unsaved, "File write error", NoticeIcon::Stop, buttons};
}

Notice UnreadableFileNotice(const std::string& path, const std::string& unsaved) {
    return {path + "を読み込めませんでした。\r\n" + unsaved, "File read error", NoticeIcon::Stop, NoticeButtons::Ok};
}

std::optional<Notice> UnstorableTextNotice(std::string_view text) {
    std::string line = AnsiMisfitLine(text);
    // An empty line from AnsiMisfitLine means there is nothing to report, so no box is shown.
    if (line.empty()) return std::nullopt;
    return Notice{std::move(line), std::string(kMainCaption), NoticeIcon::Exclamation, NoticeButtons::Ok};
}

}  // namespace mb::schedit

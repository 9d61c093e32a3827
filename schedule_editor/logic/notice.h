#pragma once
// A message box as a value: the window layer shows it as it is, so every text,
// title, icon and button set is decided (and tested) here.
#include <optional>
#include <string>
#include <string_view>

namespace mb::schedit {

enum class NoticeIcon { Information, Exclamation, Question, Stop };
enum class NoticeButtons { Ok, YesNo, YesNoCancel, RetryCancel };

struct Notice {
    std::string text;  // lines joined with "\r\n"
    std::string title;
    NoticeIcon icon = NoticeIcon::Information;
    NoticeButtons buttons = NoticeButtons::Ok;

    bool operator==(const Notice&) const = default;
};

// A stop box naming the file that could not be written; `unsaved` says what is
// therefore not stored.
Notice UnwritableFileNotice(const std::string& path, const std::string& unsaved,
                            NoticeButtons buttons = NoticeButtons::Ok);

// A stop box naming the file that is there but could not be read; `unsaved` says what
// is therefore not stored.
Notice UnreadableFileNotice(const std::string& path, const std::string& unsaved);

// The box naming the characters of `text` that the files' code page cannot hold (they
// would be stored as "?"), or nullopt when all of it can be stored.
std::optional<Notice> UnstorableTextNotice(std::string_view text);

}  // namespace mb::schedit

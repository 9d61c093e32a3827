#pragma once
// Removal of message files of months before the current one.
#include "calendar_logic/civil_date.h"
#include "logic/notice.h"

#include <string>
#include <vector>

namespace mb::schedit {

inline constexpr std::string_view kCleanupTitle = "過去のメッセージの削除";

// The editor's folder as the clean-up meets it.
class MessageFolder {
public:
    virtual ~MessageFolder() = default;
    // Names (no folder) of the files the platform matches with "MB*.MES".
    virtual std::vector<std::string> ListMessageFiles() const = 0;
    // Deletes the file of that name; false when it is still there.
    virtual bool Delete(const std::string& name) = 0;
};

struct CleanupStart {
    bool ask;  // true: `notice` is the Yes/No question; false: it is the only box
    Notice notice;
};
// What the menu entry shows first: "not found" when the folder holds no message
// file (only "MB" + a valid yyyymm + ".mes" counts), the question otherwise.
CleanupStart BeginCleanup(const MessageFolder& folder);

// After Yes: deletes the message files of months before today's and says how many
// went, naming each file that could not be deleted; the others still go.
Notice FinishCleanup(MessageFolder& folder, Date today);

}  // namespace mb::schedit

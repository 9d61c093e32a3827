#pragma once
// "&Murabell": start the host program once, bring it to the front, start it again
// when the task it had is gone, and stay with a warning when it cannot be started.
#include "logic/notice.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mb::schedit {

using TaskId = std::uint32_t;

class HostPort {
public:
    virtual ~HostPort() = default;
    // Starts the command line in a normal, focused window; nullopt when it cannot.
    virtual std::optional<TaskId> Start(const std::string& commandLine) = 0;
    // Brings the task's window to the front; false when there is no such task.
    virtual bool BringToFront(TaskId task) = 0;
};

// The host's command line: its path, quoted, and no arguments. `myPath` ends in
// the folder separator.
std::string HostCommandLine(const std::string& myPath);

struct ReturnOutcome {
    bool unload;                   // the host is in front: the editor ends
    std::optional<Notice> notice;  // "Murabellがありません。" when it could not be reached
};

// `hostTask` is the task this window started, kept across clicks.
ReturnOutcome ReturnToHost(HostPort& host, std::optional<TaskId>& hostTask, const std::string& myPath);

}  // namespace mb::schedit

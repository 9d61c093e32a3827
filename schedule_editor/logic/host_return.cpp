/*
 * Brings the host program to the front, starting it through HostPort when this window has no task
 * for it or its task is gone.
 */
#include "logic/host_return.h"

#include "outside_programs.h"

namespace mb::schedit {

std::string HostCommandLine(const std::string& myPath) {
    return QuotedCommandLine(myPath + std::string(names::kHostExe), "");
}

ReturnOutcome ReturnToHost(HostPort& host, std::optional<TaskId>& hostTask, const std::string& myPath) {
    const std::string command = HostCommandLine(myPath);
    if (!hostTask) hostTask = host.Start(command);
    if (hostTask && host.BringToFront(*hostTask)) return {true, std::nullopt};
    // The task is gone (or never started): one more start.
    hostTask = host.Start(command);
    if (hostTask && host.BringToFront(*hostTask)) return {true, std::nullopt};
    return {false, Notice{"Murabellがありません。", "File not found", NoticeIcon::Exclamation}};
}

}  // namespace mb::schedit

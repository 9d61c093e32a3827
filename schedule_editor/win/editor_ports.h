#pragma once
// The editor's folder and the host program, as Windows gives them.
#include "logic/host_return.h"
#include "logic/old_files.h"

#include <string>

namespace mb::schedit::win {

class HostProcess final : public HostPort {
public:
    std::optional<TaskId> Start(const std::string& commandLine) override;
    // Waits until a task just started is ready for input, then brings its window to
    // the front. False when the task has ended.
    bool BringToFront(TaskId task) override;
};

class FolderOnDisk final : public MessageFolder {
public:
    explicit FolderOnDisk(std::string myPath) : myPath_(std::move(myPath)) {}
    std::vector<std::string> ListMessageFiles() const override;
    bool Delete(const std::string& name) override;

private:
    std::string myPath_;
};

// A file (not a folder) of that path exists.
bool FileExists(const std::string& path);

}  // namespace mb::schedit::win

#pragma once
// The editor's start-up decisions that come before the month table: where the host
// settings file is, what to ask when it is missing, and the list mode.
#include "logic/notice.h"

#include <string>
#include <string_view>

namespace mb::schedit {

inline constexpr std::string_view kMainCaption = "Schedule Editor for Murabell";

// `myPath` ends in the folder separator.
std::string HostIniPath(const std::string& myPath);

// Asked when the host settings file is missing: No ends the program, writing nothing.
Notice MissingHostIniQuestion();

// The arguments are exactly "/L" or "/l" (blanks around them aside).
bool IsListSwitch(std::string_view arguments);

// What follows the program's path (quoted or not) on a command line. `programPath`
// is the running program's own path: an unquoted path with blanks in it (a launcher,
// a shortcut) ends where the longest part of the line that ends that path ends.
std::string ArgumentsOf(std::string_view commandLine, std::string_view programPath = {});

// The name of the object a running editor holds: one per program file, whatever the
// case of its path or its slashes.
std::string InstanceName(std::string_view exePath);

}  // namespace mb::schedit

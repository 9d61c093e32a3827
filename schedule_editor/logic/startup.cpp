#include "logic/startup.h"

#include "outside_programs.h"

namespace mb::schedit {

std::string HostIniPath(const std::string& myPath) {
    return myPath + std::string(names::kHostIni);
}

Notice MissingHostIniQuestion() {
    return {"Murabell.iniがありません。\r\n作業を続けますか?", "File not found", NoticeIcon::Question,
            NoticeButtons::YesNo};
}

bool IsListSwitch(std::string_view arguments) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!arguments.empty() && blank(arguments.front())) arguments.remove_prefix(1);
    while (!arguments.empty() && blank(arguments.back())) arguments.remove_suffix(1);
    return arguments == "/L" || arguments == "/l";
}

}  // namespace mb::schedit

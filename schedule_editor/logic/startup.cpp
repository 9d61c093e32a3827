#include "logic/startup.h"

#include "outside_programs.h"

#include <cstdint>
#include <cstdio>

namespace mb::schedit {

std::string HostIniPath(const std::string& myPath) {
    return myPath + std::string(names::kHostIni);
}

Notice MissingHostIniQuestion() {
    return {"Murabell.iniがありません。\r\n作業を続けますか?", "File not found", NoticeIcon::Question,
            NoticeButtons::YesNo};
}

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool IsListSwitch(std::string_view arguments) {
    while (!arguments.empty() && Blank(arguments.front())) arguments.remove_prefix(1);
    while (!arguments.empty() && Blank(arguments.back())) arguments.remove_suffix(1);
    return arguments == "/L" || arguments == "/l";
}

namespace {

char FoldPath(char c) {
    return c == '/' ? '\\' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
}

// `part` names the program at `path`: it is the whole path or its end from a folder
// separator on (a relative path), with or without ".exe", in any case and slashes.
bool NamesProgram(std::string_view part, std::string_view path) {
    auto endsPath = [&](std::string_view p) {
        if (p.empty() || p.size() > path.size()) return false;
        const std::size_t from = path.size() - p.size();
        if (from > 0 && FoldPath(path[from - 1]) != '\\') return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (FoldPath(p[i]) != FoldPath(path[from + i])) return false;
        return true;
    };
    return endsPath(part) || endsPath(std::string(part) + ".exe");
}

}  // namespace

std::string ArgumentsOf(std::string_view line, std::string_view programPath) {
    std::size_t i = 0;
    while (i < line.size() && Blank(line[i])) ++i;
    if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        i = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        const std::size_t start = i;
        while (i < line.size() && !Blank(line[i])) ++i;
        // Unquoted, the path may hold blanks: the longest run of words that names the
        // program, else the first word.
        for (std::size_t end = i; end < line.size(); ++end) {
            if (!Blank(line[end]) || end == 0 || Blank(line[end - 1])) continue;
            if (NamesProgram(line.substr(start, end - start), programPath)) i = end;
        }
        if (NamesProgram(line.substr(start), programPath)) i = line.size();
    }
    while (i < line.size() && Blank(line[i])) ++i;
    return std::string(line.substr(i));
}

std::string InstanceName(std::string_view exePath) {
    // A path may be longer than an object name and holds "\": hashed.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : exePath) {
        const char folded = c == '/' ? '\\' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        h ^= static_cast<unsigned char>(folded);
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string("MBSchEdt.Instance.") + hex;
}

}  // namespace mb::schedit

/*
 * Splits the NUL-separated list that the INI service gives for a section into key names, and
 * compares names by folding only ASCII letters, as that service matches them.
 */
#include "logic/key_list.h"

namespace mb::schedit {

std::vector<std::string> KeyNames(const cInifile& ini, std::string_view section) {
    const std::string all = ini.ReadEntrys(section);
    std::vector<std::string> names;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        const std::size_t stop = end == std::string::npos ? all.size() : end;
        // An empty name ends the list: "a\0b\0\0" gives "a" and "b", and "a\0\0b" gives only "a".
        if (stop == at) break;
        names.push_back(all.substr(at, stop - at));
        at = stop + 1;
    }
    return names;
}

bool SameIniName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

}  // namespace mb::schedit

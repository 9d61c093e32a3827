/*
 * Keeps each fuzz input apart: Scratch::Only empties the process's folder before writing the input
 * as its single file, and SplitNulList cuts a NUL-separated name list into at most `limit`
 * strings.
 */
#include "fuzz_support.h"

#include <system_error>

namespace mb::fuzz {

std::string Scratch::Only(const std::string& name, const std::string& bytes) {
    std::error_code ec;
    // Errors are kept in ec and not thrown, so a leftover that cannot be removed does not stop the
    // input from being written.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    const std::string path = folder_.File(name);
    mb::test::WriteBytes(path, bytes);
    return path;
}

std::vector<std::string> SplitNulList(std::string_view list, std::size_t limit) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size() && names.size() < limit;) {
        std::size_t end = list.find('\0', at);
        if (end == std::string_view::npos) end = list.size();
        // An empty name, such as the double NUL that ends a list, stops the split: "a\0b\0\0c"
        // with limit 5 gives "a" and "b".
        if (end == at) break;
        names.emplace_back(list.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

}  // namespace mb::fuzz

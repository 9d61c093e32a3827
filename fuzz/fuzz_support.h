#pragma once
// What every fuzz target shares: a folder of its own for the file-based readers,
// and a check that stops the run with a message, as a crash does.
#include "ini_test_support.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mb::fuzz {

// Stops the fuzzer on a broken promise; libFuzzer keeps the input that did it.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

inline std::string Bytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// One folder per fuzzing process, emptied before each input so that no input sees
// what an earlier one left behind.
class Scratch {
public:
    // Empties the folder and writes `bytes` as its one file; returns the file's UTF-8 path.
    std::string Only(const std::string& name, const std::string& bytes);
    // The folder's UTF-8 path, ending in the separator.
    std::string Folder() const { return folder_.File(""); }
    std::filesystem::path Path() const { return folder_.Path(); }

private:
    mb::test::TempFolder folder_;
};

// The names of a NUL-separated list up to the first empty one, at most `limit` of them.
std::vector<std::string> SplitNulList(std::string_view list, std::size_t limit);

}  // namespace mb::fuzz

/*
 * Finds the characters a text would lose in the ANSI code page by asking AnsiHolds of the whole
 * text first, then of each UTF-8 sequence on its own, and builds one message line from what it
 * finds.
 */
#include "text/ansi.h"

#include <algorithm>

namespace mb {
namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte stands alone.
size_t SequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

}  // namespace

std::vector<std::string> AnsiMisfits(std::string_view utf8) {
    std::vector<std::string> misfits;
    if (AnsiHolds(utf8)) return misfits;
    for (size_t i = 0; i < utf8.size();) {
        // Clamped so that a truncated sequence at the end, such as a lone 0xE3 as the last byte,
        // is taken as one short piece instead of reading past the end.
        size_t n = std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        std::string character(utf8.substr(i, n));
        i += n;
        if (AnsiHolds(character)) continue;
        if (std::find(misfits.begin(), misfits.end(), character) == misfits.end()) misfits.push_back(std::move(character));
    }
    return misfits;
}

std::string AnsiMisfitLine(std::string_view utf8) {
    std::vector<std::string> misfits = AnsiMisfits(utf8);
    if (misfits.empty()) return {};
    std::string line = "次の文字は保存できません：";
    for (size_t i = 0; i < misfits.size(); ++i) {
        if (i > 0) line += " ";
        line += misfits[i];
    }
    return line;
}

}  // namespace mb

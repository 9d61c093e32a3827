#pragma once
// The month files as the note watch sees them on Windows: one attribute query for the
// time and size, a read shared with any editor that has the file open.
#include "logic/day_notes.h"

namespace mb::timer {

class WinNoteFiles final : public NoteFiles {
public:
    std::optional<FileStamp> Stamp(const std::string& path) const override;
    std::optional<std::string> Read(const std::string& path) const override;
};

}  // namespace mb::timer

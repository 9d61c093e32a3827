#pragma once
// Several edits of one INI file that reach it together. They are made on the file's
// text in memory, the way the platform's service makes each one, and stored by writing
// a new file and renaming it over the old: whatever happens to the program meanwhile,
// the file holds all of them or none. Over a service that keeps no files, and on a
// file in UTF-8 or UTF-16 with its mark, the edits pass through one by one.
#include "ini/cInifile.h"
#include "ini/ini_document.h"

#include <optional>
#include <string>

namespace mb {

class IniBatch {
public:
    // Reads the file bound to `file` once.
    explicit IniBatch(const cInifile& file);
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    // Bound to the same file; reads and edits go to the text in memory. Many reads of
    // one file (a whole schedule) cost one read of it this way.
    const cInifile& Ini() const { return memory_ ? ini_ : file_; }
    // False when the file is there but could not be read (held open by another program,
    // no access): its reads then give defaults, which must not be taken for its text.
    // A missing file reads as empty and is readable.
    bool Readable() const { return !memory_ || memory_->readable; }
    // Stores the edits; true when the file took them or there were none. False, with
    // the file as it was, when it could not be read at the start or not be written.
    bool Commit();

private:
    class Memory final : public ProfileService {
    public:
        explicit Memory(std::optional<std::string> bytes);
        std::uint32_t GetString(const char* section, const char* key, const char* def, char* buffer,
                                std::uint32_t size, const std::string& file) const override;
        std::int32_t WriteString(const char* section, const char* key, const char* value,
                                 const std::string& file) const override;
        bool readable;
        // The service's calls are const, as the platform's are.
        mutable IniDocument doc;
        mutable bool edited = false;
    };

    const cInifile& file_;
    std::optional<Memory> memory_;
    cInifile ini_;
};

}  // namespace mb

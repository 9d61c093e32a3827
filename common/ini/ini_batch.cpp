/*
 * Lets an IniBatch make its edits on an in-memory copy of the file. Memory answers cInifile's
 * reads and writes from an IniDocument and records whether a write changed it, and Commit hands
 * the whole text to the real service once. The copy is made only when the service keeps files and
 * the file has no UTF-8 or UTF-16 mark; otherwise Ini() is the caller's own object.
 */
#include "ini/ini_batch.h"

#include "ini/profile_text.h"

#include <string_view>
#include <utility>

namespace mb {

IniBatch::Memory::Memory(std::optional<std::string> bytes)
    : readable(bytes.has_value()), doc(std::move(bytes).value_or(std::string())) {}

std::uint32_t IniBatch::Memory::GetString(const char* section, const char* key, const char* def, char* buffer,
                                          std::uint32_t size, const std::string&) const {
    return ReadProfileText(doc, !doc.Bytes().empty(), section, key, def, buffer, size);
}

std::int32_t IniBatch::Memory::WriteString(const char* section, const char* key, const char* value,
                                           const std::string& file) const {
    if (!readable || file.empty()) return 0;
    // The flush call answers 1; any other call without a section changes nothing.
    if (section == nullptr) return (key == nullptr && value == nullptr) ? 1 : 0;  // the flush call
    if (EditProfileText(doc, section, key, value)) edited = true;
    return 1;
}

IniBatch::IniBatch(const cInifile& file) : file_(file) {
    if (file.Service().KeepsFiles()) {
        std::optional<std::string> bytes = file.Service().LoadWhole(file.FileName());
        // The platform's service edits a file in UTF-8 or UTF-16 in that encoding; ours would
        // put ANSI text into it.
        if (!bytes || !MarkedUnicode(*bytes)) memory_.emplace(std::move(bytes));
    }
    // The name is copied because Memory's WriteString refuses an empty one.
    if (memory_) ini_ = cInifile(*memory_);
    ini_.FileName(file.FileName());
}

bool IniBatch::Commit() {
    if (!memory_) return true;
    if (!memory_->readable || file_.FileName().empty()) return false;
    if (!memory_->edited) return true;
    if (!file_.Service().StoreWhole(file_.FileName(), memory_->doc.Bytes())) return false;
    // Cleared so that a second Commit does not store the same text again.
    memory_->edited = false;
    return true;
}

}  // namespace mb

#pragma once
// The editor's folder on disk for a test: files written through our own INI
// service, read back byte for byte, and a service that refuses writes to chosen
// files, as a read-only file or folder does.
#include "ini/profile_service.h"
#include "ini_test_support.h"
#include "text/ansi.h"

#include <optional>
#include <set>
#include <string>

namespace mb::schedit::test {

class RefusingProfile final : public ProfileService {
public:
    std::uint32_t GetString(const char* section, const char* key, const char* def, char* buffer, std::uint32_t size,
                            const std::string& file) const override {
        return OwnProfile().GetString(section, key, def, buffer, size, file);
    }
    std::int32_t WriteString(const char* section, const char* key, const char* value,
                             const std::string& file) const override {
        if (refused.count(file) != 0) return 0;
        return OwnProfile().WriteString(section, key, value, file);
    }
    // Edits made together reach the file in one piece, as with the programs' services.
    bool KeepsFiles() const override { return true; }
    std::optional<std::string> LoadWhole(const std::string& file) const override {
        return OwnProfile().LoadWhole(file);
    }
    bool StoreWhole(const std::string& file, const std::string& bytes) const override {
        return refused.count(file) == 0 && OwnProfile().StoreWhole(file, bytes);
    }
    std::set<std::string> refused;
};

class EditorFolder {
public:
    // The folder as the editor names it: ending in the separator.
    std::string MyPath() const { return folder_.File(""); }
    std::string Path(const std::string& name) const { return folder_.File(name); }
    // Files hold ANSI text; tests speak UTF-8.
    void Write(const std::string& name, const std::string& utf8) const {
        mb::test::WriteBytes(Path(name), ToAnsi(utf8));
    }
    std::string Read(const std::string& name) const { return FromAnsi(mb::test::ReadBytes(Path(name))); }
    bool Exists(const std::string& name) const { return mb::test::Exists(Path(name)); }

private:
    mb::test::TempFolder folder_;
};

}  // namespace mb::schedit::test

#pragma once
// The private-profile service as the INI class meets it: names and values are
// bytes in the ANSI code page, and a null pointer stands where the platform
// takes NULL. The file name is a UTF-8 path.
#include <cstdint>
#include <optional>
#include <string>

namespace mb {

class ProfileService {
public:
    virtual ~ProfileService() = default;
    // Copies into `buffer` and returns the byte count, as GetPrivateProfileStringA.
    virtual std::uint32_t GetString(const char* section, const char* key, const char* def, char* buffer,
                                    std::uint32_t size, const std::string& file) const = 0;
    // Non-zero on success, as WritePrivateProfileStringA.
    virtual std::int32_t WriteString(const char* section, const char* key, const char* value,
                                     const std::string& file) const = 0;

    // For edits made together (IniBatch): a service that keeps real files reads a file's
    // whole text (nullopt when it cannot be read, empty when it does not exist) and
    // replaces it in one step. One that does not says no, and a batch passes each edit on.
    virtual bool KeepsFiles() const { return false; }
    virtual std::optional<std::string> LoadWhole(const std::string&) const { return std::nullopt; }
    virtual bool StoreWhole(const std::string&, const std::string&) const { return false; }
};

// The service the programs use: the platform's on Windows, ours elsewhere.
const ProfileService& PlatformProfile();
// Our own implementation, on every platform.
const ProfileService& OwnProfile();

}  // namespace mb

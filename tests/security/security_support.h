#pragma once
// What the security cases share: the list of docs/security.md, snapshots of the disk
// and the registry, and a fixture that learns what Wine changes by itself before the
// program under test runs.
#include "driver.h"

#include <windows.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mb::driver {

// A row of the list: a program, whether it may delete, and the path or registry value
// (placeholders resolved, lower case; '?' stands for one character, '*' for any
// characters within one name).
struct Listed {
    std::string program;
    bool deletes = false;
    std::string pattern;
};
// The rows whose third cell is one `pattern`; each `{name}` is replaced from `places`.
std::vector<Listed> ReadList(const std::map<std::string, std::string>& places);
bool Matches(const std::string& pattern, const std::string& path);
std::string Lower(std::string s);

// Path (Windows form, lower case; a folder or key ends in "\") to what identifies its
// state: type, size and time for a file, type and bytes for a registry value.
using Snapshot = std::map<std::string, std::string>;

enum class ChangeKind { Added, Changed, Removed };
struct Change {
    ChangeKind kind;
    std::string path;
};
std::vector<Change> Diff(const Snapshot& before, const Snapshot& after);

// The folders (read from the Unix side, Wine's links into the Unix home not followed),
// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE\Software.
Snapshot Take(const std::vector<std::wstring>& folders);

std::wstring KnownFolder(int csidl);
std::wstring WindowsFolder();

class Security : public DriverTest {
protected:
    TestFolder folder;      // the programs' folder
    TestFolder idleFolder;  // the do-nothing program's own

    void SetUp() override;
    void TearDown() override;

    // What Wine changes by itself while a program starts, shows a window and ends.
    void LearnWine();
    // Fails on each change since LearnWine that neither the list (for these programs)
    // nor Wine explains; returns every change, for the checks that the work was done.
    std::vector<Change> Check(const std::set<std::string>& programs);

    static bool Has(const std::vector<Change>& changes, ChangeKind kind, const std::string& path);
    std::string ProgramFile(const std::wstring& name) const;

private:
    std::vector<std::wstring> Folders() const;
    std::vector<std::optional<std::string>> desktopBefore_;
    Snapshot afterIdle_;
    std::vector<Change> wine_;
};

}  // namespace mb::driver

// The installer end to end under Wine: silent installs into folders whose names hold a
// space and Japanese characters, and silent uninstalls that leave the user's files.
#include "driver.h"
#include "text/wide.h"
#include "win/handles.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>

namespace mb::driver {
namespace {

const std::wstring kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\MurabellCompanion";
const std::wstring kUninstaller = L"MBCompanion-uninstall.exe";
const std::wstring kGuides[] = {L"MBCompanion-guide-ja.txt", L"MBCompanion-guide-en.txt"};

// What the user keeps in the host's folder; none of it is the installer's.
const std::pair<std::wstring, std::string> kUserFiles[] = {
    {L"Murabell.exe", "MZ the host"},
    {L"Murabell.ini", "[Holyday]\r\n202605=0000000000000000000000000000000\r\n"},
    {L"MBTimer.ini", "[TimeSet]\r\n07:00=7,$Time$, \r\n"},
    {L"MBTimerH.ini", "[Message]\r\nShow=False\r\n"},
    {L"MB202605.mes", "[05]\r\nMes(1)=\x81\x73\x82\xb1\x82\xc7\x82\xe0\x82\xcc\x93\xfa\x81\x74\r\n"},
    {L"WallPics\\sea.bmp", "BM not much of a picture"},
};

std::vector<std::wstring> Programs() {
    std::vector<std::wstring> names;
    std::wstring all = Widen(MB_PROGRAM_FILES);
    for (std::size_t at = 0; at <= all.size();) {
        std::size_t bar = all.find(L'|', at);
        if (bar == std::wstring::npos) bar = all.size();
        names.push_back(all.substr(at, bar - at));
        at = bar + 1;
    }
    return names;
}

std::wstring StartupLink() {
    wchar_t startup[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, startup);
    return std::wstring(startup) + L"\\MBTimerH.lnk";
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadFile(const std::wstring& path) {
    std::string bytes;
    win::UniqueHandle h(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (h.get() == INVALID_HANDLE_VALUE) return bytes;
    char buffer[65536];
    DWORD n = 0;
    while (::ReadFile(h.get(), buffer, sizeof buffer, &n, nullptr) && n) bytes.append(buffer, n);
    return bytes;
}

// Where a shortcut points, as the shell reads it.
std::wstring LinkTarget(const std::wstring& link) {
    win::ComScope com;
    win::ComPtr<IShellLinkW> shell;
    win::ComPtr<IPersistFile> file;
    wchar_t target[MAX_PATH] = {};
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(shell.put()))) ||
        FAILED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put()))) ||
        FAILED(file->Load(link.c_str(), STGM_READ)) || FAILED(shell->GetPath(target, MAX_PATH, nullptr, 0)))
        return {};
    return target;
}

std::string Key(const std::wstring& value) {
    return RegistryString(HKEY_CURRENT_USER, kUninstallKey, value).value_or("<none>");
}

class Installer : public DriverTest {
protected:
    TestFolder folder;

    // A run that failed half-way must not leave MBTimerH to be started with Wine's next session.
    void SetUp() override { Clean(); }
    void TearDown() override {
        DriverTest::TearDown();
        Clean();
    }
    static void Clean() {
        DeleteFileW(StartupLink().c_str());
        DeleteRegistryTree(HKEY_CURRENT_USER, kUninstallKey);
    }

    // The installer's exit code; /D= comes last and unquoted, as it must.
    DWORD Install(const std::wstring& options, const std::wstring& into) {
        App app = App::Start(DosPath(MB_INSTALLER), options + L" /D=" + into, folder.Path());
        if (!app) return ~0u;
        EXPECT_TRUE(app.WaitExit(120000)) << "the installer did not end";
        return app.ExitCode();
    }
    // The uninstaller hands its work to a copy of itself outside the folder and ends at
    // once, as it does for a user: what it does is waited for instead.
    void Uninstall(const std::wstring& from) {
        App app = App::Start(from + L"\\" + kUninstaller, L"/S", folder.Path());
        ASSERT_TRUE(app);
        EXPECT_TRUE(
            WaitFor([&] { return Key(L"DisplayName") == "<none>" && !Exists(from + L"\\" + kUninstaller); }, 60000))
            << "the uninstall did not finish";
    }
    // `sub`: a folder in the test folder.
    void UserFiles(const std::wstring& sub) const {
        folder.MakeFolder(sub + L"\\WallPics");
        for (const auto& [name, bytes] : kUserFiles) folder.Write(sub + L"\\" + name, bytes);
    }
};

TEST_F(Installer, InstallsBesideTheHostAndUninstallsOnlyWhatItInstalled) {
    const std::wstring host = folder.File(L"ムラベル 本体");
    folder.MakeFolder(L"ムラベル 本体");
    UserFiles(L"ムラベル 本体");
    // An older MBTimer is replaced.
    folder.Write(L"ムラベル 本体\\MBTimer.exe", "MZ an older MBTimer");

    ASSERT_EQ(Install(L"/S", host), 0u);
    for (const auto& program : Programs())
        EXPECT_EQ(ReadFile(host + L"\\" + program), ReadFile(BinDir() + program)) << Narrow(program);
    for (const auto& guide : kGuides) {
        const std::string text = ReadFile(host + L"\\" + guide);
        EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << Narrow(guide) << ": UTF-8 with a byte-order mark";
        EXPECT_NE(text.find("\r\n"), std::string::npos);
        EXPECT_EQ(text.find("@MB_VERSION@"), std::string::npos);
    }
    EXPECT_TRUE(Exists(host + L"\\" + kUninstaller));
    EXPECT_EQ(LinkTarget(StartupLink()), host + L"\\MBTimerH.exe");

    // Listed among the installed programs, for this user.
    EXPECT_NE(Key(L"DisplayName"), "<none>");
    EXPECT_EQ(Key(L"InstallLocation"), Narrow(host));
    EXPECT_EQ(Key(L"UninstallString"), "\"" + Narrow(host + L"\\" + kUninstaller) + "\"");
    EXPECT_EQ(Key(L"QuietUninstallString"), "\"" + Narrow(host + L"\\" + kUninstaller) + "\" /S");

    Uninstall(host);
    for (const auto& program : Programs()) EXPECT_FALSE(Exists(host + L"\\" + program)) << Narrow(program);
    for (const auto& guide : kGuides) EXPECT_FALSE(Exists(host + L"\\" + guide)) << Narrow(guide);
    EXPECT_FALSE(Exists(StartupLink()));
    for (const auto& [name, bytes] : kUserFiles) EXPECT_EQ(ReadFile(host + L"\\" + name), bytes) << Narrow(name);
}

TEST_F(Installer, NewFolderWithoutStartupShortcutIsRemovedWhole) {
    const std::wstring fresh = folder.File(L"新しい フォルダ");
    ASSERT_FALSE(Exists(fresh));
    ASSERT_EQ(Install(L"/S /NOSTARTUP", fresh), 0u);
    for (const auto& program : Programs()) EXPECT_TRUE(Exists(fresh + L"\\" + program)) << Narrow(program);
    EXPECT_FALSE(Exists(StartupLink()));

    Uninstall(fresh);
    EXPECT_FALSE(Exists(fresh)) << "the emptied folder stays behind";
}

// A running program is not replaced behind its back: a silent install stops instead.
TEST_F(Installer, RunningProgramStopsASilentInstall) {
    const std::wstring host = folder.File(L"ムラベル 本体");
    folder.MakeFolder(L"ムラベル 本体");
    folder.CopyProgram(L"MBTimerH.exe", L"ムラベル 本体\\MBTimerH.exe");
    App running = App::Start(host + L"\\MBTimerH.exe", L"", host);  // stays with its note open
    ASSERT_TRUE(running);
    ASSERT_TRUE(WaitWindow(Find{L"", L"Read First [MBTimerH]", running.Pid()}, 10000));
    EXPECT_NE(Install(L"/S", host), 0u);
    EXPECT_EQ(Key(L"DisplayName"), "<none>");
    EXPECT_FALSE(Exists(host + L"\\" + kUninstaller));
}

// A folder that cannot be written fails the install, with nothing left behind: neither
// a success that went to the default folder instead, nor one claimed after the
// elevated copy could not write either.
TEST_F(Installer, FolderThatCannotBeWrittenFails) {
    folder.Write(L"a file", "not a folder");
    const std::wstring cases[] = {
        folder.File(L"a file\\ムラベル"),  // a file on the way
        L"Z:\\proc\\ムラベル フォルダ",   // no folder can be made there, whatever the rights
    };
    for (const auto& into : cases) {
        EXPECT_NE(Install(L"/S", into), 0u) << Narrow(into);
        EXPECT_EQ(Key(L"DisplayName"), "<none>") << Narrow(into);
        EXPECT_FALSE(Exists(StartupLink())) << Narrow(into);
        Clean();
    }
}

}  // namespace
}  // namespace mb::driver

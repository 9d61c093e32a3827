// One table of cases for cInifile, run against every private-profile service the
// platform has: natively ours; under Windows (Wine) both the platform's and ours.
// A case the real service gets wrong under Wine only is marked, not weakened.
#include "ini/cInifile.h"
#include "ini_test_support.h"
#include "text/ansi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mb {
namespace {

using test::TempFolder;

// Markers where file bytes stand: no file at all, and "not looked at".
const std::string kNoFile = "\x01<no file>";
// Both markers are compared with the bytes read back from disk: kNoFile where the file must be
// absent (for before, no file is written), kUnchecked where the file afterwards is not compared at
// all.
const std::string kUnchecked = "\x01<unchecked>";

// One row of the table: the file's starting bytes, an action run through a cInifile on that file
// whose returned string must equal result, and optionally the file's bytes afterwards. Rows that
// give only four fields leave after at kUnchecked, so only the returned string is checked.
struct IniCase {
    const char* name;
    std::string before;                                      // file bytes, or kNoFile
    std::function<std::string(const cInifile&)> act;         // what the callers see
    std::string result;
    std::string after = kUnchecked;                          // file bytes afterwards, kNoFile or kUnchecked
    // When set and the platform's service runs under Wine, the row is expected to fail there:
    // EveryCase skips its checks and reports a failure if it passes.
    bool wineDiffers = false;                                // Windows does this, Wine 8 does not
    // Used in place of after only when the platform's own service runs outside Wine.
    const char* windowsAfter = nullptr;                      // the platform on Windows itself leaves this instead
};

std::string Str(long long v) { return std::to_string(v); }

// Builds a [TimeSet] section of n keys named HH:MM from i/60 and i%60 (i=61 gives 01:01), each
// valued "6, , ". Every name is 5 bytes, so the key list is 6n+1 bytes: 1021 for 170 keys, 1027
// for 171.
std::string Keys(int n) {
    std::string s = "[TimeSet]\r\n";
    for (int i = 0; i < n; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%02d:%02d", i / 60, i % 60);
        s += std::string(key) + "=6, , \r\n";
    }
    return s;
}

// `n` keys K000000, K000001, ... of seven bytes: with their NULs 8n bytes of key list.
std::string NumberedKeys(int n, bool list) {
    // With list false this is a section [S] holding K000000=0, K000001=1 and so on; with list true
    // it is the text ReadEntrys should return for it, each name followed by a NUL and one more NUL
    // at the end, so 625 keys give 5001 bytes.
    std::string s = list ? "" : "[S]\r\n";
    for (int i = 0; i < n; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "K%06d", i);
        s += list ? std::string(key) + '\0' : std::string(key) + "=" + std::to_string(i) + "\r\n";
    }
    return list ? s + '\0' : s;
}

// 1500 double-byte characters (3000 bytes in CP932), with a marked end.
std::string LongJapanese() {
    // The row Value3000BytesJapanese writes ToAnsi of this into the file and expects this UTF-8
    // text back, so the whole CP932 value must be read even though a buffer limit can fall inside
    // a double-byte character.
    std::string s;
    for (int i = 0; i < 299; ++i) s += "あいうえお";
    return s + "あいうえ終";
}

// A 70000-byte key name; the rows that use it expect the name listed whole and the keys on the
// lines after it still listed and readable.
const std::string kLongKey(70000, 'k');

// Built once on first use and shared by every backend's run; EveryCase gives each row a fresh
// folder, so no row sees another's file.
const std::vector<IniCase>& Cases() {
    static const std::vector<IniCase> cases = {
        // Missing things give the caller's default.
        {"MissingFileReadStr", kNoFile, [](const cInifile& i) { return i.ReadStr("S", "K", "def"); }, "def"},
        {"MissingFileReadInt", kNoFile, [](const cInifile& i) { return Str(i.ReadInt("S", "K", 7)); }, "7"},
        {"MissingFileReadEntrys", kNoFile, [](const cInifile& i) { return i.ReadEntrys("S"); }, std::string(1, '\0')},
        {"MissingKey", "[S]\r\nA=1\r\n", [](const cInifile& i) { return i.ReadStr("S", "B", "d"); }, "d"},
        {"EmptyValueGivesDef", "[S]\r\nK=\r\n", [](const cInifile& i) { return i.ReadStr("S", "K", "d"); }, "d"},
        {"EmptyValueReadIntGivesDef", "[S]\r\nK=\r\n", [](const cInifile& i) { return Str(i.ReadInt("S", "K", 5)); }, "5"},
        // Numbers
        {"ReadInt12", "[S]\r\nK=12\r\n", [](const cInifile& i) { return Str(i.ReadInt("S", "K", -1)); }, "12"},
        {"ReadIntHalfDown", "[S]\r\nK=2.5\r\n", [](const cInifile& i) { return Str(i.ReadInt("S", "K", -1)); }, "2"},
        {"ReadIntHalfUp", "[S]\r\nK=3.5\r\n", [](const cInifile& i) { return Str(i.ReadInt("S", "K", -1)); }, "4"},
        {"ReadIntNegativeHalf", "[S]\r\nK=-2.5\r\n", [](const cInifile& i) { return Str(i.ReadInt("S", "K", 1)); }, "-2"},
        {"ReadIntDigitsThenLetters", "[S]\r\nK=12ab\r\n", [](const cInifile& i) { return Str(i.ReadInt("S", "K", -1)); }, "-1"},
        {"ReadIntOutOfRange", "[S]\r\nK=40000\r\n", [](const cInifile& i) { return Str(i.ReadInt("S", "K", -1)); }, "-1"},
        {"ReadIntRoundsOutOfRange", "[S]\r\nK=32767.5\r\n", [](const cInifile& i) { return Str(i.ReadInt("S", "K", -1)); }, "-1"},
        {"ReadIntLowestValue", "[S]\r\nK=-32768\r\n", [](const cInifile& i) { return Str(i.ReadInt("S", "K", 0)); }, "-32768"},
        {"ReadSingle", "[S]\r\nK=1.25\r\n", [](const cInifile& i) { return Str(static_cast<long long>(i.ReadSingle("S", "K", 0) * 100)); }, "125"},
        {"ReadSingleLetters", "[S]\r\nK=abc\r\n", [](const cInifile& i) { return Str(static_cast<long long>(i.ReadSingle("S", "K", 2.5f) * 10)); }, "25"},
        // Key lists
        {"ReadEntrysTwoKeys", "[S]\r\nA=1\r\nB=2\r\n", [](const cInifile& i) { return i.ReadEntrys("S"); }, std::string("A\0B\0\0", 5)},
        {"ReadEntrysSkipsComments", "[S]\r\n;c=1\r\nA=1\r\nnokey\r\n", [](const cInifile& i) { return i.ReadEntrys("S"); }, std::string("A\0\0", 3)},
        {"ReadEntrys170KeysFit", Keys(170), [](const cInifile& i) { return Str(static_cast<long long>(i.ReadEntrys("TimeSet").size())); }, "1021"},
        // 171 keys need 1026 bytes, more than the first read holds: still all of them.
        {"ReadEntrys171KeysWhole", Keys(171), [](const cInifile& i) {
             // Only the size and the tail are compared: each name takes 6 bytes, so byte 1014 is
             // where the 170th name (index 169, 02:49) starts, and the tail shows the last two
             // names and the closing NULs of a list longer than the first read.
             std::string e = i.ReadEntrys("TimeSet");
             return Str(static_cast<long long>(e.size())) + "|" + e.substr(1014);
         }, std::string("1027|02:49\0" "02:50\0\0", 18)},
        {"ReadEntrys5000Bytes", NumberedKeys(625, false), [](const cInifile& i) { return i.ReadEntrys("S"); }, NumberedKeys(625, true)},
        // A damaged line hides none of the keys after it.
        {"ReadEntrysLongKeyThenValidKeys", "[S]\r\n" + kLongKey + "=1\r\nA=2\r\nB=3\r\n", [](const cInifile& i) { return i.ReadEntrys("S"); },
         kLongKey + std::string("\0A\0B\0\0", 6)},
        {"ValueAfterLongKey", "[S]\r\n" + kLongKey + "=1\r\nA=2\r\nB=3\r\n", [](const cInifile& i) { return i.ReadStr("S", "B"); }, "3"},
        // Long values: around the first buffer's size, and well beyond it.
        {"Value1022Bytes", "[S]\r\nK=" + std::string(1022, 'x') + "\r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, std::string(1022, 'x')},
        {"Value1023Bytes", "[S]\r\nK=" + std::string(1023, 'x') + "\r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, std::string(1023, 'x')},
        {"Value2000Bytes", "[S]\r\nK=" + std::string(1999, 'x') + "y\r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, std::string(1999, 'x') + "y"},
        // The cut falls inside a double-byte character.
        {"Value3000BytesJapanese", "[S]\r\nK=2," + ToAnsi(LongJapanese()) + ", \r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, "2," + LongJapanese() + ","},
        {"LongNumberReadInt", "[S]\r\nK=" + std::string(1500, '0') + "12\r\n", [](const cInifile& i) { return Str(i.ReadInt("S", "K", -1)); }, "12"},
        {"LongNumberReadSingle", "[S]\r\nK=" + std::string(1500, '0') + "1.5\r\n", [](const cInifile& i) { return Str(static_cast<long long>(i.ReadSingle("S", "K", -1) * 10)); }, "15"},
        // Parsing
        {"LineEndsCR", "[S]\rA=1\rB=2\r", [](const cInifile& i) { return i.ReadStr("S", "B"); }, "2"},
        {"LineEndsLF", "[S]\nA=1\nB=2\n", [](const cInifile& i) { return i.ReadStr("S", "B"); }, "2"},
        {"CaseInsensitiveNames", "[Sec]\r\nKey=v\r\n", [](const cInifile& i) { return i.ReadStr("sEC", "KEY"); }, "v"},
        {"BlanksAroundHeaderNameValue", "[ sec ]\r\n  key  =  a b  \r\n", [](const cInifile& i) { return i.ReadStr("sec", "key"); }, "a b"},
        {"QuotesRemoved", "[S]\r\nK=\" x \"\r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, " x "},
        {"SingleQuotesRemoved", "[S]\r\nK=' x '\r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, " x "},
        {"UnmatchedQuoteKept", "[S]\r\nK=\"x\r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, "\"x"},
        {"MixedQuotesKept", "[S]\r\nK=\"x'\r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, "\"x'"},
        {"EqualsInValue", "[S]\r\nK=a=b\r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, "a=b"},
        {"FirstDuplicateWins", "[S]\r\nK=1\r\nK=2\r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, "1"},
        {"NoInlineComment", "[S]\r\nK=v ; c\r\n", [](const cInifile& i) { return i.ReadStr("S", "K"); }, "v ; c"},
        // Japanese (CP932 in the file)
        {"JapaneseValueWritten", kNoFile, [](const cInifile& i) { i.WriteStr("Main", "Name", "日本語"); return i.ReadStr("Main", "Name"); },
         "日本語", "[Main]\r\nName=\x93\xFA\x96\x7B\x8C\xEA\r\n"},
        {"JapaneseSectionAndKey", "[\x90\xDD\x92\xE8]\r\n\x83\x4C\x81\x5B=\x95\x5C\x83\x5C\r\n", [](const cInifile& i) { return i.ReadStr("設定", "キー"); }, "表ソ"},
        // ア is 83 41; folding its trail byte as if it were 'A' would find 83 61.
        {"TrailByteNotFolded", "[S]\r\n\x83\x61=1\r\n", [](const cInifile& i) { return i.ReadStr("S", "ア", "none"); }, "none"},
        // Writing
        {"WriteCreatesFile", kNoFile, [](const cInifile& i) { return Str(i.WriteStr("App", "key", "v") != 0); }, "1", "[App]\r\nkey=v\r\n"},
        // A read takes a pair of quotes off, so a value that has them is stored in one more pair.
        {"QuotedValueReadsBackAsWritten", kNoFile, [](const cInifile& i) { i.WriteStr("A", "k", "\"x\""); return i.ReadStr("A", "k"); },
         "\"x\"", "[A]\r\nk=\"\"x\"\"\r\n"},
        {"TwoQuotesAreNoEmptyValue", kNoFile, [](const cInifile& i) { i.WriteStr("A", "k", "\"\""); return i.ReadStr("A", "k", "empty"); },
         "\"\"", "[A]\r\nk=\"\"\"\"\r\n"},
        {"SingleQuotedValueReadsBackAsWritten", kNoFile, [](const cInifile& i) { i.WriteStr("A", "k", "'a b'"); return i.ReadStr("A", "k"); },
         "'a b'", "[A]\r\nk=\"'a b'\"\r\n"},
        {"UnmatchedQuotesStoredAsTheyAre", kNoFile, [](const cInifile& i) { i.WriteStr("A", "k", "\"a'"); i.WriteStr("A", "m", "\""); return i.ReadStr("A", "k") + i.ReadStr("A", "m"); },
         "\"a'\"", "[A]\r\nk=\"a'\r\nm=\"\r\n"},
        {"WriteEmptyValue", kNoFile, [](const cInifile& i) { i.WriteStr("App", "key", ""); return std::string(); }, "", "[App]\r\nkey=\r\n"},
        {"WriteReplacesInPlace", "[A]\r\nk=1\r\nm=2\r\n", [](const cInifile& i) { i.WriteStr("A", "K", "9"); return std::string(); }, "", "[A]\r\nk=9\r\nm=2\r\n"},
        {"NewKeyAtEndOfItsSection", "[A]\r\nk=1\r\n[B]\r\nx=1\r\n", [](const cInifile& i) { i.WriteStr("A", "n", "2"); return std::string(); }, "",
         "[A]\r\nk=1\r\nn=2\r\n[B]\r\nx=1\r\n"},
        {"NewSectionAppended", "[A]\r\nk=1\r\n", [](const cInifile& i) { i.WriteStr("B", "n", "2"); return std::string(); }, "", "[A]\r\nk=1\r\n[B]\r\nn=2\r\n"},
        {"NewSectionAfterMissingLineEnd", "[A]\r\nk=1", [](const cInifile& i) { i.WriteStr("B", "n", "2"); return std::string(); }, "", "[A]\r\nk=1\r\n[B]\r\nn=2\r\n"},
        {"CommentsAndBlankLinesKept", "; top\r\n\r\n[A]\r\nk = 1\r\n\r\n[B]\r\nx=1\r\n", [](const cInifile& i) { i.WriteStr("B", "x", "2"); return std::string(); }, "",
         "; top\r\n\r\n[A]\r\nk = 1\r\n\r\n[B]\r\nx=2\r\n", true},
        {"LFFileKeepsItsLines", "[A]\nk=1\n[B]\nx=1\n", [](const cInifile& i) { i.WriteStr("B", "x", "2"); return std::string(); }, "", "[A]\nk=1\n[B]\nx=2\n", true},
        // Deleting
        {"DeleteKey", "[A]\r\nk=1\r\nm=2\r\n", [](const cInifile& i) { i.DeleteKey("A", "k"); return i.ReadStr("A", "k", "gone"); }, "gone", "[A]\r\nm=2\r\n"},
        {"DeleteLastKeyKeepsHeader", "[A]\r\nk=1\r\n", [](const cInifile& i) { i.DeleteKey("A", "k"); return std::string(); }, "", "[A]\r\n"},
        {"DeleteAbsentKeyChangesNothing", "[A]\r\n\r\nk=1\r\n", [](const cInifile& i) { return Str(i.DeleteKey("A", "zz") != 0); }, "1", "[A]\r\n\r\nk=1\r\n"},
        // Windows leaves an empty file behind here; ours and Wine create nothing.
        {"DeleteKeyFromMissingFile", kNoFile, [](const cInifile& i) { return Str(i.DeleteKey("A", "k") != 0); }, "1", kNoFile, false, ""},
        {"DeleteSectionFromMissingFile", kNoFile, [](const cInifile& i) { return Str(i.DeleteSection("A") != 0); }, "1", kNoFile, false, ""},
        {"RefreshOnMissingFile", kNoFile, [](const cInifile& i) { i.Refresh(); return std::string(); }, "", kNoFile, false, ""},
        {"DeleteSection", "[A]\r\nk=1\r\n[B]\r\nx=1\r\n", [](const cInifile& i) { i.DeleteSection("a"); return i.ReadEntrys("A"); }, std::string(1, '\0'), "[B]\r\nx=1\r\n"},
        {"RefreshChangesNothing", "[A]\r\n\r\nk=1\r\n", [](const cInifile& i) { i.Refresh(); return i.ReadStr("A", "k"); }, "1", "[A]\r\n\r\nk=1\r\n"},
        {"RefreshRemovesSection0", "[A]\r\nk=1\r\n[0]\r\nz=1\r\n", [](const cInifile& i) { i.Refresh(); return std::string(); }, "", "[A]\r\nk=1\r\n"},
    };
    return cases;
}

// platform selects the windowsAfter expectation and the Wine handling in EveryCase; service
// returns the reference the cInifile under test is built on.
struct Backend {
    const char* name;
    const ProfileService& (*service)();
    bool platform;  // the system's own service
};

// On Windows both the platform's service and ours run every parameterized test; elsewhere only
// ours, since PlatformProfile is ours there as well.
std::vector<Backend> Backends() {
#ifdef _WIN32
    return {{"Platform", &PlatformProfile, true}, {"Own", &OwnProfile, false}};
#else
    return {{"Own", &OwnProfile, false}};
#endif
}

// Escapes control and non-ASCII bytes, and shortens long runs of one byte.
std::string Printable(const std::string& s) {
    // A run of more than eight equal bytes becomes that byte, escaped by the recursive call,
    // followed by {xN}: 1022 'x' print as x{x1022}. Shorter runs go byte by byte, CR and LF as \r
    // and \n, other bytes below 0x20 or from 0x7F up as \xHH.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t run = 1;
        while (i + run < s.size() && s[i + run] == s[i]) ++run;
        if (run > 8) {
            out += Printable(std::string(1, s[i])) + "{x" + std::to_string(run) + "}";
            i += run - 1;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c >= 0x7F) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", c);
            out += b;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

class IniTable : public ::testing::TestWithParam<Backend> {};

TEST_P(IniTable, EveryCase) {
    const Backend& backend = GetParam();
    for (const IniCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so a file one row leaves never reaches the next.
        TempFolder dir;
        std::string file = dir.File("t.ini");
        if (c.before != kNoFile) test::WriteBytes(file, c.before);
        cInifile ini(backend.service());
        ini.FileName(file);
        std::string result = c.act(ini);
        // The bytes on disk after the action, or kNoFile when the action left no file.
        std::string after = test::Exists(file) ? test::ReadBytes(file) : kNoFile;
        // Windows itself can leave other bytes than Wine and ours do; only the platform's service
        // outside Wine is held to windowsAfter.
        std::string expectedAfter = c.windowsAfter && backend.platform && !test::UnderWine() ? c.windowsAfter : c.after;
        bool matches = result == c.result && (expectedAfter == kUnchecked || after == expectedAfter);
        // A wineDiffers row on the platform's service under Wine is not checked, but it must still
        // fail there, so a row that starts passing under Wine is reported.
        if (c.wineDiffers && backend.platform && test::UnderWine()) {
            if (matches) ADD_FAILURE() << "known Wine deviation no longer differs";
            continue;
        }
        EXPECT_EQ(Printable(result), Printable(c.result));
        if (expectedAfter != kUnchecked) {
            EXPECT_EQ(Printable(after), Printable(expectedAfter));
        }
    }
}

// Names each instantiation after its backend, as in Backends/IniTable.EveryCase/Own.
INSTANTIATE_TEST_SUITE_P(Backends, IniTable, ::testing::ValuesIn(Backends()),
                         [](const auto& info) { return std::string(info.param.name); });

// A key without a name ("=value", as a damaged file has it) ends the service's list:
// the keys after it are listed all the same, so that none is out of sight.
TEST_P(IniTable, KeysAfterOneWithoutANameAreListed) {
    TempFolder dir;
    const std::string file = dir.File("t.ini");
    // The line =名前なし gives section A a key with no name between a and 予定; ToAnsi puts the file in
    // CP932.
    test::WriteBytes(file, ToAnsi("[A]\r\na=1\r\n=名前なし\r\n予定=2\r\nb=3\r\n[B]\r\nc=4\r\n"));
    cInifile ini(GetParam().service());
    ini.FileName(file);
    // The names up to the first empty one, as every reader of the list takes them.
    auto names = [&](const char* section) {
        std::vector<std::string> out;
        const std::string list = ini.ReadEntrys(section);
        for (size_t at = 0; at < list.size() && list[at] != '\0'; at = list.find('\0', at) + 1)
            out.push_back(list.substr(at, list.find('\0', at) - at));
        return out;
    };
    EXPECT_EQ(names("A"), (std::vector<std::string>{"a", "予定", "b"}));
    // b, on a line after the nameless key, must be readable as well as listed.
    EXPECT_EQ(ini.ReadStr("A", "b"), "3");
    EXPECT_EQ(names("B"), (std::vector<std::string>{"c"}));
}

// Whole reads still make one call of the service when the text fits the first buffer.
class CountingProfile final : public ProfileService {
public:
    // Records the buffer size of every GetString call and passes the call on to our service, so a
    // test sees how many reads a cInifile call made and how large each was.
    std::uint32_t GetString(const char* section, const char* key, const char* def, char* buffer,
                            std::uint32_t size, const std::string& file) const override {
        sizes.push_back(size);
        return OwnProfile().GetString(section, key, def, buffer, size, file);
    }
    std::int32_t WriteString(const char* section, const char* key, const char* value,
                             const std::string& file) const override {
        return OwnProfile().WriteString(section, key, value, file);
    }
    mutable std::vector<std::uint32_t> sizes;
};

TEST(IniWholeReads, ALargerBufferOnlyWhenTheTextDidNotFit) {
    TempFolder dir;
    const std::string file = dir.File("t.ini");
    // One file for every row: section S holds values of 1022, 1023 and 3000 bytes, Fits holds 170
    // keys under a header of its own, and TimeSet holds 171 keys.
    test::WriteBytes(file, "[S]\r\nShort=" + std::string(1022, 'x') + "\r\nExact=" + std::string(1023, 'x') +
                               "\r\nLong=" + std::string(3000, 'x') + "\r\n[Fits]\r\n" +
                               Keys(170).substr(std::string("[TimeSet]\r\n").size()) + Keys(171));
    // Expected buffer sizes, call by call. At 1024 a 1022-byte value returns 1022, but a 1023-byte
    // one returns 1023, which is size-1 exactly as a cut value is, so a read at 2048 follows; 3000
    // bytes need 4096. 170 keys need 1020 bytes of names plus two NULs, 1022, and fit; 171 keys
    // need 1028 and do not.
    struct { const char* name; std::function<void(const cInifile&)> read; std::vector<std::uint32_t> sizes; } cases[] = {
        {"value that fits", [](const cInifile& i) { i.ReadStr("S", "Short"); }, {1024}},
        {"value that fills the buffer", [](const cInifile& i) { i.ReadStr("S", "Exact"); }, {1024, 2048}},
        {"long value", [](const cInifile& i) { i.ReadInt("S", "Long"); }, {1024, 2048, 4096}},
        {"missing key", [](const cInifile& i) { i.ReadSingle("S", "None"); }, {1024}},
        {"key list that fits", [](const cInifile& i) { i.ReadEntrys("Fits"); }, {1024}},
        {"long key list", [](const cInifile& i) { i.ReadEntrys("TimeSet"); }, {1024, 2048}},
    };
    for (const auto& c : cases) {
        CountingProfile counting;
        cInifile ini(counting);
        ini.FileName(file);
        c.read(ini);
        EXPECT_EQ(counting.sizes, c.sizes) << c.name;
    }
}

// A folder whose name has no form in the ANSI code page: the file is found, and its
// text is still CP932.
TEST_P(IniTable, FolderOutsideTheAnsiCodePage) {
    TempFolder dir;
    // U+20BB7 has no CP932 form; the path goes to cInifile as the UTF-8 bytes of u8string.
    const std::filesystem::path folder = dir.Path() / std::filesystem::path(u8"\U00020BB7の設定");
    std::filesystem::create_directory(folder);
    const std::u8string u8 = (folder / "MBTimer.ini").u8string();
    const std::string file(u8.begin(), u8.end());
    cInifile ini(GetParam().service());
    ini.FileName(file);
    // Every edit below must reach the file through that path: a setting written, a key written and
    // then deleted, and a Refresh before the reads.
    EXPECT_NE(ini.WriteStr("設定", "キー", "日本語"), 0);
    ini.WriteStr("TimeSet", "07:00", "2,おはよう,x");
    ini.WriteStr("TimeSet", "08:00", "1,$Time$, ");
    ini.DeleteKey("TimeSet", "08:00");
    ini.Refresh();
    EXPECT_EQ(ini.ReadStr("設定", "キー"), "日本語");
    EXPECT_EQ(ini.ReadEntrys("TimeSet"), std::string("07:00\0\0", 7));
    ASSERT_TRUE(test::Exists(file));
    // The file must hold CP932 text only: 設定 and キー with the same bytes as in
    // JapaneseSectionAndKey, and TimeSet with just 07:00, since 08:00 was deleted.
    EXPECT_EQ(Printable(test::ReadBytes(file)),
              Printable("[\x90\xDD\x92\xE8]\r\n\x83\x4C\x81\x5B=\x93\xFA\x96\x7B\x8C\xEA\r\n"
                        "[TimeSet]\r\n07:00=2,\x82\xA8\x82\xCD\x82\xE6\x82\xA4,x\r\n"));
}

// Blanks around a number, a sign, a leading or trailing dot and an exponent with digits are
// numeric; empty text, a lone dot, trailing letters, an exponent without digits, two signs or a
// blank inside are not.
TEST(IniNumbers, NumericSyntax) {
    struct { const char* text; bool numeric; } cases[] = {
        {"12", true}, {" 12 ", true}, {"-3.5", true}, {"+.5", true}, {"1e3", true}, {"1.", true},
        {"", false}, {".", false}, {"12ab", false}, {"1e", false}, {"--1", false}, {"1 2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsNumericText(c.text), c.numeric) << c.text;
}

// The path lies under a folder that does not exist, so the write must return 0 and leave nothing a
// later read could find.
TEST(IniWriteFailure, UnwritableFolderReturnsZeroAndKeepsNothing) {
    cInifile ini;
    TempFolder dir;
    ini.FileName(dir.File("no such folder/t.ini"));
    EXPECT_EQ(ini.WriteStr("A", "k", "v"), 0);
    EXPECT_EQ(ini.ReadStr("A", "k", "d"), "d");
}

// Twenty writes cycle through k0, k1 and k2, each through a temporary file renamed over t.ini, so
// only t.ini may remain; the last write to k1 is at i=19.
TEST(IniOwnService, ChangeLeavesNoTemporaryFileBehind) {
    TempFolder dir;
    cInifile ini(OwnProfile());
    ini.FileName(dir.File("t.ini"));
    for (int i = 0; i < 20; ++i) ini.WriteStr("A", "k" + std::to_string(i % 3), std::to_string(i));
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) { (void)e; ++files; }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(ini.ReadStr("A", "k1"), "19");
}

// A lead byte followed by a blank is a damaged double-byte character, but one
// character still: the key the service lists is the key it writes back.
TEST(IniOwnService, DamagedDoubleByteNameWritesBackUnderItsListedName) {
    // In the first two names a blank or TAB follows a lead byte; in the third it is ^Z, which
    // TrimProfileBlanks counts as a blank. Each must be listed with that byte kept, while the
    // blank before = is trimmed.
    for (const std::string name : {"k\x93 ", "k\x93\t", "\x81\x1a"}) {
        SCOPED_TRACE(Printable(name));
        TempFolder dir;
        const std::string file = dir.File("t.ini");
        test::WriteBytes(file, "[S]\r\n" + name + " =1\r\n");
        char buffer[64];
        OwnProfile().GetString("S", nullptr, "", buffer, sizeof buffer, file);
        const std::string listed = buffer;
        EXPECT_EQ(Printable(listed), Printable(name));
        // Writing under the listed name must replace that same line's value; reading 2 back, not
        // the default gone, shows the key was found again.
        OwnProfile().WriteString("S", listed.c_str(), "2", file);
        OwnProfile().GetString("S", listed.c_str(), "gone", buffer, sizeof buffer, file);
        EXPECT_STREQ(buffer, "2");
    }
}

// A NUL in a damaged file ends a name, as it ends the names callers ask for: a key
// listed is a key that can be read and deleted, and the keys after it are listed too.
TEST(IniOwnService, NameEndsAtItsFirstNul) {
    TempFolder dir;
    cInifile ini(OwnProfile());
    ini.FileName(dir.File("t.ini"));
    using namespace std::string_literals;
    // The s suffix keeps the embedded NULs, which a plain literal would end at. The first key's
    // name ends at the NUL after 200001 and a blank, K's at the NUL after its half character, and
    // the section [T\0x] is named T.
    test::WriteBytes(ini.FileName(), "[S]\r\n200001 \0\0\x04\0=1\r\nK\x81\0x=4\r\nL=2\r\n[T\0x]\r\nM=3\r\n"s);
    EXPECT_EQ(ini.ReadEntrys("S"), "200001\0K\0L\0\0"s);
    EXPECT_EQ(ini.ReadStr("S", "200001"), "1");
    EXPECT_EQ(ini.ReadStr("T", "M"), "3");
    // Deleting by the listed name must remove that line, as the list read afterwards shows.
    ini.DeleteKey("S", "200001");
    // Half a character before the NUL is no part of the name: written back, it would break the line.
    ini.WriteStr("S", "K", "5");
    EXPECT_EQ(ini.ReadEntrys("S"), "K\0L\0\0"s);
    EXPECT_EQ(ini.ReadStr("S", "K"), "5");
}

// Two uppercase hex digits per byte, so paths and Japanese text reach ini_tool's command line as
// plain ASCII.
std::string Hex(const std::string& s) {
    std::string out;
    for (unsigned char c : s) { char b[4]; std::snprintf(b, sizeof b, "%02X", c); out += b; }
    return out;
}

// Another process writes, this one reads; then the other way round.
TEST(IniTwoProcesses, WriteThenReadAcrossProcesses) {
    TempFolder dir;
    std::string file = dir.File("shared.ini"), out = dir.File("out.txt");
    // ini_tool writes Close=Hide in another process; this process must read it and write True, and
    // the tool must read True back into out.txt. The last read, with no Refresh after the tool's
    // second write, must still see 日本語.
    ASSERT_EQ(test::RunBeside("ini_tool", "write " + Hex(file) + " " + Hex("PrevInstance") + " " + Hex("Close") + " " + Hex("Hide")), 0);
    cInifile ini;
    ini.FileName(file);
    EXPECT_EQ(ini.ReadStr("PrevInstance", "Close"), "Hide");
    ini.WriteStr("PrevInstance", "Close", "True");
    ini.Refresh();
    ASSERT_EQ(test::RunBeside("ini_tool", "read " + Hex(file) + " " + Hex("PrevInstance") + " " + Hex("Close") + " " + Hex(out)), 0);
    EXPECT_EQ(test::ReadBytes(out), "True");
    ASSERT_EQ(test::RunBeside("ini_tool", "write " + Hex(file) + " " + Hex("PrevInstance") + " " + Hex("Close") + " " + Hex("日本語")), 0);
    EXPECT_EQ(ini.ReadStr("PrevInstance", "Close"), "日本語");
}

#ifdef _WIN32
// What one service writes, the other reads alike.
TEST(IniAcrossBackends, EachReadsWhatTheOtherWrote) {
    // A time, Japanese with a $Time$ mark, a lone blank and 900 bytes; with w=0 the platform
    // writes and ours reads, with w=1 the other way round.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Time", "07:00"}, {"Text", "$Time$ です、表示ソフト"}, {"Blank", " "}, {"Long", std::string(900, 'y')}};
    const ProfileService* services[] = {&PlatformProfile(), &OwnProfile()};
    for (int w = 0; w < 2; ++w) {
        TempFolder dir;
        cInifile writer(*services[w]), reader(*services[1 - w]);
        writer.FileName(dir.File("x.ini"));
        reader.FileName(dir.File("x.ini"));
        for (const auto& [k, v] : values) writer.WriteStr("セクション", k, v);
        // A key written and then deleted leaves section Other with no keys, and its list must then
        // be a single NUL.
        writer.WriteStr("Other", "a", "1");
        writer.DeleteKey("Other", "a");
        for (const auto& [k, v] : values) {
            std::string expect = v == " " ? "d" : v;  // a lone blank is trimmed away on read
            EXPECT_EQ(reader.ReadStr("セクション", k, "d"), expect) << "writer " << w << " key " << k;
        }
        // The names in written order: 5, 5, 6 and 5 bytes with their NULs, plus the closing NUL,
        // make 22.
        EXPECT_EQ(reader.ReadEntrys("セクション"), std::string("Time\0Text\0Blank\0Long\0\0", 22)) << "writer " << w;
        EXPECT_EQ(reader.ReadEntrys("Other"), std::string(1, '\0'));
    }
}
#endif

}  // namespace
}  // namespace mb

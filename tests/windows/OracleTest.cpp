// Windows' own API as the oracle of our portable rules, under Wine: the profile reader against
// GetPrivateProfileStringA on generated files, every value we write read back through it, and the Linux
// build's code page tables against MultiByteToWideChar.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "platform/CodePage.h"
#include "formats/IniFile.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

const TCodePage& Ansi() {
    static const TCodePage codePage(static_cast<int>(GetACP()));
    return codePage;
}

// What Windows reads, as our reader gives it: in UTF-8.
std::string WindowsRead(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& defaultValue) {
    char buffer[2048];
    const auto ansi = [](const std::string& utf8) { return Ansi().FromUtf8(utf8).value_or(utf8); };
    const DWORD length =
        GetPrivateProfileStringA(ansi(section).c_str(), ansi(key).c_str(), ansi(defaultValue).c_str(), buffer,
                                 sizeof buffer, ansi(file).c_str());
    return Ansi().ToUtf8(std::string_view(buffer, length));
}

// A profile file of lines that probe every reading rule: headers in their odd forms, keys with blanks,
// quotes, comment marks and no "=", values with quotes, blanks, "=", Ctrl-Z, bytes beyond ASCII, and
// one longer than the reader keeps; with every kind of line end and blank lines between.
std::string GeneratedFile(std::mt19937& random) {
    static const std::vector<std::string> Headers = {
        "[RPG_RT]",         "[rpg_rt]",   "[ RPG_RT ]",   "[RPG_RT] trailing ;text",
        "  [\tRPG_RT\t]  ", "[[RPG_RT]]", "[RPG_RT",      "[Other]",
        "[RPG_RT]]",        "[ Other ]",  "[RPG_RT]\x1a",
    };
    static const std::vector<std::string> Keys = {
        "GameTitle",       "gametitle",  " GameTitle ", ";GameTitle", "#GameTitle", "GameTitle2",
        "FullPackageFlag", "Game Title", "\tGameTitle", "GAMETITLE",  "",
    };
    static const std::vector<std::string> Separators = {"=", " = ", "\t=\t", "==", " =", "= "};
    static const std::vector<std::string> Values = {
        "Hello",
        "  Hello  World  ",
        "\"Hello\"",
        "'Hi'",
        "\"Hi",
        "He\"ll\"o",
        "\"\"",
        "\"",
        "a=b==c",
        "value ;c",
        "caf\xe9",
        "\xe0 la \xaa",
        "  \"  quoted blanks  \"  ",
        "'Hello\"",
        "x\x1ay",
        "x\x0b",
        "\x0c",
        "1",
        "0",
        "",
        std::string(3000, 'a'),
        std::string(2046, 'b') + "cd",
    };
    static const std::vector<std::string> Ends = {"\r\n", "\n", "\r"};
    auto pick = [&](const std::vector<std::string>& from) -> const std::string& {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::string file;
    const int lines = std::uniform_int_distribution<int>(1, 12)(random);
    for (int i = 0; i < lines; ++i) {
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
        case 1:
            file += pick(Headers);
            break;
        case 2:
            file += pick(Keys); // a key without "="
            break;
        case 3:
            file += std::uniform_int_distribution<int>(0, 1)(random) ? "   " : "";
            break;
        default:
            file += pick(Keys) + pick(Separators) + pick(Values);
            break;
        }
        file += pick(Ends);
    }
    if (std::uniform_int_distribution<int>(0, 5)(random) == 0)
        file.erase(file.find_last_not_of("\r\n") + 1); // the last line without its end
    return file;
}

} // namespace

TEST(WindowsOracle, TheProfileReaderReadsAsGetPrivateProfileStringA) {
    TTempDir dir;
    std::mt19937 random(20261214);
    const std::vector<std::string> sections = {"RPG_RT", "rpg_rt", " RPG_RT ", "[RPG_RT]", "Other"};
    const std::vector<std::string> keys = {"GameTitle",       "gametitle",  " GameTitle ", ";GameTitle",
                                           "FullPackageFlag", "Game Title", "GameTitle2",  "Missing"};
    const std::vector<std::string> defaults = {"dflt", " \"q\" ", ""};
    int compared = 0;
    for (int n = 0; n < 300; ++n) {
        const std::string bytes = GeneratedFile(random);
        // A new name for each file: Windows keeps the last profiles it read.
        const std::string file = dir / ("case" + std::to_string(n) + ".ini");
        WriteFile(file, bytes);
        for (const std::string& section : sections)
            for (const std::string& key : keys) {
                const std::string& defaultValue =
                    defaults[static_cast<std::size_t>(compared) % defaults.size()];
                const std::string ours = profile::Read(bytes, section, key, defaultValue, Ansi());
                const std::string windows = WindowsRead(file, section, key, defaultValue);
                ++compared;
                if (ours != windows) {
                    ADD_FAILURE() << "file " << n << " [" << section << "] " << key << ": ours \"" << ours
                                  << "\", Windows' \"" << windows << "\"\n--- file ---\n"
                                  << bytes;
                    return;
                }
            }
    }
    EXPECT_EQ(compared, 300 * 5 * 8);
}

TEST(WindowsOracle, EveryValueWeWriteReadsBackThroughWindows) {
    TTempDir dir;
    const std::vector<std::string> bases = {
        "",
        "[RPG_RT]\r\nGameTitle=Old\r\nFullPackageFlag=1\r\n",
        "[Other]\nx=1\n",
        "[rpg_rt]\r\n  gametitle  =  \"Old\"  \r\n\r\n[Next]\r\nGameTitle=Not this\r\n",
        "[RPG_RT]\rFullPackageFlag=0",
        "\xef\xbb\xbf[RPG_RT]\r\nGameTitle=Bom\r\n",
    };
    const std::vector<std::string> values = {
        "Hello", "  edge blanks  ",      "\"quoted\"",  "'single'", "\"one side",
        "a=b",   "x ;not a comment",     "café à la ª", "",         "\"",
        "#hash", std::string(2047, 'z'),
    };
    int n = 0;
    for (const std::string& base : bases)
        for (const std::string& value : values) {
            const std::string file = dir / ("write" + std::to_string(n++) + ".ini");
            if (!base.empty())
                WriteFile(file, base);
            TIniFile ini(file, Ansi());
            const std::string asWritten = ini.WriteString("RPG_RT", "GameTitle", value);
            EXPECT_EQ(asWritten, value);
            EXPECT_EQ(WindowsRead(file, "RPG_RT", "GameTitle", "missing"), asWritten) << ReadFile(file);
            // Every other value of the file reads as it did.
            EXPECT_EQ(WindowsRead(file, "RPG_RT", "FullPackageFlag", "none"),
                      profile::Read(base, "RPG_RT", "FullPackageFlag", "none", Ansi()));
            EXPECT_EQ(WindowsRead(file, "Next", "GameTitle", "none"),
                      profile::Read(base, "Next", "GameTitle", "none", Ansi()));
        }
}

// The Linux build decodes each byte (and each pair of the double-byte code pages) as Windows does, but
// for the differences listed, each with its reason.
TEST(WindowsOracle, TheLinuxBuildsCodePagesDecodeAsMultiByteToWideChar) {
    const char* tables = std::getenv("KELDRIN_LINUX_CODEPAGES");
    if (!tables)
        GTEST_SKIP() << "KELDRIN_LINUX_CODEPAGES names no table of the Linux build";
    std::ifstream in(ToPath(tables));
    ASSERT_TRUE(in) << tables;
    std::set<std::string> differences;
    std::map<int, int> compared;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int codePage = 0;
        std::string hex, linux;
        fields >> codePage >> hex >> linux;
        char bytes[2];
        const int count = static_cast<int>(hex.size() / 2);
        for (int i = 0; i < count; ++i)
            bytes[i] =
                static_cast<char>(std::stoi(hex.substr(static_cast<std::size_t>(i) * 2, 2), nullptr, 16));
        wchar_t out[4];
        // A single byte as Windows maps it, undefined ones included; a pair only when the code page
        // defines it.
        const int length = MultiByteToWideChar(static_cast<UINT>(codePage),
                                               count == 2 ? MB_ERR_INVALID_CHARS : 0, bytes, count, out, 4);
        char windows[16] = "-";
        if (length == 1)
            std::snprintf(windows, sizeof windows, "%04X", static_cast<unsigned>(out[0]));
        ++compared[codePage];
        if (linux != windows)
            differences.insert(std::to_string(codePage) + " " + hex + " " + linux + " " + windows);
    }
    EXPECT_EQ(compared.size(), 14u);
    EXPECT_EQ(compared[1252], 256);
    EXPECT_GT(compared[932], 10000);

    // Each accepted difference, or a range of pairs with a kind of difference: Linux undefined, Windows
    // in the Private Use Area.
    struct TAccepted {
        int CodePage;
        int First, Last;
        std::string Linux, Windows;
        bool Seen = false;
    };
    std::vector<TAccepted> accepted;
    std::ifstream listed(ToPath(KELDRIN_CODEPAGE_DIFFERENCES));
    ASSERT_TRUE(listed);
    while (std::getline(listed, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        TAccepted entry{};
        std::string bytes, reason;
        fields >> entry.CodePage >> bytes >> entry.Linux >> entry.Windows;
        std::getline(fields, reason);
        EXPECT_NE(reason.find_first_not_of(' '), std::string::npos) << "no reason given: " << line;
        const auto dash = bytes.find('-');
        entry.First = std::stoi(bytes.substr(0, dash), nullptr, 16);
        entry.Last = dash == std::string::npos ? entry.First : std::stoi(bytes.substr(dash + 1), nullptr, 16);
        accepted.push_back(entry);
    }
    std::string unexpected, stale;
    for (const std::string& difference : differences) {
        std::istringstream fields(difference);
        int codePage = 0;
        std::string hex, linux, windows;
        fields >> codePage >> hex >> linux >> windows;
        const int bytes = std::stoi(hex, nullptr, 16);
        const int code = windows == "-" ? -1 : std::stoi(windows, nullptr, 16);
        bool listedHere = false;
        for (TAccepted& entry : accepted)
            if (entry.CodePage == codePage && bytes >= entry.First && bytes <= entry.Last &&
                entry.Linux == linux &&
                (entry.Windows == windows || (entry.Windows == "PUA" && code >= 0xE000 && code <= 0xF8FF)))
                listedHere = entry.Seen = true;
        if (!listedHere)
            unexpected += difference + "\n";
    }
    for (const TAccepted& entry : accepted)
        if (!entry.Seen)
            stale += std::to_string(entry.CodePage) + " " + std::to_string(entry.First) + "\n";
    EXPECT_EQ(unexpected, "") << "code page, bytes, Linux, Windows";
    EXPECT_EQ(stale, "") << "listed, but no such difference is left";
}

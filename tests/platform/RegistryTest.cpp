/*
 * Tests how TRegistryFile::Parse reads Wine registry text: a header, bracketed key lines with a
 * number after them, "name"=value lines and "#" lines such as #arch. ReadString finds keys and
 * value names in any letter case and gives only text values, with their escapes undone, while Arch
 * gives the #arch line. Other value types, damaged lines and cut-off input come back as missing,
 * never as a failure.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>

using namespace keldrin;

namespace {

// Laid out like the head of a Wine user.reg. Inside a C++ literal each "\\\\" is the file's own
// doubled backslash.
const char* const Header =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21\n\n#arch=win64\n";

} // namespace

TEST(Registry, ReadsTextValuesWithEscapes) {
    // The file doubles every backslash in key names and values, so one backslash that is read back
    // takes four in this C++ text.
    const std::string text = std::string(Header) +
                             "\n[Software\\\\ASCII\\\\RPG2000] 1797227871\n#time=1d9\n"
                             "\"ApplicationPath\"=\"C:\\\\Program Files\\\\ASCII\\\\RPG2000\\\\\"\n"
                             "\"Quote\"=\"say \\\"hi\\\"\"\n"
                             "\"Hex\"=\"\\x3042\\xe9a\"\n"
                             "\"Octal\"=\"\\101\\0after\"\n"
                             "\"Tab\"=\"a\\tb\\qc\"\n"
                             "\"Expand\"=str(2):\"%ProgramFiles%\\\\x\"\n"
                             "@=\"default\"\n"
                             "\"Utf8\"=\"日本\"\n";
    const auto reg = TRegistryFile::Parse(text);
    // Key and value names spelled in lower case still find the entry.
    EXPECT_EQ(reg.ReadString("software\\ascii\\rpg2000", "applicationpath"),
              "C:\\Program Files\\ASCII\\RPG2000\\");
    EXPECT_EQ(reg.ReadString("Software\\ASCII\\RPG2000", "Quote"), "say \"hi\"");
    // "\x" takes up to four hex digits: "\x3042" gives U+3042, and "\xe9a" gives U+0E9A from three
    // digits. Both come back as UTF-8.
    EXPECT_EQ(reg.ReadString("Software\\ASCII\\RPG2000", "Hex"), "あ\u0E9A");
    // "\101" is octal for 'A'. "\0" ends the text, so "after" is dropped.
    EXPECT_EQ(reg.ReadString("Software\\ASCII\\RPG2000", "Octal"), "A");
    // An unknown escape such as "\q" keeps only the character after it.
    EXPECT_EQ(reg.ReadString("Software\\ASCII\\RPG2000", "Tab"), "a\tbqc");
    // A str(2) value is read as text, and its %...% is left unexpanded.
    EXPECT_EQ(reg.ReadString("Software\\ASCII\\RPG2000", "Expand"), "%ProgramFiles%\\x");
    EXPECT_EQ(reg.ReadString("Software\\ASCII\\RPG2000", "@"), "default");
    EXPECT_EQ(reg.ReadString("Software\\ASCII\\RPG2000", "Utf8"), "日本");
    EXPECT_EQ(reg.Arch(), "win64");
}

// A trailing backslash carries a hex value onto the next line. "After" must still be read once
// both such values have been skipped.
TEST(Registry, OtherTypesCountAsMissing) {
    const std::string text = std::string(Header) +
                             "\n[Software\\\\Enterbrain\\\\RPG2003] 1\n"
                             "\"Dword\"=dword:0000002a\n"
                             "\"Multi\"=str(7):\"a\\0b\\0\"\n"
                             "\"Binary\"=hex:01,02,\\\n  03,04\n"
                             "\"ProjectBasePath\"=hex(2):43,00,3a,00,5c,00,\\\n  50,00,00,00\n"
                             "\"After\"=\"ok\"\n";
    const auto reg = TRegistryFile::Parse(text);
    const std::string key = "Software\\Enterbrain\\RPG2003";
    EXPECT_FALSE(reg.ReadString(key, "Dword"));
    EXPECT_FALSE(reg.ReadString(key, "Multi"));
    EXPECT_FALSE(reg.ReadString(key, "Binary"));
    // The hex(2) bytes are little-endian two-byte characters ending in a zero.
    EXPECT_EQ(reg.ReadString(key, "ProjectBasePath"), "C:\\P"); // text stored as hex is still text
    EXPECT_EQ(reg.ReadString(key, "After"), "ok");
}

TEST(Registry, DamagedFilesGiveWhatCanBeRead) {
    const std::string good = std::string(Header) + "\n[A\\\\B] 1\n\"V\"=\"x\"\n";
    EXPECT_EQ(TRegistryFile::Parse(good).ReadString("A\\B", "V"), "x");
    // Every length is tried, from empty up to one byte short of the whole.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        TRegistryFile::Parse(good.substr(0, cut)); // must neither crash nor hang
    // Without the header line, nothing in the file is read.
    EXPECT_FALSE(TRegistryFile::Parse("garbage\n[A\\\\B] 1\n\"V\"=\"x\"\n").ReadString("A\\B", "V"));
    const auto reg = TRegistryFile::Parse(
        std::string(Header) + "\n[A\\\\B] 1\n\"Broken=\"x\n\"Open\"=\"never closed\n\"V\"=\"y\"\n");
    EXPECT_FALSE(reg.ReadString("A\\B", "Open"));
    EXPECT_EQ(reg.ReadString("A\\B", "V"), "y");
    // "A" does not reach a value of "A\B". Only the whole key name matches.
    EXPECT_FALSE(reg.ReadString("A", "V"));
}

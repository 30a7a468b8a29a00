/*
 * Tests profile::Read and profile::Write, which work on an INI file's text in memory and use a
 * code page to convert between the file's bytes and UTF-8. ReadKey and WriteKey fill in defaults,
 * so each case names only the text, key and section it varies. The read cases pin down the parsing
 * rules: blanks, quotes, letter case, duplicates, line ends, NUL, length limits and byte-order
 * marks. The write cases check that only the value changes, and that missing keys and sections are
 * added in the file's own line-end style. They also check that values are quoted when raw text
 * would not read back, refused when the file cannot hold them, and that the file's encoding is
 * kept.
 */
#include "formats/IniFile.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"

using namespace keldrin;
using keldrin::test::Cp1252;

namespace {

// Looks up key K in section S by default; "<default>" shows that no key matched.
std::string ReadKey(std::string_view file, std::string_view key = "K", std::string_view section = "S",
                    std::string_view def = "<default>", const TCodePage& cp = Cp1252()) {
    return profile::Read(file, section, key, def, cp);
}

std::string WriteKey(std::string_view file, std::string_view key, std::string_view value,
                     std::string_view section = "RPG_RT", const TCodePage& cp = Cp1252()) {
    const auto result = profile::Write(file, section, key, value, cp);
    // Write gives a value that tests false when nothing would change; the input text is then
    // returned unchanged, so callers compare the result either way.
    return result ? *result : std::string(file);
}

} // namespace

TEST(ProfileRead, FollowsWinesRules) {
    const struct {
        const char* File;
        const char* Key;
        std::string Expected;
    } cases[] = {
        {"[S]\n  GameTitle  =  Hello  World  \n", "GameTitle", "Hello  World"},
        {"[S]\nK=\"Hello\"\n", "K", "Hello"},
        {"[S]\nK=He\"ll\"o\n", "K", "He\"ll\"o"},
        {"[S]\nK=  \"Hello\"  \n", "K", "Hello"},
        {"[S]\nK=\"\"\n", "K", ""},
        {"[S]\nK=\"\n", "K", "\""},
        {"[S]\nK='Hello'\n", "K", "Hello"},
        {"[S]\nK='Hello\"\n", "K", "'Hello\""},
        {"[S]\nK=\" Hi \"\n", "K", " Hi "},
        {"[S]\nK=\"Hello\" ;c\n", "K", "\"Hello\" ;c"},
        {"[S]\nK=value ;c\n", "K", "value ;c"},
        {"[s]\nk=x\n", "K", "x"},
        {"[S]\nKey2=a=b==c\n", "Key2", "a=b==c"},
        {"[S]\n=novalue\n", "", "novalue"},
        {"[S]\n;K=x\n", "K", "<default>"},
        {"[S]\nK=\n", "K", ""},
        {"[S]\nK\nK=x\n", "K", "<default>"}, // a key without "=" hides a later one
        {"[S]\nK=first\nK=second\n", "K", "first"},
        {"[S]\nA=1\n[S]\nK=later\n", "K", "<default>"}, // only the first section counts
        {"K=x\n[S]\n", "K", "<default>"},               // lines before any header belong to no section
        {"[ S ]\nK=x", "K", "x"},                       // no final line break
        {"[S] trailing ;text\nK=x\n", "K", "x"},
        {"  [\tS\t]  \nK=x\n", "K", "x"},
        {"[[S]]\nK=x\n", "K", "<default>"},
        {"[S\nK=x\n", "K", "<default>"},              // "[" without "]" is an ordinary line
        {"[S]\rK=x\r", "K", "x"},                     // CR only
        {"[S]\r\nA=1\nK=x\r", "K", "x"},              // mixed line ends
        {"[S]\nK=\xA0x\xA0\n", "K", "\u00A0x\u00A0"}, // A0 is no blank
        {"[S]\nK=\vx\x1A\n", "K", "x"},               // VT and Ctrl-Z are
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        EXPECT_EQ(ReadKey(c.File, c.Key), c.Expected);
    }
}

TEST(ProfileRead, NulEndsTheNameOrValue) {
    // The explicit length keeps the NUL inside the view; reading stops there, so "lo" is lost.
    EXPECT_EQ(ReadKey(std::string_view("[S]\nK=Hel\0lo\n", 14)), "Hel");
    EXPECT_EQ(ReadKey(std::string_view("[S]\n\0[T]\nK=x\n", 13)), "x"); // a NUL line is no header
}

TEST(ProfileRead, DefaultIsTrimmedAtItsEndAndUnquoted) {
    // Only the default's trailing blanks are cut; the leading ones stay.
    EXPECT_EQ(ReadKey("", "K", "S", "  d  "), "  d");
    EXPECT_EQ(ReadKey("", "K", "S", "\"quoted\""), "quoted");
    EXPECT_EQ(ReadKey("[S]\nK=x\n", " K ", " S "), "x"); // names asked for are trimmed too
}

TEST(ProfileRead, LongValueIsCutWithoutSplittingACharacter) {
    const std::string value(3000, 'a');
    // 3000 bytes are cut to 2047, while a value of exactly 2047 comes back whole.
    EXPECT_EQ(ReadKey("[S]\nK=" + value + "\n"), std::string(2047, 'a'));
    EXPECT_EQ(ReadKey("[S]\nK=" + std::string(2047, 'a') + "\n"), std::string(2047, 'a'));
    // Shift-JIS: 2046 single bytes, then a double-byte character that would end at byte 2048.
    const TCodePage cp932(932);
    const std::string sjis = "[S]\nK=" + std::string(2046, 'a') + "\x93\xFA" + "\n";
    // The cut falls after 2046 bytes instead of leaving a lone lead byte at byte 2047.
    EXPECT_EQ(ReadKey(sjis, "K", "S", "", cp932), std::string(2046, 'a'));
}

TEST(ProfileRead, ByteOrderMarksSelectTheEncoding) {
    EXPECT_EQ(ReadKey("\xEF\xBB\xBF[S]\nK=\xC3\xA9\n"), "é");
    // After the FF FE mark the text is UTF-16 little-endian, so the pair E9 00 is é.
    const std::string utf16le("\xFF\xFE[\0S\0]\0\n\0K\0=\0\xE9\0\n\0", 18);
    EXPECT_EQ(ReadKey(utf16le), "é");
    // After FE FF the pairs are big-endian; the last pair carries the value with no line break
    // after it.
    const std::string utf16be("\xFE\xFF\0[\0S\0]\0\n\0K\0=\x65\xE5", 16);
    EXPECT_EQ(ReadKey(utf16be), "日");
    EXPECT_EQ(ReadKey("[S]\nK=\xE9\n"), "é"); // no mark: the ANSI code page
}

TEST(ProfileRead, DoubleByteTrailBytesAreNoStructure) {
    // 0x5D (']') and 0x5C are trail bytes of these characters, not a header's end or a separator.
    const TCodePage cp932(932);
    EXPECT_EQ(ReadKey("[S\x83\x5D]\nK=\x95\x5C\n", "K", "S\u30BE", "", cp932), "表");
}

TEST(ProfileWrite, ChangesOnlyTheValue) {
    // The key's spelling and the blanks around "=" stay; only the value, with its trailing blanks,
    // is replaced, and the CRLF ends are kept.
    EXPECT_EQ(WriteKey("; comment\r\n[RPG_RT]\r\nGameTitle  =  Old  \r\nOther=1\r\n", "GameTitle", "New"),
              "; comment\r\n[RPG_RT]\r\nGameTitle  =  New\r\nOther=1\r\n");
    // The file's lower-case names stay, and no line break is added at the end.
    EXPECT_EQ(WriteKey("[rpg_rt]\ngametitle=Old", "GameTitle", "New"), "[rpg_rt]\ngametitle=New");
    // As on reading, the first GameTitle without "=" is the match; it gains "=New" and the later
    // line is left alone.
    EXPECT_EQ(WriteKey("[RPG_RT]\nGameTitle\nGameTitle=x\n", "GameTitle", "New"),
              "[RPG_RT]\nGameTitle=New\nGameTitle=x\n");
    EXPECT_EQ(WriteKey("[RPG_RT]\nGameTitle=\n", "GameTitle", "New"), "[RPG_RT]\nGameTitle=New\n");
}

TEST(ProfileWrite, AddsAMissingKeyAfterTheSectionsLastLine) {
    // The key goes after A=1 and before the blank line that separates the sections.
    EXPECT_EQ(WriteKey("[RPG_RT]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n", "GameTitle", "T"),
              "[RPG_RT]\r\nA=1\r\nGameTitle=T\r\n\r\n[Other]\r\nB=2\r\n");
    // The file has no final break, so the new line is joined with CRLF and gets none either.
    EXPECT_EQ(WriteKey("[RPG_RT]", "GameTitle", "T"), "[RPG_RT]\r\nGameTitle=T");
    EXPECT_EQ(WriteKey("[RPG_RT]\nA=1\n", "FullPackageFlag", "0"), "[RPG_RT]\nA=1\nFullPackageFlag=0\n");
}

TEST(ProfileWrite, AppendsAMissingSection) {
    // An empty file gets CRLF. The LF and CR-only files below get their own style, with a break
    // added before the new header where the last line had none.
    EXPECT_EQ(WriteKey("", "GameTitle", "Hello"), "[RPG_RT]\r\nGameTitle=Hello\r\n");
    EXPECT_EQ(WriteKey("[Other]\nB=2", "GameTitle", "Hello"), "[Other]\nB=2\n[RPG_RT]\nGameTitle=Hello\n");
    EXPECT_EQ(WriteKey("[Other]\rB=2\r", "GameTitle", "Hello"), "[Other]\rB=2\r[RPG_RT]\rGameTitle=Hello\r");
}

TEST(ProfileWrite, QuotesValuesThatWouldNotReadBack) {
    // Each value would lose blanks or quotes if stored raw; reading the written file must give it
    // back exactly.
    for (const std::string& value :
         std::vector<std::string>{" lead", "trail\t", "\"both\"", "'single'", "\"", "mid \"q\" dle", ""}) {
        SCOPED_TRACE(value);
        const std::string file = WriteKey("[RPG_RT]\nGameTitle=x\n", "GameTitle", value);
        EXPECT_EQ(ReadKey(file, "GameTitle", "RPG_RT"), value);
    }
    // Blanks at the ends are kept by wrapping the value in double quotes.
    EXPECT_EQ(WriteKey("", "K", " a "), "[RPG_RT]\r\nK=\" a \"\r\n");
}

TEST(ProfileWrite, LeavesTheFileAloneWhenTheValueIsAlreadyThere) {
    // The quoted value already reads as Same, so nothing changes. A key without "=" reads as
    // missing, so writing "" to it does change the file.
    EXPECT_FALSE(profile::Write("[RPG_RT]\nGameTitle = \"Same\"\n", "RPG_RT", "GameTitle", "Same", Cp1252()));
    EXPECT_TRUE(profile::Write("[RPG_RT]\nGameTitle\n", "RPG_RT", "GameTitle", "", Cp1252()));
}

TEST(ProfileWrite, RefusesValuesItCannotHold) {
    // A line break or NUL would end the value early, and 1252 has no bytes for the Japanese.
    for (const std::string& value :
         {std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3), std::string("日本")}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(profile::Write("[RPG_RT]\n", "RPG_RT", "GameTitle", value, Cp1252()), EIniValueRefused);
    }
    // A stray lead byte before a character whose bytes would pair up with it on the next read.
    const TCodePage cp932(932);
    EXPECT_THROW(profile::Write("[RPG_RT]\n", "RPG_RT", "GameTitle",
                                cp932.ToUtf8("\xEE") + cp932.ToUtf8("\xEE\xBF"), cp932),
                 EIniValueRefused);
    // Code page 932 holds the same text, written as its double-byte codes.
    EXPECT_EQ(WriteKey("[RPG_RT]\n", "GameTitle", "日本", "RPG_RT", cp932),
              "[RPG_RT]\nGameTitle=\x93\xFA\x96\x7B\n");
}

TEST(ProfileWrite, KeepsTheFilesEncoding) {
    // With a UTF-8 mark the value is stored as UTF-8 bytes.
    EXPECT_EQ(WriteKey("\xEF\xBB\xBF[RPG_RT]\n", "GameTitle", "日本"),
              "\xEF\xBB\xBF[RPG_RT]\nGameTitle=日本\n");
    const std::string utf16(std::string_view("\xFF\xFE[\0R\0]\0\r\0\n\0", 12));
    const std::string written = WriteKey(utf16, "K", "\xC3\xA9", "R");
    // The key is added in UTF-16 little-endian with the file's CRLF ends, and it reads back as é.
    EXPECT_EQ(written, utf16 + std::string("K\0=\0\xE9\0\r\0\n\0", 10));
    EXPECT_EQ(ReadKey(written, "K", "R"), "é");
    // Without a mark, é becomes the single 1252 byte E9.
    EXPECT_EQ(WriteKey("[RPG_RT]\nGameTitle=x\n", "GameTitle", "Caf\u00E9"), "[RPG_RT]\nGameTitle=Caf\xE9\n");
}

TEST(ProfileWrite, UnchangedTitleKeepsItsBytes) {
    // A title read and written back gives the very same bytes, undefined ones included.
    const std::string file = "[RPG_RT]\nGameTitle=\x81\x8D x \x90\n";
    const std::string title = ReadKey(file, "GameTitle", "RPG_RT");
    // Writing the title just read changes nothing, and writing it over another value rebuilds the
    // original bytes.
    EXPECT_FALSE(profile::Write(file, "RPG_RT", "GameTitle", title, Cp1252()));
    const std::string rewritten = WriteKey("[RPG_RT]\nGameTitle=y\n", "GameTitle", title);
    EXPECT_EQ(rewritten, file);
}

TEST(ProfileWrite, TheLookAlikesOfCodePage932ReplaceWhatALinuxKeyboardTypes) {
    const TCodePage cp932(932);
    const struct {
        const char* Typed;
        const char* Stored; // in code page 932
        const char* ReadBack;
    } cases[] = {
        {"ゆめ日記〜", "\x82\xe4\x82\xdf\x93\xfa\x8b\x4c\x81\x60", "ゆめ日記～"},
        {"a−b",
         "a\x81\x7c"
         "b",
         "a－b"},
        {"‖", "\x81\x61", "∥"},
        {"¢£¬", "\x81\x91\x81\x92\x81\xca", "￠￡￢"},
        {"—", "\x81\x5c", "―"},
        {"～", "\x81\x60", "～"}, // already the code page's own
    };
    // Each typed character is stored as code page 932's look-alike and read back as that code
    // page's own character, which WithLookAlikes predicts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        const std::string file = WriteKey("[RPG_RT]\r\n", "GameTitle", c.Typed, "RPG_RT", cp932);
        EXPECT_EQ(file, std::string("[RPG_RT]\r\nGameTitle=") + c.Stored + "\r\n");
        EXPECT_EQ(profile::Read(file, "RPG_RT", "GameTitle", "", cp932), c.ReadBack);
        EXPECT_EQ(cp932.WithLookAlikes(c.Typed), c.ReadBack);
        // Other code pages keep the text as typed.
        EXPECT_EQ(Cp1252().WithLookAlikes(c.Typed), c.Typed);
    }
    // Anything else the code page lacks is still refused.
    EXPECT_THROW(profile::Write("", "RPG_RT", "GameTitle", "한국", cp932), EIniValueRefused);
}

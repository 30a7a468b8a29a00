#include "platform/CodePage.h"
#include "platform/Environment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

using namespace keldrin;

TEST(CodePage, LocaleNamesGiveWinesAnsiCodePage) {
    const struct {
        const char* Locale;
        int CodePage;
    } cases[] = {
        {"ja_JP.UTF-8", 932}, {"ja_JP.eucJP", 932}, {"zh_CN.UTF-8", 936},  {"zh_SG", 936},
        {"zh_TW.UTF-8", 950}, {"zh_HK", 950},       {"ko_KR.UTF-8", 949},  {"ru_RU.UTF-8", 1251},
        {"uk_UA", 1251},      {"sr_RS", 1251},      {"sr_RS@latin", 1250}, {"pl_PL.UTF-8", 1250},
        {"el_GR", 1253},      {"tr_TR", 1254},      {"he_IL", 1255},       {"fa_IR", 1256},
        {"lt_LT", 1257},      {"vi_VN", 1258},      {"th_TH", 874},        {"de_DE.UTF-8", 1252},
        {"C", 1252},          {"POSIX", 1252},      {"C.UTF-8", 1252},     {"", 1252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locale);
        EXPECT_EQ(CodePageForLocale(c.Locale), c.CodePage);
    }
}

// Wine's rule for the environment's locale; Windows itself takes the system's (tested with the Windows
// side of the platform layer).
#ifndef _WIN32
TEST(CodePage, UninstalledLocaleCountsOnlyInLcAll) {
    // No system has a locale of this character set; glibc then ignores LANG and LC_CTYPE, and Wine with it.
    const std::string absent = "ja_JP.NO-SUCH-CHARSET";
    EXPECT_EQ(AnsiCodePage(TEnvironment{{"LANG", absent}}), 1252);
    EXPECT_EQ(AnsiCodePage(TEnvironment{{"LC_CTYPE", absent}, {"LANG", "ru_RU.UTF-8"}}), 1252);
    EXPECT_EQ(AnsiCodePage(TEnvironment{{"LC_ALL", absent}}), 932);
    EXPECT_EQ(AnsiCodePage(TEnvironment{{"LC_ALL", ""}, {"LANG", absent}}), 1252); // empty counts as unset
    EXPECT_EQ(AnsiCodePage(TEnvironment{}), 1252);
}
#endif

TEST(CodePage, EveryByteOfASingleByteCodePageRoundTrips) {
    for (const int number : {1252, 1251, 1250, 1253, 874, 1254, 1255, 1256, 1257, 1258}) {
        SCOPED_TRACE(number);
        const TCodePage cp(number);
        std::string all;
        for (int b = 1; b < 256; ++b)
            all += static_cast<char>(b);
        const std::string utf8 = cp.ToUtf8(all);
        EXPECT_TRUE(IsValidUtf8(utf8));
        EXPECT_EQ(cp.FromUtf8(utf8), all);
    }
}

TEST(CodePage, UndefinedBytesMapAsWindowsMapsThem) {
    const TCodePage cp(1252);
    EXPECT_EQ(cp.ToUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    EXPECT_EQ(cp.ToUtf8("\x80\xE9"), "\u20AC\u00E9");
    // Letters of the code pages whose system converter holds a letter back for a combining mark.
    EXPECT_EQ(TCodePage(1258).ToUtf8("\xC0 \x83 B\xE0"), "\u00C0 \u0192 B\u00E0");
    EXPECT_EQ(TCodePage(1255).ToUtf8("\xE0\xE1"), "\u05D0\u05D1");
}

TEST(CodePage, DoubleByteTextAndStrayBytesRoundTrip) {
    const TCodePage cp(932);
    const std::string kanji = "\x93\xFA\x96\x7B"; // 日本
    EXPECT_EQ(cp.ToUtf8(kanji), "日本");
    EXPECT_EQ(cp.ToUtf8("\x95\x5C"), "表"); // its trail byte is a backslash
    // A lone lead byte at the end, an undefined pair, and bytes outside the table.
    for (const std::string& bytes :
         {std::string("A\x93"), std::string("\x85\x40x"), std::string("\xFD\xFE\xFF\xA0")}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(cp.FromUtf8(cp.ToUtf8(bytes)), bytes);
    }
}

TEST(CodePage, CharactersOutsideTheCodePageAreRefused) {
    const TCodePage cp(1252);
    EXPECT_EQ(cp.FromUtf8("Caf\u00E9 \u20AC"), std::string("Caf\xE9 \x80"));
    EXPECT_FALSE(cp.FromUtf8("日本"));
    EXPECT_FALSE(cp.FromUtf8("\xFF\xFE")); // not UTF-8 at all
    EXPECT_EQ(TCodePage(932).FromUtf8("日本"), std::string("\x93\xFA\x96\x7B"));
}

// Every byte of the single-byte code pages against Windows' own MultiByteToWideChar (the table was made
// under Wine by fixtures/codepages/windows-sbcs.c).
TEST(CodePage, EveryByteDecodesAsWindowsDecodesIt) {
    // Where glibc's tables and Windows' differ, each with its reason.
    const std::map<std::pair<int, int>, const char*> accepted = {
        {{1255, 0xCA},
         "glibc's CP1255 lacks HEBREW POINT HOLAM HASER FOR VAV (U+05BA), which Windows added later"},
    };
    std::ifstream table(std::string(KELDRIN_FIXTURES) + "/codepages/windows-sbcs.txt");
    ASSERT_TRUE(table.good());
    std::string line;
    int pages = 0;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int number = 0;
        fields >> number;
        const TCodePage codePage(number);
        ++pages;
        for (int byte = 0; byte < 256; ++byte) {
            std::string field;
            fields >> field;
            const bool undefined = field.back() == '!';
            const auto windows = static_cast<char32_t>(std::stoul(field.substr(0, 4), nullptr, 16));
            const std::string in(1, static_cast<char>(byte));
            SCOPED_TRACE("code page " + std::to_string(number) + ", byte " + std::to_string(byte));
            if (accepted.count({number, byte}))
                continue;
            EXPECT_EQ(codePage.DecodeChar(in), windows);
            // A byte Windows leaves undefined is never taken for a character. (The reverse differs on
            // purpose: Windows counts the C1 controls 0x80-0x9F as defined, where they stand for
            // nothing a game's text holds; they decode alike all the same.)
            if (undefined) {
                EXPECT_FALSE(codePage.TryDecodeChar(in).has_value());
            }
        }
    }
    EXPECT_EQ(pages, 10);
}

// One converter serves the process, and the game's data is read on two threads: conversions at once
// must each give their own result (the system's converters keep a state between calls).
TEST(CodePage, TwoThreadsConvertAtOnce) {
    const TCodePage* cp = CodePageByNumber(1258);
    ASSERT_TRUE(cp);
    const std::string text =
        "Vi\xEA\xD2t Nam \xE0\xEC"; // letters with combining marks held back by the converter
    const std::string expected = cp->ToUtf8(text);
    std::atomic<int> wrong{0};
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            if (cp->ToUtf8(text) != expected)
                ++wrong;
            if (cp->FromUtf8(expected) != text)
                ++wrong;
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(wrong, 0);
}

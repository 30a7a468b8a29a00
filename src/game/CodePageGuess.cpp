#include "game/CodePageGuess.h"

#include <algorithm>

#include "platform/CharsetDetect.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "game/GameData.h"
#include "project/ProjectFiles.h"
#include "project/ProjectInfos.h"

namespace keldrin {

namespace {

// Below this much text beyond ASCII a guess is a coin toss.
constexpr std::size_t EnoughCharacters = 24;
constexpr double WeakGuess = 0.5;

} // namespace

std::optional<int> CodePageOfCharset(std::string_view charset) {
    struct TName {
        std::string_view Charset;
        int CodePage;
    };
    static constexpr TName Names[] = {
        {"SHIFT_JIS", 932},    {"CP932", 932},       {"GB18030", 936},       {"GBK", 936},
        {"GB2312", 936},       {"HZ-GB-2312", 936},  {"EUC-KR", 949},        {"UHC", 949},
        {"CP949", 949},        {"BIG5", 950},        {"BIG5-HKSCS", 950},    {"EUC-TW", 950},
        {"TIS-620", 874},      {"ISO-8859-11", 874}, {"WINDOWS-874", 874},   {"ISO-8859-1", 1252},
        {"ISO-8859-15", 1252}, {"ISO-8859-2", 1250}, {"ISO-8859-5", 1251},   {"KOI8-R", 1251},
        {"IBM866", 1251},      {"IBM855", 1251},     {"MAC-CYRILLIC", 1251}, {"ISO-8859-7", 1253},
        {"ISO-8859-9", 1254},  {"ISO-8859-8", 1255}, {"ISO-8859-6", 1256},   {"ISO-8859-13", 1257},
        {"ISO-8859-4", 1257},  {"VISCII", 1258},
    };
    for (const TName& name : Names)
        if (name.Charset == charset)
            return name.CodePage;
    constexpr std::string_view Windows = "WINDOWS-";
    if (charset.substr(0, Windows.size()) == Windows) {
        const std::string_view number = charset.substr(Windows.size());
        if (number.size() == 4 && number >= "1250" && number <= "1258")
            return 1250 + (number[3] - '0');
    }
    return std::nullopt;
}

std::optional<TCodePageGuess> GuessCodePageOfText(std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::nullopt;
    TCodePageGuess guess;
    guess.Charset = DetectCharset(bytes);
    const auto number = CodePageOfCharset(guess.Charset);
    if (!number || !CodePageByNumber(*number))
        return std::nullopt;
    guess.CodePage = *number;
    // The detector of this system says nothing of its certainty; the text says some: how many characters
    // beyond ASCII there are, and how many of them the code page leaves undefined.
    const TCodePage& codePage = *CodePageByNumber(*number);
    std::size_t characters = 0, undefined = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t length = std::min(codePage.CharLength(bytes, pos), bytes.size() - pos);
        ++characters;
        undefined += !codePage.TryDecodeChar(bytes.substr(pos, length)).has_value();
        pos += length;
    }
    guess.Confidence = (1.0 - static_cast<double>(undefined) / static_cast<double>(characters)) *
                       std::min(1.0, static_cast<double>(characters) / EnoughCharacters);
    if (guess.Confidence < WeakGuess)
        return std::nullopt;
    return guess;
}

std::optional<TCodePageGuess> GuessCodePage(const TProjectInfos& project) {
    const std::string folder = project.GetPath();
    if (project.GetCodePage().FromGame)
        return std::nullopt;
    std::string text;
    if (const auto settings = FindFileNoCase(folder, ProjectSettingsFile)) {
        const auto bytes = ReadWholeFile(*settings, 1u << 20);
        if (bytes.IsOk())
            text = bytes.Value;
    }
    if (const auto database = FindFileNoCase(folder, ProjectDatabaseFile)) {
        const auto bytes = ReadWholeFile(*database, MaxGameDataFileBytes);
        if (bytes.IsOk())
            text += "\n" + DatabaseTexts(bytes.Value);
    }
    return GuessCodePageOfText(text);
}

} // namespace keldrin

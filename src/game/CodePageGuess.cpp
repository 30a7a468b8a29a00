// The code-page guess: which code page a game's texts are most likely in, when the game declares none.
#include "game/CodePageGuess.h"

#include <algorithm>
#include <utility>
#include <vector>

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

namespace {

// How a text reads in one code page: the share of its characters beyond ASCII that the code page
// defines, and the share that belong to the everyday set of the code page's language.
struct TReading {
    std::size_t Characters = 0;
    double Defined = 0;
    double Common = 0;
    double Score() const { return Defined * Common; }
};

// The everyday characters of each double-byte code page, by their bytes: Japanese kana, punctuation and
// the first level of kanji; the first level of hanzi of GB 2312 and of Big5; the Hangul of KS X 1001;
// and each one's row of punctuation and full-width forms. A single byte in 932 is a half-width katakana,
// which real Japanese texts seldom use, but Big5 and GBK texts read in 932 give many.
bool IsCommon(int codePage, std::string_view character) {
    if (character.size() != 2)
        return codePage != 932 && codePage != 936 && codePage != 949 && codePage != 950;
    const auto lead = static_cast<unsigned char>(character[0]);
    const auto trail = static_cast<unsigned char>(character[1]);
    switch (codePage) {
    case 932:
        return (lead >= 0x81 && lead <= 0x83) || (lead >= 0x88 && lead <= 0x98);
    case 936:
        return trail >= 0xA1 && ((lead >= 0xA1 && lead <= 0xA3) || (lead >= 0xB0 && lead <= 0xD7));
    case 949:
        return trail >= 0xA1 && ((lead >= 0xA1 && lead <= 0xA3) || (lead >= 0xB0 && lead <= 0xC8));
    case 950:
        return (lead >= 0xA1 && lead <= 0xA3) || (lead >= 0xA4 && lead <= 0xC6);
    default:
        return true;
    }
}

TReading Read(std::string_view bytes, const TCodePage& codePage) {
    TReading reading;
    std::size_t defined = 0, common = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t length = std::min(codePage.CharLength(bytes, pos), bytes.size() - pos);
        const std::string_view character = bytes.substr(pos, length);
        ++reading.Characters;
        if (codePage.TryDecodeChar(character)) {
            ++defined;
            common += IsCommon(codePage.Number(), character);
        }
        pos += length;
    }
    if (reading.Characters != 0) {
        reading.Defined = static_cast<double>(defined) / static_cast<double>(reading.Characters);
        reading.Common = static_cast<double>(common) / static_cast<double>(reading.Characters);
    }
    return reading;
}

constexpr int DoubleByteCodePages[] = {932, 936, 949, 950};
// A reading this much better than the detector's answer overrules it; closer ones leave the detector,
// which weighs the frequencies of the characters, to decide.
constexpr double ClearlyBetter = 0.2;
// A reading of less than this share of everyday characters is no reading of the text as a whole.
constexpr double MostOfTheText = 0.5;

} // namespace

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
    // beyond ASCII there are, and how many of them the code page defines (and, for the double-byte code
    // pages, how many are everyday characters of its language).
    TReading reading = Read(bytes, *CodePageByNumber(*number));
    const bool doubleByte = std::find(std::begin(DoubleByteCodePages), std::end(DoubleByteCodePages),
                                      *number) != std::end(DoubleByteCodePages);
    double quality = reading.Defined;
    if (doubleByte) {
        // Big5 and GBK texts mostly decode as Shift-JIS too (and the other way round in part): the
        // detector's answer stands unless another double-byte code page reads the text clearly better.
        std::vector<std::pair<int, TReading>> readings;
        for (const int other : DoubleByteCodePages)
            if (const TCodePage* candidate = CodePageByNumber(other); other != *number && candidate)
                readings.emplace_back(other, Read(bytes, *candidate));
        for (const auto& [other, alternative] : readings)
            if (alternative.Score() > reading.Score() + ClearlyBetter) {
                reading = alternative;
                guess.CodePage = other;
            }
        // Games mix code pages (a Big5 game keeps the Japanese editor's terms), so no reading is perfect:
        // it must read most of the text. Overruling the detector needs more: how far the chosen reading
        // leads the detector's own counts too. (Where the detector's answer stands, the readings of GBK and
        // UHC texts are alike, and its weighing of the characters is what tells them apart.)
        const double best = reading.Score();
        quality = std::min(1.0, best / MostOfTheText);
        if (guess.CodePage != *number) {
            const double detected = Read(bytes, *CodePageByNumber(*number)).Score();
            quality *= best / (best + detected);
        }
    }
    guess.Confidence = quality * std::min(1.0, static_cast<double>(reading.Characters) / EnoughCharacters);
    if (guess.Confidence < WeakGuess)
        return std::nullopt;
    return guess;
}

std::optional<TCodePageGuess> GuessCodePage(const TProjectInfos& project) {
    if (project.GetCodePage().FromGame)
        return std::nullopt;
    return GuessCodePageOfFolder(project.GetPath());
}

std::optional<TCodePageGuess> GuessCodePageOfFolder(const std::string& folder) {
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

// The code-page guess: which code page a game's texts are most likely in, when the game declares none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keldrin {

class TProjectInfos;

// The code page a game's texts are most likely in, for a game that declares none.
struct TCodePageGuess {
    int CodePage = 1252;
    double Confidence = 0; // 0..1: how much text there was, and how much of it the code page reads
    // The detector's name for the set it saw ("BIG5"); the code page differs from it where another
    // double-byte code page reads the texts clearly better (Big5 texts that the detector took for Shift-JIS).
    std::string Charset;
};

// The least confidence of a guess that is written without asking (`encoding auto`): every guess on the
// public games tried reached it when it was right (the lowest, a Big5 game that keeps the Japanese
// editor's terms, 0.75), and the wrong readings of Big5 as Shift-JIS stay far below it now.
inline constexpr double SureGuess = 0.7;

// The Windows code page of a detector's character set name: SHIFT_JIS 932, GB18030 and GBK 936, EUC-KR
// and UHC 949, BIG5 950, WINDOWS-125x 125x, and the ISO and Mac sets of the same scripts; nullopt for
// ASCII and for sets no game is written in.
std::optional<int> CodePageOfCharset(std::string_view charset);

// The guess for bytes of text, or nullopt when they are plain ASCII, too few, or read badly in the code
// page the detector names (a weak guess says nothing).
std::optional<TCodePageGuess> GuessCodePageOfText(std::string_view bytes);

// The guess over the settings (its title) and the database texts of the game in this folder, whether
// or not it declares a code page. Nullopt as above.
std::optional<TCodePageGuess> GuessCodePageOfFolder(const std::string& folder);

// The guess over the game's settings (its title) and the texts of its database (names, descriptions,
// terms, messages of common events). Nullopt as above, and for a game that declares its code page.
std::optional<TCodePageGuess> GuessCodePage(const TProjectInfos& project);

} // namespace keldrin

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
    std::string Charset;   // the detector's name for it ("BIG5")
};

// The Windows code page of a detector's character set name: SHIFT_JIS 932, GB18030 and GBK 936, EUC-KR
// and UHC 949, BIG5 950, WINDOWS-125x 125x, and the ISO and Mac sets of the same scripts; nullopt for
// ASCII and for sets no game is written in.
std::optional<int> CodePageOfCharset(std::string_view charset);

// The guess for bytes of text, or nullopt when they are plain ASCII, too few, or read badly in the code
// page the detector names (a weak guess says nothing).
std::optional<TCodePageGuess> GuessCodePageOfText(std::string_view bytes);

// The guess over the game's settings (its title) and the texts of its database (names, descriptions,
// terms, messages of common events). Nullopt as above, and for a game that declares its code page.
std::optional<TCodePageGuess> GuessCodePage(const TProjectInfos& project);

} // namespace keldrin

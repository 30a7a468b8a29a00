// Windows' code pages (932, 936, 949, 950, 1250 to 1258): their converters to and from UTF-8, and the user's
// ANSI code page.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace keldrin {

class TEnvironment;

// The Windows ANSI code page that Wine would use for the user's locale (LC_ALL, LC_CTYPE, LANG of the
// environment). Never fails: anything unknown gives 1252.
int AnsiCodePage(const TEnvironment& environment);

// The code page for one locale name such as "ja_JP.UTF-8" or "sr_RS@latin"; 1252 when unknown.
int CodePageForLocale(std::string_view locale);

// Converts between UTF-8 (our texts in memory) and one ANSI code page (the project files on disk).
// Bytes the code page leaves undefined are mapped the way Windows maps them (0x80..0x9F to
// U+0080..U+009F, other stray bytes to U+F700+byte), so every byte string survives a round trip.
// Safe to use from several threads at once: one converter serves the whole process.
class TCodePage {
public:
    explicit TCodePage(int codePage);
    TCodePage(const TCodePage&) = delete;
    TCodePage& operator=(const TCodePage&) = delete;
    ~TCodePage();

    int Number() const { return FNumber; }
    // Bytes of one character starting at text[pos]: 2 for a lead byte followed by another byte in a
    // double-byte code page, else 1.
    std::size_t CharLength(std::string_view text, std::size_t pos) const;
    bool IsLeadByte(unsigned char b) const;

    // Never fails (see the class comment).
    std::string ToUtf8(std::string_view ansi) const;
    // nullopt when some character has no place in the code page (or the UTF-8 is malformed).
    std::optional<std::string> FromUtf8(std::string_view utf8) const;
    // The text with the characters that Linux input methods type but the code page lacks replaced by
    // the look-alikes it holds (in 932: U+301C WAVE DASH becomes U+FF5E FULLWIDTH TILDE, and so on), as
    // the Windows keyboard would have typed them. Every other character stays as it is.
    std::string WithLookAlikes(std::string_view utf8) const;
    // One Unicode character to its bytes in the code page; nullopt when it has none.
    std::optional<std::string> EncodeChar(char32_t c) const;
    // One character (1 or 2 bytes, see CharLength) to Unicode; nullopt when the code page leaves it
    // undefined.
    std::optional<char32_t> TryDecodeChar(std::string_view bytes) const;
    // The same, never failing: an undefined pair gives its lead byte alone (the caller then reads the
    // trail byte as a character of its own); an undefined byte is mapped as the class comment says.
    char32_t DecodeChar(std::string_view bytes) const;
    // Decodes the character at text[pos] into c and gives the number of bytes it took (an undefined
    // pair takes one byte).
    std::size_t DecodeAt(std::string_view text, std::size_t pos, char32_t& c) const;

private:
    // The system's converters: one character of 1 or 2 bytes to Unicode, one character to bytes
    // (nullopt when the system has no mapping).
    std::optional<char32_t> SystemDecode(std::string_view bytes) const;
    std::optional<std::string> SystemEncode(char32_t c) const;

    int FNumber;
    // The system's converters keep a state between calls: one call at a time uses them.
    mutable std::mutex FConverting;
    void* FToUnicode; // the system's converter handles
    void* FFromUnicode;
};

// The converter for a code page number, made at first use and kept for the life of the process; null
// when the system has no converter for it (or the number is no code page).
const TCodePage* CodePageByNumber(int number);

// The decimal separator of the user's regional settings for numbers ('.' when it is not one character).
char UserDecimalSeparator();

// The converter for the process environment's AnsiCodePage, made at first use and kept for the life of
// the process.
const TCodePage& SystemCodePage();

// UTF-8 helpers shared by the profile and registry readers.
void AppendUtf8(std::string& out, char32_t c);
// Decodes one character at pos and advances pos; malformed input gives U+FFFD and advances one byte.
char32_t NextUtf8(std::string_view text, std::size_t& pos);
bool IsValidUtf8(std::string_view text);

} // namespace keldrin

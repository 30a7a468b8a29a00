// The rules of paths and names that every system shares: Windows' rules, which the games follow wherever they
// are stored.
#pragma once

#include <cstddef>
#include <span>
#include <optional>
#include <string>
#include <string_view>

namespace keldrin {

// The rules of paths and names, the same on every system: the games follow Windows' rules wherever
// they are stored.

// The separator of the paths this build works with. Windows takes '/' as well, and the readers of paths
// below accept both there.
#ifdef _WIN32
inline constexpr char PathDelim = '\\';
inline constexpr std::string_view PathDelims = "\\/";
#else
inline constexpr char PathDelim = '/';
inline constexpr std::string_view PathDelims = "/";
#endif

// Removes one trailing separator, never more; the root "/" is kept, since removing it would name
// another folder.
std::string ExcludeTrailingPathDelimiter(std::string_view path);
// Appends a separator unless the text already ends with one.
std::string IncludeTrailingPathDelimiter(std::string_view path);
// The part after the last separator (the whole text when it holds none).
std::string ExtractFileName(std::string_view path);
// Everything up to and including the last separator ("" when the text holds none).
std::string ExtractFilePath(std::string_view path);

// Whether the path names a place on a drive relative to that drive's own working folder ("D:Games",
// "D:"), which Windows keeps per drive; such a path has no parent in its text. Never on Linux.
bool IsDriveRelativePath(std::string_view path);

bool EqualsNoCaseAscii(std::string_view a, std::string_view b);
// Whether `part` stands anywhere in `text`, without regard to ASCII letter case.
bool ContainsNoCaseAscii(std::string_view text, std::string_view part);
// Whether any of `parts` does; one pass over the text where the parts allow.
bool ContainsAnyNoCaseAscii(std::string_view text, std::span<const std::string_view> parts);

// ASCII letters in lower case; every other byte as it is. Inline: the case-blind searches and compares
// call it for every byte.
inline char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Wine marks names that start with a dot as hidden.
bool IsHiddenName(std::string_view name);

// The rule a name breaks, so a window can word it in its own language.
enum class TNameRule {
    Empty,
    DotName,            // "." or ".."
    ControlCharacter,   // a character below 0x20
    ReservedCharacter,  // \ / : * ? " < > |
    TrailingDotOrBlank, // Windows drops them
    DeviceName,         // CON, NUL, COM1 and the like, with any extension
    Hidden,             // begins with a dot, which hides it from the folder's listing
};

// The Windows rules for one folder or file name, applied on every system because the games and the
// editor run under Wine and must still be able to open the folder. Gives why a name breaks them, in
// English words and as data, or nullopt for a good name.
struct TNameProblem {
    bool ForbiddenCharacter =
        false; // a character Windows refuses (or none at all), not a rule of the whole name
    std::string Text;
    TNameRule Rule = TNameRule::Empty;
    std::string Device; // the device name Windows reads in it (DeviceName)
};
std::optional<TNameProblem> FileNameProblem(std::string_view name);
bool IsValidFileName(std::string_view name);

// The longest name, in bytes, that the file systems here take for one entry.
inline constexpr std::size_t MaxFileNameBytes = 255;

// Windows path texts (read from the registry or from an editor's ini file) use the backslash.
// Removes one trailing backslash, never more.
std::string ExcludeTrailingBackslash(std::string windowsPath);
// Appends a backslash unless the text ends with one.
std::string IncludeTrailingBackslash(std::string_view windowsPath);

// Windows wildcard match ("*" any run, "?" one character), without regard to ASCII letter case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

} // namespace keldrin

// The rules of paths and names that every system shares: Windows' rules, which the games follow wherever they
// are stored.
#include "platform/FileNames.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace keldrin {

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    // A root keeps its separator: "/", and on Windows a drive root such as C:\ (without it, "C:" names the
    // drive's working folder).
    const bool root = path.size() == 1 || (PathDelim == '\\' && path.size() == 3 && path[1] == ':');
    if (!root && !path.empty() && PathDelims.find(path.back()) != std::string_view::npos)
        path.remove_suffix(1);
    return std::string(path);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string result(path);
    if (result.empty() || PathDelims.find(result.back()) == std::string_view::npos)
        result += PathDelim;
    return result;
}

std::string ExtractFileName(std::string_view path) {
    const auto pos = path.find_last_of(PathDelims);
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string ExtractFilePath(std::string_view path) {
    const auto pos = path.find_last_of(PathDelims);
    return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos + 1));
}

bool IsDriveRelativePath(std::string_view path) {
    if (PathDelim != '\\' || path.size() < 2 || path[1] != ':')
        return false;
    const char drive = LowerAscii(path[0]);
    return drive >= 'a' && drive <= 'z' &&
           (path.size() == 2 || PathDelims.find(path[2]) == std::string_view::npos);
}

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

namespace {

// How much of `part` is letters or comes before them: the rest ("2000]" of "\\\\RPG2000]") reads the
// same in any letter case.
std::size_t CaseBlindLead(std::string_view part) {
    std::size_t lead = part.size();
    while (lead > 0 && !((part[lead - 1] >= 'a' && part[lead - 1] <= 'z') ||
                         (part[lead - 1] >= 'A' && part[lead - 1] <= 'Z')))
        --lead;
    return lead;
}

// Whether `part` ends at text[end] (its last byte known to match there).
bool EndsAt(std::string_view text, std::size_t end, std::string_view part, std::size_t lead) {
    if (end + 1 < part.size())
        return false;
    const std::size_t at = end + 1 - part.size();
    // Byte by byte from the end: most places differ within a byte or two, which a call of memcmp would
    // cost more than.
    for (std::size_t i = part.size() - 1; i > lead; --i)
        if (text[at + i - 1] != part[i - 1])
            return false;
    return EqualsNoCaseAscii(text.substr(at, lead), part.substr(0, lead));
}

} // namespace

bool ContainsNoCaseAscii(std::string_view text, std::string_view part) {
    return ContainsAnyNoCaseAscii(text, std::span(&part, 1));
}

bool ContainsAnyNoCaseAscii(std::string_view text, std::span<const std::string_view> parts) {
    // The ends of the parts that letter case cannot change are looked for in the bytes as they are, by
    // their last byte (memchr, the fastest search there is), and only where one stands is the rest
    // compared without regard to case: the registry files of a Steam user's hundreds of prefixes,
    // megabytes each, are searched so, once for all the parts.
    bool fast = parts.size() > 0;
    for (const std::string_view part : parts)
        fast = fast && part.size() - CaseBlindLead(part) >= 3 && part.back() == parts.front().back();
    if (!fast) {
        auto same = [](char x, char y) { return LowerAscii(x) == LowerAscii(y); };
        return std::any_of(parts.begin(), parts.end(), [&](std::string_view part) {
            return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
        });
    }
    const char last = parts.front().back();
    // The parts' case-blind heads, measured once: the loop below runs once per hit of the last byte.
    std::vector<std::size_t> leads;
    for (const std::string_view part : parts)
        leads.push_back(CaseBlindLead(part));
    for (std::size_t end = text.find(last); end != std::string_view::npos; end = text.find(last, end + 1))
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (end > 0 && text[end - 1] == parts[i][parts[i].size() - 2] &&
                EndsAt(text, end, parts[i], leads[i]))
                return true;
    return false;
}

bool IsHiddenName(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

std::optional<TNameProblem> FileNameProblem(std::string_view name) {
    if (name.empty())
        return TNameProblem{true, "the name is empty", TNameRule::Empty, {}};
    // "." and ".." would move the project instead of naming it.
    if (name == "." || name == "..")
        return TNameProblem{
            false, "\".\" and \"..\" name folders that already exist", TNameRule::DotName, {}};
    for (const char c : name) {
        // Windows refuses control characters in names.
        if (static_cast<unsigned char>(c) < 0x20)
            return TNameProblem{true, "the name holds a control character", TNameRule::ControlCharacter, {}};
        // Windows reserves these for paths, drives, wildcards and redirection.
        switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return TNameProblem{true,
                                "the name holds a character that Windows forbids (\\ / : * ? \" < > |)",
                                TNameRule::ReservedCharacter,
                                {}};
        default:
            break;
        }
    }
    // Windows drops trailing dots and blanks, so the folder would answer to another name there.
    if (name.back() == '.' || name.back() == ' ')
        return TNameProblem{false,
                            "the name ends in a dot or a blank, which Windows drops",
                            TNameRule::TrailingDotOrBlank,
                            {}};
    // The device names stay devices in every folder, with any extension.
    const std::string_view stem = name.substr(0, name.find('.'));
    std::string_view trimmed = stem;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.remove_suffix(1);
    static constexpr std::string_view Devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    bool device = std::any_of(std::begin(Devices), std::end(Devices),
                              [&](std::string_view d) { return EqualsNoCaseAscii(trimmed, d); });
    // COM1-9 and LPT1-9, and the superscript digits ¹ ² ³, which Windows takes for 1 2 3 there.
    if (trimmed.size() >= 4 &&
        (EqualsNoCaseAscii(trimmed.substr(0, 3), "COM") || EqualsNoCaseAscii(trimmed.substr(0, 3), "LPT"))) {
        const std::string_view digit = trimmed.substr(3);
        device = device || (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') || digit == "\u00B9" ||
                 digit == "\u00B2" || digit == "\u00B3";
    }
    if (device)
        return TNameProblem{false,
                            "\"" + std::string(trimmed) +
                                "\" is a device name that Windows reserves (CON, PRN, AUX, NUL, CONIN$, "
                                "CONOUT$, COM1-9, LPT1-9, also with \u00B9 \u00B2 \u00B3)",
                            TNameRule::DeviceName, std::string(trimmed)};
    return std::nullopt;
}

bool IsValidFileName(std::string_view name) {
    return !FileNameProblem(name);
}

std::string ExcludeTrailingBackslash(std::string windowsPath) {
    // In UTF-8 a backslash byte is never part of another character, so the double-byte rule of the
    // ANSI code pages needs no test here.
    if (!windowsPath.empty() && windowsPath.back() == '\\')
        windowsPath.pop_back();
    return windowsPath;
}

std::string IncludeTrailingBackslash(std::string_view windowsPath) {
    std::string result(windowsPath);
    if (result.empty() || result.back() != '\\')
        result += '\\';
    return result;
}

} // namespace keldrin

// Wine's registry files (user.reg, system.reg) read as text, without writing them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldrin {

// Larger registry files are refused unread.
inline constexpr std::size_t MaxRegistryFileBytes = 256u << 20;
// A file is read in pieces: a line or a text value longer than this is left out (no path is that long).
inline constexpr std::size_t MaxRegistryLineBytes = 4u << 20;

// A read-only view of one of Wine's registry files (user.reg for HKEY_CURRENT_USER). The file is
// never written: Wine keeps the registry in memory and saves over it.
class TRegistryFile {
public:
    // Never fails: a garbage or truncated file gives what could be read; malformed lines are skipped.
    static TRegistryFile Parse(std::string_view text);
    // Reads the file in pieces, keeping only the keys named (every key when none is), so that memory
    // stays small whatever the file's size. A missing or unreadable file gives an empty registry.
    static TRegistryFile Load(const std::string& path, const std::vector<std::string>& keys = {});

    // A text value (REG_SZ or REG_EXPAND_SZ, not expanded); nullopt when the key or value is missing
    // or the value has another type. Key path components are separated by single backslashes
    // ("Software\ASCII\RPG2000"); "@" or "" names the default value. Names compare without regard to case.
    std::optional<std::string> ReadString(std::string_view keyPath, std::string_view valueName) const;
    // "win32" or "win64" as the file states it.
    const std::optional<std::string>& Arch() const { return FArch; }

private:
    template <typename TLineSource>
    void ParseLines(TLineSource& lines, const std::vector<std::string>& wanted, std::size_t maxValue);

    // lower-case key path -> lower-case value name -> text, or nullopt for a value of another type
    std::map<std::string, std::map<std::string, std::optional<std::string>>> FKeys;
    std::optional<std::string> FArch;
};

} // namespace keldrin

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldrin {

// The Windows side of this system as the editors see it: the current user's registry, the folder for
// installed 32-bit programs, and the way from a Windows path to a path here. On Linux it is the Wine
// prefix the editors run in; callers never see how.
class TEditorHost {
public:
    virtual ~TEditorHost() = default;

    // A text value of the current user's registry (key "Software\\ASCII\\RPG2000", value name
    // "ApplicationPath"); nullopt when the key or value is missing or holds no text. Nothing is written.
    virtual std::optional<std::string> ReadUserString(std::string_view key, std::string_view name) const = 0;
    // A text value of the machine's registry (HKEY_LOCAL_MACHINE) as a 32-bit program reads it: on a
    // 64-bit system the key under "Software\\" lies in the WOW6432Node branch. nullopt as above.
    virtual std::optional<std::string> ReadMachineString32(std::string_view key, std::string_view name) const = 0;
    // The folder for installed 32-bit programs as a Windows path with a trailing backslash.
    virtual std::string ProgramFilesDir() const = 0;
    // A Windows path as a path of this system; a relative path stays relative, "" stays "".
    virtual std::string NativePath(std::string_view windowsPath) const = 0;
};

class TEnvironment;

// Whether the host holds settings of either editor (RPG Maker 2000's application path, RPG Maker 2003's
// projects folder).
bool HoldsEditorSettings(const TEditorHost& host);

// The host of this user's editors: the Wine prefix named by WINEPREFIX; else HOME's .wine when it holds
// the editors' settings; else the first of Steam's Proton prefixes that does (RPG Maker 2003's own
// first); else HOME's .wine. A missing host is no error: every value is then missing.
std::unique_ptr<TEditorHost> OpenEditorHost(const TEnvironment& environment);

struct TEditorHostFound {
    std::string Location; // the Wine prefix's folder
    std::unique_ptr<TEditorHost> Host;
};
// Every host that holds the editors' settings, in the order OpenEditorHost prefers them (WINEPREFIX,
// when set, is the only one looked at).
std::vector<TEditorHostFound> EditorHostsWithSettings(const TEnvironment& environment);
// The host at a known place (a Wine prefix's folder).
std::unique_ptr<TEditorHost> OpenEditorHost(const std::string& location);
// Every host this user has: the Wine prefix named by WINEPREFIX, else HOME's .wine and each of Steam's
// Proton prefixes, whether or not they hold the editors' settings (a run-time package may be installed
// in a prefix without an editor). Missing prefixes are left out.
std::vector<TEditorHostFound> AllEditorHosts(const TEnvironment& environment);

// Windows path texts (read from the registry or from an editor's ini file) use the backslash.
// Removes one trailing backslash, never more.
std::string ExcludeTrailingBackslash(std::string windowsPath);
// Appends a backslash unless the text ends with one.
std::string IncludeTrailingBackslash(std::string_view windowsPath);

} // namespace keldrin

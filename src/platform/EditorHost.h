// TEditorHost: the Windows side of this system as the editors see it (registry, folders, paths).
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldrin {

// The Windows side of this system as a Windows program sees it: the current user's registry, the
// machine's, the folder for installed 32-bit programs, and the way from a Windows path to a path here.
// On Linux it is a Wine prefix; callers never see how. It knows no program in particular.
class TEditorHost {
public:
    virtual ~TEditorHost() = default;

    // A text value of the current user's registry (a key such as "Software\\Vendor\\Program" and a
    // value name); nullopt when the key or value is missing or holds no text. Nothing is written.
    virtual std::optional<std::string> ReadUserString(std::string_view key, std::string_view name) const = 0;
    // These keys of the current user's registry will be asked for next: a host that reads its registry
    // a key at a time reads them in one go. Only a hint; nothing fails.
    virtual void ExpectUserKeys(std::initializer_list<std::string_view> keys) const {
        static_cast<void>(keys);
    }
    // A text value of the machine's registry (HKEY_LOCAL_MACHINE) as a 32-bit program reads it: on a
    // 64-bit system the key under "Software\\" lies in the WOW6432Node branch. nullopt as above.
    virtual std::optional<std::string> ReadMachineString32(std::string_view key,
                                                           std::string_view name) const = 0;
    // The folder for installed 32-bit programs as a Windows path with a trailing backslash.
    virtual std::string ProgramFilesDir() const = 0;
    // A Windows path as a path of this system; a relative path stays relative, "" stays "".
    virtual std::string NativePath(std::string_view windowsPath) const = 0;
};

class TEnvironment;

// The host at a known place (a Wine prefix's folder). A missing host is no error: every value is then
// missing.
std::unique_ptr<TEditorHost> OpenEditorHost(const std::string& location);

// Where this user's hosts lie: the default one (WINEPREFIX, else HOME's .wine, whether or not it
// exists) and, unless WINEPREFIX names the one host to use, each of Steam's Proton prefixes (those of
// the app `firstApp` first, then the others by app id).
struct THostPlaces {
    std::string Default;
    bool OnlyDefault = false; // WINEPREFIX is set
    std::vector<std::string> Steam;
};
THostPlaces FindHostPlaces(const TEnvironment& environment, std::string_view firstApp);

// A quick look at the raw bytes of a host's user registry: false when it certainly holds none of the
// keys (by their last component, in any letter case); true when it may hold one. Spares parsing the
// registries of megabytes that a Steam user has for each game.
bool HostMayHoldUserKey(const std::string& location, std::initializer_list<std::string_view> keys);

} // namespace keldrin

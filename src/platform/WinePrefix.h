// TWinePrefix: the Wine prefix in which the editors run, as the Linux side of the editors' host.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/EditorHost.h"
#include "platform/Registry.h"

namespace keldrin {

// The Wine prefix in which the editors run: its registry of the current user and its drives. The Linux
// side of TEditorHost; only the platform layer constructs it.
class TWinePrefix final : public TEditorHost {
public:
    // WINEPREFIX, else HOME's .wine.
    static std::string DefaultPath(const TEnvironment& environment);

    // A missing prefix is no error: every value is then missing. user.reg is read when a key is first
    // asked for, in pieces, keeping that key alone: a Steam user's registry can hold hundreds of
    // megabytes of other programs' keys.
    explicit TWinePrefix(std::string path);

    const std::string& Path() const { return FPath; }
    // "win32" or "win64" as user.reg states it near its start.
    const std::optional<std::string>& UserArch() const { return FUserArch; }
    // The prefix's architecture; a prefix that does not say (or does not exist) counts as 64-bit.
    bool Is64Bit() const { return FIs64Bit; }
    // The folder for installed programs as a 32-bit program sees it, with a trailing backslash.
    std::string ProgramFilesDir() const override;
    // A Windows path as a path of this system, through the prefix's dosdevices: "X:\a\b" becomes
    // <prefix>/dosdevices/x:/a/b with the drive link resolved and each existing component matched without
    // regard to case. A relative path stays relative; "" stays "", and so does a path longer than Windows
    // allows (32,767 characters), which names no folder.
    std::string ToUnixPath(std::string_view windowsPath) const;

    std::optional<std::string> ReadUserString(std::string_view key, std::string_view name) const override;
    void ExpectUserKeys(std::initializer_list<std::string_view> keys) const override;
    std::string NativePath(std::string_view windowsPath) const override { return ToUnixPath(windowsPath); }
    // system.reg is read at the first question, since few callers ask.
    std::optional<std::string> ReadMachineString32(std::string_view key,
                                                   std::string_view name) const override;

private:
    std::string FPath;
    std::optional<std::string> FUserArch;
    // The keys of user.reg read so far, each with its values (none when the file lacks it).
    mutable std::mutex FUserMutex;
    mutable std::map<std::string, TRegistryFile> FUserKeys;
    bool FIs64Bit = true;
    mutable std::optional<TRegistryFile> FMachine;
};

} // namespace keldrin

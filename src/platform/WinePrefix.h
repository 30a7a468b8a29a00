#pragma once

#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace keldrin {

// Windows path texts (read from the registry or from an editor's ini file) use the backslash.
// Removes one trailing backslash, never more.
std::string ExcludeTrailingBackslash(std::string windowsPath);
// Appends a backslash unless the text ends with one.
std::string IncludeTrailingBackslash(std::string_view windowsPath);

// The Wine prefix in which the editors run: its registry of the current user and its drives.
class TWinePrefix {
public:
    // $WINEPREFIX, else ~/.wine.
    static std::string DefaultPath();

    // Reads the prefix's user.reg once. A missing prefix is no error: every value is then missing.
    explicit TWinePrefix(std::string path);

    const std::string& Path() const { return FPath; }
    const TRegistryFile& UserRegistry() const { return FUser; }
    // The prefix's architecture; a prefix that does not say (or does not exist) counts as 64-bit.
    bool Is64Bit() const { return FIs64Bit; }
    // The folder for installed programs as a 32-bit program sees it, with a trailing backslash.
    std::string ProgramFilesDir() const;
    // A Windows path as a path of this system, through the prefix's dosdevices: "X:\a\b" becomes
    // <prefix>/dosdevices/x:/a/b with the drive link resolved and each existing component matched without
    // regard to case. A relative path stays relative; "" stays "", and so does a path longer than Windows
    // allows (32,767 characters), which names no folder.
    std::string ToUnixPath(std::string_view windowsPath) const;

private:
    std::string FPath;
    TRegistryFile FUser;
    bool FIs64Bit = true;
};

} // namespace keldrin

#include "discovery/DefaultProjectsDir.h"

#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/WinePrefix.h"

namespace keldrin {

std::string LookupDefaultProjectsDir(const TWinePrefix& prefix, const TCodePage& codePage) {
    const std::string programFilesDir = IncludeTrailingBackslash(prefix.ProgramFilesDir());

    // The settings hold Windows paths; the lookup works on them as the editors wrote them and turns
    // only the result into a path of this system.
    const std::string applicationPath = ExcludeTrailingBackslash(
        TRegIniFile(prefix.UserRegistry(), "Software\\ASCII").ReadString("RPG2000", "ApplicationPath", ""));
    const std::string applicationDir = prefix.ToUnixPath(applicationPath);

    std::string result;
    if (!applicationPath.empty() && DirectoryExists(applicationDir)) {
        const TIniFile ini(IncludeTrailingPathDelimiter(applicationDir) + "rpg2000.ini", codePage);
        result = ini.ReadString("RPG2000", "ProjectBasePath", applicationPath);
    } else {
        result = TRegIniFile(prefix.UserRegistry(), "Software\\Enterbrain")
                     .ReadString("RPG2003", "ProjectBasePath", programFilesDir + "ASCII\\RPG Maker");
    }
    return prefix.ToUnixPath(ExcludeTrailingBackslash(std::move(result)));
}

} // namespace keldrin

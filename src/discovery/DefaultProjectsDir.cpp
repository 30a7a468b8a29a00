// The default projects folder: where RPG Maker 2000 and 2003 keep their projects, from their settings.
#include "discovery/DefaultProjectsDir.h"

#include "discovery/EditorHosts.h"
#include "platform/FileSystem.h"
#include "formats/IniFile.h"

namespace keldrin {

std::string LookupDefaultProjectsDir(const TEditorHost& host, const TCodePage& codePage) {
    const std::string programFilesDir = IncludeTrailingBackslash(host.ProgramFilesDir());

    // The settings hold Windows paths; the lookup works on them as the editors wrote them and turns
    // only the result into a path of this system.
    const std::string applicationPath =
        ExcludeTrailingBackslash(host.ReadUserString(Rpg2000SettingsKey, "ApplicationPath").value_or(""));
    const std::string applicationDir = host.NativePath(applicationPath);

    std::string result;
    if (!applicationPath.empty() && DirectoryExists(applicationDir)) {
        const TIniFile ini(IncludeTrailingPathDelimiter(applicationDir) + "rpg2000.ini", codePage);
        result = ini.ReadString("RPG2000", "ProjectBasePath", applicationPath);
    } else {
        result = host.ReadUserString(Rpg2003SettingsKey, "ProjectBasePath")
                     .value_or(programFilesDir + "ASCII\\RPG Maker");
    }
    return host.NativePath(ExcludeTrailingBackslash(std::move(result)));
}

} // namespace keldrin

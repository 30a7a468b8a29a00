// The helpers the keldrin command's groups share.

#include "cli/Commands.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "patcher/Zorvane.h"
#include "discovery/DefaultProjectsDir.h"
#include "discovery/EditorHosts.h"
#include "discovery/ProjectsList.h"
#include "discovery/ProjectsScan.h"
#include "discovery/RuntimePackages.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/FolderArchive.h"
#include "formats/IconImage.h"
#include "formats/IniFile.h"
#include "platform/FolderWalk.h"
#include "platform/Environment.h"
#include "project/ProjectFiles.h"
#include "game/CodePageGuess.h"
#include "project/Executable.h"
#include "game/GameCheck.h"
#include "project/ProjectInfos.h"
#include "game/Standalone.h"
#include "project/RM2kMain.h"

namespace keldrin::cli {

using json = nlohmann::ordered_json;

// The folder comes from the editors' settings as the host opened for this environment keeps them,
// with their bytes read in the system's code page; default-dir prints the result unchanged.
std::string DefaultProjectsDir(const TEnvironment& environment) {
    return LookupDefaultProjectsDir(*OpenEditorsHost(environment), SystemCodePage());
}

// Names from disk need not be UTF-8; JSON output must be.
std::string Dump(const json& value) {
    // Indents by two spaces and leaves non-ASCII characters unescaped, so valid UTF-8 passes
    // through as it is; the replace handler turns each invalid UTF-8 sequence into U+FFFD rather
    // than letting dump throw.
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

} // namespace keldrin::cli

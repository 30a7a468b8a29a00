// keldrin default-dir: where the editors keep their projects.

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

using namespace keldrin;
using json = nlohmann::ordered_json;
using namespace keldrin::cli;

namespace {

// Builds default-dir. Run reads the same bool the parser sets through the shared pointer, after
// this function has returned. The lambda captures the environment by reference, so that
// TEnvironment must outlive the returned TCommand.
TCommand DefaultDirCommand(CLI::App& app, const TEnvironment& environment) {
    auto* line = app.add_subcommand("default-dir", "Print the default projects folder");
    auto all = std::make_shared<bool>();
#ifdef _WIN32
    // The help for --all differs by platform: on Windows the settings sit in the user's registry,
    // elsewhere in Wine prefixes.
    constexpr const char* where =
        "Where the editors' settings are (the user's registry), with the folder they "
        "give, tab-separated";
#else
    constexpr const char* where =
        "Every Wine prefix (~/.wine, Steam's Proton prefixes) that holds the editors' "
        "settings, with the folder it gives, tab-separated, the one in use first";
#endif
    line->add_flag("--all", *all, where);
    return {line, [all, &environment] {
                // Without --all, only the folder of the settings in use is printed.
                if (!*all) {
                    std::cout << DefaultProjectsDir(environment) << '\n';
                    return 0;
                }
                // Every Wine prefix that holds the editors' settings, with the folder it gives.
                for (const TEditorHostFound& found : EditorHostsWithSettings(environment))
                    std::cout << found.Location << '\t'
                              << LookupDefaultProjectsDir(*found.Host, SystemCodePage()) << '\n';
                // Finding no host with settings prints nothing and still exits 0.
                return 0;
            }};
}

} // namespace

namespace keldrin::cli {

// A group of one subcommand, returned as a vector like the other groups.
std::vector<TCommand> DefaultDirCommands(CLI::App& app, const TEnvironment& environment) {
    return {DefaultDirCommand(app, environment)};
}

} // namespace keldrin::cli

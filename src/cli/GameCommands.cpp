// The commands of the game's data: check, standalone.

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
#include "game/Release.h"
#include "game/Standalone.h"
#include "project/RM2kMain.h"

using namespace keldrin;
using json = nlohmann::ordered_json;
using namespace keldrin::cli;

namespace {

// This is the same value as ExitFailed, so a check that finds something missing exits just as a
// failed command does.
constexpr int ExitMissing = 1;

// Every --rtp folder is tested first, and the first unreadable one throws before any check starts.
// Packages is searched only when the check calls the lambda, passing whether the game is a 2003
// one; the search receives the --rtp folders.
TCheckOptions CheckOptions(const std::vector<std::string>& rtpDirs, bool wantUnused,
                           const TEnvironment& environment) {
    for (const std::string& dir : rtpDirs)
        if (const TStatus readable = FolderReadable(dir); !readable.IsOk())
            throw EFailed("The run-time package folder cannot be read: " + readable.Text() + ".");
    TCheckOptions options;
    options.WantUnused = wantUnused;
    // Captures by reference: the returned options must not outlive rtpDirs or the environment.
    // Each caller here uses them within its own call.
    options.Packages = [&rtpDirs, &environment](bool is2003) {
        return FindRuntimePackages(environment, is2003, rtpDirs);
    };
    return options;
}

int Check(const std::string& path, const std::vector<std::string>& rtpDirs, bool asJson, bool wantUnused,
          const TEnvironment& environment) {
    const TProjectInfos project(path);
    // The check report goes to stdout as JSON or text. The exit code is 0 when the check passed
    // and ExitMissing otherwise.
    const TGameCheck check = CheckGame(project, CheckOptions(rtpDirs, wantUnused, environment));
    if (asJson)
        WriteCheckJson(check, std::cout);
    else
        std::cout << FormatCheckReport(check);
    return check.Passed() ? 0 : ExitMissing;
}

int Standalone(const std::string& path, const std::vector<std::string>& rtpDirs,
               const TEnvironment& environment) {
    TProjectInfos project(path);
    // Said before the copies begin, so that a run cut off (a kill, the end of a session) has told what
    // to do.
    const TStandaloneOutcome outcome =
        MakeStandalone(project, CheckOptions(rtpDirs, false, environment), [](std::size_t files) {
            if (files)
                std::cout << "copying " << files << (files == 1 ? " file" : " files")
                          << " from the run-time package; if this run is cut off, running standalone "
                             "again completes it\n"
                          << std::flush;
        });
    // On failure the check report goes to stderr. An empty Left means nothing was changed;
    // otherwise each status that could not be undone is listed on its own indented line.
    if (!outcome.Done) {
        std::cerr << FormatCheckReport(outcome.Check);
        if (outcome.Left.empty())
            throw EFailed(
                "The game was not made standalone, and nothing was changed: " + outcome.Problem.Text() + ".");
        std::string left;
        for (const TStatus& entry : outcome.Left)
            left += "\n  " + entry.Text();
        throw EFailed("The game was not made standalone: " + outcome.Problem.Text() +
                      ". What this run copied could not all be removed again (running standalone again "
                      "completes the game once the reason is gone):" +
                      left);
    }
    for (const std::string& copied : outcome.Copied)
        std::cout << "copied " << copied << '\n';
    // The count picks its noun, e.g. "1 file, " or "3 files, ", and the byte total is shown
    // through FormatSize.
    std::cout << outcome.Copied.size() << (outcome.Copied.size() == 1 ? " file, " : " files, ")
              << TProjectInfos::FormatSize(static_cast<std::int64_t>(outcome.Bytes))
              << " copied from the run-time package; FullPackageFlag=1: the game holds every file it uses\n";
    return 0;
}

// Json and Unused are bound only by the commands that add those flags: check binds both, release
// binds Json only, and standalone leaves both false.
struct TPackageOptions {
    std::string Project;
    std::vector<std::string> Packages;
    bool Json = false, Unused = false;
};

// PROJECT and --rtp, which the commands that look into run-time packages share.
std::shared_ptr<TPackageOptions> PackageOptions(CLI::App& line) {
    // The project folder is required, and --rtp may repeat, appending one folder each time.
    auto o = std::make_shared<TPackageOptions>();
    line.add_option("PROJECT", o->Project, "Project folder")->required();
    line.add_option("--rtp", o->Packages,
                    "A run-time package folder, searched before the ones found (repeatable)");
    return o;
}

TCommand CheckCommand(CLI::App& app, const TEnvironment& environment) {
    auto* line = app.add_subcommand(
        "check", "Tell whether every file the game refers to is there: in the project, only in the run-time "
                 "package, or nowhere (exit 1 when something is missing or the game's data is damaged)");
    auto o = PackageOptions(*line);
    // Only check adds these two flags to its shared options; Run passes them on to Check.
    line->add_flag("--json", o->Json, "Print every reference with its resolution as JSON");
    line->add_flag("--unused", o->Unused, "Also list the files of the asset folders that nothing refers to");
    return {line,
            [o, &environment] { return Check(o->Project, o->Packages, o->Json, o->Unused, environment); }};
}

TCommand StandaloneCommand(CLI::App& app, const TEnvironment& environment) {
    auto* line = app.add_subcommand(
        "standalone", "Copy the run-time package files the game uses into the project, check again and set "
                      "FullPackageFlag=1 (a run that was cut off is completed by running it again)");
    auto o = PackageOptions(*line);
    // Standalone receives only the project and the --rtp folders, never the --json or --unused
    // values.
    return {line, [o, &environment] { return Standalone(o->Project, o->Packages, environment); }};
}

int Release(const std::string& path, const std::vector<std::string>& rtpDirs, const std::string& targetName,
            const std::string& output, bool includeUnused, bool withoutPackageFiles, bool allowMissing,
            bool asJson, const TEnvironment& environment) {
    const TProjectInfos project(path);
    TReleaseOptions options;
    options.Check = CheckOptions(rtpDirs, false, environment);
    // The names map to targets, and any other name falls to ReleaseAll. The option's check admits
    // only the four names, so the fallback is reached only by "all".
    options.Targets = targetName == "windows"   ? ReleaseWindows
                      : targetName == "web"     ? ReleaseWeb
                      : targetName == "easyrpg" ? ReleaseEasyRpg
                                                : ReleaseAll;
    options.Output = output;
    options.IncludeUnused = includeUnused;
    options.WithoutPackageFiles = withoutPackageFiles;
    options.AllowMissing = allowMissing;
    options.JsonManifest = asJson;
    const TReleaseOutcome outcome = MakeRelease(project, options);
    if (!outcome.Done) {
        // With --allow-missing the check report is not printed on failure, even when files are
        // missing.
        if (!outcome.Missing.empty() && !allowMissing)
            std::cerr << FormatCheckReport(outcome.Check);
        throw EFailed("The release was not written, and nothing was left behind: " + outcome.Problem.Text() +
                      ".");
    }
    if (asJson) {
        // The manifest file is read back and printed as written, capped at 1 << 30 = 1,073,741,824
        // bytes.
        std::cout << ReadWholeFile(outcome.Manifest, 1u << 30).Value;
        return 0;
    }
    for (const TReleaseTargetWritten& target : outcome.Targets) {
        std::cout << ReleaseTargetName(target.Target) << ": " << target.Path << " (" << target.Files
                  << " files, " << TProjectInfos::FormatSize(static_cast<std::int64_t>(target.Bytes))
                  << ")\n";
        // Only the web target gets this hint, printed under its line.
        if (target.Target == ReleaseWeb)
            std::cout
                << "  add EasyRPG Player's web program files beside it to play it in a browser; they are "
                   "not part of the release\n";
    }
    // The summary ends with "no run-time package but the project's" when FullPackage is false, and
    // with "no run-time package" when it is true.
    std::cout << outcome.Files.size() << " files shipped, " << outcome.LeftOut.size() << " left out, "
              << outcome.Missing.size() << " missing; FullPackageFlag=" << (outcome.FullPackage ? 1 : 0)
              << "; each target checked again with no run-time package"
              << (outcome.FullPackage ? "" : " but the project's") << "\nmanifest: " << outcome.Manifest
              << '\n';
    return 0;
}

TCommand ReleaseCommand(CLI::App& app, const TEnvironment& environment) {
    auto* line = app.add_subcommand(
        "release",
        "Write the game ready for players: a zip for Windows, a folder for EasyRPG's web player, a "
        "folder for EasyRPG Player, with a manifest; each checked again with no run-time package");
    auto o = PackageOptions(*line);
    struct TReleaseArgs {
        std::string Target, Output;
        bool IncludeUnused = false, WithoutPackageFiles = false, AllowMissing = false;
    };
    // Release's own options live in a second shared pointer. --json is written into the package
    // options, so Run reads from both pointers.
    auto r = std::make_shared<TReleaseArgs>();
    line->add_option("--target", r->Target, "What to write")
        ->required()
        ->check(CLI::IsMember({"windows", "web", "easyrpg", "all"}));
    line->add_option("-o,--output", r->Output, "The folder the release goes into (made when missing)")
        ->required();
    line->add_flag("--include-unused", r->IncludeUnused, "Also ship the files nothing refers to");
    line->add_flag("--without-package-files", r->WithoutPackageFiles,
                   "Leave the run-time package's files out (players install the package; FullPackageFlag=0)");
    line->add_flag("--allow-missing", r->AllowMissing,
                   "Release even when files are missing everywhere (the manifest lists them)");
    line->add_flag("--json", o->Json, "Write the manifest as RELEASE.json and print it");
    return {line, [o, r, &environment] {
                return Release(o->Project, o->Packages, r->Target, r->Output, r->IncludeUnused,
                               r->WithoutPackageFiles, r->AllowMissing, o->Json, environment);
            }};
}

} // namespace

namespace keldrin::cli {

// The order here is the order the help lists them.
std::vector<TCommand> GameCommands(CLI::App& app, const TEnvironment& environment) {
    return {CheckCommand(app, environment), StandaloneCommand(app, environment),
            ReleaseCommand(app, environment)};
}

} // namespace keldrin::cli

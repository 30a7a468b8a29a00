// keldrin: the tool's operations for terminals and scripts.
// Exit status: 0 success, 1 the operation failed or was refused (message on stderr), 2 usage error.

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
#include "platform/IconImage.h"
#include "platform/IniFile.h"
#include "platform/FolderWalk.h"
#include "platform/Environment.h"
#include "project/ProjectFiles.h"
#include "project/CodePageGuess.h"
#include "project/Executable.h"
#include "project/GameCheck.h"
#include "project/ProjectInfos.h"
#include "project/Standalone.h"
#include "project/RM2kMain.h"

using namespace keldrin;
using json = nlohmann::ordered_json;

namespace {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

class EFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string DefaultProjectsDir(const TEnvironment& environment) {
    return LookupDefaultProjectsDir(*OpenEditorsHost(environment), SystemCodePage());
}

// Names from disk need not be UTF-8; JSON output must be.
std::string Dump(const json& value) {
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes)
        hex += {Digits[static_cast<unsigned char>(c) >> 4], Digits[static_cast<unsigned char>(c) & 15]};
    return hex;
}

int List(const std::string& dir, bool asJson, const TEnvironment& environment) {
    const std::string folder = dir.empty() ? DefaultProjectsDir(environment) : dir;
    // The window shows an empty list with its guidance; a script needs to tell that from a folder without
    // projects.
    if (const TStatus readable = FolderReadable(folder); !readable.IsOk())
        throw EFailed("The projects folder cannot be read: " + readable.Text() + ".");
    json out = json::array();
    // The window's list, without the executables it shows the icons of.
    TProjectsList projects;
    projects.WantExecutables = false;
    projects.SetFolder(folder);
    for (const TProjectEntryRef& entry : projects.Entries()) {
        const std::string& title = entry->GetTitle();
        const std::string name = entry->GetFolderName();
        const std::string& path = entry->GetPath();
        if (asJson) {
            json item{{"title", title}, {"folder", name}, {"path", path}};
            // JSON holds only UTF-8: a name of other bytes is shown with U+FFFD, and given exactly in
            // hexadecimal beside it, so that a script can still open the folder.
            if (!IsValidUtf8(path)) {
                item["folder_hex"] = Hex(name);
                item["path_hex"] = Hex(path);
            }
            out.push_back(std::move(item));
        } else {
            std::cout << title << '\t' << name << '\t' << path << '\n';
        }
    }
    if (asJson)
        std::cout << Dump(out) << '\n';
    return 0;
}

int Info(const std::string& path, bool asJson) {
    const TProjectInfos project(path);
    // The settings' defaults would stand in silently for a file the reader refuses.
    if (const TStatus readable = project.SettingsReadable(); readable.Kind == TErrorKind::TooLarge)
        throw EFailed("RPG_RT.ini is not read: " + readable.Text() + " (more than " +
                      std::to_string(profile::MaxFileBytes >> 20) + " MiB).");
    json info;
    info["path"] = project.GetPath();
    info["folder"] = project.GetFolderName();
    info["title"] = project.GetTitle();
    info["rtp_required"] = project.GetRTPRequired();
    const TProjectStatistics statistics = project.GetStatistics();
    info["files"] = statistics.Files;
    info["size_bytes"] = statistics.Bytes;
    info["size"] = TProjectInfos::FormatSize(statistics.Bytes);
    const std::int64_t database = project.GetDatabaseBytes();
    info["database"] = database < 0 ? LoadStr(SNoDatabase) : TProjectInfos::FormatSize(database);
    info["database_bytes"] = database < 0 ? json(nullptr) : json(database);
    info["maps"] = statistics.Maps;
    const TProjectCodePage codePage = project.GetCodePage();
    info["code_page"] = codePage.Number;
    info["code_page_source"] = codePage.FromGame ? "game" : "locale";
    // A declaration that names no code page of the games is reported, and the locale's stands.
    if (!codePage.Unused.empty())
        info["code_page_declared_unused"] = codePage.Unused;
    if (const auto guess = GuessCodePage(project))
        info["code_page_guess"] = {{"code_page", guess->CodePage},
                                   {"confidence", std::round(guess->Confidence * 100) / 100},
                                   {"charset", guess->Charset}};
    const TExecutableInfo exe = DescribeProjectExecutable(project.GetPath());
    info["executable"] = {{"state", ExecutableStateName(exe.State)}, {"sentence", exe.Sentence}};
    if (asJson) {
        std::cout << Dump(info) << '\n';
        return 0;
    }
    for (const auto& [key, value] : info.items()) {
        if (key == "executable")
            std::cout << key << ": " << ExecutableStateName(exe.State) << " (" << exe.Sentence << ")\n";
        else if (key == "code_page_guess")
            std::cout << key << ": " << value["code_page"].get<int>() << " ("
                      << value["charset"].get<std::string>() << ", confidence " << Dump(value["confidence"])
                      << ")\n";
        else
            std::cout << key << ": " << (value.is_string() ? value.get<std::string>() : Dump(value)) << '\n';
    }
    return 0;
}

int SetTitle(const std::string& path, const std::string& title) {
    TProjectInfos project(path);
    std::cout << project.SetTitle(title) << '\n';
    return 0;
}

int Rename(const std::string& path, const std::string& newName) {
    TProjectInfos project(path);
    const TRenameOutcome renamed = project.TryRenameFolder(newName);
    if (renamed.Result != TRenameResult::Done)
        throw EFailed("The folder could not be renamed to \"" + newName + "\". " + renamed.Message());
    if (project.GetFolderName() != newName)
        throw EFailed("The folder could not be renamed to \"" + newName + "\".");
    std::cout << project.GetPath() << '\n';
    return 0;
}

int SetRtp(const std::string& path, const std::string& answer) {
    TProjectInfos project(path);
    project.CheckValid();
    const bool required = answer == "yes";
    project.SetRTPRequired(required);
    if (project.GetRTPRequired() != required)
        throw EFailed("The RTP requirement was not changed.");
    std::cout << (required ? "yes" : "no") << '\n';
    return 0;
}

int Launch(const std::string& path, bool testPlay, bool showTitle, bool windowed,
           const TEnvironment& environment) {
    const TProjectInfos project(path);
    project.CheckValid();
    const TStartOutcome started = project.Launch(testPlay, showTitle, windowed, environment);
    if (!started.IsOk())
        throw EFailed(started.Message());
    std::cout << "started with " << started.Player;
    if (!started.LogFile.empty())
        std::cout << "; its error output goes to " << started.LogFile;
    std::cout << '\n';
    return 0;
}

int Icon(const std::string& path, bool smallIcon, int position, const std::string& outFile) {
    const TProjectInfos project(path);
    // An executable that is no program gets that said rather than "no icon".
    const TExecutableInfo exe = DescribeProjectExecutable(project.GetPath());
    if (exe.State == TExecutableState::Missing)
        throw EFailed("The game has no icon: " + exe.Sentence + ".");
    const TProjectIcon read = project.ReadIcon(position, !smallIcon);
    if (exe.State == TExecutableState::Unreadable || read.Failure == TIconFailure::Unreadable)
        throw EFailed("The icon of " + ProjectExecutablePath(project.GetPath()) + " could not be read: " +
                      (read.Status.IsOk() ? exe.Sentence : read.Status.Reason()) + ".");
    if (exe.State != TExecutableState::Program && exe.State != TExecutableState::Program64)
        throw EFailed("RPG_RT.exe holds no icon: it is " + exe.Sentence + ".");
    if (!read.Icon)
        throw EFailed("RPG_RT.exe holds no icon: " + IconFailureText(read.Failure, position) + ".");
    const TIcon* icon = &*read.Icon;
    const bool asPng = outFile.size() >= 4 &&
                       EqualsNoCaseAscii(std::string_view(outFile).substr(outFile.size() - 4), ".png");
    std::string data;
    if (asPng) {
        const auto png = IconToPng(*icon);
        if (!png)
            throw EFailed("The icon's image cannot be turned into PNG.");
        data = *png;
    } else {
        data.assign(icon->IcoData().begin(), icon->IcoData().end());
    }
    if (const TStatus written = ReplaceFileContents(outFile, data); !written.IsOk())
        throw EFailed("Cannot write " + written.Text() + ".");
    std::cout << outFile << ": " << icon->Width() << 'x' << icon->Height() << '\n';
    return 0;
}

// A line that rewrites itself on a terminal, for work that takes more than a moment.
class TProgressLine {
public:
    // Shown only on a terminal; totalFiles is asked for only then.
    explicit TProgressLine(const std::function<std::uint64_t()>& totalFiles)
        : FShown(ErrorOutputIsTerminal()), FTotal(FShown ? totalFiles() : 0),
          FStart(std::chrono::steady_clock::now()) {}
    ~TProgressLine() {
        if (FDrawn)
            std::cerr << '\n';
    }
    void Show(const TArchiveProgress& progress) {
        const auto now = std::chrono::steady_clock::now();
        if (!FShown || now - FStart < std::chrono::seconds(2) || now - FLast < std::chrono::milliseconds(200))
            return;
        FLast = now;
        FDrawn = true;
        std::cerr << "\rbackup: " << progress.Files << " of " << FTotal << " files, "
                  << (progress.Bytes >> 20) << " MiB" << std::flush;
    }

private:
    bool FShown;
    std::uint64_t FTotal;
    bool FDrawn = false;
    std::chrono::steady_clock::time_point FStart, FLast;
};

int Backup(const std::string& path, const std::string& outFile) {
    if (!FolderArchivesAvailable())
        throw EFailed("backup is not available in this build: it has no zip library.");
    const TProjectInfos project(path);
    const std::string folder = project.GetPath();
    // Beside the project folder, named by it and the time: "Hero 2026-12-14 153000.zip"; a second backup
    // within the same second gets " (2)" and so on.
    std::string archive = outFile;
    if (archive.empty()) {
        const std::string beside = ExtractFilePath(AbsolutePath(folder));
        const std::string base = project.GetFolderName() + " " + LocalTimeStamp(std::time(nullptr));
        archive = beside + base + ".zip";
        for (int n = 2;
             n < 1000 && FindEntryNoCase(ExcludeTrailingPathDelimiter(beside), ExtractFileName(archive)); ++n)
            archive = beside + base + " (" + std::to_string(n) + ").zip";
    }
    // The count needs no size of any file: a walk far quicker than the archive's.
    TProgressLine line([&] { return static_cast<std::uint64_t>(project.GetFileCount()); });
    const TArchiveOutcome written = WriteFolderArchive(
        folder, archive, [](const std::string& name) { return SystemCodePage().ToUtf8(name); },
        [&](const TArchiveProgress& progress) { line.Show(progress); });
    for (const std::string& skipped : written.Skipped)
        std::cerr << "keldrin: left out " << skipped << '\n';
    if (!written.IsOk())
        throw EFailed(written.Message());
    std::cout << archive << ": " << written.Files << " files, "
              << TProjectInfos::FormatSize(static_cast<std::int64_t>(written.Bytes))
              << ", read back and checked\n";
    return 0;
}

constexpr int ExitMissing = 1;

std::string_view ResolutionName(TResolution how) {
    switch (how) {
    case TResolution::None:
        return "none";
    case TResolution::Project:
        return "project";
    case TResolution::RuntimePackage:
        return "runtime_package";
    case TResolution::Missing:
        break;
    }
    return "missing";
}

json PlaceJson(const TUsePlace& place) {
    json out{{"file", place.File}, {"record", place.Record}, {"id", place.Id}, {"name", place.Name}};
    if (place.EventId != 0) {
        out["event"] = place.EventId;
        out["event_name"] = place.EventName;
    }
    if (place.Page != 0)
        out["page"] = place.Page;
    if (place.Command != 0)
        out["command"] = place.Command;
    out["field"] = place.Field;
    out["text"] = place.Text();
    return out;
}

json CheckJson(const TGameCheck& check) {
    json out;
    out["project"] = check.Project;
    out["engine"] = check.Data.Is2003 ? 2003 : 2000;
    out["code_page"] = check.CodePage;
    out["full_package"] = check.FullPackage;
    out["maps_read"] = check.Data.MapsRead;
    out["cancelled"] = check.Data.Cancelled;
    json packages = json::array();
    for (std::size_t i = 0; i < check.Packages.size(); ++i)
        packages.push_back({{"path", check.Packages[i].Path},
                            {"source", check.Packages[i].Source},
                            {"edition", RuntimeEditionName(check.Editions[i])}});
    out["runtime_packages"] = packages;
    json damaged = json::array();
    for (const TDataDamage& damage : check.Data.Damages)
        damaged.push_back({{"file", damage.File},
                           {"offset", damage.Missing ? json(nullptr) : json(damage.Offset)},
                           {"message", damage.Text()}});
    out["damaged"] = damaged;
    auto fullPath = [&](const TResolved& found) -> json {
        if (found.How == TResolution::Project)
            return IncludeTrailingPathDelimiter(check.Project) + found.Path;
        if (found.How == TResolution::RuntimePackage)
            return IncludeTrailingPathDelimiter(check.Packages[static_cast<std::size_t>(found.Root)].Path) +
                   found.Path;
        return nullptr;
    };
    json files = json::array();
    for (const TNamedFile& file : check.Files)
        files.push_back({{"kind", AssetFolder(file.Kind)},
                         {"name", file.Shown},
                         {"name_bytes", Hex(file.Name)},
                         {"resolution", ResolutionName(file.Found.How)},
                         {"missing", check.IsMissing(file)},
                         {"path", fullPath(file.Found)},
                         {"uses", file.Uses.size()}});
    out["files"] = files;
    json references = json::array();
    // The check chose this converter, so the system has it.
    const TCodePage& codePage = *CodePageByNumber(check.CodePage);
    for (std::size_t i = 0; i < check.Data.References.size(); ++i) {
        const TAssetReference& reference = check.Data.References[i];
        references.push_back({{"kind", AssetFolder(reference.Kind)},
                              {"name", codePage.ToUtf8(reference.Name)},
                              {"name_bytes", Hex(reference.Name)},
                              {"resolution", ResolutionName(check.Files[check.FileOf[i]].Found.How)},
                              {"path", fullPath(check.Files[check.FileOf[i]].Found)},
                              {"place", PlaceJson(check.Data.Where(reference))}});
    }
    out["references"] = references;
    out["unused"] = check.Unused;
    json clashes = json::array();
    for (const TCaseClash& clash : check.CaseClashes) {
        json names = json::array();
        for (const std::string& name : clash.Names)
            names.push_back(clash.Folder.empty() ? name : clash.Folder + "/" + name);
        clashes.push_back(names);
    }
    out["case_clashes"] = clashes;
    out["undecodable_names"] = check.Undecodable;
    out["unencodable_names"] = check.Unencodable;
    out["missing_count"] = check.MissingCount();
    out["passed"] = check.Passed();
    return out;
}

TCheckOptions CheckOptions(const std::vector<std::string>& rtpDirs, bool wantUnused,
                           const TEnvironment& environment) {
    for (const std::string& dir : rtpDirs)
        if (const TStatus readable = FolderReadable(dir); !readable.IsOk())
            throw EFailed("The run-time package folder cannot be read: " + readable.Text() + ".");
    TCheckOptions options;
    options.WantUnused = wantUnused;
    options.Packages = [&rtpDirs, &environment](bool is2003) {
        return FindRuntimePackages(environment, is2003, rtpDirs);
    };
    return options;
}

int Check(const std::string& path, const std::vector<std::string>& rtpDirs, bool asJson, bool wantUnused,
          const TEnvironment& environment) {
    const TProjectInfos project(path);
    const TGameCheck check = CheckGame(project, CheckOptions(rtpDirs, wantUnused, environment));
    if (asJson)
        std::cout << Dump(CheckJson(check)) << '\n';
    else
        std::cout << FormatCheckReport(check);
    return check.Passed() ? 0 : ExitMissing;
}

int Standalone(const std::string& path, const std::vector<std::string>& rtpDirs,
               const TEnvironment& environment) {
    TProjectInfos project(path);
    const TStandaloneOutcome outcome = MakeStandalone(project, CheckOptions(rtpDirs, false, environment));
    if (!outcome.Done) {
        std::cerr << FormatCheckReport(outcome.Check);
        throw EFailed("The game was not made standalone, and nothing was changed: " + outcome.Problem + ".");
    }
    for (const std::string& copied : outcome.Copied)
        std::cout << "copied " << copied << '\n';
    std::cout << outcome.Copied.size() << (outcome.Copied.size() == 1 ? " file, " : " files, ")
              << TProjectInfos::FormatSize(static_cast<std::int64_t>(outcome.Bytes))
              << " copied from the run-time package; FullPackageFlag=1: the game holds every file it uses\n";
    return 0;
}

// What the file is, when that explains a status: "" for a 32-bit program or a missing file.
std::string WhatItIs(const std::string& exe) {
    const TExecutableInfo info = DescribeExecutableFile(exe);
    return info.State == TExecutableState::Program || info.State == TExecutableState::Missing
               ? std::string()
               : "; it is " + info.Sentence;
}

int Encoding(const std::string& path, const std::string& choice) {
    TProjectInfos project(path);
    project.CheckValid();
    std::optional<int> wanted;
    if (choice == "auto") {
        const auto guess = GuessCodePage(project);
        if (!guess)
            throw EFailed(project.GetCodePage().FromGame
                              ? "The game declares its code page already; name one, or none, to change it."
                              : "There is no guess: the title and the database are plain ASCII, or too "
                                "little text to tell.");
        wanted = guess->CodePage;
    } else if (choice != "none") {
        int number = 0;
        const auto [end, error] = std::from_chars(choice.data(), choice.data() + choice.size(), number);
        if (error != std::errc() || end != choice.data() + choice.size() || !IsGameCodePage(number))
            throw EFailed("\"" + choice +
                          "\" is not a code page of the games: 874, 932, 936, 949, 950 or 1250 to 1258.");
        if (!CodePageByNumber(number))
            throw EFailed("This system has no converter for code page " + choice + ".");
        wanted = number;
    }
    project.SetDeclaredCodePage(wanted);
    const TProjectCodePage now = project.GetCodePage();
    if (now.FromGame != wanted.has_value() || (wanted && now.Number != *wanted))
        throw EFailed("The code page was not changed: RPG_RT.ini reads back " +
                      (now.FromGame ? std::to_string(now.Number) : std::string("no declaration")) + ".");
    std::cout << (wanted ? "declared: " + std::to_string(*wanted)
                         : "no declaration: the locale's code page " + std::to_string(now.Number))
              << "; the title reads \"" << project.GetTitle() << "\"\n";
    return 0;
}

// The path as the patcher's 8-bit interface takes it (the system's ANSI code page on Windows).
std::string PatcherPath(const std::string& exe, std::string_view what) {
    const auto ansi = AnsiPathOf(exe);
    if (!ansi)
        throw EFailed(std::string(what) + exe +
                      " has a name that the system's code page cannot spell, and no short name.");
    return *ansi;
}

int PatchStatus(const std::string& exe) {
    const std::int32_t status = GetPatchStatus(PatcherPath(exe, "The status could not be asked: ").c_str());
    std::cout << status << ' ' << ZorvaneStatusText(status)
              << (status == ZORVANE_OK ? std::string() : WhatItIs(exe)) << '\n';
    return status == ZORVANE_OK ? 0 : ExitFailed;
}

int Patch(const std::string& exe, const std::string& language) {
    if (!ResolvesInside(exe, ExcludeTrailingPathDelimiter(ExtractFilePath(AbsolutePath(exe)))))
        throw EFailed("The executable couldn't be patched: " + exe +
                      " is a link to a file outside its folder, which is never written.");
    const std::int32_t result = PatchFile(PatcherPath(exe, "The executable couldn't be patched: ").c_str(),
                                          language == "de" ? ZORVANE_GERMAN : ZORVANE_ENGLISH);
    if (result != ZORVANE_OK)
        throw EFailed("The executable couldn't be patched: " + std::to_string(result) + " " +
                      ZorvaneStatusText(result) + WhatItIs(exe) + ".");
    std::cout << "patched: " << exe << " now loads harmony.dll\n";
    return 0;
}

// One subcommand: its part of the command line and the work it does once that is parsed. Its options
// are shared between the two: the parser writes into them, the work reads them.
struct TCommand {
    CLI::App* Line;
    std::function<int()> Run;
};

TCommand DefaultDirCommand(CLI::App& app, const TEnvironment& environment) {
    auto* line = app.add_subcommand("default-dir", "Print the default projects folder");
    auto all = std::make_shared<bool>();
    line->add_flag("--all", *all,
                   "Every Wine prefix (~/.wine, Steam's Proton prefixes) that holds the editors' settings, "
                   "with the folder it gives, tab-separated, the one in use first");
    return {line, [all, &environment] {
                if (!*all) {
                    std::cout << DefaultProjectsDir(environment) << '\n';
                    return 0;
                }
                // Every Wine prefix that holds the editors' settings, with the folder it gives.
                for (const TEditorHostFound& found : EditorHostsWithSettings(environment))
                    std::cout << found.Location << '\t'
                              << LookupDefaultProjectsDir(*found.Host, SystemCodePage()) << '\n';
                return 0;
            }};
}

struct TFolderOptions {
    std::string Folder;
    bool Json = false;
};

TCommand ListCommand(CLI::App& app, const TEnvironment& environment) {
    auto* line =
        app.add_subcommand("list", "List the projects directly inside DIR (default: the default folder)");
    auto o = std::make_shared<TFolderOptions>();
    line->add_option("DIR", o->Folder, "Projects folder");
    line->add_flag("--json", o->Json, "Print a JSON array");
    return {line, [o, &environment] { return List(o->Folder, o->Json, environment); }};
}

TCommand InfoCommand(CLI::App& app) {
    auto* line = app.add_subcommand("info", "Show facts about one project");
    auto o = std::make_shared<TFolderOptions>();
    line->add_option("PROJECT", o->Folder, "Project folder")->required();
    line->add_flag("--json", o->Json, "Print a JSON object");
    return {line, [o] { return Info(o->Folder, o->Json); }};
}

struct TValueOptions {
    std::string Project;
    std::string Value;
};

// A subcommand that sets one thing of a project to VALUE.
TCommand SetterCommand(CLI::App& app, const char* name, const char* description, const char* valueName,
                       const char* valueDescription, int (*run)(const std::string&, const std::string&)) {
    auto* line = app.add_subcommand(name, description);
    auto o = std::make_shared<TValueOptions>();
    line->add_option("PROJECT", o->Project, "Project folder")->required();
    line->add_option(valueName, o->Value, valueDescription)->required();
    return {line, [o, run] { return run(o->Project, o->Value); }};
}

TCommand RtpCommand(CLI::App& app) {
    TCommand command = SetterCommand(app, "rtp", "Set whether the game needs the run-time package", "ANSWER",
                                     "yes: the game needs the RTP; no: it does not", &SetRtp);
    command.Line->get_option("ANSWER")->check(CLI::IsMember({"yes", "no"}));
    return command;
}

TCommand LaunchCommand(CLI::App& app, const TEnvironment& environment) {
    struct TLaunchOptions {
        std::string Project;
        bool TestPlay = false, ShowTitle = false, Windowed = false;
    };
    auto* line =
        app.add_subcommand("launch", "Start the game (under wine, or the player named by KELDRIN_PLAYER)");
    auto o = std::make_shared<TLaunchOptions>();
    line->add_option("PROJECT", o->Project, "Project folder")->required();
    line->add_flag("--test-play", o->TestPlay, "Test play (debug mode)");
    line->add_flag("--show-title", o->ShowTitle, "Show the title screen");
    line->add_flag("--window", o->Windowed, "Play in a window instead of full screen");
    return {line, [o, &environment] {
                return Launch(o->Project, o->TestPlay, o->ShowTitle, o->Windowed, environment);
            }};
}

TCommand BackupCommand(CLI::App& app) {
    auto* line = app.add_subcommand(
        "backup",
        std::string("Write the whole project folder to a zip archive, read it back and check it "
                    "(default: \"FOLDER YYYY-MM-DD HHMMSS.zip\" beside the folder)") +
            (FolderArchivesAvailable() ? "" : "; not available in this build, which has no zip library"));
    auto o = std::make_shared<TValueOptions>();
    line->add_option("PROJECT", o->Project, "Project folder")->required();
    line->add_option("-o,--output", o->Value, "The archive to write; it must not exist yet");
    return {line, [o] { return Backup(o->Project, o->Value); }};
}

TCommand IconCommand(CLI::App& app) {
    struct TIconOptions {
        std::string Project, Output;
        bool Small = false;
        int Position = 0;
    };
    auto* line = app.add_subcommand(
        "icon", "Write the icon of the game's RPG_RT.exe as .ico (or .png when FILE ends so)");
    auto o = std::make_shared<TIconOptions>();
    line->add_option("PROJECT", o->Project, "Project folder")->required();
    line->add_flag("--small", o->Small, "The small (16x16) icon instead of the large (32x32) one");
    line->add_option("--position", o->Position, "Which icon of the executable, 0 for the first")
        ->check(CLI::Range(0, 65535).description("").name("POSITION"))
        ->option_text("N");
    line->add_option("-o,--output", o->Output, "The file to write")->required();
    return {line, [o] { return Icon(o->Project, o->Small, o->Position, o->Output); }};
}

TCommand PatchStatusCommand(CLI::App& app) {
    auto* line =
        app.add_subcommand("patch-status", "Tell whether an executable can get the harmony.dll patch");
    auto exe = std::make_shared<std::string>();
    line->add_option("EXE", *exe, "The game's RPG_RT.exe")->required();
    return {line, [exe] { return PatchStatus(*exe); }};
}

TCommand PatchCommand(CLI::App& app) {
    auto* line = app.add_subcommand("patch", "Patch an executable to load harmony.dll");
    auto o = std::make_shared<TValueOptions>();
    o->Value = "en";
    line->add_option("EXE", o->Project, "The game's RPG_RT.exe")->required();
    line->add_option("--language", o->Value, "Language of the message shown when harmony.dll is missing")
        ->check(CLI::IsMember({"de", "en"}));
    return {line, [o] { return Patch(o->Project, o->Value); }};
}

struct TPackageOptions {
    std::string Project;
    std::vector<std::string> Packages;
    bool Json = false, Unused = false;
};

// PROJECT and --rtp, which the commands that look into run-time packages share.
std::shared_ptr<TPackageOptions> PackageOptions(CLI::App& line) {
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
    line->add_flag("--json", o->Json, "Print every reference with its resolution as JSON");
    line->add_flag("--unused", o->Unused, "Also list the files of the asset folders that nothing refers to");
    return {line,
            [o, &environment] { return Check(o->Project, o->Packages, o->Json, o->Unused, environment); }};
}

TCommand StandaloneCommand(CLI::App& app, const TEnvironment& environment) {
    auto* line = app.add_subcommand(
        "standalone", "Copy the run-time package files the game uses into the project, check again and set "
                      "FullPackageFlag=1");
    auto o = PackageOptions(*line);
    return {line, [o, &environment] { return Standalone(o->Project, o->Packages, environment); }};
}

} // namespace

// The program with its arguments in UTF-8 (the Windows entry converts them first).
int KeldrinMain(int argc, char** argv) {
    // Read once here and handed down: nothing below reads the environment itself.
    const TEnvironment environment = TEnvironment::FromProcess();
    // In-place writes keep a journal; one that a killed run left is undone before any file is touched.
    SetWriteJournalFolder(UserWriteJournalFolder(environment));
    RecoverInterruptedWrites();
    CLI::App app{"Keldrin 2000: RPG Maker 2000/2003 projects from the terminal"};
    app.require_subcommand(1);
    // "/x" is a path on every system, never an option in Windows' style.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string("keldrin ") + KELDRIN_VERSION);
    const TCommand commands[] = {
        DefaultDirCommand(app, environment),
        ListCommand(app, environment),
        InfoCommand(app),
        SetterCommand(app, "set-title", "Change the game title", "TITLE", "New title", &SetTitle),
        SetterCommand(app, "rename", "Rename the project folder", "NEW-NAME", "New folder name", &Rename),
        RtpCommand(app),
        LaunchCommand(app, environment),
        BackupCommand(app),
        IconCommand(app),
        PatchStatusCommand(app),
        PatchCommand(app),
        SetterCommand(
            app, "encoding",
            "Declare the code page of the game's texts for the players ([EasyRPG] Encoding in RPG_RT.ini): "
            "a number, auto (the guess of info), or none (remove the declaration)",
            "CODEPAGE", "874, 932, 936, 949, 950, 1250-1258, auto or none", &Encoding),
        CheckCommand(app, environment),
        StandaloneCommand(app, environment),
    };

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return ExitUsage;
    }

    try {
        for (const TCommand& command : commands)
            if (*command.Line)
                return command.Run();
    } catch (const EIniFileException& e) {
        std::cerr << "keldrin: " << e.what() << (e.Reason().empty() ? "" : " (" + e.Reason() + ")") << '\n';
        return ExitFailed;
    } catch (const std::exception& e) {
        std::cerr << "keldrin: " << e.what() << '\n';
        return ExitFailed;
    }
    return ExitUsage;
}

#ifndef _WIN32
int main(int argc, char** argv) {
    return KeldrinMain(argc, argv);
}
#endif

// The commands of one project's facts and writes: list, info, set-title, rename, rtp, launch, backup,
// encoding, engine.

#include "cli/Commands.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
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
#include "formats/JsonWriter.h"
#include "platform/FolderWalk.h"
#include "platform/Environment.h"
#include "project/ProjectFiles.h"
#include "game/CodePageGuess.h"
#include "game/EngineReport.h"
#include "project/Executable.h"
#include "game/GameCheck.h"
#include "project/ProjectInfos.h"
#include "game/Standalone.h"
#include "project/RM2kMain.h"

using namespace keldrin;
using json = nlohmann::ordered_json;
using namespace keldrin::cli;

namespace {

// Resolves the folder, refuses an unreadable one, then prints each project either as one
// tab-separated line or as one object of a JSON array; it returns 0 even when the folder holds no
// project.
int List(const std::string& dir, bool asJson, const TEnvironment& environment) {
    // An empty DIR means the default projects folder that the environment leads to.
    const std::string folder = dir.empty() ? DefaultProjectsDir(environment) : dir;
    // The window shows an empty list with its guidance; a script needs to tell that from a folder without
    // projects.
    if (const TStatus readable = FolderReadable(folder); !readable.IsOk())
        throw EFailed("The projects folder cannot be read: " + readable.Text() + ".");
    // The window's list, without the executables it shows the icons of; each project printed as it is
    // read and let go, so that tens of thousands take little memory.
    std::optional<TJsonWriter> out;
    // The writer is built only for JSON, so the text form never touches the optional; every later
    // use of out sits behind asJson.
    if (asJson) {
        out.emplace(std::cout);
        out->BeginArray();
    }
    // The callback runs once per project found, and nothing is kept between calls, so memory does
    // not grow with the count.
    ForEachProject(folder, [&](const TProjectEntry& entry) {
        const std::string& title = entry.GetTitle();
        const std::string name = entry.GetFolderName();
        const std::string& path = entry.GetPath();
        // The text form is title, folder name and path, separated by tabs, with one project per
        // line.
        if (!asJson) {
            std::cout << title << '\t' << name << '\t' << path << '\n';
            return;
        }
        out->BeginObject();
        out->Key("title").String(title);
        out->Key("folder").String(name);
        out->Key("path").String(path);
        // JSON holds only UTF-8: a name of other bytes is shown with U+FFFD, and given exactly in
        // hexadecimal beside it, so that a script can still open the folder.
        if (!IsValidUtf8(path)) {
            out->Key("folder_hex").String(HexText(name));
            out->Key("path_hex").String(HexText(path));
        }
        out->EndObject();
    });
    // The array is closed and followed by a line break also when no project was found.
    if (asJson) {
        out->EndArray();
        out->Line();
    }
    return 0;
}

// The engine names accepted by the engine command, quoted in its error messages.
std::string_view EngineNamesText() {
    return "rpg2k, rpg2kv150, rpg2ke, rpg2k3, rpg2k3v105 or rpg2k3e";
}

// Turns an empty string into JSON null, so a script can tell "not known" from a value; for
// example, an empty Build gives "build": null.
json OrNull(const std::string& text) {
    return text.empty() ? json(nullptr) : json(text);
}

// The engine, its patches and the players' verdicts, as the JSON of info.
void AddEngine(json& info, const TEngineReport& report) {
    // Adds four keys in this order: engine, patches, event_commands and runs_on. Info's text form
    // relies on these names to print them its own way.
    const TEngineBuild& engine = report.Engine;
    info["engine"] = {{"family", EngineFamilyName(engine.Family)},
                      {"build", OrNull(engine.Build)},
                      {"easyrpg", OrNull(engine.EasyRpg)},
                      {"maniacs", engine.Maniacs},
                      {"maniacs_version", OrNull(engine.ManiacsVersion)},
                      {"evidence", engine.Evidence},
                      {"doubt", OrNull(engine.Doubt)},
                      {"override", OrNull(report.Override)},
                      {"override_disagrees", report.OverrideDisagrees},
                      {"database_2003", report.DatabaseIs2003}};
    // An empty array rather than null when no patch was found.
    json patches = json::array();
    for (const TPatchFound& patch : report.Patches)
        patches.push_back({{"name", patch.Name}, {"evidence", patch.Evidence}});
    info["patches"] = patches;
    info["event_commands"] = {{"maniacs", report.Commands.Maniacs},
                              {"dynrpg", report.Commands.DynRpg},
                              {"rpg2003", report.Commands.Rpg2003}};
    // Keyed by player name; two entries for one player would leave only the later one.
    json runsOn = json::object();
    for (const TRunsOn& runs : report.RunsOn)
        runsOn[std::string(runs.Player)] = {{"verdict", runs.Verdict}, {"reason", runs.Reason}};
    info["runs_on"] = runsOn;
}

// The same for a person: one line each, the evidence and the override beside the engine.
void PrintEngine(const TEngineReport& report) {
    // The evidence is joined in brackets, so ["a", "b"] prints as " [a; b]" after the engine's
    // text.
    std::cout << "engine: " << report.Engine.Text();
    if (!report.Engine.Evidence.empty()) {
        std::cout << " [";
        for (std::size_t i = 0; i < report.Engine.Evidence.size(); ++i)
            std::cout << (i ? "; " : "") << report.Engine.Evidence[i];
        std::cout << "]";
    }
    std::cout << '\n';
    // Printed only when EasyRPG.ini names an engine; the executable's own name is added only when
    // the two disagree.
    if (!report.Override.empty())
        std::cout << "engine_override: " << report.Override << " (EasyRPG.ini"
                  << (report.OverrideDisagrees ? "; the executable says " + report.Engine.EasyRpg
                                               : std::string())
                  << ")\n";
    // Prints "patches: none", or " A (evidence); B (evidence)" with a space before the first name
    // and "; " between the others.
    std::cout << "patches:";
    if (report.Patches.empty())
        std::cout << " none";
    for (std::size_t i = 0; i < report.Patches.size(); ++i)
        std::cout << (i ? "; " : " ") << report.Patches[i].Name << " (" << report.Patches[i].Evidence << ")";
    std::cout << '\n';
    // One line per player, giving its verdict and the reason for it.
    for (const TRunsOn& runs : report.RunsOn)
        std::cout << "runs_on " << runs.Player << ": " << runs.Verdict << ": " << runs.Reason << '\n';
}

// Builds one ordered JSON object first, then prints it either whole as JSON or as "key: value"
// lines that walk the same keys.
int Info(const std::string& path, bool asJson, const TEnvironment& environment) {
    const TProjectInfos project(path);
    // The settings' defaults would stand in silently for a file the reader refuses.
    if (const TStatus readable = project.SettingsReadable(); readable.Kind == TErrorKind::TooLarge)
        throw EFailed("RPG_RT.ini is not read: " + readable.Text() + " (more than " +
                      std::to_string(profile::MaxFileBytes >> 20) + " MiB).");
    // ordered_json keeps insertion order, so the text form lists the facts in the order they are
    // set here.
    json info;
    info["path"] = project.GetPath();
    info["folder"] = project.GetFolderName();
    info["title"] = project.GetTitle();
    info["rtp_required"] = project.GetRTPRequired();
    const TProjectStatistics statistics = project.GetStatistics();
    info["files"] = statistics.Files;
    info["size_bytes"] = statistics.Bytes;
    info["size"] = TProjectInfos::FormatSize(statistics.Bytes);
    // A negative size means there is no database: "database" then holds the localized sentence and
    // "database_bytes" holds null.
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
    // The key is added only when GuessCodePage returns a guess; otherwise it is absent rather than
    // null.
    if (const auto guess = GuessCodePage(project))
        info["code_page_guess"] = {{"code_page", guess->CodePage},
                                   {"confidence", std::round(guess->Confidence * 100) / 100},
                                   {"charset", guess->Charset}};
    const TExecutableInfo exe = DescribeProjectExecutable(project.GetPath());
    info["executable"] = {{"state", ExecutableStateName(exe.State)}, {"sentence", exe.Sentence}};
    TEngineReportOptions options;
    // ReportEngine may call this to find the installed run-time packages of one engine family; it
    // holds a reference to environment, so it is only valid during this call.
    options.Packages = [&environment](bool is2003) { return FindRuntimePackages(environment, is2003, {}); };
    const TEngineReport engine = ReportEngine(project, options);
    AddEngine(info, engine);
    // Dump gives the whole object on one line.
    if (asJson) {
        std::cout << Dump(info) << '\n';
        return 0;
    }
    // Five keys get their own text form. "engine" prints through PrintEngine, which also covers
    // the patches and runs_on lines, so those two keys are skipped here. Other strings are printed
    // without quotes, and everything else goes through Dump.
    for (const auto& [key, value] : info.items()) {
        if (key == "executable")
            std::cout << key << ": " << ExecutableStateName(exe.State) << " (" << exe.Sentence << ")\n";
        else if (key == "code_page_guess")
            std::cout << key << ": " << value["code_page"].get<int>() << " ("
                      << value["charset"].get<std::string>() << ", confidence " << Dump(value["confidence"])
                      << ")\n";
        else if (key == "engine")
            PrintEngine(engine);
        else if (key == "event_commands")
            std::cout << key << ": maniacs " << value["maniacs"] << ", dynrpg " << value["dynrpg"]
                      << ", rpg2003 " << value["rpg2003"] << '\n';
        else if (key != "patches" && key != "runs_on")
            std::cout << key << ": " << (value.is_string() ? value.get<std::string>() : Dump(value)) << '\n';
    }
    return 0;
}

// Prints whatever SetTitle returns as the result of the change.
int SetTitle(const std::string& path, const std::string& title) {
    TProjectInfos project(path);
    std::cout << project.SetTitle(title) << '\n';
    return 0;
}

// Two checks follow. The result must be Done, and the folder name read back must equal newName, so
// a rename that reports success but lands on another name still fails.
int Rename(const std::string& path, const std::string& newName) {
    TProjectInfos project(path);
    const TRenameOutcome renamed = project.TryRenameFolder(newName);
    if (renamed.Result != TRenameResult::Done)
        throw EFailed("The folder could not be renamed to \"" + newName + "\". " + renamed.Message());
    if (project.GetFolderName() != newName)
        throw EFailed("The folder could not be renamed to \"" + newName + "\".");
    // On success, the project's new path is the only output.
    std::cout << project.GetPath() << '\n';
    return 0;
}

// Any answer other than "yes" counts as no; RtpCommand's check lets only "yes" and "no" through
// the parser.
int SetRtp(const std::string& path, const std::string& answer) {
    TProjectInfos project(path);
    // The project is validated before anything is written.
    project.CheckValid();
    const bool required = answer == "yes";
    project.SetRTPRequired(required);
    // The setting is read back, so a write that did not take throws instead of printing the
    // answer.
    if (project.GetRTPRequired() != required)
        throw EFailed("The RTP requirement was not changed.");
    std::cout << (required ? "yes" : "no") << '\n';
    return 0;
}

int Launch(const std::string& path, bool testPlay, bool showTitle, bool windowed,
           const TEnvironment& environment) {
    const TProjectInfos project(path);
    project.CheckValid();
    // A failed start becomes EFailed, which main reports on stderr with exit status 1.
    const TStartOutcome started = project.Launch(testPlay, showTitle, windowed, environment);
    if (!started.IsOk())
        throw EFailed(started.Message());
    std::cout << "started with " << started.Player;
    // Added only when the player's error output goes to a log file.
    if (!started.LogFile.empty())
        std::cout << "; its error output goes to " << started.LogFile;
    std::cout << '\n';
    return 0;
}

// A line that rewrites itself on a terminal, for work that takes more than a moment.
class TProgressLine {
public:
    // Shown only on a terminal; totalFiles is asked for only then.
    explicit TProgressLine(const std::function<std::uint64_t()>& totalFiles)
        : FShown(ErrorOutputIsTerminal()), FTotal(FShown ? totalFiles() : 0),
          FStart(std::chrono::steady_clock::now()) {}
    // The progress line is ended with a line break only if it was drawn, so later stderr messages
    // start on a fresh line. This also runs when Backup throws.
    ~TProgressLine() {
        if (FDrawn)
            std::cerr << '\n';
    }
    // Throttled: nothing is shown in the first two seconds, then at most one redraw every 200 ms.
    // FLast starts at the clock's epoch, so the first call after two seconds always draws.
    void Show(const TArchiveProgress& progress) {
        const auto now = std::chrono::steady_clock::now();
        if (!FShown || now - FStart < std::chrono::seconds(2) || now - FLast < std::chrono::milliseconds(200))
            return;
        FLast = now;
        FDrawn = true;
        // "\r" rewrites the same line. The size is shown in whole MiB, so 3,500,000 bytes shows as
        // 3.
        std::cerr << "\rbackup: " << progress.Files << " of " << FTotal << " files, "
                  << (progress.Bytes >> 20) << " MiB" << std::flush;
    }

private:
    // Fixed at construction: whether stderr is a terminal.
    bool FShown;
    // Stays 0 when the line is not shown, because the count is never asked for.
    std::uint64_t FTotal;
    bool FDrawn = false;
    std::chrono::steady_clock::time_point FStart, FLast;
};

// Writes the archive, reports skipped files, then prints its path, file count and size. The
// archive is read back and checked by WriteFolderArchive itself.
int Backup(const std::string& path, const std::string& outFile) {
    const TProjectInfos project(path);
    const std::string folder = project.GetPath();
    // Beside the project folder, named by it and the time: "Hero 2026-12-14 153000.zip"; a second backup
    // within the same second gets " (2)" and so on.
    std::string archive = outFile;
    // A default name is made only when no -o was given; an explicit output is used as it stands.
    if (archive.empty()) {
        // The folder that contains the project, so that the archive lands beside it.
        const std::string beside = ExtractFilePath(AbsolutePath(folder));
        const std::string base = project.GetFolderName() + " " + LocalTimeStamp(std::time(nullptr));
        archive = beside + base + ".zip";
        // Tries " (2)" through " (999)" while a file of that name exists. The lookup ignores case,
        // so a name differing only in case counts as taken.
        for (int n = 2;
             n < 1000 && FindEntryNoCase(ExcludeTrailingPathDelimiter(beside), ExtractFileName(archive)); ++n)
            archive = beside + base + " (" + std::to_string(n) + ").zip";
    }
    // The count needs no size of any file: a walk far quicker than the archive's.
    TProgressLine line([&] { return static_cast<std::uint64_t>(project.GetFileCount()); });
    // Entry names are converted from the system code page to UTF-8 before they go into the zip,
    // and each progress report is passed to the terminal line.
    const TArchiveOutcome written = WriteFolderArchive(
        folder, archive, [](const std::string& name) { return SystemCodePage().ToUtf8(name); },
        [&](const TArchiveProgress& progress) { line.Show(progress); });
    // Left-out files are listed even when the archive then fails.
    for (const std::string& skipped : written.Skipped)
        std::cerr << "keldrin: left out " << skipped << '\n';
    if (!written.IsOk())
        throw EFailed(written.Message());
    // The stdout line comes before the progress line's closing break on stderr, which the
    // destructor writes on return.
    std::cout << archive << ": " << written.Files << " files, "
              << TProjectInfos::FormatSize(static_cast<std::int64_t>(written.Bytes))
              << ", read back and checked\n";
    return 0;
}

// CODEPAGE is "auto", "none" or a number. wanted stays empty for "none", which removes the
// declaration.
int Encoding(const std::string& path, const std::string& choice) {
    TProjectInfos project(path);
    project.CheckValid();
    std::optional<int> wanted;
    if (choice == "auto") {
        const auto guess = GuessCodePage(project);
        // No guess has two explanations, told apart by whether the game already declares a code
        // page.
        if (!guess)
            throw EFailed(project.GetCodePage().FromGame
                              ? "The game declares its code page already; name one, or none, to change it."
                              : "There is no guess: the title and the database are plain ASCII, or too "
                                "little text to tell.");
        // A guess below SureGuess is refused rather than declared, and its confidence is shown.
        if (guess->Confidence < SureGuess) {
            char confidence[16];
            // Two decimals, so 0.734 shows as "0.73".
            std::snprintf(confidence, sizeof confidence, "%.2f", guess->Confidence);
            throw EFailed("The guess, code page " + std::to_string(guess->CodePage) +
                          ", has a confidence of " + confidence +
                          ", too little to declare it unasked; name the code page if it is right.");
        }
        wanted = guess->CodePage;
    } else if (choice != "none") {
        // from_chars must use the whole string, so "932x", " 932" and "+932" are all rejected
        // before IsGameCodePage is consulted.
        int number = 0;
        const auto [end, error] = std::from_chars(choice.data(), choice.data() + choice.size(), number);
        if (error != std::errc() || end != choice.data() + choice.size() || !IsGameCodePage(number))
            throw EFailed("\"" + choice +
                          "\" is not a code page of the games: 874, 932, 936, 949, 950 or 1250 to 1258.");
        // A code page of the games is refused when this system cannot convert it.
        if (!CodePageByNumber(number))
            throw EFailed("This system has no converter for code page " + choice + ".");
        wanted = number;
    }
    // std::nullopt removes the declaration; a number writes it.
    project.SetDeclaredCodePage(wanted);
    const TProjectCodePage now = project.GetCodePage();
    // Reads back and compares both whether a declaration exists and its number. For example,
    // wanting 932 but reading back the locale's code page fails.
    if (now.FromGame != wanted.has_value() || (wanted && now.Number != *wanted))
        throw EFailed("The code page was not changed: RPG_RT.ini reads back " +
                      (now.FromGame ? std::to_string(now.Number) : std::string("no declaration")) + ".");
    // The title is printed as the newly chosen code page decodes it, so the user can see whether
    // it reads right.
    std::cout << (wanted ? "declared: " + std::to_string(*wanted)
                         : "no declaration: the locale's code page " + std::to_string(now.Number))
              << "; the title reads \"" << project.GetTitle() << "\"\n";
    return 0;
}

// Option storage shared by list and info: a folder and the --json flag.
struct TFolderOptions {
    std::string Folder;
    bool Json = false;
};

// Sets or removes the engine named in EasyRPG.ini, in the same way as Encoding: choose a value,
// write it, read it back and compare.
int Engine(const std::string& path, const std::string& choice) {
    TProjectInfos project(path);
    project.CheckValid();
    std::string wanted;
    if (choice == "auto") {
        // "auto" takes the engine read from the project's RPG_RT.exe; an empty EasyRpg name means
        // it matches no name the player knows.
        const TEngineBuild engine = EngineOfProjectExecutable(project.GetPath());
        if (engine.EasyRpg.empty())
            throw EFailed("RPG_RT.exe does not tell its engine (" + engine.Text() +
                          "); name one: " + std::string(EngineNamesText()) + ".");
        wanted = engine.EasyRpg;
    } else if (choice != "none") {
        // Any other name must be one of EasyRpgEngineNames; the comparison is exact, including
        // case.
        if (std::find(std::begin(EasyRpgEngineNames), std::end(EasyRpgEngineNames), choice) ==
            std::end(EasyRpgEngineNames))
            throw EFailed("\"" + choice + "\" is not an engine EasyRPG Player knows: " +
                          std::string(EngineNamesText()) + ".");
        wanted = choice;
    }
    // An empty string removes the choice from EasyRPG.ini.
    project.SetEngineOverride(wanted);
    const std::string now = project.GetEngineOverride();
    // The read-back must equal what was asked; "none" expects an empty result.
    if (now != wanted)
        throw EFailed("The engine was not changed: EasyRPG.ini reads back " +
                      (now.empty() ? std::string("no engine") : now) + ".");
    std::cout << (wanted.empty() ? std::string("no engine in EasyRPG.ini: EasyRPG Player guesses")
                                 : "EasyRPG.ini: Engine=" + wanted)
              << '\n';
    return 0;
}

// The options live in a shared_ptr. CLI11 writes into them while parsing, and the run closure
// reads them later, after this function has returned.
TCommand ListCommand(CLI::App& app, const TEnvironment& environment) {
    auto* line =
        app.add_subcommand("list", "List the projects directly inside DIR (default: the default folder)");
    auto o = std::make_shared<TFolderOptions>();
    line->add_option("DIR", o->Folder, "Projects folder");
    line->add_flag("--json", o->Json, "Print a JSON array");
    // environment is captured by reference, so it must outlive the command; main keeps it for the
    // whole run.
    return {line, [o, &environment] { return List(o->Folder, o->Json, environment); }};
}

TCommand InfoCommand(CLI::App& app, const TEnvironment& environment) {
    auto* line = app.add_subcommand("info", "Show facts about one project");
    auto o = std::make_shared<TFolderOptions>();
    // PROJECT is required, so parsing fails with a usage error before Info runs.
    line->add_option("PROJECT", o->Folder, "Project folder")->required();
    line->add_flag("--json", o->Json, "Print a JSON object");
    return {line, [o, &environment] { return Info(o->Folder, o->Json, environment); }};
}

// A subcommand that sets one thing of a project to VALUE.
TCommand SetterCommand(CLI::App& app, const char* name, const char* description, const char* valueName,
                       const char* valueDescription, int (*run)(const std::string&, const std::string&)) {
    // Registers a subcommand with two required positionals, PROJECT and the value, and runs the
    // given function on them.
    auto* line = app.add_subcommand(name, description);
    auto o = std::make_shared<TValueOptions>();
    line->add_option("PROJECT", o->Project, "Project folder")->required();
    line->add_option(valueName, o->Value, valueDescription)->required();
    // run is a plain function pointer copied into the closure, next to the shared options.
    return {line, [o, run] { return run(o->Project, o->Value); }};
}

TCommand RtpCommand(CLI::App& app) {
    TCommand command = SetterCommand(app, "rtp", "Set whether the game needs the run-time package", "ANSWER",
                                     "yes: the game needs the RTP; no: it does not", &SetRtp);
    // Restricts ANSWER to "yes" or "no" at parse time, so SetRtp never sees another word.
    command.Line->get_option("ANSWER")->check(CLI::IsMember({"yes", "no"}));
    return command;
}

TCommand LaunchCommand(CLI::App& app, const TEnvironment& environment) {
    // Local to this command: the project and the three flags Launch passes on.
    struct TLaunchOptions {
        std::string Project;
        bool TestPlay = false, ShowTitle = false, Windowed = false;
    };
#ifdef _WIN32
    // Changes only the help text; how the game is started is up to TProjectInfos::Launch.
    constexpr const char* how = "through Windows' shell";
#else
    constexpr const char* how = "under wine";
#endif
    auto* line = app.add_subcommand("launch", std::string("Start the game (") + how +
                                                  ", or the player named by KELDRIN_PLAYER)");
    auto o = std::make_shared<TLaunchOptions>();
    line->add_option("PROJECT", o->Project, "Project folder")->required();
    line->add_flag("--test-play", o->TestPlay, "Test play (debug mode)");
    line->add_flag("--show-title", o->ShowTitle, "Show the title screen");
    line->add_flag("--window", o->Windowed, "Play in a window instead of full screen");
    // The three flags are passed to Launch in the order test play, title screen, window.
    return {line, [o, &environment] {
                return Launch(o->Project, o->TestPlay, o->ShowTitle, o->Windowed, environment);
            }};
}

TCommand BackupCommand(CLI::App& app) {
    auto* line = app.add_subcommand("backup",
                                    "Write the whole project folder to a zip archive, read it back and "
                                    "check it (default: \"FOLDER YYYY-MM-DD HHMMSS.zip\" beside the folder)");
    auto o = std::make_shared<TValueOptions>();
    line->add_option("PROJECT", o->Project, "Project folder")->required();
    // Optional: an empty value makes Backup choose the timestamped default name.
    line->add_option("-o,--output", o->Value, "The archive to write; it must not exist yet");
    return {line, [o] { return Backup(o->Project, o->Value); }};
}

} // namespace

namespace keldrin::cli {

std::vector<TCommand> ProjectCommands(CLI::App& app, const TEnvironment& environment) {
    // The subcommands of this group, in the order main adds them after the default-folder
    // commands.
    return {
        ListCommand(app, environment),
        InfoCommand(app, environment),
        SetterCommand(app, "set-title", "Change the game title", "TITLE", "New title", &SetTitle),
        SetterCommand(app, "rename", "Rename the project folder", "NEW-NAME", "New folder name", &Rename),
        RtpCommand(app),
        LaunchCommand(app, environment),
        BackupCommand(app),
        SetterCommand(
            app, "encoding",
            "Declare the code page of the game's texts for the players ([EasyRPG] Encoding in RPG_RT.ini): "
            "a number, auto (the guess of info), or none (remove the declaration)",
            "CODEPAGE", "874, 932, 936, 949, 950, 1250-1258, auto or none", &Encoding),
        SetterCommand(
            app, "engine",
            "Choose the engine EasyRPG Player plays the game as ([Game] Engine in EasyRPG.ini): a name, "
            "auto (what RPG_RT.exe is), or none (remove the choice)",
            "ENGINE", "rpg2k, rpg2kv150, rpg2ke, rpg2k3, rpg2k3v105, rpg2k3e, auto or none", &Engine),
    };
}

} // namespace keldrin::cli

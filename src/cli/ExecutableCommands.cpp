// The commands of the game's executable: icon, patch-status, patch.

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

#include "patcher/Patcher.h"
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

// The checks run in a set order. A missing executable fails before any icon is read. An unreadable
// file fails next, with the read's reason unless the read itself succeeded. A file that is neither
// a 32- nor 64-bit program fails with what it is. Only then does a missing icon fail with the icon
// failure's text. --small selects the small icon, so ReadIcon's flag is its negation.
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
    // Only the last four characters decide, in any case: "out.PNG" gives PNG, while "out.ico" or a
    // name shorter than four characters gives ICO bytes. The size test keeps substr in range.
    const bool asPng = outFile.size() >= 4 &&
                       EqualsNoCaseAscii(std::string_view(outFile).substr(outFile.size() - 4), ".png");
    std::string data;
    if (asPng) {
        const auto png = IconToPng(*icon);
        if (!png)
            throw EFailed("The icon's image cannot be turned into PNG.");
        data = *png;
    } else {
        // ICO output is the icon's own ICO bytes, copied unchanged.
        data.assign(icon->IcoData().begin(), icon->IcoData().end());
    }
    if (const TStatus written = ReplaceFileContents(outFile, data); !written.IsOk())
        throw EFailed("Cannot write " + written.Text() + ".");
    // Reports the written file with the icon's pixel size, e.g. "out.ico: 32x32".
    std::cout << outFile << ": " << icon->Width() << 'x' << icon->Height() << '\n';
    return 0;
}

// What the file is, when that explains a status: "" for a 32-bit program or a missing file.
std::string WhatItIs(const std::string& exe) {
    // The result starts with its own separator so callers can append it directly to a status text.
    // For example, Unreadable gives "; " plus the sentence, and a 64-bit program gives "; it is "
    // plus the sentence.
    const TExecutableInfo info = DescribeExecutableFile(exe);
    if (info.State == TExecutableState::Program || info.State == TExecutableState::Missing)
        return {};
    // "it cannot be read" is a sentence of its own.
    return (info.State == TExecutableState::Unreadable ? "; " : "; it is ") + info.Sentence;
}

// The patcher is called through its entry of full paths, not the library's 8-bit one: Windows' ANSI code
// page cannot spell every name, and a drive need not keep the short names that would stand in.
int PatchStatus(const std::string& exe) {
    // Prints the numeric status and its text, adding what the file is only when the status is not
    // ZORVANE_OK. The exit code is 0 only for ZORVANE_OK.
    const std::int32_t status = zorvane::PatchStatusOfFile(exe);
    std::cout << status << ' ' << ZorvaneStatusText(status)
              << (status == ZORVANE_OK ? std::string() : WhatItIs(exe)) << '\n';
    return status == ZORVANE_OK ? 0 : ExitFailed;
}

int Patch(const std::string& exe, const std::string& language) {
    // Before the patcher writes anything, the path must resolve inside the folder of its absolute
    // path, with the trailing separator dropped. A link to a file elsewhere is refused.
    if (!ResolvesInside(exe, ExcludeTrailingPathDelimiter(ExtractFilePath(AbsolutePath(exe)))))
        throw EFailed("The executable couldn't be patched: " + exe +
                      " is a link to a file outside its folder, which is never written.");
    const std::int32_t result =
        zorvane::PatchExecutableFile(exe, language == "de" ? ZORVANE_GERMAN : ZORVANE_ENGLISH);
    if (result != ZORVANE_OK)
        throw EFailed("The executable couldn't be patched: " + std::to_string(result) + " " +
                      ZorvaneStatusText(result) + WhatItIs(exe) + ".");
    std::cout << "patched: " << exe << " now loads harmony.dll\n";
    return 0;
}

TCommand IconCommand(CLI::App& app) {
    struct TIconOptions {
        std::string Project, Output;
        bool Small = false;
        int Position = 0;
    };
    auto* line = app.add_subcommand(
        "icon", "Write the icon of the game's RPG_RT.exe as .ico (or .png when FILE ends so)");
    // The options live in a shared pointer so the parser's writes are still there when Run reads
    // them.
    auto o = std::make_shared<TIconOptions>();
    line->add_option("PROJECT", o->Project, "Project folder")->required();
    line->add_flag("--small", o->Small, "The small (16x16) icon instead of the large (32x32) one");
    // Positions run from 0 to 65535. The empty description and the name shape how the range
    // appears in the help, and "N" is the placeholder shown for the value.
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
    // TValueOptions is reused here: Project holds the EXE path. Value is set to "en" before
    // parsing, so omitting --language keeps English.
    auto o = std::make_shared<TValueOptions>();
    o->Value = "en";
    line->add_option("EXE", o->Project, "The game's RPG_RT.exe")->required();
    line->add_option("--language", o->Value, "Language of the message shown when harmony.dll is missing")
        ->check(CLI::IsMember({"de", "en"}));
    return {line, [o] { return Patch(o->Project, o->Value); }};
}

} // namespace

namespace keldrin::cli {

// The order here is the order the help lists them.
std::vector<TCommand> ExecutableCommands(CLI::App& app) {
    return {IconCommand(app), PatchStatusCommand(app), PatchCommand(app)};
}

} // namespace keldrin::cli

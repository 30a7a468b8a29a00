// The shell: starting a game's player as Windows' ShellExecuteEx does, or through Wine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"

namespace keldrin {

class TEnvironment;

// The window state a start asks for: shown as usual (Windows' value 5).
inline constexpr int ShowCmdShow = 5;

// What a program start asks of Windows' shell (the arguments of its shell call).
struct TShellRequest {
    std::string Verb;       // "open"
    std::string File;       // the program to start, an absolute path
    std::string Parameters; // its command line, words separated by blanks
    std::string Directory;  // its working folder, an absolute path
    int ShowCmd = ShowCmdShow;

    bool operator==(const TShellRequest&) const = default;
};

// Why a start failed; Windows' shell shows a box of its own for each.
enum class TStartFailure {
    None,
    BadPlayerText,       // KELDRIN_PLAYER cannot be split into words (an open quote)
    ExecutableMissing,   // File is not there (only wine needs it)
    FolderMissing,       // Directory is not there
    PlayerMissing,       // the player program is not found (not on PATH, or no such file)
    PlayerNotExecutable, // the player is a folder, or has no execute right
    ExecFailed,          // the system refused to run it (Status says why, Detail in our words when it can)
    SystemError,         // no process could be made, or the like
    ExecutableUnusable,  // File is there but no program Windows would start (Detail says what it is)
};

struct TStartOutcome {
    TStartFailure Failure = TStartFailure::None;
    TStatus Status;      // the system's reason, with the path it concerns
    std::string Player;  // the program that was tried: wine, or KELDRIN_PLAYER's first word
    std::string LogFile; // where the player's error output goes ("" when no log could be made)
    std::string Detail;  // what File is (ExecutableUnusable, ExecutableMissing), why it cannot run
                         // (ExecFailed), how to name the player (PlayerMissing); "" when nothing to add

    bool IsOk() const { return Failure == TStartFailure::None; }
    // One sentence for the user: what failed and which player was tried.
    std::string Message() const;
};

// Splits a command text into words by the shell's quoting rules alone: blanks separate words, '...'
// keeps everything, "..." keeps everything but \" \\ \$ \` and a backslash-newline, and a backslash
// outside quotes keeps the next character. Nothing is expanded. nullopt for an open quote.
std::optional<std::vector<std::string>> SplitCommandWords(std::string_view text);

// The words of a request's Parameters: separated by blanks, nothing quoted.
std::vector<std::string> ParameterWords(std::string_view parameters);

// (On Windows KELDRIN_PLAYER is split as Windows splits a command line, and the game without it is
// started through Windows' shell.)
// Starts the game without a shell and without waiting for it; it outlives the caller and leaves no
// zombie behind. On Linux a Windows program runs under a player: the program and words named by
// KELDRIN_PLAYER (given the words of Parameters, working in Directory, as EasyRPG Player takes them; it
// needs no File), else `wine` from PATH (given File and then the words). The player reads /dev/null
// and writes its output to /dev/null and its error output to a new log file in the user's cache
// folder. Every failure it can know of, up to and including the exec in the new process, is reported.
// KELDRIN_PLAYER, PATH, XDG_CACHE_HOME and HOME come from `environment`; the player inherits the
// process's environment.
TStartOutcome StartProgram(const TShellRequest& request, const TEnvironment& environment);

// The folder of the start logs: XDG_CACHE_HOME's keldrin, else HOME's .cache/keldrin.
std::string StartLogFolder(const TEnvironment& environment);

} // namespace keldrin

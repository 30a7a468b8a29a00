#pragma once

#include <string>

namespace keldrin {

inline constexpr int SW_SHOW = 5;

// What a program start asks of the platform shell (the arguments of ShellExecuteA).
struct TShellRequest {
    std::string Verb;       // "open"
    std::string File;       // the program to start
    std::string Parameters; // its command line, words separated by blanks
    std::string Directory;  // its working folder
    int ShowCmd = SW_SHOW;

    bool operator==(const TShellRequest&) const = default;
};

// Starts the program without a shell and without waiting for it; it outlives the caller and leaves no
// zombie behind. On Linux a Windows program runs under a player: the program named by KELDRIN_PLAYER
// (given the words of Parameters, working in Directory, as EasyRPG Player takes them), else `wine` from
// PATH (given File and then the words). False when File is missing or no player can be found (one line
// on stderr says so) or the start fails; the caller reports nothing either way.
bool ShellExecute(const TShellRequest& request);

} // namespace keldrin

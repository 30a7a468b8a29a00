// The state of a game's RPG_RT.exe (a program, missing, a Git LFS pointer, damaged), for telling why it
// cannot start.
#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "project/ProjectFiles.h"

namespace keldrin {

// What a game's RPG_RT.exe is, for telling a user why a game cannot start or has no icon.
enum class TExecutableState {
    Program,    // a 32-bit Windows program, as the run-time programs are
    Missing,    // no RPG_RT.exe (Sentence names another player in the folder, when there is one)
    Unreadable, // cannot be read (Sentence says why)
    Empty,
    GitLfsPointer, // the pointer file of Git LFS, not the program
    Text,          // a text file
    DosProgram,    // a program for DOS
    Program64,     // a 64-bit (PE32+) Windows program
    OtherMachine,  // a Windows program for another processor
    NotAProgram,   // anything else
};

struct TExecutableInfo {
    TExecutableState State = TExecutableState::Missing;
    std::string Sentence; // for the user, beginning in lower case: "a Git LFS pointer, not the program; ..."
    std::string OtherPlayer; // with Missing: the other player found in the folder, else ""
};

// The state's name in the command's JSON: "program", "missing", "git-lfs-pointer", ...
std::string_view ExecutableStateName(TExecutableState state);

// The one rule for where a game's program is: the project folder's RPG_RT.exe in any letter case, as
// Wine finds it (a folder or pipe of that name does not count). nullopt when there is none.
// `spelledAs`, the spelling found before, spares the listing while it holds.
std::optional<TFoundFile> LocateProjectExecutable(const std::string& folder,
                                                  std::string_view spelledAs = ProjectExecutableFile);
// Its path as spelled on disk, or FOLDER/RPG_RT.exe when there is none (for messages and for the
// program to start, which then reports it missing).
std::string ProjectExecutablePath(const std::string& folder);

// What the file is. Never fails.
TExecutableInfo DescribeExecutableFile(const std::string& path);
// What the project folder's RPG_RT.exe (any letter case) is; when there is none, another player in the
// folder: EasyRPG Player's Player.exe, or another 32-bit program whose data names the game's data files,
// as a renamed run-time program's does.
TExecutableInfo DescribeProjectExecutable(const std::string& folder);

// Whether Windows would start it at all (a 64-bit program on a 64-bit Windows too).
bool CanRun(TExecutableState state);

} // namespace keldrin

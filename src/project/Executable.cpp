// The state of a game's RPG_RT.exe (a program, missing, a Git LFS pointer, damaged), for telling why it
// cannot start.
#include "project/Executable.h"

#include <algorithm>
#include <cstdio>

#include "platform/ByteSource.h"
#include "platform/FileSystem.h"
#include "formats/PeFile.h"
#include "project/ProjectFiles.h"

namespace keldrin {

namespace {

constexpr std::uint16_t MachineAmd64 = 0x8664;

// Compares the prefix with at most its own length of `text`, so a text shorter than the prefix
// never matches.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Printable ASCII, line breaks, tabs and UTF-8 letters: what an editor writes, never a program.
bool LooksLikeText(std::string_view head) {
    // Only control bytes other than line feed, carriage return and tab count against text; every
    // byte from 0x20 up passes, so bytes of 0x80 and above are taken without checking that they
    // form valid UTF-8.
    return std::none_of(head.begin(), head.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\n' && b != '\r' && b != '\t';
    });
}

} // namespace

std::string_view ExecutableStateName(TExecutableState state) {
    switch (state) {
    case TExecutableState::Program:
        return "program";
    case TExecutableState::Missing:
        return "missing";
    case TExecutableState::Unreadable:
        return "unreadable";
    case TExecutableState::Empty:
        return "empty";
    case TExecutableState::GitLfsPointer:
        return "git-lfs-pointer";
    case TExecutableState::Text:
        return "text";
    case TExecutableState::DosProgram:
        return "dos-program";
    case TExecutableState::Program64:
        return "64-bit-program";
    case TExecutableState::OtherMachine:
        return "other-machine";
    case TExecutableState::NotAProgram:
        return "not-a-program";
    }
    // Reached only by a value outside the listed states; it reads as the most general failure.
    return "not-a-program";
}

bool CanRun(TExecutableState state) {
    return state == TExecutableState::Program || state == TExecutableState::Program64;
}

TExecutableInfo DescribeExecutableFile(const std::string& path) {
    TExecutableInfo info;
    // Sets the state and sentence and returns a copy of `info`, so each early return below gives a
    // finished answer.
    auto set = [&](TExecutableState state, std::string sentence) {
        info.State = state;
        info.Sentence = std::move(sentence);
        return info;
    };
    // One open serves the head and the headers.
    const auto opened = OpenFileBytes(path);
    // A name that is not found is Missing only when no entry of its folder matches it in any
    // letter case; otherwise the entry exists but cannot be opened, so it is Unreadable with the
    // open's reason.
    if (!opened.IsOk()) {
        // A link to nothing is there, but cannot be read.
        if (opened.Status.Kind == TErrorKind::NotFound &&
            !FindEntryNoCase(ExcludeTrailingPathDelimiter(ExtractFilePath(AbsolutePath(path))),
                             ExtractFileName(path)))
            return set(TExecutableState::Missing, "there is no such file");
        return set(TExecutableState::Unreadable, "it cannot be read: " + opened.Status.Reason());
    }
    const TByteSource* bytes = opened.Value.get();
    // At most the first 512 bytes are read: a 2-byte file holding "MZ" gives a head of two bytes,
    // and an empty file gives an empty head.
    std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(bytes->Size(), 512)), '\0');
    if (!bytes->ReadAt(0, head.data(), head.size()))
        return set(TExecutableState::Unreadable, "it cannot be read");
    if (head.empty())
        return set(TExecutableState::Empty, "an empty file, not the program");
    // The first line of a Git LFS pointer names the pointer format by its address; older pointers used
    // the earlier names of the project.
    for (std::string_view pointer : {"version https://git-lfs.github.com/",
                                     "version https://hawser.github.com/", "version http://git-media.io/"})
        if (StartsWith(head, pointer))
            return set(TExecutableState::GitLfsPointer,
                       "a Git LFS pointer, not the program; fetch the real file (git lfs pull)");
    // Without the "MZ" start it is no program of any kind, and the head alone decides between text
    // and other data.
    if (!StartsWith(head, "MZ"))
        return LooksLikeText(head) ? set(TExecutableState::Text, "a text file, not a program")
                                   : set(TExecutableState::NotAProgram, "not a Windows program");
    // An "MZ" file whose Windows headers cannot be read is reported as DOS or damaged rather than
    // as not a program.
    const auto headers = pe::ReadHeaders(*bytes);
    if (!headers)
        return set(TExecutableState::DosProgram, "a DOS program (or a damaged one), not a Windows program");
    // Either sign of 64 bits is enough, and CanRun still treats this state as runnable.
    if (headers->Is64 || headers->Machine == MachineAmd64)
        return set(TExecutableState::Program64,
                   "a 64-bit Windows program, not the games' 32-bit run-time program");
    if (headers->Machine != pe::MachineI386) {
        // The machine type is shown as four hex digits, for example 0x01C4.
        char machine[16];
        std::snprintf(machine, sizeof machine, "0x%04X", static_cast<unsigned>(headers->Machine));
        return set(TExecutableState::OtherMachine,
                   std::string("a Windows program for another processor (machine type ") + machine + ")");
    }
    return set(TExecutableState::Program, "a 32-bit Windows program");
}

namespace {

// Whether a program's bytes name the game's data files, as a run-time program (renamed or not) does.
bool NamesGameData(const std::string& path) {
    // At most 64 MiB (64 << 20 bytes) is read; a failed read counts as naming no game data.
    const auto bytes = ReadWholeFile(path, 64u << 20);
    if (!bytes.IsOk())
        return false;
    const std::string_view data = bytes.Value;
    return data.find("RPG_RT.ldb") != std::string_view::npos ||
           data.find("RPG_RT.lmt") != std::string_view::npos;
}

} // namespace

std::optional<TFoundFile> LocateProjectExecutable(const std::string& folder, std::string_view spelledAs) {
    // Any letter case of the name counts; only RPG_RT.exe's spellings are taken.
    if (!EqualsNoCaseAscii(spelledAs, ProjectExecutableFile))
        spelledAs = ProjectExecutableFile;
    return LocateFileNoCase(folder, spelledAs);
}

std::string ProjectExecutablePath(const std::string& folder) {
    if (auto found = LocateProjectExecutable(folder))
        return std::move(found->Path);
    // Gives the path where the file would be even when it is absent, so callers always get a path.
    return IncludeTrailingPathDelimiter(folder) + std::string(ProjectExecutableFile);
}

TExecutableInfo DescribeProjectExecutable(const std::string& folder) {
    if (const auto exe = LocateProjectExecutable(folder))
        return DescribeExecutableFile(exe->Path);
    TExecutableInfo info{TExecutableState::Missing, "there is no RPG_RT.exe", {}};
    const auto listing = ListFolder(folder);
    // EasyRPG Player first: it needs no run-time program at all.
    for (const TFolderEntry& entry : listing.Value)
        if (entry.IsFile && EqualsNoCaseAscii(entry.Name, "Player.exe")) {
            info.OtherPlayer = entry.Name;
            info.Sentence += "; the folder holds " + entry.Name +
                             ", EasyRPG Player's program, which plays the game without it";
            return info;
        }
    for (const TFolderEntry& entry : listing.Value) {
        const std::string name = entry.Name;
        // The length check comes before the substr so that a name shorter than four bytes, such as
        // "a.e", is skipped instead of being cut at a wrapped position.
        if (!entry.IsFile || name.size() < 4 ||
            !EqualsNoCaseAscii(std::string_view(name).substr(name.size() - 4), ".exe"))
            continue;
        const std::string path = IncludeTrailingPathDelimiter(folder) + name;
        // Only a 32-bit program qualifies, and only then is the whole file read for the data
        // names; the first match in listing order wins.
        if (DescribeExecutableFile(path).State == TExecutableState::Program && NamesGameData(path)) {
            info.OtherPlayer = name;
            info.Sentence +=
                "; the folder holds " + name + ", which reads the game's data as a run-time program does";
            return info;
        }
    }
    // With no other player, only the base sentence remains.
    return info;
}

} // namespace keldrin

// The game check: every file a game's data refers to, found in the game, in a run-time package, or missing.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Status.h"
#include "game/GameData.h"

namespace keldrin {

class TCodePage;
class TProjectInfos;

// A folder that holds a run-time package (its asset folders), and where the tool learnt of it.
struct TRuntimePackageFolder {
    std::string Path;
    std::string Source; // "--rtp", "registry (HKEY_CURRENT_USER) of /home/u/.wine", "RPG2K_RTP_PATH", ...
};

// Which edition a run-time package is, by the names of files that each edition holds.
enum class TRuntimeEdition { Unknown, Japanese, English };

enum class TResolution : std::uint8_t {
    None,           // a name that means "nothing" (an audio name in parentheses that no file has)
    Project,        // found in the project folder
    RuntimePackage, // found only in a run-time package
    Missing,        // found nowhere
};

// Where one reference was found: Root is -1 for the project, else the index of the run-time package;
// Path is the file relative to that root, as spelled on disk ("CharSet/Hero.png").
struct TResolved {
    TResolution How = TResolution::Missing;
    int Root = -1;
    std::string Path;
};

// A file that several references name, with every place (in the order found).
struct TNamedFile {
    TAssetKind Kind = TAssetKind::Backdrop;
    std::string Name;  // as stored, in the game's code page
    std::string Shown; // the name in UTF-8 (undecodable bytes as <XX>)
    TResolved Found;
    std::vector<std::uint32_t> Uses; // indexes into TGameCheck::Data.References
};

struct TCaseClash {
    std::string Folder; // relative to the project ("" for the project folder itself)
    std::vector<std::string> Names;
};

// Why an entry of a run-time package is not taken as one of its own regular files, as data, with the
// English sentence of the command.
struct TPackageRefusal {
    enum class TWhy : std::uint8_t {
        Unfollowable,   // its links lead nowhere
        LinkOutside,    // a link that leads out of the package folder, to Target
        NotRegularFile, // a device, pipe or socket
        Unreadable,     // Status says why
    };
    TWhy Why = TWhy::Unfollowable;
    std::string Path; // the entry, in the package folder
    std::string Target;
    TStatus Status;
    std::string Text() const;
};

// Why the package's entry at `relative` is not one of its own regular files (nullopt when it is): a
// link that leads out of the package folder, or no regular file at all (a device, pipe or socket).
std::optional<TPackageRefusal> PackageFileRefusal(const std::string& package, const std::string& relative);

struct TGameCheck {
    std::string Project;
    TGameData Data;
    int CodePage = 1252;
    bool FullPackage = false; // FullPackageFlag=1: the game must hold every file itself
    std::vector<TRuntimePackageFolder> Packages;
    std::vector<TRuntimeEdition> Editions; // per package
    std::vector<std::uint32_t> FileOf;     // per reference of Data: its file in Files
    // Distinct files by kind and name (letter case aside), in kind order then name order.
    std::vector<TNamedFile> Files;
    // Files of the project's asset folders that no reference resolves to (only when asked for).
    std::vector<std::string> Unused;
    std::vector<TCaseClash> CaseClashes;
    // Names the code page cannot hold: references whose bytes it leaves undefined, and asset files whose
    // names it cannot write.
    std::vector<std::string> Undecodable;
    std::vector<std::string> Unencodable;
    // Entries of a run-time package that are not taken as the game's files, each with why: a link that
    // leads out of the package, or a device, pipe or socket. A package folder is foreign input.
    std::vector<TPackageRefusal> Refused;
    // For a game that declares no code page: the guessed one, when more of the names it misses resolve
    // under it (0: none), and how many are missing then.
    int BetterCodePage = 0;
    std::size_t MissingUnderBetter = 0;

    // A file counts as missing when it is found nowhere, or only in a run-time package while the game
    // says it holds everything itself.
    bool IsMissing(const TNamedFile& file) const {
        return file.Found.How == TResolution::Missing ||
               (FullPackage && file.Found.How == TResolution::RuntimePackage);
    }
    std::size_t MissingCount() const;
    std::size_t RuntimeOnlyCount() const;
    // Nothing missing, no damaged data, not cancelled.
    bool Passed() const;
};

struct TCheckOptions {
    // The run-time packages to search, for the engine the database names (true: RPG Maker 2003).
    std::function<std::vector<TRuntimePackageFolder>(bool is2003)> Packages;
    bool WantUnused = false;
    const std::atomic<bool>* Cancel = nullptr;
    // Hears of the maps read while the game's data is read (see ReadGameData).
    TDataProgress Progress;
};

// What a check takes from the game's settings: the code page of its texts and FullPackageFlag.
struct TCheckSettings {
    int CodePage = 1252;
    bool FullPackage = false;
    bool Declared = false; // the game declares its code page ([EasyRPG] Encoding)
};
// Raises ERM2kInvalidPath for an invalid record.
TCheckSettings CheckSettingsOf(const TProjectInfos& project);

// Reads the game's data and resolves every file it names as the players do: the project folder first,
// then each run-time package in order; letter case aside; the kind's extensions in the players' order.
// Raises ERM2kInvalidPath for an invalid record; every other trouble is part of the result.
TGameCheck CheckGame(const TProjectInfos& project, const TCheckOptions& options);
// The same on a folder whose settings were read before. It converts texts with code page converters of
// its own, so it may run on a thread of its own while the rest of the program goes on.
TGameCheck CheckGameFolder(const std::string& folder, const TCheckSettings& settings,
                           const TCheckOptions& options);

// The edition of a run-time package folder, from the names of a few files every edition holds.
TRuntimeEdition RuntimeEditionOf(const std::string& folder, const TCodePage& codePage);
std::string_view RuntimeEditionName(TRuntimeEdition edition);

// The report for a person: what is missing first, with the first places each is used, then what only a
// run-time package has, damaged data, names, letter case and (when gathered) unused files.
std::string FormatCheckReport(const TGameCheck& check);

// The same result as JSON, written as it is made (a check of a million references is never held as one
// document): the game's facts, the packages, the damage, each distinct file, each reference with its
// place, the names and the outcome. Texts that are no UTF-8 show U+FFFD for each undecodable part.
void WriteCheckJson(const TGameCheck& check, std::ostream& out);
// "project", "runtime_package", "missing" or "none": how a file was found, in the JSON.
std::string_view ResolutionName(TResolution how);

// Names compared as the players compare them: letter case aside (ASCII, Latin-1, Greek, Cyrillic),
// full-width ASCII as ASCII.
std::string FoldName(std::string_view utf8);

} // namespace keldrin

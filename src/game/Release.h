// The release of a game: a zip for Windows, a folder for EasyRPG's web player or EasyRPG Player, proven
// complete.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/GameCheck.h"
#include "game/ShipProblem.h"

namespace keldrin {

class TProjectInfos;

// What a release writes: a zip for Windows, a folder for EasyRPG's web player, a folder for EasyRPG
// Player.
enum TReleaseTarget : unsigned {
    ReleaseWindows = 1,
    ReleaseWeb = 2,
    ReleaseEasyRpg = 4,
    ReleaseAll = 7,
};

struct TReleaseProgress {
    std::string Step;       // "windows", "web", "easyrpg", "checksums", "check"
    std::uint64_t Done = 0; // bytes of the step so far
    std::uint64_t Total = 0;
};

struct TReleaseOptions {
    TCheckOptions Check; // the run-time packages to search, and the cancel flag
    unsigned Targets = 0;
    std::string Output; // the folder the targets go into (made when missing)
    bool IncludeUnused = false;
    bool WithoutPackageFiles = false;
    bool AllowMissing = false;
    bool JsonManifest = false;
    std::function<void(const TReleaseProgress&)> Progress;
};

enum class TReleaseSource : std::uint8_t { Project, RuntimePackage, Made };

// One file of the release: where it goes (UTF-8, '/' between folders, below the game's folder), where
// it comes from, its size and SHA-256.
struct TReleaseFile {
    std::string Path;
    std::string Source; // the file read ("" for Made)
    TReleaseSource From = TReleaseSource::Project;
    std::uint64_t Size = 0;
    std::string Sha256;
    std::string Bytes; // the contents of a made file (the release's RPG_RT.ini)
};

struct TLeftOut {
    std::string Path; // relative to the project, UTF-8; a folder's ends in '/'
    std::string Why;
};

struct TReleaseTargetWritten {
    unsigned Target = 0;
    std::string Path;        // the archive or folder
    std::uint64_t Files = 0; // files in it, the web index included
    std::uint64_t Bytes = 0;
};

struct TReleaseOutcome {
    bool Done = false;
    TShipProblem Problem; // why not; nothing was left behind then
    std::string Folder;   // the game's folder name in the release
    TGameCheck Check;     // the check of the project
    std::vector<TReleaseFile> Files;
    std::vector<TLeftOut> LeftOut;
    std::vector<std::string> Missing; // files found nowhere, shipped missing with AllowMissing
    bool FullPackage = false;         // FullPackageFlag of the release's RPG_RT.ini
    std::vector<TReleaseTargetWritten> Targets;
    std::string Manifest; // its path
    std::uint64_t Bytes() const;
};

// Makes the release of a game: the files it needs, from the project and its run-time packages, into each
// target asked for; each target is checked again afterwards with no run-time package (unless the
// package's files are left out) and appears only complete. A failure removes all that this run wrote.
// Raises ERM2kInvalidPath for an invalid record.
TReleaseOutcome MakeRelease(const TProjectInfos& project, const TReleaseOptions& options);
// The same on a folder whose settings were read before; it may run on a thread of its own.
TReleaseOutcome MakeFolderRelease(const std::string& folder, const TCheckSettings& settings,
                                  const TReleaseOptions& options);

// The name of a target ("windows", "web", "easyrpg").
std::string_view ReleaseTargetName(unsigned target);

// The keys of the web player's file index for one folder level: the name in lower case and NFKC, without
// its extension below the game's top folder (except for .ini and .po files); "exfont" for ExFont at the
// top. nullopt when the system has no Unicode library.
std::optional<std::string> WebIndexKey(const std::string& name, bool top);
// The web player's index.json of a file list (paths as in TReleaseFile, folders implied).
std::optional<std::string> WebIndexJson(const std::vector<std::string>& paths, const std::string& date);

// The manifest as written to RELEASE.txt, and as RELEASE.json.
std::string FormatReleaseManifest(const TReleaseOutcome& outcome);
std::string ReleaseManifestJson(const TReleaseOutcome& outcome);

} // namespace keldrin

// Why a game was not made standalone or released: the reason as data, and in the command's English.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Status.h"
#include "formats/IniFile.h"
#include "game/GameCheck.h"

namespace keldrin {

// The reason a run of standalone or of a release stopped, with its values (the file, the target, the
// system's error), so that a window words it in its own language; Text() is the command's English
// sentence, which scripts read.
struct TShipProblem {
    enum class TWhy : std::uint8_t {
        None,
        DataDamaged,       // Damage: the game's data cannot be read whole
        Unresolved,        // Count files found nowhere (standalone), and Refusals of the packages
        MissingFiles,      // Count files found nowhere (a release), Path the first of them
        PackageRefused,    // Refusals' one entry: a package file that is not the package's own
        FolderIsLink,      // Path: a folder of the project that is a link
        CannotMakeFolder,  // Status
        CannotMake,        // Status: a folder of the archive's read-back copy
        CannotRead,        // Status
        CannotWrite,       // Status
        CannotList,        // Status: the project folder
        CannotCopy,        // Status
        CannotFlush,       // Status
        CannotName,        // Status: a written target could not take its name
        StillMissing,      // Path (kind folder/name): not in the project after the copies
        FlagNotSet,        // FullPackageFlag could not be written: Ini, Refusal or Detail says why
        FlagNotReadBack,   // it was written but does not read back as 1
        ReleaseFlagNotSet, // the release's own RPG_RT.ini: Refusal or Detail says why
        NoTarget,
        NoOutput,
        OutputInsideProject,
        Exists, // Path: something of the name is in the output folder already
        Cancelled,
        NoSettings,          // the project has no RPG_RT.ini
        ReadsBackDamaged,    // Target's written copy, Damage
        ProofMissing,        // Target's written copy lacks Path
        CannotMakeStage,     // Path: the folder a stage was to be made in
        ChangedWhileRead,    // Path: the source
        ChangedWhileWritten, // Path: the source
        NoUnicodeLibrary,    // the web player's index needs ICU
        CannotRemoveMarker,  // Path: the stage
        TargetExists,        // Path: the target's name was taken while it was written
        ArchiveNotWritten,   // Status, Detail (the archive's own words)
        ArchiveOutside,      // Path: an entry outside the game's folder
        ArchiveUnlisted,     // Path: an entry the release does not list
        ArchiveUnreadable,   // Status
        ArchiveShort,        // fewer files than listed
    };
    TWhy Why = TWhy::None;
    TStatus Status;
    std::string Path;
    std::size_t Count = 0;
    unsigned Target = 0; // a TReleaseTarget
    TDataDamage Damage;
    std::vector<TPackageRefusal> Refusals;
    std::optional<EIniFileException> Ini;
    std::optional<EIniValueRefused> Refusal;
    std::string Detail; // English words of a lower layer that has no data for them (an exception's text)

    explicit operator bool() const { return Why != TWhy::None; }
    // The English sentence, without its full stop ("cannot read PATH: permission denied").
    std::string Text() const;

    // A reason with no values, with the status it concerns, or with the path it names.
    static TShipProblem Of(TWhy why);
    static TShipProblem Of(TWhy why, TStatus status);
    static TShipProblem Of(TWhy why, std::string path);
};

} // namespace keldrin

// Standalone: copies the files a game takes from a run-time package into the game, so it runs without one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Status.h"
#include "game/GameCheck.h"
#include "game/ShipProblem.h"

namespace keldrin {

class TProjectInfos;

struct TStandaloneOutcome {
    bool Done = false;
    TShipProblem Problem;            // why not (none when done)
    std::vector<std::string> Copied; // project-relative paths of the files copied in
    std::uint64_t Bytes = 0;
    TGameCheck Check;          // the check after the copies (or the one that refused them)
    std::vector<TStatus> Left; // what a failed run copied and could not take out again, with why
};

// Makes the game hold every file it uses: copies the files that it finds only in a run-time package into
// the project's asset folders (never over an existing file; each file complete or not there), checks the
// game again and, when nothing is missing, sets FullPackageFlag=1. Refuses before copying anything when a
// file is missing everywhere or the game's data is damaged. Any failure removes what this run copied and
// the folders it made, so the project is as it was (Left names what could not be removed). Only regular
// files that lie inside a package folder are copied, never what its links lead to outside it nor a
// device, pipe or socket; the copies get the usual mode of new files. A run that is killed leaves
// whole files only (besides empty folders and hidden temporary files, which the next run's writes in
// those folders take away): the next run copies the rest. `copying` hears how many files are to be
// copied, before the first is. Raises ERM2kInvalidPath for an invalid record.
TStandaloneOutcome MakeStandalone(TProjectInfos& project, const TCheckOptions& options,
                                  const std::function<void(std::size_t files)>& copying = {});

} // namespace keldrin

// Where the run-time packages (RTP) of RPG Maker 2000 and 2003 are installed, as a player searches them.
#pragma once

#include <string>
#include <vector>

#include "game/GameCheck.h"

namespace keldrin {

class TEnvironment;

// The run-time package folders a player would search for a game of this engine, in the order it
// searches them: the folders given by the user, the registry values of every Wine prefix this user has
// (the current user's first, then the machine's in the 32-bit view; ~/.wine or WINEPREFIX, then Steam's
// Proton prefixes), RPG2K_RTP_PATH or RPG2K3_RTP_PATH and RPG_RTP_PATH (lists split at ';' and ':'),
// then rtp/2000 or rtp/2003 under XDG_DATA_HOME and each of XDG_DATA_DIRS. Folders that do not exist
// or are empty are left out, and so is a folder met twice. Never fails.
std::vector<TRuntimePackageFolder> FindRuntimePackages(const TEnvironment& environment, bool is2003,
                                                       const std::vector<std::string>& given);

} // namespace keldrin

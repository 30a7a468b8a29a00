// Steam's Proton prefixes, where RPG Maker 2003 from Steam keeps its settings under Linux.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keldrin {

class TEnvironment;

// The Wine prefixes that Proton keeps for the games of every Steam library of this user (Steam's own
// folders under HOME, the Flatpak's, and the further libraries their libraryfolders.vdf lists), as
// folders: the app `firstApp`'s first, then the others by app id. A missing, unreadable or odd folder or
// file is skipped without a word; nothing is written.
std::vector<std::string> ProtonPrefixes(const TEnvironment& environment, std::string_view firstApp);

// The library paths that a libraryfolders.vdf text lists (the values of its "path" keys).
std::vector<std::string> VdfLibraryPaths(std::string_view vdfText);

} // namespace keldrin

// The editors' hosts: the Wine prefixes (or Windows' registry) that hold the editors' settings, best first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/EditorHost.h"

namespace keldrin {

class TEnvironment;

// Where the editors keep their settings in the user's registry.
inline constexpr const char* Rpg2000SettingsKey = "Software\\ASCII\\RPG2000";
inline constexpr const char* Rpg2003SettingsKey = "Software\\Enterbrain\\RPG2003";
// Steam's app id of RPG Maker 2003, whose Proton prefix is looked at first.
inline constexpr const char* RpgMaker2003AppId = "362870";

// Whether the host holds settings of either editor (RPG Maker 2000's application path, RPG Maker 2003's
// projects folder).
bool HoldsEditorSettings(const TEditorHost& host);

// The host of this user's editors: the Wine prefix named by WINEPREFIX; else HOME's .wine when it holds
// the editors' settings; else the first of Steam's Proton prefixes that does (RPG Maker 2003's own
// first); else HOME's .wine. A missing host is no error: every value is then missing.
std::unique_ptr<TEditorHost> OpenEditorsHost(const TEnvironment& environment);

struct TEditorHostFound {
    std::string Location; // the Wine prefix's folder
    std::unique_ptr<TEditorHost> Host;
};
// Every host that holds the editors' settings, in the order OpenEditorsHost prefers them (WINEPREFIX,
// when set, is the only one looked at).
std::vector<TEditorHostFound> EditorHostsWithSettings(const TEnvironment& environment);
// Every host this user has: the Wine prefix named by WINEPREFIX, else HOME's .wine and each of Steam's
// Proton prefixes, whether or not they hold the editors' settings (a run-time package may be installed
// in a prefix without an editor). Missing prefixes are left out.
std::vector<TEditorHostFound> AllEditorHosts(const TEnvironment& environment);

} // namespace keldrin

// The names of the files that make a folder an RPG Maker 2000/2003 project, and their settings' keys.
#pragma once

#include <string_view>

namespace keldrin {

// The files that make a folder an RPG Maker 2000/2003 project, as the editors name them. On disk they
// may have any letter case.
inline constexpr std::string_view ProjectSettingsFile = "RPG_RT.ini";
inline constexpr std::string_view ProjectSettingsSection = "RPG_RT";
inline constexpr std::string_view ProjectDatabaseFile = "RPG_RT.ldb";
inline constexpr std::string_view ProjectExecutableFile = "RPG_RT.exe";
// The code page a game declares for its texts, for EasyRPG Player: [EasyRPG] Encoding=950.
inline constexpr std::string_view ProjectEncodingSection = "EasyRPG";
inline constexpr std::string_view ProjectEncodingKey = "Encoding";
// EasyRPG Player's own settings of the game, beside RPG_RT.ini: [Game] Engine=rpg2k3e pins the engine
// it plays the game as, in place of its guess.
inline constexpr std::string_view ProjectEasyRpgFile = "EasyRPG.ini";
inline constexpr std::string_view ProjectEngineSection = "Game";
inline constexpr std::string_view ProjectEngineKey = "Engine";
// The engines EasyRPG Player knows by name: RPG Maker 2000 up to 1.10, 2000 1.50/1.51, the official
// English 2000, 2003 before 1.05, 2003 1.05 to 1.09, the official English 2003 (1.10 and later).
inline constexpr std::string_view EasyRpgEngineNames[] = {"rpg2k",  "rpg2kv150",  "rpg2ke",
                                                          "rpg2k3", "rpg2k3v105", "rpg2k3e"};
// The maps, counted by the pattern rule of the folder walk.
inline constexpr std::string_view ProjectMapPattern = "*.lmu";

} // namespace keldrin

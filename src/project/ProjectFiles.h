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
// The maps, counted by the pattern rule of the folder walk.
inline constexpr std::string_view ProjectMapPattern = "*.lmu";

} // namespace keldrin

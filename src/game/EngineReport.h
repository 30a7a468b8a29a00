// The engine report: which player (RPG Maker 2000, 2003, EasyRPG) and which patches a game needs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ExeBuild.h"
#include "game/GameCheck.h"

namespace keldrin {

class TProjectInfos;

// The engine families: the run-time programs of RPG Maker 2000 and 2003, and EasyRPG Player in their
// place.
enum class TEngineFamily { Rpg2000, Rpg2003, EasyRpg, Unknown };
// "rpg2000", "rpg2003", "easyrpg", "unknown".
std::string_view EngineFamilyName(TEngineFamily family);

// The build of a game's RPG_RT.exe, as exactly as its signals allow.
struct TEngineBuild {
    TEngineFamily Family = TEngineFamily::Unknown;
    std::string Build;   // "1.10", "1.50/1.51", "1.05-1.09", "1.12 (Steam)"; "" when unknown
    std::string EasyRpg; // EasyRPG Player's name of the engine (rpg2k ... rpg2k3e); "" when unknown
    bool Maniacs = false;
    std::string ManiacsVersion;        // "230831"; "" when the program does not say
    std::vector<std::string> Evidence; // the signals that decided: "version resource 1.0.9.1", ...
    std::string Doubt;                 // why it cannot tell (packed, encrypted, not a program); "" otherwise

    // One line: "rpg2003 1.05-1.09 (EasyRPG: rpg2k3v105)", "unknown (UPX-packed: ...)".
    std::string Text() const;
};

// Decides from the executable's facts. Never fails.
TEngineBuild EngineOfExecutable(const TExeBuildFacts& facts);

// The engine of the project folder's RPG_RT.exe alone (its headers and resources), for a quick look.
// Never fails: a missing or unreadable program gives an unknown engine with the reason.
TEngineBuild EngineOfProjectExecutable(const std::string& folder);

// A patch or helper the game folder or its data shows.
struct TPatchFound {
    std::string Name;     // "harmony.dll", "DynRPG", "Maniacs Patch", ...
    std::string Evidence; // "replacement (96,256 bytes; the original has 473,600)"
};

// Whether a player plays the game, and why, in one sentence.
struct TRunsOn {
    std::string_view Player;  // "wine", "easyrpg", "web"
    std::string_view Verdict; // "yes", "partly", "no"
    std::string Reason;
};

struct TEngineReport {
    TEngineBuild Engine;
    bool DatabaseIs2003 = false; // the database was saved by the 2003 editor
    bool DataRead = false;       // the database could be read at all
    TEngineCommands Commands;    // from the database and every map
    std::vector<TPatchFound> Patches;
    std::string Override; // EasyRPG.ini's [Game] Engine= ("" when none)
    bool OverrideDisagrees = false;
    std::vector<TRunsOn> RunsOn;
};

struct TEngineReportOptions {
    // The run-time packages a player would search, for the engine (true: RPG Maker 2003).
    std::function<std::vector<TRuntimePackageFolder>(bool is2003)> Packages;
};

// Reads the executable, the folder and the game's data. Raises ERM2kInvalidPath for an invalid record;
// everything else that is missing or damaged is part of the report.
TEngineReport ReportEngine(const TProjectInfos& project, const TEngineReportOptions& options);

// The engine name for the game's EasyRPG.ini: its override when that names an engine EasyRPG Player
// knows, else what the executable says; "" when neither tells.
std::string EasyRpgEngineOf(const TEngineReport& report);

} // namespace keldrin

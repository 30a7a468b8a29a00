// The engine report: which player (RPG Maker 2000, 2003, EasyRPG) and which patches a game needs.
#include "game/EngineReport.h"

#include <algorithm>
#include <cstdio>

#include "platform/ByteSource.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "project/Executable.h"
#include "game/GameData.h"
#include "project/ProjectInfos.h"

namespace keldrin {

namespace {

// The section sizes and file sizes of the known builds.
constexpr std::uint32_t Largest2000Code = 0xB0000;
// Splits the builds that show one start logo and a CODE section: up to Largest2000Code is RPG
// Maker 2000 1.50/1.51, from this size on is 2003 1.05-1.09, and anything between is 2003
// 1.00-1.04. For example, CODE 0xC8E00 is at least this size, so it is 2003, and its exact size
// then names "1.08".
constexpr std::uint32_t Smallest2003v105Code = 0xC7400;
// Used only when neither logos nor a CODE section decide. A file strictly smaller is RPG Maker
// 2000, and a file of exactly this size or larger is 2003.
constexpr std::uint64_t Largest2000File = 800000;
// Within the 2000 file sizes, a file strictly larger than this counts as 1.50/1.51 (rpg2kv150).
// For example, 745984 bytes is below 800000 and above this, so it is rpg2kv150, and KnownFileSizes
// then names it "1.50".
constexpr std::uint64_t Smallest2000v150File = 735000;
constexpr std::uint64_t Smallest2003v105File = 927000;
// ReadFolder compares harmony.dll's size with this. Every other size is reported as a replacement.
constexpr std::uint64_t OriginalHarmonyBytes = 473600;
// Every run-time program is several hundred kilobytes; a program far smaller stands in for one.
constexpr std::uint64_t SmallestRuntimeProgram = 200000;

// "0x" plus at most eight hex digits and the terminator always fit the 16-byte buffer, so snprintf
// never cuts the text.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

// 1234567 -> "1,234,567"
std::string Grouped(std::uint64_t value) {
    // Inserts a comma every three digits, counted from the right. For 473600 the size is 6: a
    // comma goes in at 3, giving "473,600", and the loop stops at 0, so a number of three digits
    // or fewer gets no comma.
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// Matched only against the whole file size, and only exactly.
struct TKnownSize {
    std::uint64_t Bytes;
    std::string_view Build;
};

// The exact builds that the size of a whole, unpatched program names.
constexpr TKnownSize KnownFileSizes[] = {
    {726016, "1.10"}, {745984, "1.50"}, {746496, "1.51"},
    {913408, "1.04"}, {949248, "1.06"}, {950784, "1.09a"},
};

// Matched only against the exact size of the CODE section.
struct TKnownCode {
    std::uint32_t Size;
    std::string_view Build;
};

// The exactly lambda checks these before KnownFileSizes, so a known code size wins over a known
// file size.
constexpr TKnownCode KnownCodeSizes[] = {{0x9CC00, "1.62"}, {0xC8E00, "1.08"}, {0xC9000, "1.09"}};

// Overwrites only Family, Build and EasyRpg. Evidence, Doubt and the Maniacs fields keep whatever
// was set before.
void Set(TEngineBuild& engine, TEngineFamily family, std::string build, std::string_view easyRpg) {
    engine.Family = family;
    engine.Build = std::move(build);
    engine.EasyRpg = easyRpg;
}

// Without a version resource: the start logos and the size of the code say which.
void DecideWithoutVersion(const TExeBuildFacts& facts, TEngineBuild& engine) {
    // Turns a range into one build when a known code size or file size matches, else returns the
    // given range. Only a file-size match adds a line of evidence here.
    auto exactly = [&](std::string_view fallback) {
        for (const TKnownCode& known : KnownCodeSizes)
            if (facts.CodeSize == known.Size)
                return std::string(known.Build);
        for (const TKnownSize& known : KnownFileSizes)
            if (facts.FileSize == known.Bytes) {
                engine.Evidence.push_back("file size " + Grouped(facts.FileSize) + " bytes");
                return std::string(known.Build);
            }
        return std::string(fallback);
    };
    // Three logos settle on RPG Maker 2000 whatever the code size. The code size still takes part
    // through exactly.
    if (facts.Logos == 3) {
        engine.Evidence.push_back("three start logos");
        Set(engine, TEngineFamily::Rpg2000, exactly("1.00-1.10"), "rpg2k");
        return;
    }
    // A CODE section size of zero means there is none, so one logo without it falls through to the
    // file-size test.
    if (facts.Logos == 1 && facts.CodeSize != 0) {
        engine.Evidence.push_back("one start logo");
        engine.Evidence.push_back("CODE section " + Hex(facts.CodeSize) + " bytes");
        // Both bounds are inclusive: a CODE size equal to Largest2000Code is 2000, and one equal
        // to Smallest2003v105Code is 2003 1.05-1.09.
        if (facts.CodeSize <= Largest2000Code)
            Set(engine, TEngineFamily::Rpg2000, exactly("1.50/1.51"), "rpg2kv150");
        else if (facts.CodeSize >= Smallest2003v105Code)
            Set(engine, TEngineFamily::Rpg2003, exactly("1.05-1.09"), "rpg2k3v105");
        else
            Set(engine, TEngineFamily::Rpg2003, exactly("1.00-1.04"), "rpg2k3");
        return;
    }
    // Only the file's size is left, and only a program of the sizes the builds have.
    if (facts.Logos == 0 && facts.CodeSize == 0) {
        // Family stays Unknown and Build and EasyRpg stay empty. Only Doubt explains the result.
        engine.Doubt = "no version resource, no start logo and no CODE section: not a build this tool knows";
        return;
    }
    // Reached with two logos or more than three, with one logo but no CODE section, or with a CODE
    // section but no logo.
    engine.Evidence.push_back("file size " + Grouped(facts.FileSize) + " bytes");
    // The thresholds are strict, so a file of exactly Smallest2000v150File bytes counts as
    // 1.00-1.10.
    if (facts.FileSize < Largest2000File)
        Set(engine, TEngineFamily::Rpg2000,
            exactly(facts.FileSize > Smallest2000v150File ? "1.50/1.51" : "1.00-1.10"),
            facts.FileSize > Smallest2000v150File ? "rpg2kv150" : "rpg2k");
    else
        Set(engine, TEngineFamily::Rpg2003,
            exactly(facts.FileSize > Smallest2003v105File ? "1.05-1.09" : "1.00-1.04"),
            facts.FileSize > Smallest2003v105File ? "rpg2k3v105" : "rpg2k3");
}

// Precondition: facts.Version holds a value, because it is dereferenced unchecked.
// EngineOfExecutable calls this only in that case.
void DecideByVersion(const TExeBuildFacts& facts, TEngineBuild& engine) {
    const auto& v = *facts.Version;
    engine.Evidence.push_back("version resource " + std::to_string(v[0]) + "." + std::to_string(v[1]) + "." +
                              std::to_string(v[2]) + "." + std::to_string(v[3]));
    // One logo is the usual case and adds no evidence. Zero, or any other count, is recorded.
    if (facts.Logos != 1)
        engine.Evidence.push_back(facts.Logos == 0 ? "no start logo"
                                                   : std::to_string(facts.Logos) + " start logos");
    // A version of x.1.2.1 marks the Steam build. Maniacs is then inferred either from the absence
    // of logos, CODE and CHERRY sections, or from a GEEP section or a CHERRY section larger than
    // 0x10000 bytes.
    const bool steam = v[1] == 1 && v[2] == 2 && v[3] == 1;
    if (steam && facts.Logos == 0 && facts.CodeSize == 0 && facts.CherrySize == 0) {
        engine.Evidence.push_back("no CODE section");
        engine.Maniacs = true;
    } else if (steam && (facts.GeepSize != 0 || facts.CherrySize > 0x10000)) {
        engine.Evidence.push_back(facts.GeepSize != 0 ? "GEEP section"
                                                      : "CHERRY section " + Hex(facts.CherrySize) + " bytes");
        engine.Maniacs = true;
    }
    // The evidence and any Maniacs mark set above stay even when the build is unknown, and Family
    // stays Unknown.
    if (v[0] != 1) {
        engine.Doubt = "a version resource of no build this tool knows";
        return;
    }
    if (v[1] == 6)
        Set(engine, TEngineFamily::Rpg2000, "1.6" + std::to_string(v[2]) + " (official English)", "rpg2ke");
    else if (v[1] == 0)
        Set(engine, TEngineFamily::Rpg2003, "1.0" + std::to_string(v[2]),
            v[2] >= 5 ? "rpg2k3v105" : "rpg2k3");
    else if (v[1] == 1)
        Set(engine, TEngineFamily::Rpg2003,
            "1.1" + std::to_string(v[2]) + (steam ? " (Steam)" : " (official English)"), "rpg2k3e");
    else
        engine.Doubt = "a version resource of no build this tool knows";
}

} // namespace

// The switch has no default, so Unknown, or any value outside the enum, falls through to
// "unknown".
std::string_view EngineFamilyName(TEngineFamily family) {
    switch (family) {
    case TEngineFamily::Rpg2000:
        return "rpg2000";
    case TEngineFamily::Rpg2003:
        return "rpg2003";
    case TEngineFamily::EasyRpg:
        return "easyrpg";
    case TEngineFamily::Unknown:
        break;
    }
    return "unknown";
}

// Parts come in a fixed order: family, build, Maniacs, the EasyRPG name, then the doubt. Each
// empty part is left out, so an unknown engine with a doubt reads "unknown (reason)".
std::string TEngineBuild::Text() const {
    std::string text(EngineFamilyName(Family));
    if (!Build.empty())
        text += " " + Build;
    if (Maniacs)
        text += ManiacsVersion.empty() ? ", Maniacs Patch" : ", Maniacs Patch " + ManiacsVersion;
    if (!EasyRpg.empty())
        text += " (EasyRPG: " + EasyRpg + ")";
    if (!Doubt.empty())
        text += " (" + Doubt + ")";
    return text;
}

// Checks run in order, and each early return skips the later ones, including the Maniacs text at
// the end. Only the EasyRPG case sets a family before returning.
TEngineBuild EngineOfExecutable(const TExeBuildFacts& facts) {
    TEngineBuild engine;
    if (!facts.Pe) {
        engine.Doubt = "not a Windows program";
        return engine;
    }
    if (facts.EasyRpgPlayer) {
        engine.Family = TEngineFamily::EasyRpg;
        engine.Build = "EasyRPG Player";
        engine.Evidence.push_back("\"EasyRPG Player\" in the version resource");
        return engine;
    }
    // Packing hides the sections and encryption the resources: the signals would lie.
    if (facts.Upx) {
        engine.Evidence.push_back("UPX0 section");
        engine.Doubt = "UPX-packed: its sections and size say nothing of the build";
        return engine;
    }
    if (!facts.Resources) {
        engine.Evidence.push_back("no resources");
        // Below SmallestRuntimeProgram the file is called no run-time program, and anything larger
        // is taken as probably encrypted.
        engine.Doubt = facts.FileSize < SmallestRuntimeProgram
                           ? "no resources, and " + Grouped(facts.FileSize) + " bytes: not a run-time program"
                           : "no resources: probably an encrypted program";
        return engine;
    }
    if (facts.Version)
        DecideByVersion(facts, engine);
    else
        DecideWithoutVersion(facts, engine);
    // Runs after either decider and sets Maniacs even when the decider left a Doubt. It replaces
    // any ManiacsVersion, including an empty one.
    if (facts.ManiacsText) {
        engine.Maniacs = true;
        engine.ManiacsVersion = facts.ManiacsVersion;
        engine.Evidence.push_back("\"Maniacs\" in the version resource");
    }
    return engine;
}

// Looks the program up first, then reads its bytes, and decides from the facts. Each failure only
// sets Doubt, so callers always get a TEngineBuild.
TEngineBuild EngineOfProjectExecutable(const std::string& folder) {
    TEngineBuild engine;
    const auto found = LocateProjectExecutable(folder);
    if (!found) {
        engine.Doubt = "there is no RPG_RT.exe";
        return engine;
    }
    const auto opened = OpenFileBytes(found->Path);
    if (!opened.IsOk()) {
        engine.Doubt = "RPG_RT.exe cannot be read: " + opened.Status.Reason();
        return engine;
    }
    return EngineOfExecutable(ReadExeBuildFacts(*opened.Value));
}

namespace {

// Keeps patch names unique: a second finding under the same name appends its evidence after "; ".
// New names keep the order in which they were first found.
void AddPatch(std::vector<TPatchFound>& patches, std::string_view name, std::string evidence) {
    for (TPatchFound& patch : patches)
        if (patch.Name == name) {
            patch.Evidence += "; " + evidence;
            return;
        }
    patches.push_back({std::string(name), std::move(evidence)});
}

struct TFolderMarker {
    std::string_view File;
    std::string_view Patch;
    std::string_view Meaning;
};

// Each entry is matched against whole file names in the game folder, ignoring ASCII case.
constexpr TFolderMarker FolderMarkers[] = {
    {"dynloader.dll", "DynRPG", "dynloader.dll"},
    {"accord.dll", "Maniacs Patch", "accord.dll"},
    {"Destiny.dll", "Destiny Patch", "Destiny.dll"},
    {"warp.dll", "Power Mode 2003", "warp.dll"},
    {"ultimate_rt_eb.dll", "ultimate_rt_eb.dll", "a helper of the 2003 English-era programs"},
    {"RPG_RT.rs1", "encrypted game", "RPG_RT.rs1: an encrypted Maniacs 2003 game"},
};

// Requires the name to be strictly longer than the ending, so a file named just ".dll" or ".bak"
// does not match.
bool EndsWithNoCase(std::string_view name, std::string_view end) {
    return name.size() > end.size() && EqualsNoCaseAscii(name.substr(name.size() - end.size()), end);
}

// Returns the first patch with that name. AddPatch keeps names unique, so it is the only one.
const TPatchFound* Found(const TEngineReport& report, std::string_view name) {
    for (const TPatchFound& patch : report.Patches)
        if (patch.Name == name)
            return &patch;
    return nullptr;
}

// Only exactly 1 takes the singular, so zero reads "0 plug-ins".
std::string Times(std::int32_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Reads only the folder's own entries, plus a DynPlugins subfolder, which it counts but does not
// look into further.
void ReadFolder(const std::string& folder, TEngineReport& report) {
    const auto listing = ListFolder(folder);
    for (const TFolderEntry& entry : listing.Value) {
        if (entry.IsFolder && EqualsNoCaseAscii(entry.Name, "DynPlugins")) {
            const auto plugins = ListFolder(IncludeTrailingPathDelimiter(folder) + entry.Name);
            const auto count =
                std::count_if(plugins.Value.begin(), plugins.Value.end(), [](const TFolderEntry& e) {
                    return e.IsFile && EndsWithNoCase(e.Name, ".dll");
                });
            // Recorded even when the folder holds no .dll file, so an empty DynPlugins folder
            // still marks DynRPG, as "0 plug-ins".
            AddPatch(report.Patches, "DynRPG",
                     Times(static_cast<std::int32_t>(count), "plug-in", "plug-ins") + " in " + entry.Name +
                         "/");
            continue;
        }
        if (!entry.IsFile)
            continue;
        // The continue keeps harmony.dll out of the marker and .bak tests. When its size cannot be
        // read, nothing is recorded for it.
        if (EqualsNoCaseAscii(entry.Name, "harmony.dll")) {
            const auto size = RegularFileSize(IncludeTrailingPathDelimiter(folder) + entry.Name);
            if (size.IsOk())
                AddPatch(report.Patches, "harmony.dll",
                         size.Value == OriginalHarmonyBytes
                             ? "the original (" + Grouped(size.Value) + " bytes)"
                             : "a replacement (" + Grouped(size.Value) + " bytes; the original has " +
                                   Grouped(OriginalHarmonyBytes) + ")");
            continue;
        }
        for (const TFolderMarker& marker : FolderMarkers)
            if (EqualsNoCaseAscii(entry.Name, marker.File))
                AddPatch(report.Patches, marker.Patch, std::string(marker.Meaning));
        // Every backup file joins the one "a patcher's backup" entry, its name appended to the
        // evidence.
        if (EndsWithNoCase(entry.Name, ".bak"))
            AddPatch(report.Patches, "a patcher's backup", entry.Name);
    }
}

// The one sentence per player, from what is known by now.
void JudgeRunsOn(const TProjectInfos& project, const TExecutableInfo& exe,
                 const TEngineReportOptions& options, TEngineReport& report) {
    // When the program gives no family, the database decides which edition's package is meant.
    const bool is2003 = report.Engine.Family == TEngineFamily::Rpg2003 ||
                        (report.Engine.Family == TEngineFamily::Unknown && report.DatabaseIs2003);
    const bool needsPackage = project.GetRTPRequired();
    const bool encrypted = Found(report, "encrypted game") != nullptr;
    const TPatchFound* dynRpg = Found(report, "DynRPG");
    const bool maniacs = report.Engine.Maniacs || Found(report, "Maniacs Patch") != nullptr;
    const std::string edition = is2003 ? "RPG Maker 2003" : "RPG Maker 2000";

    // The verdict starts as "yes". Only a state of Program passes, so a 64-bit or missing
    // RPG_RT.exe gets "no" with the executable's sentence.
    TRunsOn wine{"wine", "yes", {}};
    if (exe.State != TExecutableState::Program) {
        wine.Verdict = "no";
        wine.Reason = "RPG_RT.exe is not a 32-bit Windows program: " + exe.Sentence;
    } else if (report.Engine.Family == TEngineFamily::EasyRpg) {
        wine.Reason = "RPG_RT.exe is EasyRPG Player's Windows program, which needs no run-time package";
    } else if (!needsPackage) {
        wine.Reason = "RPG_RT.exe is a 32-bit Windows program, and the game holds every file itself";
    } else {
        // Without a Packages function the list is empty, so a game that needs the package gets
        // "no".
        const auto packages =
            options.Packages ? options.Packages(is2003) : std::vector<TRuntimePackageFolder>{};
        if (packages.empty()) {
            wine.Verdict = "no";
            wine.Reason = "the game needs the run-time package of " + edition + ", and none was found";
        } else {
            wine.Reason = "RPG_RT.exe is a 32-bit Windows program, and the run-time package it needs is in " +
                          packages.front().Path;
        }
    }

    // What EasyRPG Player lacks, shared by the web player.
    std::string_view verdict = "yes";
    std::vector<std::string> limits;
    if (encrypted) {
        verdict = "no";
        limits.push_back("the game's data is encrypted (RPG_RT.rs1), which it does not read");
    }
    if (dynRpg) {
        verdict = verdict == "no" ? verdict : "partly";
        limits.push_back("it runs only a few DynRPG plug-ins of its own, not the game's (" +
                         dynRpg->Evidence + ")");
    }
    if (maniacs) {
        verdict = verdict == "no" ? verdict : "partly";
        limits.push_back("the game uses the Maniacs Patch" +
                         (report.Commands.Maniacs
                              ? " (" + Times(report.Commands.Maniacs, "command", "commands") + ")"
                              : std::string()) +
                         ", which only recent versions play, and not all of it");
    }
    for (std::string_view patch : {"Destiny Patch", "Power Mode 2003"})
        if (Found(report, patch)) {
            verdict = verdict == "no" ? verdict : "partly";
            limits.push_back("it plays the " + std::string(patch) + " only in part");
        }
    auto join = [](const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts)
            text += (text.empty() ? "" : "; ") + part;
        return text;
    };
    TRunsOn easyRpg{"easyrpg", verdict, {}};
    // With no limits, the reason names the engine EasyRPG would use: the EasyRPG.ini override
    // first, then the executable's engine name, then EasyRPG's own guess.
    easyRpg.Reason = limits.empty()
                         ? "it plays RPG Maker 2000 and 2003 games, this one as " +
                               (report.Override.empty() ? (report.Engine.EasyRpg.empty()
                                                               ? std::string("its own guess of the engine")
                                                               : report.Engine.EasyRpg)
                                                        : report.Override + " (EasyRPG.ini)")
                         : join(limits);
    // The web player shares EasyRPG's verdict and limits, but a game that needs the run-time
    // package is always "no" there. That limit goes first in the reason.
    TRunsOn web{"web", verdict, {}};
    std::vector<std::string> webLimits = limits;
    if (needsPackage) {
        web.Verdict = "no";
        webLimits.insert(webLimits.begin(),
                         "the web player has no run-time package: every file of the package "
                         "the game uses must ship with it (keldrin standalone)");
    }
    web.Reason =
        webLimits.empty() ? "the game holds every file itself, as the web player needs" : join(webLimits);
    // Always three entries, in this order: wine, easyrpg, web.
    report.RunsOn = {wine, easyRpg, web};
}

} // namespace

// Order matters: the engine and the folder markers are gathered before the data, and JudgeRunsOn
// comes last because it reads the patches, the commands and the override.
TEngineReport ReportEngine(const TProjectInfos& project, const TEngineReportOptions& options) {
    project.CheckValid();
    const std::string folder = project.GetPath();
    TEngineReport report;
    const TExecutableInfo exe = DescribeProjectExecutable(folder);
    report.Engine = EngineOfProjectExecutable(folder);
    // A file that is no program at all says best what it is instead.
    if (exe.State != TExecutableState::Program && exe.State != TExecutableState::Program64 &&
        exe.State != TExecutableState::Missing)
        report.Engine.Doubt = "RPG_RT.exe is " + exe.Sentence;
    // Added before ReadFolder, so the program's evidence leads the Maniacs Patch entry, ahead of
    // accord.dll and any event commands.
    if (report.Engine.Maniacs)
        AddPatch(report.Patches, "Maniacs Patch",
                 "RPG_RT.exe" + (report.Engine.ManiacsVersion.empty()
                                     ? std::string()
                                     : " (version " + report.Engine.ManiacsVersion + ")"));
    ReadFolder(folder, report);

    const TCodePage codePage(project.GetCodePage().Number);
    const TGameData data = ReadGameData(folder, codePage);
    // Data counts as read unless RPG_RT.ldb itself is missing. Other damages still leave DataRead
    // true.
    report.DataRead = std::none_of(data.Damages.begin(), data.Damages.end(), [](const TDataDamage& damage) {
        return damage.Missing && EqualsNoCaseAscii(damage.File, "RPG_RT.ldb");
    });
    report.DatabaseIs2003 = data.Is2003;
    report.Commands = data.Commands;
    if (report.Commands.Maniacs)
        AddPatch(report.Patches, "Maniacs Patch",
                 Times(report.Commands.Maniacs, "event command", "event commands") + " of the patch");
    if (report.Commands.DynRpg)
        AddPatch(report.Patches, "DynRPG",
                 Times(report.Commands.DynRpg, "plug-in call", "plug-in calls") + " in comments");
    const bool game2000 = report.Engine.Family == TEngineFamily::Rpg2000 ||
                          (report.Engine.Family == TEngineFamily::Unknown && !data.Is2003);
    // Marks a mismatch only when the program is known to be 2000. An unknown program with a 2003
    // database is left unmarked.
    if (report.Engine.Family == TEngineFamily::Rpg2000 && data.Is2003)
        AddPatch(report.Patches, "2003 database",
                 "the database was saved by the RPG Maker 2003 editor, the program "
                 "is RPG Maker 2000's");
    if (game2000 && report.Commands.Rpg2003)
        AddPatch(report.Patches, "RPG Maker 2003 commands",
                 Times(report.Commands.Rpg2003, "command", "commands") +
                     " of RPG Maker 2003 in a 2000 game (EasyRPG: RPG2k3Commands)");

    report.Override = project.GetEngineOverride();
    // Both names must be non-empty to disagree, so an engine the program cannot name never
    // conflicts with the override.
    report.OverrideDisagrees = !report.Override.empty() && !report.Engine.EasyRpg.empty() &&
                               report.Override != report.Engine.EasyRpg;
    JudgeRunsOn(project, exe, options, report);
    return report;
}

// The override wins only when it is one of EasyRpgEngineNames. Any other text falls back to the
// executable's engine name.
std::string EasyRpgEngineOf(const TEngineReport& report) {
    if (std::find(std::begin(EasyRpgEngineNames), std::end(EasyRpgEngineNames), report.Override) !=
        std::end(EasyRpgEngineNames))
        return report.Override;
    return report.Engine.EasyRpg;
}

} // namespace keldrin

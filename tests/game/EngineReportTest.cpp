/*
 * Tests the engine report in three parts. Programs built byte by byte from a shape (version
 * resource, start logos, sections, file size) must give the expected build line. Game folders with
 * one map and one event must have their patches, event commands and player verdicts reported. The
 * engine override must be written to the player's ini and read back without disturbing its other
 * settings. MakeExe lays out the headers and section table in the first 0x200 bytes and appends
 * the section that ResourceSection builds; MakeGame writes the settings, database, map tree and
 * map that the report reads.
 */
#include "game/EngineReport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/ByteSource.h"
#include "formats/ExeBuild.h"
#include "platform/FileSystem.h"
#include "formats/IniFile.h"
#include "project/ProjectInfos.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Writes the low 16 bits of v little-endian at b[at] and b[at + 1]; the string must already reach
// that far, since nothing is appended.
void Put16(std::string& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v);
    b[at + 1] = static_cast<char>(v >> 8);
}
// The same for 32 bits: 0x00010002 is stored as 02 00 01 00.
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}
// Each byte becomes two, the byte and then a zero, so "v1" gives v, 0, 1, 0.
std::string Utf16(std::string_view ascii) {
    std::string out;
    for (const char c : ascii)
        out += {c, '\0'};
    return out;
}

// What a test program is made of: its version resource, start logos and sections.
struct TExeShape {
    // When set, a version resource is written whose fixed part holds these four numbers; when
    // empty, the version type is left out.
    std::optional<std::array<std::uint16_t, 4>> Version;
    std::string VersionStrings; // ASCII, stored as UTF-16 after the fixed part
    // The number of named leaves LOGO1 to LOGOn under the XYZ type; 0 leaves that type out.
    int Logos = 0;
    std::vector<std::pair<std::string, std::uint32_t>> Sections; // name and (virtual) size, besides .rsrc
    // When false, the program gets no .rsrc section and its resource data directory stays zero.
    bool Resources = true;
    std::uint32_t PadTo = 0; // file size
};

// The resource section is mapped at RVA 0x1000 and stored at file offset 0x200, right after the
// headers. Data entries add ResourceRva to offsets within the section.
constexpr std::uint32_t ResourceRva = 0x1000, ResourceOffset = 0x200;

// The resource section: a root of the type "XYZ" (named) and the version type (16), each with its
// entries, a language level below each, and the data.
std::string ResourceSection(const TExeShape& shape) {
    struct TLeaf {
        std::string Name; // "" for id 1
        std::string Data;
    };
    // The named XYZ type goes first and the version type after it, matching the root directory,
    // which lists its named entries before its id entries.
    std::vector<std::pair<std::string, std::vector<TLeaf>>> types; // "" names the version type
    if (shape.Logos > 0) {
        std::vector<TLeaf> logos;
        for (int i = 0; i < shape.Logos; ++i)
            logos.push_back({"LOGO" + std::to_string(i + 1), "XYZ1 logo"});
        types.emplace_back("XYZ", logos);
    }
    if (shape.Version) {
        // The fixed part is 64 bytes. The signature sits at offset 40, and the words at 56 and 60
        // hold the version with the high pair first, so V{1, 1, 2, 1} is stored as 0x00010001 and
        // 0x00020001.
        std::string data(64, '\0');
        const unsigned char signature[] = {0xBD, 0x04, 0xEF, 0xFE};
        std::memcpy(&data[40], signature, 4);
        const auto& v = *shape.Version;
        Put32(data, 56, (std::uint32_t{v[0]} << 16) | v[1]);
        Put32(data, 60, (std::uint32_t{v[2]} << 16) | v[3]);
        // The version strings follow as UTF-16 with a two-byte terminator.
        data += Utf16(shape.VersionStrings) + std::string(2, '\0');
        types.emplace_back("", std::vector<TLeaf>{{"", data}});
    }
    // Directories first, then names, then data entries and data: offsets are computed in two passes.
    auto dirSize = [](std::size_t entries) { return 16 + 8 * entries; };
    // The first pass only assigns offsets, in this order: root, type directories, a one-entry
    // language directory per leaf, names, data entries, data. With one logo and no version that
    // gives root 0–24, type 24–48, language 48–72, "XYZ" 72–80, "LOGO1" 80–92, data entry 92–108
    // and data 108–120.
    std::size_t at = dirSize(types.size());
    std::vector<std::size_t> typeDir, nameDirs;
    for (const auto& [name, leaves] : types) {
        typeDir.push_back(at);
        at += dirSize(leaves.size());
    }
    for (const auto& [name, leaves] : types)
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            nameDirs.push_back(at);
            at += dirSize(1);
        }
    std::vector<std::size_t> names;
    for (const auto& [name, leaves] : types) {
        if (!name.empty()) {
            names.push_back(at);
            // A name is a 16-bit length followed by that many 16-bit characters.
            at += 2 + 2 * name.size();
        }
        for (const TLeaf& leaf : leaves)
            if (!leaf.Name.empty()) {
                names.push_back(at);
                at += 2 + 2 * leaf.Name.size();
            }
    }
    // Rounds up to a multiple of 4 so the 16-byte data entries and the data start aligned: 90
    // becomes 92, and 92 stays.
    at = (at + 3) & ~std::size_t{3};
    std::vector<std::size_t> dataEntries, datas;
    for (const auto& [name, leaves] : types)
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            dataEntries.push_back(at);
            at += 16;
        }
    for (const auto& [name, leaves] : types)
        for (const TLeaf& leaf : leaves) {
            datas.push_back(at);
            // Each data block is padded to a multiple of 4, so 9 bytes take 12.
            at += (leaf.Data.size() + 3) & ~std::size_t{3};
        }
    // The second pass writes into a zeroed buffer of the total size, so the fields of directories
    // and data entries that are not set stay zero.
    std::string b(at, '\0');
    // A directory header is 16 bytes with the named and id entry counts at 12 and 14; its 8-byte
    // entries follow it directly.
    auto directory = [&](std::size_t offset, std::uint16_t named, std::uint16_t ids) {
        Put16(b, offset + 12, named);
        Put16(b, offset + 14, ids);
    };
    auto entry = [&](std::size_t dir, std::size_t index, std::uint32_t name, std::uint32_t target) {
        Put32(b, dir + 16 + 8 * index, name);
        Put32(b, dir + 20 + 8 * index, target);
    };
    auto writeName = [&](std::size_t offset, const std::string& name) {
        Put16(b, offset, static_cast<std::uint32_t>(name.size()));
        for (std::size_t i = 0; i < name.size(); ++i)
            Put16(b, offset + 2 + 2 * i, static_cast<unsigned char>(name[i]));
    };
    // The root counts its named types (XYZ, when there are logos) apart from its id types.
    std::size_t named = 0;
    for (const auto& [name, leaves] : types)
        named += !name.empty();
    directory(0, static_cast<std::uint16_t>(named), static_cast<std::uint16_t>(types.size() - named));
    std::size_t nameIndex = 0, leafIndex = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        const auto& [name, leaves] = types[t];
        if (!name.empty()) {
            writeName(names[nameIndex], name);
            // The high bit marks the name field as an offset to a name, and the target as an
            // offset to a subdirectory.
            entry(0, t, 0x80000000u | static_cast<std::uint32_t>(names[nameIndex++]),
                  0x80000000u | static_cast<std::uint32_t>(typeDir[t]));
        } else {
            // The version type is an id entry with id 16.
            entry(0, t, 16, 0x80000000u | static_cast<std::uint32_t>(typeDir[t]));
        }
        // A type's leaves are either all named or all id 1, decided by the first leaf: the logos
        // are named, and the version leaf has id 1.
        const bool namedLeaves = !leaves.empty() && !leaves.front().Name.empty();
        directory(typeDir[t], namedLeaves ? static_cast<std::uint16_t>(leaves.size()) : 0,
                  namedLeaves ? 0 : static_cast<std::uint16_t>(leaves.size()));
        // leafIndex runs over all leaves of all types in the same order in which the first pass
        // filled nameDirs, dataEntries and datas.
        for (std::size_t i = 0; i < leaves.size(); ++i, ++leafIndex) {
            std::uint32_t leafName = 1;
            if (namedLeaves) {
                writeName(names[nameIndex], leaves[i].Name);
                leafName = 0x80000000u | static_cast<std::uint32_t>(names[nameIndex++]);
            }
            entry(typeDir[t], i, leafName, 0x80000000u | static_cast<std::uint32_t>(nameDirs[leafIndex]));
            directory(nameDirs[leafIndex], 0, 1);
            // The one language entry points at the data entry without the high bit, which marks it
            // as a leaf rather than a directory.
            entry(nameDirs[leafIndex], 0, 0x411, static_cast<std::uint32_t>(dataEntries[leafIndex]));
            // The data entry holds an RVA, so the offset within the section is shifted by
            // ResourceRva, and the data's size follows it.
            Put32(b, dataEntries[leafIndex], ResourceRva + static_cast<std::uint32_t>(datas[leafIndex]));
            Put32(b, dataEntries[leafIndex] + 4, static_cast<std::uint32_t>(leaves[i].Data.size()));
            b.replace(datas[leafIndex], leaves[i].Data.size(), leaves[i].Data);
        }
    }
    return b;
}

// A 32-bit program with the shape's sections (no raw data of their own: only their sizes count) and
// its resources in a last section.
std::string MakeExe(const TExeShape& shape) {
    const std::string resources = shape.Resources ? ResourceSection(shape) : std::string();
    const std::size_t sections = shape.Sections.size() + (shape.Resources ? 1 : 0);
    // The headers fill the first ResourceOffset bytes. The section table starts at opt + 224 =
    // 0x138, so at most five 40-byte section headers fit before 0x200.
    std::string b(ResourceOffset, '\0');
    b[0] = 'M', b[1] = 'Z';
    // The DOS header points to offset 0x40, where the PE signature and the COFF header follow;
    // 0x14C is the i386 machine type, and 224 is the size of a PE32 optional header.
    Put32(b, 0x3C, 0x40);
    std::memcpy(&b[0x40], "PE\0\0", 4);
    Put16(b, 0x44, 0x14C);
    Put16(b, 0x46, static_cast<std::uint32_t>(sections));
    Put16(b, 0x54, 224);
    Put16(b, 0x56, 0x0102);
    const std::size_t opt = 0x58;
    // 0x10B marks a PE32 optional header; offset 60 holds the size of the headers and offset 92
    // the count of data directories, 16.
    Put16(b, opt, 0x10B);
    Put32(b, opt + 32, 0x1000); // section alignment
    Put32(b, opt + 36, 0x200);  // file alignment
    Put32(b, opt + 60, ResourceOffset);
    Put32(b, opt + 92, 16);
    if (shape.Resources) {
        // The resource directory is the third data directory, at opt + 96 + 2 * 8.
        Put32(b, opt + 96 + 16, ResourceRva);
        Put32(b, opt + 96 + 20, static_cast<std::uint32_t>(resources.size()));
    }
    std::size_t table = opt + 224;
    // The other sections are placed from 0x11000, clear of the resource section's RVAs, and each
    // takes its size rounded up to 0x1000. So a CODE of 0x9A000 at 0x11000 puts the next section
    // at 0xAB000.
    std::uint32_t rva = ResourceRva + 0x10000;
    auto section = [&](const std::string& name, std::uint32_t virtualSize, std::uint32_t address,
                       std::uint32_t rawSize, std::uint32_t rawOffset) {
        // Names are cut at 8 bytes; shorter ones are padded by the zeroed buffer.
        std::memcpy(&b[table], name.data(), std::min<std::size_t>(name.size(), 8));
        Put32(b, table + 8, virtualSize);
        Put32(b, table + 12, address);
        Put32(b, table + 16, rawSize);
        Put32(b, table + 20, rawOffset);
        table += 40;
    };
    if (shape.Resources)
        section(".rsrc", static_cast<std::uint32_t>(resources.size()), ResourceRva,
                static_cast<std::uint32_t>(resources.size()), ResourceOffset);
    for (const auto& [name, size] : shape.Sections) {
        // These sections have no raw data and a raw offset of 0, so only their names and virtual
        // sizes reach the reader.
        section(name, size, rva, 0, 0);
        rva += (size + 0xFFF) & ~0xFFFu;
    }
    b += resources;
    // PadTo only grows the file with zeros; a smaller value changes nothing.
    if (b.size() < shape.PadTo)
        b.resize(shape.PadTo, '\0');
    return b;
}

void Remove(const std::string& path) {
    std::filesystem::remove(ToPath(path));
}

// Reads the build facts from the bytes in memory and renders the engine they name as one line.
std::string EngineLine(const std::string& exe) {
    const TMemoryBytes bytes(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(exe.data()), exe.size()));
    return EngineOfExecutable(ReadExeBuildFacts(bytes)).Text();
}

using V = std::array<std::uint16_t, 4>;

} // namespace

TEST(EngineReport, TheExecutablesSignalsNameItsBuild) {
    struct TCase {
        const char* What;
        TExeShape Shape;
        std::string Expected;
    };
    // Shapes are given in TExeShape's field order: version, version strings, logos, sections, then
    // optionally resources and file size. Each case changes one signal from its neighbours.
    const std::vector<TCase> cases = {
        {"2000 up to 1.10: three logos",
         {{}, "", 3, {{"CODE", 0x9A000}}},
         "rpg2000 1.00-1.10 (EasyRPG: rpg2k)"},
        {"2000 1.10 by its size",
         {{}, "", 3, {{"CODE", 0x9A000}}, true, 726016},
         "rpg2000 1.10 (EasyRPG: rpg2k)"},
        {"2000 1.50/1.51: one logo, small code",
         {{}, "", 1, {{"CODE", 0xA8000}}},
         "rpg2000 1.50/1.51 (EasyRPG: rpg2kv150)"},
        {"2000 1.62 by its code", {{}, "", 1, {{"CODE", 0x9CC00}}}, "rpg2000 1.62 (EasyRPG: rpg2kv150)"},
        {"2003 before 1.05", {{}, "", 1, {{"CODE", 0xC0000}}}, "rpg2003 1.00-1.04 (EasyRPG: rpg2k3)"},
        {"2003 1.05 and later without a version",
         {{}, "", 1, {{"CODE", 0xC7400}}},
         "rpg2003 1.05-1.09 (EasyRPG: rpg2k3v105)"},
        {"2003 1.08 by its code", {{}, "", 1, {{"CODE", 0xC8E00}}}, "rpg2003 1.08 (EasyRPG: rpg2k3v105)"},
        {"official English 2000",
         {V{1, 6, 2, 0}, "", 1, {{"CODE", 0x9CC00}}},
         "rpg2000 1.62 (official English) (EasyRPG: rpg2ke)"},
        {"2003 1.04 with a version",
         {V{1, 0, 4, 0}, "", 1, {{"CODE", 0xC0000}}},
         "rpg2003 1.04 (EasyRPG: rpg2k3)"},
        {"2003 1.09", {V{1, 0, 9, 1}, "", 1, {{"CODE", 0xC9000}}}, "rpg2003 1.09 (EasyRPG: rpg2k3v105)"},
        {"official English 2003 1.10",
         {V{1, 1, 0, 0}, "", 1, {{"CODE", 0xCA000}}},
         "rpg2003 1.10 (official English) (EasyRPG: rpg2k3e)"},
        {"Steam 2003",
         {V{1, 1, 2, 1}, "", 1, {{"CODE", 0xCA000}, {"CHERRY", 0x1000}}},
         "rpg2003 1.12 (Steam) (EasyRPG: rpg2k3e)"},
        {"older Maniacs: a GEEP section",
         {V{1, 1, 2, 1}, "", 1, {{"CODE", 0xCA000}, {"GEEP", 0x2000}}},
         "rpg2003 1.12 (Steam), Maniacs Patch (EasyRPG: rpg2k3e)"},
        {"newer Maniacs: no logo, no CODE",
         {V{1, 1, 2, 1}, "Maniacs, v230831", 0, {{".text", 0x200000}}},
         "rpg2003 1.12 (Steam), Maniacs Patch 230831 (EasyRPG: rpg2k3e)"},
        {"EasyRPG Player renamed",
         {V{0, 6, 3, 0}, "EasyRPG Player", 0, {{".text", 0x800000}}},
         "easyrpg EasyRPG Player"},
        {"UPX-packed",
         {{}, "", 1, {{"UPX0", 0xC0000}, {"UPX1", 0x50000}}},
         "unknown (UPX-packed: its sections and size say nothing of the build)"},
        {"encrypted: no resources",
         {{}, "", 0, {{"CODE", 0xC9000}}, false, 900000},
         "unknown (no resources: probably an encrypted program)"},
        {"a small stand-in program",
         {{}, "", 0, {{".text", 0x200}}, false, 1024},
         "unknown (no resources, and 1,024 bytes: not a run-time program)"},
        {"resources but nothing known",
         {{}, "", 0, {{".text", 0x2000}}},
         "unknown (no version resource, no start logo and no CODE section: not a build this tool knows)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A failing case is named by its What through the scoped trace.
        EXPECT_EQ(EngineLine(MakeExe(c.Shape)), c.Expected);
    }
    // Real programs built by the fixture script: a 32-bit program with icons but none of the signals, and a
    // file that is no program.
    const auto icons = Fixture("icons.exe");
    EXPECT_EQ(
        EngineLine(std::string(icons.begin(), icons.end())),
        "unknown (no version resource, no start logo and no CODE section: not a build this tool knows)");
    // A string that starts with MZ but has no PE header is reported as no Windows program.
    EXPECT_EQ(EngineLine("MZ but nothing more"), "unknown (not a Windows program)");
}

namespace {

using namespace keldrin::test::lcfdata;

// A game of one map whose one event runs the given commands; the database says 2003 when asked.
std::string MakeGame(const std::string& path, const std::vector<std::string>& commands,
                     bool database2003 = false, std::string_view ini = "[RPG_RT]\r\nGameTitle=Engines\r\n") {
    // MakeProject writes the settings. The files below replace any database, map tree and map
    // already in the folder, so calling this again on a made game resets its data but keeps every
    // other file.
    MakeProject(path, ini);
    // The system chunk 0x16 holds a 0x0A chunk of 2003 only when asked, then its terminating zero.
    WriteFile(path + "/RPG_RT.ldb",
              File("LcfDataBase", Chunk(0x16, (database2003 ? Chunk(0x0A, 2003) : std::string()) + '\0')));
    WriteFile(path + "/RPG_RT.lmt",
              File("LcfMapTree", Records({{0, Chunk(0x04, 0)}, {1, Chunk(0x01, "Town") + Chunk(0x04, 1)}}) +
                                     Int(2) + Int(0) + Int(1) + Int(1) + '\0'));
    // All the given commands go into one page (chunk 0x34) of event 1, named Guard, inside the
    // map's 0x51 chunk.
    const std::string page = Chunk(0x34, Commands(commands));
    WriteFile(
        path + "/Map0001.lmu",
        File("LcfMapUnit",
             Chunk(0x51, Records({{1, Chunk(0x01, "Guard") + Chunk(0x05, Records({{1, page}}))}})) + '\0'));
    return path;
}

TEngineReport Report(const std::string& game) {
    // Reports with default options, for the tests that do not need to control the search for
    // run-time packages.
    return ReportEngine(TProjectInfos(game), {});
}

std::string Patch(const TEngineReport& report, std::string_view name) {
    for (const TPatchFound& patch : report.Patches)
        if (patch.Name == name)
            return patch.Evidence;
    return "<none>";
}

const TRunsOn& RunsOn(const TEngineReport& report, std::string_view player) {
    for (const TRunsOn& runs : report.RunsOn)
        if (runs.Player == player)
            return runs;
    // Throws rather than returning, so a player missing from the verdicts fails the test instead
    // of being read as some default.
    throw std::runtime_error("no verdict for " + std::string(player));
}

} // namespace

TEST(EngineReport, TheFolderAndTheDataNameThePatches) {
    TTempDir dir;
    const std::string game =
        MakeGame(dir / "Game", {Command(3007, "\x01Hi\x01System\x01Font"), Command(3013, ""),
                                Command(12410, "@text_plugin show"), Command(12410, "a plain comment"),
                                Command(1008, ""), Command(10110, "Hello")});
    // Three logos and the CODE size of the first case, so the engine line is the 2000 1.00-1.10
    // one checked below.
    const std::string exe = MakeExe({{}, "", 3, {{"CODE", 0x9A000}}});
    WriteFile(game + "/RPG_RT.exe", exe);
    // The file name's case differs from harmony.dll, and 473,600 bytes is the size the report
    // calls the original.
    WriteFile(game + "/Harmony.DLL", std::string(473600, 'h'));
    WriteFile(game + "/dynloader.dll", "d");
    MakeDirs(game + "/DynPlugins");
    WriteFile(game + "/DynPlugins/text_plugin.dll", "p");
    // Not a plug-in: the evidence counts only one plug-in in DynPlugins/.
    WriteFile(game + "/DynPlugins/readme.txt", "r");
    WriteFile(game + "/accord.dll", "a");
    WriteFile(game + "/Destiny.dll", "x");
    WriteFile(game + "/warp.dll", "w");
    // A copy of the program ending in .bak is reported as a patcher's backup.
    WriteFile(game + "/RPG_RT.exe.bak", exe);
    TEngineReport report = Report(game);
    EXPECT_EQ(report.Engine.Text(), "rpg2000 1.00-1.10 (EasyRPG: rpg2k)");
    // Of the six commands, two count as Maniacs, one as a DynRPG call and one as a 2003 command;
    // only one of the two comment commands counts as a plug-in call.
    EXPECT_EQ(report.Commands.Maniacs, 2);
    EXPECT_EQ(report.Commands.DynRpg, 1);
    EXPECT_EQ(report.Commands.Rpg2003, 1);
    EXPECT_EQ(Patch(report, "harmony.dll"), "the original (473,600 bytes)");
    EXPECT_EQ(Patch(report, "DynRPG"), "dynloader.dll; 1 plug-in in DynPlugins/; 1 plug-in call in comments");
    EXPECT_EQ(Patch(report, "Maniacs Patch"), "accord.dll; 2 event commands of the patch");
    EXPECT_EQ(Patch(report, "Destiny Patch"), "Destiny.dll");
    EXPECT_EQ(Patch(report, "Power Mode 2003"), "warp.dll");
    EXPECT_EQ(Patch(report, "a patcher's backup"), "RPG_RT.exe.bak");
    EXPECT_EQ(Patch(report, "RPG Maker 2003 commands"),
              "1 command of RPG Maker 2003 in a 2000 game (EasyRPG: RPG2k3Commands)");
    EXPECT_EQ(Patch(report, "2003 database"), "<none>");
    // The DynRPG plug-ins make EasyRPG's verdict "partly", and the reason names them.
    EXPECT_EQ(RunsOn(report, "easyrpg").Verdict, "partly");
    EXPECT_NE(RunsOn(report, "easyrpg").Reason.find("DynRPG plug-ins"), std::string::npos);

    // A replacement harmony.dll, a database of the 2003 editor under a 2000 program, an encrypted game.
    WriteFile(game + "/Harmony.DLL", std::string(96256, 'h'));
    WriteFile(game + "/RPG_RT.rs1", "e");
    MakeGame(game, {}, true);
    report = Report(game);
    EXPECT_EQ(Patch(report, "harmony.dll"), "a replacement (96,256 bytes; the original has 473,600)");
    EXPECT_NE(Patch(report, "2003 database"), "<none>");
    EXPECT_EQ(Patch(report, "encrypted game"), "RPG_RT.rs1: an encrypted Maniacs 2003 game");
    // With the encrypted file and the 2003 database, EasyRPG's verdict becomes "no".
    EXPECT_EQ(RunsOn(report, "easyrpg").Verdict, "no");
}

TEST(EngineReport, RunsOnSaysWhichPlayerNeedsWhat) {
    TTempDir dir;
    const std::string game = MakeGame(dir / "Game", {});
    WriteFile(game + "/RPG_RT.exe", MakeExe({V{1, 0, 9, 1}, "", 1, {{"CODE", 0xC9000}}}));
    // The game needs the run-time package (no FullPackageFlag=1): Wine plays it only where one is found,
    // the web player never.
    TEngineReportOptions none;
    // A package search that finds nothing, so Wine cannot play the game.
    none.Packages = [](bool) { return std::vector<TRuntimePackageFolder>{}; };
    TEngineReport report = ReportEngine(TProjectInfos(game), none);
    EXPECT_EQ(RunsOn(report, "wine").Verdict, "no");
    EXPECT_EQ(RunsOn(report, "wine").Reason,
              "the game needs the run-time package of RPG Maker 2003, and none was found");
    EXPECT_EQ(RunsOn(report, "web").Verdict, "no");
    EXPECT_EQ(RunsOn(report, "easyrpg").Verdict, "yes");
    TEngineReportOptions found;
    bool askedFor2003 = false;
    // Records the flag it was called with and returns one folder with an argument; with it, Wine
    // plays the game.
    found.Packages = [&](bool is2003) {
        askedFor2003 = is2003;
        return std::vector<TRuntimePackageFolder>{{"/rtp/2003", "--rtp"}};
    };
    report = ReportEngine(TProjectInfos(game), found);
    EXPECT_TRUE(askedFor2003);
    EXPECT_EQ(RunsOn(report, "wine").Verdict, "yes");
    // A game that holds everything plays in the web player; a missing program plays nowhere but in a player.
    MakeProject(game, "[RPG_RT]\r\nFullPackageFlag=1\r\n");
    EXPECT_EQ(RunsOn(Report(game), "web").Verdict, "yes");
    // Without RPG_RT.exe the engine is unknown, and EasyRPG gets no engine name.
    Remove(game + "/RPG_RT.exe");
    report = Report(game);
    EXPECT_EQ(RunsOn(report, "wine").Verdict, "no");
    EXPECT_EQ(report.Engine.Text(), "unknown (there is no RPG_RT.exe)");
    EXPECT_EQ(EasyRpgEngineOf(report), "");
}

TEST(EngineReport, TheOverrideIsWrittenToEasyRpgIniAndReadBack) {
    TTempDir dir;
    const std::string game = MakeGame(dir / "Game", {});
    WriteFile(game + "/RPG_RT.exe", MakeExe({V{1, 0, 9, 1}, "", 1, {{"CODE", 0xC9000}}}));
    TProjectInfos project(game);
    EXPECT_EQ(project.GetEngineOverride(), "");
    // Made when missing; the player's other settings stay as they were, byte for byte.
    project.SetEngineOverride("rpg2k3e");
    EXPECT_EQ(ReadFile(game + "/EasyRPG.ini"), "[Game]\r\nEngine=rpg2k3e\r\n");
    EXPECT_EQ(project.GetEngineOverride(), "rpg2k3e");
    TEngineReport report = Report(game);
    EXPECT_TRUE(report.OverrideDisagrees);
    EXPECT_EQ(EasyRpgEngineOf(report), "rpg2k3e");
    Remove(game + "/EasyRPG.ini");
    // A file named easyrpg.INI with LF line ends, a comment and another section: the write must
    // edit this file and keep everything else byte for byte.
    WriteFile(game + "/easyrpg.INI", "; mine\n[Patch]\nDynRPG=1\n[Game]\nEngine=rpg2k\nFont=x\n");
    project.SetEngineOverride("rpg2k3v105");
    EXPECT_EQ(ReadFile(game + "/easyrpg.INI"),
              "; mine\n[Patch]\nDynRPG=1\n[Game]\nEngine=rpg2k3v105\nFont=x\n");
    EXPECT_FALSE(Report(game).OverrideDisagrees);
    // An empty override deletes the Engine line, and EasyRPG falls back to the detected
    // rpg2k3v105.
    project.SetEngineOverride("");
    EXPECT_EQ(ReadFile(game + "/easyrpg.INI"), "; mine\n[Patch]\nDynRPG=1\n[Game]\nFont=x\n");
    EXPECT_EQ(EasyRpgEngineOf(Report(game)), "rpg2k3v105");

    // Refused, with nothing written: a name the player does not know, a link out of the project, a folder.
    const std::string before = ReadFile(game + "/easyrpg.INI");
    // An unknown engine name is refused, and so is a value with a line break, which would add a
    // second Engine line; in both cases the file is unchanged.
    EXPECT_THROW(project.SetEngineOverride("rpg2k4"), EIniValueRefused);
    EXPECT_THROW(project.SetEngineOverride("rpg2k\r\nEngine=rpg2k3"), EIniValueRefused);
    EXPECT_EQ(ReadFile(game + "/easyrpg.INI"), before);
    Remove(game + "/easyrpg.INI");
#ifndef _WIN32
    // A symlink named EasyRPG.ini that points outside the game folder is refused, and the outside
    // file keeps its content.
    WriteFile(dir / "outside.ini", "[Game]\n");
    std::filesystem::create_symlink(ToPath(dir / "outside.ini"), ToPath(game + "/EasyRPG.ini"));
    EXPECT_THROW(project.SetEngineOverride("rpg2k"), EIniFileException);
    EXPECT_EQ(ReadFile(dir / "outside.ini"), "[Game]\n");
    Remove(game + "/EasyRPG.ini");
#endif
    // A folder in place of the ini also makes the write throw.
    MakeDirs(game + "/EasyRPG.ini");
    EXPECT_THROW(project.SetEngineOverride("rpg2k"), EIniFileException);
}

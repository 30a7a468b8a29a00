/*
 * Runs the asset checker, the game data readers, the run-time package search and the standalone
 * maker against fixture games under KELDRIN_FIXTURES and against games built byte by byte in
 * temporary folders. Helpers at the top copy a fixture into a TTempDir, build TCheckOptions that
 * offer one package folder, and find a TNamedFile by asset folder and shown name. Tests then
 * compare how each name was resolved and the place where it was first used. Every test that
 * changes a game works on a copy or on a game built in a temporary folder. Tests that need a
 * resource limit run under RunInChild, so the limit stays out of the test runner.
 */
#include "game/GameCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "discovery/RuntimePackages.h"
#include "platform/CodePage.h"
#include "platform/Environment.h"
#include "platform/TwoThreads.h"
#include "game/GameData.h"
#include "project/ProjectInfos.h"
#include "game/Standalone.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Root of the fixture games and of the run-time package folders, which lie beside them (Game2000,
// rtp2000, Game2003, rtp2003).
const std::string Games = std::string(KELDRIN_FIXTURES) + "/games";

// A copy of a fixture game (and its run-time package), which a test may change.
std::string CopyGame(const TTempDir& dir, const std::string& name) {
    // The copy keeps the fixture's folder name under dir. Without an overwrite option,
    // std::filesystem::copy reports an error for a file that already exists, so each name can be
    // copied once per fresh TTempDir.
    std::filesystem::copy(Games + "/" + name, dir / name, std::filesystem::copy_options::recursive);
    return dir / name;
}

// Offers exactly one package folder, tagged "--rtp" as its source, so results do not depend on the
// registry or environment of the machine running the tests. The lambda ignores its bool argument,
// so 2000 and 2003 games get the same folder. It captures folder by value because the options
// outlive this call.
TCheckOptions OnlyPackage(const std::string& folder, bool wantUnused = false) {
    TCheckOptions options;
    options.WantUnused = wantUnused;
    options.Packages = [folder](bool) { return std::vector<TRuntimePackageFolder>{{folder, "--rtp"}}; };
    return options;
}

// Linear search that returns the first entry whose asset folder and shown name both match, or
// nullptr. Tests name kinds by folder string, so AssetFolder maps each entry's kind before
// comparing. The pointer stays valid only while check is alive and unchanged.
const TNamedFile* FindNamed(const TGameCheck& check, std::string_view kind, std::string_view name) {
    for (const TNamedFile& file : check.Files)
        if (AssetFolder(file.Kind) == kind && file.Shown == name)
            return &file;
    return nullptr;
}

// One expected row: Path is relative to the project or to the package, whichever How names, and
// stays empty for Missing and None.
struct TExpected {
    std::string_view Kind, Name;
    TResolution How;
    std::string_view Path; // relative to its root
};

void ExpectResolutions(const TGameCheck& check, const std::vector<TExpected>& table) {
    for (const TExpected& row : table) {
        // Every failure in this iteration is tagged with kind/name, so a broken row can be told
        // apart in a long table.
        SCOPED_TRACE(std::string(row.Kind) + "/" + std::string(row.Name));
        const TNamedFile* file = FindNamed(check, row.Kind, row.Name);
        // A gtest ASSERT inside a void helper returns from the helper only, so a row with no entry
        // also skips the rows after it while the calling test goes on.
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->Found.How, row.How);
        EXPECT_EQ(file->Found.Path, row.Path);
    }
}

std::string Place(const TGameCheck& check, std::string_view kind, std::string_view name,
                  std::size_t use = 0) {
    const TNamedFile* file = FindNamed(check, kind, name);
    return file && use < file->Uses.size() ? check.Data.Where(check.Data.References[file->Uses[use]]).Text()
                                           : "<none>";
}

} // namespace

TEST(GameCheck, ResolvesEveryReferenceOfA2000GameAsThePlayersDo) {
    const TProjectInfos project(Games + "/Game2000");
    // WantUnused is true here, so check.Unused is filled for the expectations further down.
    const TGameCheck check = CheckGame(project, OnlyPackage(Games + "/rtp2000", true));
    EXPECT_FALSE(check.Data.Is2003);
    // The fixture's tree lists two maps, and both must be read before any expectation about their
    // references holds.
    EXPECT_EQ(check.Data.MapsRead, 2);
    EXPECT_TRUE(check.Data.Damages.empty());
    using R = TResolution;
    // Rows cover folder-relative case folding, extension order, "..", names only in the package,
    // names found nowhere, and a parenthesised audio name that counts as silence.
    ExpectResolutions(check,
                      {
                          // letter case aside, and the kind's extensions in the players' order (.bmp before
                          // .png, .ogg before .mid)
                          {"CharSet", "Hero", R::Project, "CharSet/hero.PNG"},
                          {"Picture", "Logo", R::Project, "Picture/logo.bmp"},
                          {"Music", "Cave", R::Project, "Music/cave.ogg"},
                          {"Panorama", "Cave2", R::Project, "Panorama/Cave2.xyz"},
                          // ".." leaves the kind's folder; a movie's name is tried as it stands first
                          {"Picture", "..\\FaceSet\\Portrait", R::Project, "FaceSet/portrait.png"},
                          {"Movie", "intro.avi", R::Project, "Movie/intro.avi"},
                          // a move route inside an event page and one packed into a command's parameters
                          {"Sound", "Step", R::Project, "Sound/Step.wav"},
                          {"CharSet", "Walker", R::Project, "CharSet/walker.png"},
                          {"Battle2", "big", R::Project, "Battle2/big.png"},
                          {"Music", "Cave", R::Project, "Music/cave.ogg"},
                          // only in the run-time package
                          {"FaceSet", "Faces1", R::RuntimePackage, "FaceSet/Faces1.png"},
                          {"Music", "Field1", R::RuntimePackage, "Music/field1.mid"},
                          {"Sound", "Swing", R::RuntimePackage, "Sound/Swing.wav"},
                          // nowhere
                          {"FaceSet", "Gone", R::Missing, ""},
                          {"Backdrop", "Castle", R::Missing, ""},
                          {"CharSet", "People2", R::Missing, ""},
                          {"Sound", "Hit", R::Missing, ""},
                          // an audio name in parentheses without a file: another editor's "(OFF)"
                          {"Sound", "(Brak)", R::None, ""},
                      });
    // Names that mean "nothing", stale names of switched-off options, texts and the editor's own data name
    // no file.
    for (const auto& [kind, name] :
         std::vector<std::pair<std::string_view, std::string_view>>{{"Music", "(OFF)"},
                                                                    {"FaceSet", ""},
                                                                    {"CharSet", ""},
                                                                    {"Backdrop", "ignored"},
                                                                    {"Backdrop", "stale"},
                                                                    {"Panorama", "stale2"},
                                                                    {"Backdrop", "testbd"},
                                                                    {"Sound", ""},
                                                                    {"Picture", "Hero"}})
        EXPECT_EQ(FindNamed(check, kind, name), nullptr) << kind << "/" << name;
    // Six missing and seven found only in the package. These are the totals the report test and
    // the standalone test below rely on.
    EXPECT_EQ(check.MissingCount(), 6u);
    EXPECT_EQ(check.RuntimeOnlyCount(), 7u);
    // Any missing file is enough to fail the check.
    EXPECT_FALSE(check.Passed());

    // A place reads "file: owner chain, field", naming the database record with its number and
    // name and the field that holds the file name.
    EXPECT_EQ(Place(check, "FaceSet", "Gone"), "RPG_RT.ldb: actor 2 \"Brian\", face");
    EXPECT_EQ(Place(check, "Backdrop", "Castle"),
              "Map0001.lmu: map 1 \"Town\", event 1 \"Guard\", page 1, command 3 (start battle)");
    EXPECT_EQ(Place(check, "Sound", "Hit"),
              "RPG_RT.ldb: troop 1 \"Slimes\", page 1, command 1 (play sound effect)");
    // Cave is also used in a map file, but use 0 comes from the map tree, so the tree's references
    // are recorded before those of the maps.
    EXPECT_EQ(Place(check, "Music", "Cave"), "RPG_RT.lmt: map 2 \"Cave\", music");
    // Monster1 has no row above; the place is checked whether it resolved or not.
    EXPECT_EQ(Place(check, "CharSet", "Monster1"),
              "Map0002.lmu: map 2 \"Cave\", event 1 \"Bat\", page 1, page graphic");

    // Both lists hold project-relative paths of files whose names cannot be related to names in
    // the data through the game's code page. Such a file can still appear in Unused, as the
    // Japanese-named picture does.
    EXPECT_EQ(check.Undecodable, std::vector<std::string>{"Picture/Bad<81>"});
    EXPECT_EQ(check.Unencodable, std::vector<std::string>{"Picture/\u65e5\u672c.png"});
    // The Sound folder holds Step.wav and step.wav. Step.wav answers the reference, and the other
    // is reported as a clash and lands in Unused.
    ASSERT_EQ(check.CaseClashes.size(), 1u);
    EXPECT_EQ(check.CaseClashes[0].Folder, "Sound");
    // The list is sorted and shows the extension order at work: .bmp beats .png, so
    // Picture/Logo.png is unused; .ogg beats .mid, so Music/Cave.mid is unused.
    EXPECT_EQ(check.Unused,
              (std::vector<std::string>{"CharSet/unused.png", "Music/Cave.mid", "Picture/Logo.png",
                                        "Picture/\u65e5\u672c.png", "Sound/step.wav"}));
    // The rtp2000 fixture is recognised as one edition, English.
    ASSERT_EQ(check.Editions.size(), 1u);
    EXPECT_EQ(check.Editions[0], TRuntimeEdition::English);
}

TEST(GameCheck, A2003GameThatClaimsToHoldEverything) {
    const TProjectInfos project(Games + "/Game2003");
    const TGameCheck check = CheckGame(project, OnlyPackage(Games + "/rtp2003"));
    EXPECT_TRUE(check.Data.Is2003);
    // FullPackage comes from the game's FullPackageFlag=1, so package-only files are not accepted
    // as present.
    EXPECT_TRUE(check.FullPackage);
    using R = TResolution;
    ExpectResolutions(
        check, {
                   {"Frame", "frameA", R::Project, "Frame/frameA.png"},
                   {"Frame", "frameB", R::Missing, ""},
                   {"Frame", "border", R::Project, "Frame/border.png"},
                   {"BattleWeapon", "sword", R::Project, "BattleWeapon/Sword.png"},
                   {"Backdrop", "arena", R::Project, "Backdrop/arena.png"},
                   {"Backdrop", "graveyard", R::RuntimePackage, "Backdrop/graveyard.png"},
                   {"BattleCharSet", "male hero a", R::RuntimePackage, "BattleCharSet/male hero a.png"},
                   {"System2", "system2", R::RuntimePackage, "System2/system2.png"},
                   // A name stored with its extension is not found: the players add theirs to it.
                   {"Picture", "hero.png", R::Missing, ""},
               });
    // Frames while the terrain shows a backdrop, its backdrop while it shows frames, a pose that is a
    // battle animation: all unused.
    for (const auto& [kind, name] : std::vector<std::pair<std::string_view, std::string_view>>{
             {"Backdrop", "grass"}, {"Frame", "staleframe"}, {"BattleCharSet", "notasheet"}})
        EXPECT_EQ(FindNamed(check, kind, name), nullptr) << kind << "/" << name;
    // With FullPackageFlag=1 what only the run-time package holds is missing too.
    EXPECT_EQ(check.MissingCount(), 5u);
    // The report must both mention the flag and still list each package-only name with the
    // absolute path it would come from.
    const std::string report = FormatCheckReport(check);
    EXPECT_NE(report.find("FullPackageFlag=1"), std::string::npos);
    // Package entries are indented four spaces as "name -> absolute path", and the path is built
    // from the package folder handed to OnlyPackage.
    EXPECT_NE(report.find("    graveyard -> " + Games + "/rtp2003/Backdrop/graveyard.png\n"),
              std::string::npos)
        << report;
}

// Works on a copy, so the fixture stays as shipped if the check writes anything.
TEST(GameCheck, ReportListsMissingFilesFirstWithTheirFirstPlaces) {
    TTempDir dir;
    const std::string game = CopyGame(dir, "Game2000");
    const TGameCheck check = CheckGame(TProjectInfos(game), OnlyPackage(Games + "/rtp2000"));
    const std::string report = FormatCheckReport(check);
    // Each section heading is searched with its surrounding newlines, so only whole heading lines
    // match.
    const auto missing = report.find("\nMissing: 6 files\n"),
               runtime = report.find("\nFound only in the run-time package: 7 files\n");
    ASSERT_NE(missing, std::string::npos) << report;
    ASSERT_NE(runtime, std::string::npos) << report;
    // Missing files come before package-only files in the report.
    EXPECT_LT(missing, runtime);
    // Layout of one entry: the kind at two spaces, the name at four, and its first place at six,
    // prefixed by "used at".
    EXPECT_NE(report.find("  FaceSet:\n    Gone\n      used at RPG_RT.ldb: actor 2 \"Brian\", face\n"),
              std::string::npos);
    // The closing verdict repeats the missing count of 6.
    EXPECT_NE(report.find("The game will not run everywhere: 6 files are missing.\n"), std::string::npos);
}

TEST(GameData, EveryTruncationIsReportedWithItsFileAndNoneCrashes) {
    const std::string folder = Games + "/Game2000";
    const std::string database = ReadFile(folder + "/RPG_RT.ldb"), tree = ReadFile(folder + "/RPG_RT.lmt"),
                      map = ReadFile(folder + "/Map0001.lmu");
    // A database runs to the end of its file, so a cut between two of its top-level chunks cannot be seen
    // until the system settings are missing; every other cut is damage.
    for (std::size_t size = 0; size < tree.size(); ++size) {
        TGameData data;
        // The map list returned is not needed; only the damage record matters.
        const auto maps =
            ReadMapTreeBytes(std::string_view(tree).substr(0, size), "RPG_RT.lmt", Cp1252(), data);
        // A cut tree always yields exactly one damage, at or before the cut, and never a crash or
        // a second report.
        ASSERT_EQ(data.Damages.size(), 1u) << size;
        EXPECT_EQ(data.Damages[0].File, "RPG_RT.lmt");
        EXPECT_LE(data.Damages[0].Offset, size);
    }
    for (std::size_t size = 0; size < map.size(); ++size) {
        TGameData data;
        // A map is read with its id and name as given by the tree, here map 1 "Town".
        ReadMapBytes(std::string_view(map).substr(0, size), "Map0001.lmu", {1, "Town"}, Cp1252(), data);
        ASSERT_EQ(data.Damages.size(), 1u) << size;
        EXPECT_LE(data.Damages[0].Offset, size);
    }
    std::size_t unseen = 0;
    for (std::size_t size = 0; size < database.size(); ++size) {
        TGameData data;
        ReadDatabaseBytes(std::string_view(database).substr(0, size), "RPG_RT.ldb", Cp1252(), data);
        // Counts the cuts that give no damage at all; at most one damage is allowed for any cut.
        unseen += data.Damages.empty();
        EXPECT_LE(data.Damages.size(), 1u);
    }
    // Only the cut right after the system settings' chunk and the one after the common events pass.
    EXPECT_LE(unseen, 2u);
}

TEST(GameData, DamagedBytesGiveTheirMessageAndOffset) {
    // The hex escape and the text are split into two literals because a hex escape in C++ takes in
    // every hex digit that follows; "\x05" "ab" below needs the split for that reason. The header
    // is 11 bytes, so offset 11 is the first byte after it.
    const std::string header = "\x0A"
                               "LcfMapUnit";
    struct TCase {
        const char* What;
        std::string Bytes;
        std::uint64_t Offset;
        std::string Message;
    };
    const std::vector<TCase> cases = {
        {"wrong header",
         std::string("\x0B"
                     "LcfDataBase",
                     12),
         0, "not a map: the header does not say LcfMapUnit"},
        {"impossible size", header + "\x20\x8F\xFF\xFF\xFF\x7F", 11, "chunk 32 has a negative size"},
        {"size past the end",
         header + "\x20\x05"
                  "ab",
         11, "chunk 32 of 5 bytes reaches past the end of its record (2 bytes left)"},
        {"six-byte number", header + "\x20\x81\x81\x81\x81\x81\x01", 12, "a number is longer than 5 bytes"},
        {"array larger than its data", header + std::string("\x51\x02\x7F\x00", 4), 13,
         "an array claims 127 records in 1 bytes"},
        // an event inside an event's page list: each level is bounded by the one around it
        {"nested chunk larger than its parent", header + "\x51\x08\x01\x01\x05\x04\x01\x01\x15\x7F", 19,
         "chunk 21 of 127 bytes reaches past the end"},
        {"no end marker", header + "\x01\x01\x02", 14, "the data ends before the end of a record"},
    };
    // Each case gets a fresh TGameData, so the damage list holds only that case's single entry.
    // The message is matched as a substring, so the reader may add context around it.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TGameData data;
        ReadMapBytes(c.Bytes, "Map0001.lmu", {1, "Town"}, Cp1252(), data);
        ASSERT_EQ(data.Damages.size(), 1u);
        EXPECT_EQ(data.Damages[0].Offset, c.Offset);
        EXPECT_NE(data.Damages[0].What.find(c.Message), std::string::npos) << data.Damages[0].What;
    }
}

TEST(GameCheck, DamagedAndMissingDataFilesAreReportedAndTheRestIsChecked) {
    TTempDir dir;
    const std::string game = CopyGame(dir, "Game2000");
    const std::string map = ReadFile(game + "/Map0001.lmu");
    // Map 1 keeps only its first half and map 2 is removed, giving one damaged file and one absent
    // file.
    WriteFile(game + "/Map0001.lmu", map.substr(0, map.size() / 2));
    std::filesystem::remove(game + "/Map0002.lmu");
    const TGameCheck check = CheckGame(TProjectInfos(game), OnlyPackage(Games + "/rtp2000"));
    // Damages come in map order: the damaged map first, then the missing one with its own wording.
    ASSERT_EQ(check.Data.Damages.size(), 2u);
    EXPECT_EQ(check.Data.Damages[0].File, "Map0001.lmu");
    EXPECT_NE(check.Data.Damages[0].Text().find("Map0001.lmu: damaged at byte "), std::string::npos);
    EXPECT_EQ(check.Data.Damages[1].Text(), "Map0002.lmu: the file is missing");
    // The database was still read.
    EXPECT_NE(FindNamed(check, "FaceSet", "Gone"), nullptr);
    EXPECT_FALSE(check.Passed());
}

TEST(GameCheck, FoldsNamesAsThePlayersCompareThem) {
    // Folding lowercases ASCII, maps full-width letters to ASCII, lowercases accented Latin and
    // Cyrillic letters, and leaves CJK characters unchanged.
    EXPECT_EQ(FoldName("Hero.PNG"), "hero.png");
    EXPECT_EQ(FoldName("\uFF28\uFF45\uFF52\uFF4F"), "hero"); // full-width
    EXPECT_EQ(FoldName("\u00C9T\u00C9"), "\u00E9t\u00E9");
    EXPECT_EQ(FoldName("\u0414\u0401"), "\u0434\u0451");
    EXPECT_EQ(FoldName("\u52c7\u8005"), "\u52c7\u8005");
}

TEST(RuntimePackages, FoundInTheOrderThePlayersSearch) {
    TTempDir home;
    // Each package gets System/system.png, so it is not treated as an empty folder.
    auto package = [&](const std::string& path) {
        MakeDirs(path + "/System");
        WriteFile(path + "/System/system.png", "x");
        return path;
    };
    package(home / "given");
    package(home / "pfx/drive_c/RTP2000");
    package(home / "pfx/drive_c/Machine2000");
    package(home / "pfx/drive_c/RTP2003");
    package(home / "env2k");
    package(home / "envboth");
    package(home / "data/rtp/2000");
    package(home / "share/rtp/2000");
    // An existing but empty folder, listed in RPG2K_RTP_PATH, which must be skipped.
    MakeDirs(home / "empty");
    MakeDirs(home / "pfx/dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", home / "pfx/dosdevices/c:");
    // The user registry names the 2000 package with trailing backslashes and the 2003 package
    // under an upper-case value name, so the reader must accept both.
    WriteFile(home / "pfx/user.reg",
              "WINE REGISTRY Version 2\n#arch=win64\n\n"
              "[Software\\\\ASCII\\\\RPG2000] 1\n\"RuntimePackagePath\"=\"C:\\\\RTP2000\\\\\"\n\n"
              "[Software\\\\Enterbrain\\\\RPG2003] 1\n\"RUNTIMEPACKAGEPATH\"=\"C:\\\\RTP2003\"\n");
    // The machine registry holds a 2000 path under the plain key and another under Wow6432Node.
    // The expected order keeps only Machine2000.
    WriteFile(home / "pfx/system.reg",
              "WINE REGISTRY Version 2\n#arch=win64\n\n"
              "[Software\\\\ASCII\\\\RPG2000] 1\n\"RuntimePackagePath\"=\"C:\\\\Wrong\"\n\n"
              "[Software\\\\Wow6432Node\\\\KADOKAWA\\\\RPG2000] 1\n"
              "\"RuntimePackagePath\"=\"C:\\\\Machine2000\"\n");
    // RPG2K_RTP_PATH is split on ';' and RPG_RTP_PATH on ':'. RPG_RTP_PATH lists "given" again,
    // which is already passed as an explicit folder.
    const TEnvironment environment{{"HOME", home.Path()},
                                   {"WINEPREFIX", home / "pfx"},
                                   {"RPG2K_RTP_PATH", home / "env2k" + ";" + (home / "empty")},
                                   {"RPG_RTP_PATH", home / "envboth" + ":" + (home / "given")},
                                   {"XDG_DATA_HOME", home / "data"},
                                   {"XDG_DATA_DIRS", home / "share"}};
    std::vector<std::string> paths, sources;
    // The third argument comes first in the result with source "--rtp". Only the first word of
    // each Source is kept, because the rest may carry detail such as a key or variable.
    for (const TRuntimePackageFolder& found : FindRuntimePackages(environment, false, {home / "given"})) {
        paths.push_back(found.Path);
        sources.push_back(found.Source.substr(0, found.Source.find(' ')));
    }
    // Empty folders and a folder met twice are left out; the machine's value is read in the 32-bit view.
    EXPECT_EQ(paths, (std::vector<std::string>{
                         home / "given", home / "pfx/drive_c/RTP2000", home / "pfx/drive_c/Machine2000",
                         home / "env2k", home / "envboth", home / "data/rtp/2000", home / "share/rtp/2000"}));
    EXPECT_EQ(sources, (std::vector<std::string>{"--rtp", "registry", "registry", "RPG2K_RTP_PATH",
                                                 "RPG_RTP_PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS"}));
    // With the 2003 flag the first hit is the 2003 path from the user registry, before any
    // environment folder.
    const auto for2003 = FindRuntimePackages(environment, true, {});
    ASSERT_FALSE(for2003.empty());
    EXPECT_EQ(for2003[0].Path, home / "pfx/drive_c/RTP2003");
}

namespace {

// The game with every file that is missing everywhere added, so that only the run-time package lacks.
std::string CompletableGame(const TTempDir& dir) {
    const std::string game = CopyGame(dir, "Game2000");
    // After this, the game still has the seven files that only rtp2000 holds to take from the
    // package.
    CompleteGame2000(game);
    return game;
}

} // namespace

TEST(Standalone, CopiesWhatOnlyTheRuntimePackageHoldsAndSetsTheFlag) {
    TTempDir dir;
    const std::string game = CompletableGame(dir);
    TProjectInfos project(game);
    // The package files are copied into the game and FullPackageFlag is set in RPG_RT.ini.
    const TStandaloneOutcome outcome = MakeStandalone(project, OnlyPackage(Games + "/rtp2000"));
    ASSERT_TRUE(outcome.Done) << outcome.Problem.Text();
    // The copies are listed sorted by project-relative path and match the seven package-only files
    // the first test counts.
    EXPECT_EQ(outcome.Copied,
              (std::vector<std::string>{"ChipSet/world.png", "FaceSet/Faces1.png", "Monster/Slime.png",
                                        "Music/field1.mid", "Sound/Swing.wav", "System/system.png",
                                        "Title/title1.png"}));
    // Six of the copied files are 8 bytes each and one is 5000 bytes: 6 × 8 + 5000 = 5048 bytes in
    // all. The disk-full test below depends on Slime.png being the large one.
    EXPECT_EQ(outcome.Bytes, 6u * 8 + 5000);
    EXPECT_EQ(ReadFile(game + "/Monster/Slime.png"), ReadFile(Games + "/rtp2000/Monster/Slime.png"));
    // The project no longer asks for the run-time package once the flag is written.
    EXPECT_FALSE(project.GetRTPRequired());
    // The flag line is written with a CRLF ending.
    EXPECT_EQ(ReadFile(game + "/RPG_RT.ini").find("FullPackageFlag=1\r\n") != std::string::npos, true);
    // Checked again without any package: nothing is missing.
    const TGameCheck again = CheckGame(project, TCheckOptions{});
    EXPECT_TRUE(again.Passed()) << FormatCheckReport(again);
}

TEST(Standalone, RefusesAndChangesNothingWhenItCannotMakeTheGameWhole) {
    struct TCase {
        const char* What;
        // When true, the copy is completed first, so the only obstacle is what Prepare plants.
        bool Completable; // every file found somewhere
        std::function<void(const std::string& game)> Prepare;
        std::string Problem;
        TShipProblem::TWhy Why; // the same reason as data, for a window to word
    };
    const std::vector<TCase> cases = {
        {"files missing everywhere", false, [](const std::string&) {},
         "6 files are found neither in the project nor", TShipProblem::TWhy::Unresolved},
        // The target's name is taken by a link to nowhere: never written through, never replaced.
        {"a link at a target's name", true,
         [](const std::string& game) {
             MakeDirs(game + "/Monster");
             std::filesystem::create_symlink("/nonexistent/elsewhere", game + "/Monster/Slime.png");
         },
         "cannot write ", TShipProblem::TWhy::CannotWrite},
        // A linked asset folder may lead anywhere: nothing is written through it.
        {"a linked asset folder", true,
         [](const std::string& game) {
             MakeDirs(game + "/../outside");
             std::filesystem::create_directory_symlink("../outside", game + "/Monster");
         },
         "/Monster is a link: files are copied only into the project's own folders",
         TShipProblem::TWhy::FolderIsLink},
        {"a folder at a target's name", true,
         [](const std::string& game) { MakeDirs(game + "/Title/title1.png"); }, "cannot write ",
         TShipProblem::TWhy::CannotWrite},
        {"a file at a folder's name", true, [](const std::string& game) { WriteFile(game + "/Monster", ""); },
         "cannot make the folder ", TShipProblem::TWhy::CannotMakeFolder},
        {"damaged data", true,
         [](const std::string& game) {
             WriteFile(game + "/Map0002.lmu", "\x0A"
                                              "LcfMapUnit\x01");
         },
         "the game's data is damaged or incomplete: Map0002.lmu: damaged at byte ",
         TShipProblem::TWhy::DataDamaged},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TTempDir here;
        // Each case gets its own temporary folder, so what one case plants cannot reach the next.
        const std::string game = c.Completable ? CompletableGame(here) : CopyGame(here, "Game2000");
        c.Prepare(game);
        // A snapshot of the whole tree, taken after Prepare, lets any write, even a partial one,
        // be caught.
        const auto before = FolderTree(game);
        TProjectInfos project(game);
        const TStandaloneOutcome outcome = MakeStandalone(project, OnlyPackage(Games + "/rtp2000"));
        EXPECT_FALSE(outcome.Done);
        EXPECT_NE(outcome.Problem.Text().find(c.Problem), std::string::npos) << outcome.Problem.Text();
        EXPECT_EQ(outcome.Problem.Why, c.Why);
        EXPECT_EQ(FolderTree(game), before);
        // The outside folder exists only in the linked-folder case, where it must stay empty:
        // nothing may pass through the link.
        if (Exists(game + "/../outside")) {
            EXPECT_TRUE(Entries(game + "/../outside").empty());
        }
    }
}

TEST(Standalone, AFullDiskLeavesTheProjectAsItWas) {
    TTempDir dir;
    const std::string game = CompletableGame(dir);
    const auto before = FolderTree(game);
    // Files may grow to 1000 bytes: the small copies succeed, the 5000-byte one fails halfway.
    const int result = RunInChild([&] {
        // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of ending
        // the child, so MakeStandalone gets the failure to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // 1000 bytes: the 8-byte copies fit, and the 5000-byte Slime.png fails partway.
        const rlimit limit{1000, 1000};
        // Exit codes tell outcomes apart: 3 when the limit could not be set, 1 when it wrongly
        // succeeded, 2 for the wrong message, 0 when it refused naming Slime.png.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        TProjectInfos project(game);
        const TStandaloneOutcome outcome = MakeStandalone(project, OnlyPackage(Games + "/rtp2000"));
        if (outcome.Done)
            return 1;
        return outcome.Problem.Text().find("cannot write " + game + "/Monster/Slime.png") == 0 ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    // Checked in the parent after the child ended: the copies that had succeeded are gone as well,
    // so the project is exactly as before.
    EXPECT_EQ(FolderTree(game), before);
}

TEST(GameCheck, TheReportSaysWhetherTheGamesNamesFitItsRuntimePackage) {
    // Builds entries by hand, so the report is tested without reading any game. Name and Shown are
    // set to the same text.
    auto missing = [](std::string name) {
        TNamedFile file;
        file.Kind = TAssetKind::ChipSet;
        file.Name = file.Shown = std::move(name);
        return file;
    };
    // A check built from scratch, with one package that reports itself as the English edition.
    TGameCheck check;
    check.Project = "/games/Hero";
    check.Packages = {{"/rtp/en", "--rtp"}};
    check.Editions = {TRuntimeEdition::English};
    // Both names are written in Japanese script, which does not fit the English edition, so the
    // report explains the mismatch.
    check.Files = {missing("\u57fa\u672c"), missing("\u30b7\u30b9\u30c6\u30e0")};
    std::string report = FormatCheckReport(check);
    EXPECT_NE(
        report.find(
            "Run-time package: /rtp/en (--rtp; English edition (official or a fan translation); 0 files "
            "of the game found there)\n"
            "The names of 2 missing files are in Japanese script, as in the Japanese edition of the "
            "run-time package: the game was made with that edition.\n"),
        std::string::npos)
        << report;
    // The opposite case: a Latin name against a Japanese edition, with the count in the singular.
    check.Editions = {TRuntimeEdition::Japanese};
    check.Files = {missing("world")};
    report = FormatCheckReport(check);
    EXPECT_NE(report.find("The names of 1 missing file are in Latin letters"), std::string::npos) << report;
    // Names that fit the package found: no word about editions.
    check.Files[0].Found = {TResolution::RuntimePackage, 0, "ChipSet/world.png"};
    EXPECT_EQ(FormatCheckReport(check).find("The names of"), std::string::npos);
}

TEST(GameCheck, ACancelStopsTheReadingOfMapsAndTheCheckSaysSo) {
    // The progress hears of the tree's maps before the first is read; a cancel then reads none of them.
    std::atomic<bool> cancel{false};
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
    TCheckOptions options;
    options.Cancel = &cancel;
    // The first progress call sets cancel, so reading stops before any map is read.
    options.Progress = [&](std::int32_t done, std::int32_t listed) {
        heard.emplace_back(done, listed);
        cancel = true;
    };
    const TGameCheck stopped = CheckGame(TProjectInfos(Games + "/Game2000"), options);
    ASSERT_FALSE(heard.empty());
    // The first report is (0, 2): no map done out of the two the tree lists.
    EXPECT_EQ(heard.front(), std::pair(0, 2));
    EXPECT_TRUE(stopped.Data.Cancelled);
    EXPECT_EQ(stopped.Data.MapsRead, 0);
    // A cancelled check never passes, even though none of its findings is wrong.
    EXPECT_FALSE(stopped.Passed());

    cancel = false;
    heard.clear();
    // This callback leaves cancel alone, so the second run reads the whole game and its last
    // report is (2, 2).
    options.Progress = [&](std::int32_t done, std::int32_t listed) { heard.emplace_back(done, listed); };
    const TGameCheck whole = CheckGame(TProjectInfos(Games + "/Game2000"), options);
    EXPECT_FALSE(whole.Data.Cancelled);
    EXPECT_EQ(whole.Data.MapsRead, 2);
    EXPECT_EQ(heard.back(), std::pair(2, 2));
}

// Out of memory on either reader of the maps ends the reading as one error that names the map; the
// second reader's failure never ends the process.
TEST(GameData, AFailureOnEitherReaderThreadEndsTheReadingNamingItsFile) {
    // Running out of memory cannot be tried under the sanitizer, so the test is skipped there.
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizers' allocator ends the process instead of failing the allocation";
    // With 20 maps the game is split between two readers. The oversized map is either map 1 or map
    // 20, so each reader's failure is tried once.
    for (const int huge : {1, 20}) {
        SCOPED_TRACE(huge);
        TTempDir dir;
        const std::string game = MakeGameOfMaps(dir / "Game", 20, huge);
        char name[16];
        // The expected file name is "/Map" with the id in four digits. 16 bytes is more than the
        // 13 characters it needs.
        std::snprintf(name, sizeof name, "/Map%04d.lmu", huge);
        const int result = RunInChild([&] {
            // The address space is capped at 100 MiB (100 << 20 bytes), so the oversized map's
            // allocation fails instead of succeeding.
            if (!LimitAddressSpace(100u << 20))
                return 3;
            try {
                ReadGameData(game, Cp1252());
                return 1;
            } catch (const EFileWorkFailed& e) {
                // Returns 0 only if the error names the oversized map's file and its text is that
                // path followed by ": out of memory".
                return e.File() == game + name && std::string(e.what()) == game + name + ": out of memory"
                           ? 0
                           : 2;
            }
        });
        EXPECT_EQ(result, 0);
    }
    // Without the limit the same game reads whole on both threads.
    TTempDir dir;
    // The same game of 20 maps, built without an oversized map, reads whole on both threads.
    const TGameData data = ReadGameData(MakeGameOfMaps(dir / "Game", 20), Cp1252());
    EXPECT_EQ(data.MapsRead, 20);
    // MakeGameOfMaps writes no database, so its absence is the one damage.
    ASSERT_EQ(data.Damages.size(), 1u); // the game has no database
    EXPECT_EQ(data.Damages.front().File, "RPG_RT.ldb");
}

// A run-time package is foreign input: only its own regular files are taken, and the copies get the
// usual mode of new files whatever the package's files have.
TEST(Standalone, CopiesOnlyThePackagesOwnRegularFiles) {
    struct TCase {
        const char* What;
        // Returns false when the entry cannot be created on this system, and the case is then
        // skipped.
        std::function<bool(const std::string& package, const std::string& outside)> Plant;
        std::string Refusal; // "" when the game is made standalone
    };
    const std::vector<TCase> cases = {
        {"a link out of the package",
         [](const std::string& package, const std::string& outside) {
             std::filesystem::remove(package + "/System/system.png");
             // system.png becomes a link to a file outside the package.
             std::filesystem::create_symlink(outside + "/id_rsa", package + "/System/system.png");
             return true;
         },
         "/System/system.png is a link that leads out of the run-time package"},
        {"a linked folder out of the package",
         [](const std::string& package, const std::string& outside) {
             // The whole Monster folder is moved outside and linked back, so the path leads out of
             // the package through a linked folder.
             std::filesystem::rename(package + "/Monster", outside + "/Monster");
             std::filesystem::create_directory_symlink(outside + "/Monster", package + "/Monster");
             return true;
         },
         "/Monster/Slime.png is a link that leads out of the run-time package"},
        {"a pipe",
         [](const std::string& package, const std::string&) {
             std::filesystem::remove(package + "/Music/field1.mid");
             return mkfifo((package + "/Music/field1.mid").c_str(), 0666) == 0;
         },
         "/Music/field1.mid is no regular file"},
        {"a device",
         [](const std::string& package, const std::string&) {
             std::filesystem::remove(package + "/Sound/Swing.wav");
             // A character device; creating one may need privileges, so failure skips the case.
             return mknod((package + "/Sound/Swing.wav").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         "/Sound/Swing.wav is no regular file"},
        {"a link inside the package, and files of odd modes",
         [](const std::string& package, const std::string&) {
             std::filesystem::rename(package + "/Title/title1.png", package + "/Title/real.png");
             // A link to a file inside the package is allowed; the copy must hold the file it
             // leads to.
             std::filesystem::create_symlink("real.png", package + "/Title/title1.png");
             // Source modes 0777 and 0600 check that copies do not carry over the package's modes.
             chmod((package + "/ChipSet/world.png").c_str(), 0777);
             chmod((package + "/Monster/Slime.png").c_str(), 0600);
             return true;
         },
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TTempDir here;
        const std::string game = CompletableGame(here);
        // The package is a private copy of rtp2000, so each case may alter it freely.
        const std::string package = here / "rtp2000", outside = here / "outside";
        std::filesystem::copy(Games + "/rtp2000", package, std::filesystem::copy_options::recursive);
        MakeDirs(outside);
        WriteFile(outside + "/id_rsa", "PRIVATE KEY");
        if (!c.Plant(package, outside)) {
            // Printed in gtest's own skip style; the loop goes on with the next case.
            std::cout << "[  SKIPPED ] cannot make " << c.What << " here\n";
            continue;
        }
        const auto before = FolderTree(game);
        TProjectInfos project(game);
        // Check and standalone run on the same altered package. The refusal must show in both, and
        // the standalone run must change nothing.
        const TGameCheck check = CheckGame(project, OnlyPackage(package));
        const TStandaloneOutcome outcome = MakeStandalone(project, OnlyPackage(package));
        if (c.Refusal.empty()) {
            ASSERT_TRUE(outcome.Done) << outcome.Problem.Text();
            EXPECT_TRUE(check.Refused.empty());
            // The copy holds real.png's bytes, so the inner link was followed.
            EXPECT_EQ(ReadFile(game + "/Title/title1.png"), ReadFile(package + "/Title/real.png"));
            for (const char* copied : {"/ChipSet/world.png", "/Monster/Slime.png", "/Title/title1.png"}) {
                struct stat st {};
                ASSERT_EQ(lstat((game + copied).c_str(), &st), 0);
                EXPECT_TRUE(S_ISREG(st.st_mode));
                // umask can only be read by setting it, so it is set to 0 and restored at once.
                const mode_t mask = umask(0);
                umask(mask);
                // With a umask of 022, 0666 & ~022 is 0644, so both the 0777 and the 0600 source
                // give copies of 0644.
                EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << copied;
            }
            continue;
        }
        // The check says so, standalone refuses and names it, and nothing is copied.
        ASSERT_EQ(check.Refused.size(), 1u);
        // Exactly one refusal is recorded, and its text starts with the package path followed by
        // the case's path.
        EXPECT_NE(check.Refused.front().Text().find(package + c.Refusal), std::string::npos)
            << check.Refused.front().Text();
        // The report lists refusals with their count and indents each path by two spaces.
        EXPECT_NE(FormatCheckReport(check).find("Not taken from the run-time package (1):\n  " + package +
                                                c.Refusal),
                  std::string::npos);
        EXPECT_FALSE(outcome.Done);
        EXPECT_NE(outcome.Problem.Text().find(package + c.Refusal), std::string::npos)
            << outcome.Problem.Text();
        EXPECT_EQ(FolderTree(game), before);
    }
}

namespace {

using namespace keldrin::test::lcfdata;

std::string Music(std::string_view name) {
    // The zero byte closes the music record, in the same way the "no end marker" case expects
    // records to end.
    return std::string(Chunk(0x01, name)) + '\0';
}

// A map tree of maps 1..count under the root, each given its own chunks.
std::string MapTree(const std::vector<std::string>& maps) {
    // Record 0 is the root. Each map i+1 gets the name "Map i+1", a fixed chunk and the caller's
    // chunks.
    std::vector<std::pair<int, std::string>> records{{0, Chunk(0x04, 0)}};
    for (std::size_t i = 0; i < maps.size(); ++i)
        records.emplace_back(static_cast<int>(i + 1),
                             Chunk(0x01, "Map " + std::to_string(i + 1)) + Chunk(0x04, 1) + maps[i]);
    // The order list is its length followed by ids 0 to n. For three maps that is 4, 0, 1, 2, 3.
    std::string order = Int(static_cast<std::int64_t>(maps.size() + 1));
    for (std::size_t i = 0; i <= maps.size(); ++i)
        order += Int(static_cast<std::int64_t>(i));
    return File("LcfMapTree", Records(records) + order + Int(1) + '\0');
}

// Returns the names of one kind's references in reading order, keeping repeats.
std::vector<std::string> Named(const TGameData& data, TAssetKind kind) {
    std::vector<std::string> names;
    for (const TAssetReference& reference : data.References)
        if (reference.Kind == kind)
            names.emplace_back(data.NameOf(reference));
    return names;
}

} // namespace

TEST(GameData, TheMapTreesMusicCountsOnlyWhereItsRuleSaysSpecified) {
    // The editor keeps the music of a map whose rule was switched to "same as the parent" or "left to
    // events": only rule 2 plays it.
    const std::string tree = MapTree({
        Chunk(0x0B, 2) + Chunk(0x0C, Music("Specified")),
        Chunk(0x0B, 1) + Chunk(0x0C, Music("LeftToEvents")),
        Chunk(0x0C, Music("SameAsParent")),
        Chunk(0x0B, 2) + Chunk(0x0C, Music("(OFF)")),
        Chunk(0x0B, 2),
    });
    TGameData data;
    const auto maps = ReadMapTreeBytes(tree, "RPG_RT.lmt", Cp1252(), data);
    EXPECT_TRUE(data.Damages.empty());
    EXPECT_EQ(maps.size(), 5u);
    // Only one reference is made, the one of map 1.
    EXPECT_EQ(Named(data, TAssetKind::Music), std::vector<std::string>{"Specified"});
    ASSERT_EQ(data.References.size(), 1u);
    // The one place points at map 1 in the tree, under its generated name.
    EXPECT_EQ(data.Where(data.References[0]).Text(), "RPG_RT.lmt: map 1 \"Map 1\", music");
}

TEST(GameCheck, PlacesFoundByTheSecondMapReaderNameTheirOwnMap) {
    // Games of 16 maps and more are read by two readers, each half into data of its own: what the second
    // finds must still point at its own map, event and command.
    TTempDir dir;
    const std::string game = MakeProject(dir / "Game");
    constexpr int Maps = 20;
    // A minimal database holding only a system settings chunk, so that the database raises no
    // damage.
    WriteFile(game + "/RPG_RT.ldb", File("LcfDataBase", Chunk(0x16, std::string(1, '\0'))));
    // The tree lists the 20 maps with no extra chunks.
    WriteFile(game + "/RPG_RT.lmt", MapTree(std::vector<std::string>(Maps)));
    for (int id = 1; id <= Maps; ++id) {
        const std::string n = std::to_string(id);
        // Each map holds one event numbered id+100 with one page numbered 2. The page has a
        // graphic and two commands, the second of which shows a picture, so every place can be
        // told apart by id.
        const std::string page =
            Chunk(0x15, "Walker" + n) +
            Chunk(0x34, Commands({Command(10110, "Hi"), Command(11110, "Picture" + n, {1, 0, 160, 120})}));
        WriteFile(
            game + "/" + MapFileName(id),
            File("LcfMapUnit", Chunk(0x51, Records({{id + 100, Chunk(0x01, "Event" + n) +
                                                                   Chunk(0x05, Records({{2, page}}))}})) +
                                   '\0'));
    }
    // The package folder "none" is never created, so every name must resolve in the project or not
    // at all.
    const TGameCheck check = CheckGame(TProjectInfos(game), OnlyPackage(dir / "none"));
    EXPECT_EQ(check.Data.MapsRead, Maps);
    EXPECT_TRUE(check.Data.Damages.empty());
    for (int id = 1; id <= Maps; ++id) {
        const std::string n = std::to_string(id);
        SCOPED_TRACE(id);
        const std::string map = MapFileName(id) + ": map " + n + " \"Map " + n + "\", event " +
                                std::to_string(id + 100) + " \"Event" + n + "\", page 2, ";
        // The graphic and the picture must both name their own map, event and page, whichever
        // reader read them.
        EXPECT_EQ(Place(check, "CharSet", "Walker" + n), map + "page graphic");
        EXPECT_EQ(Place(check, "Picture", "Picture" + n), map + "command 2 (show picture)");
    }
}

TEST(GameCheck, SilenceIsNoFileAndAStringPicturesGraphicAndFontAreUsed) {
    TTempDir dir;
    const std::string game = CopyGame(dir, "Game2000");
    // Game2000's troop names "(Brak)", another editor's silence: no file, so not counted among them.
    TGameCheck check = CheckGame(TProjectInfos(game), OnlyPackage(Games + "/rtp2000", true));
    std::size_t files = 0, references = 0;
    // Counts the entries that name a file and their uses; None entries, such as the troop's
    // silence, are left out.
    for (const TNamedFile& file : check.Files)
        if (file.Found.How != TResolution::None)
            ++files, references += file.Uses.size();
    // Confirms at least one None entry exists, so the report's counts really leave it out.
    ASSERT_LT(files, check.Files.size());
    const std::string report = FormatCheckReport(check);
    // The report's totals match the counts taken here, with None entries excluded.
    EXPECT_NE(report.find(", " + std::to_string(references) + " references to " + std::to_string(files) +
                          " files\n"),
              std::string::npos)
        << report.substr(0, 200);

    // The Maniacs Patch's string picture names a System graphic and a font: those files are used; a font the
    // game does not hold is the system's, not a missing file.
    const std::string map = ReadFile(game + "/Map0002.lmu");
    // Map 2 is replaced by one event whose page holds three commands of code 3007. The first names
    // a System graphic and a font held by the project, the second a font the game does not hold,
    // and the third names neither.
    WriteFile(
        game + "/Map0002.lmu",
        File(
            "LcfMapUnit",
            Chunk(0x51,
                  Records(
                      {{1, Chunk(0x05,
                                 Records({{1, Chunk(0x34, Commands({
                                                              Command(3007, "\x01Score\x01Window2\x01Pixel"),
                                                              Command(3007, "\x01Hi\x01Window2\x01MS Gothic"),
                                                              Command(3007, "\x01Hi\x02"
                                                                            "5\x02"
                                                                            "6"),
                                                          }))}}))}})) +
                '\0'));
    MakeDirs(game + "/System");
    MakeDirs(game + "/Font");
    WriteFile(game + "/System/Window2.png", "png");
    WriteFile(game + "/Font/Pixel.ttf", "ttf");
    WriteFile(game + "/Font/Other.ttf", "ttf");
    check = CheckGame(TProjectInfos(game), OnlyPackage(Games + "/rtp2000", true));
    // The held font resolves in the project, and the font the game does not hold is None, not
    // Missing.
    ExpectResolutions(check, {{"System", "Window2", TResolution::Project, "System/Window2.png"},
                              {"Font", "Pixel", TResolution::Project, "Font/Pixel.ttf"},
                              {"Font", "MS Gothic", TResolution::None, ""}});
    EXPECT_EQ(std::count(check.Unused.begin(), check.Unused.end(), "System/Window2.png"), 0);
    EXPECT_EQ(std::count(check.Unused.begin(), check.Unused.end(), "Font/Pixel.ttf"), 0);
    // An unnamed font stays unused, while the named graphic and font are not listed.
    EXPECT_EQ(std::count(check.Unused.begin(), check.Unused.end(), "Font/Other.ttf"), 1);
    // All three 3007 commands are counted, including the one that names no file.
    EXPECT_EQ(check.Data.Commands.Maniacs, 3);
}

TEST(GameCheck, NamesThatResolveOnlyUnderTheGuessedCodePageAskForItsDeclaration) {
    TTempDir dir;
    // Every name in the database below is written in code page 950, as a game made on such a
    // system would store it.
    const TCodePage big5(950);
    const std::vector<std::string> names = {
        "勇者傳說", "亞歷克斯", "布萊恩",           "藥草",
        "鋼鐵之劍", "魔法師",   "要在旅館休息嗎？", "歡迎你，旅行者。這個村莊離魔王的城堡最遠。"};
    std::vector<std::pair<int, std::string>> actors;
    for (std::size_t i = 0; i < names.size(); ++i)
        actors.emplace_back(static_cast<int>(i + 1),
                            Chunk(0x01, *big5.FromUtf8(names[i])) + Chunk(0x03, *big5.FromUtf8("勇者")));
    const std::string game = MakeProject(dir / "Game");
    WriteFile(game + "/RPG_RT.ldb",
              File("LcfDataBase", Chunk(0x0B, Records(actors)) + Chunk(0x16, std::string(1, '\0'))));
    WriteFile(game + "/RPG_RT.lmt", MapTree({}));
    MakeDirs(game + "/CharSet");
    // Only the graphic exists, under its UTF-8 name, so it resolves only when the data is read as
    // code page 950.
    WriteFile(game + "/CharSet/勇者.png", "png");
    const std::string project = TProjectInfos(game).GetPath();
    TGameCheck check = CheckGame(TProjectInfos(game), OnlyPackage(dir / "none"));
    // If the system already reads code page 950, no hint can be shown, so the test is skipped.
    if (check.CodePage == 950)
        GTEST_SKIP() << "the locale's code page is 950 already";
    // Under the system's code page the graphic's name does not match, which gives the one missing
    // file that 950 would resolve.
    EXPECT_EQ(check.MissingCount(), 1u);
    EXPECT_EQ(check.BetterCodePage, 950);
    const std::string report = FormatCheckReport(check);
    // The report's first line advises the command that declares 950 and gives the reason, naming
    // the system's own code page.
    EXPECT_EQ(report.substr(0, report.find('\n')),
              "Declare code page 950: keldrin encoding \"" + project +
                  "\" 950 (1 missing name resolves under it; the game declares none, and code page " +
                  std::to_string(check.CodePage) + " is this system's)");
    // Declared, the names resolve and nothing is hinted.
    WriteFile(game + "/RPG_RT.ini", "[RPG_RT]\r\n[EasyRPG]\r\nEncoding=950\r\n");
    check = CheckGame(TProjectInfos(game), OnlyPackage(dir / "none"));
    EXPECT_EQ(check.MissingCount(), 0u);
    // With the code page declared, the name resolves and BetterCodePage falls back to 0, meaning
    // no hint.
    EXPECT_EQ(check.BetterCodePage, 0);
}

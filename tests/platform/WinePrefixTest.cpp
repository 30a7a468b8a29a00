#include "discovery/EditorHosts.h"
#include "platform/Environment.h"
#include "platform/EditorHost.h"
#include "platform/FileNames.h"
#include "platform/Steam_linux.h"
#include "platform/WinePrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

TEST(WinePrefix, WindowsPathsFindTheirFoldersInAnyLetterCase) {
    TTempDir dir;
    MakeDirs(dir / "pfx/drive_c/Program Files/ASCII");
    MakeDirs(dir / "pfx/dosdevices");
    MakeDirs(dir / "elsewhere/Games");
    ASSERT_EQ(symlink("../drive_c", (dir / "pfx/dosdevices/c:").c_str()), 0);
    ASSERT_EQ(symlink((dir / "elsewhere").c_str(), (dir / "pfx/dosdevices/d:").c_str()), 0);
    const TWinePrefix prefix(dir / "pfx");
    EXPECT_EQ(prefix.ToUnixPath("C:\\program files\\ascii\\RPG Maker"),
              dir / "pfx/drive_c/Program Files/ASCII/RPG Maker");
    EXPECT_EQ(prefix.ToUnixPath("d:/GAMES"), dir / "elsewhere/Games");
    EXPECT_EQ(prefix.ToUnixPath("D:\\Games\\"), dir / "elsewhere/Games/");
    EXPECT_EQ(prefix.ToUnixPath("\\Program Files"), dir / "pfx/drive_c/Program Files");
    EXPECT_EQ(prefix.ToUnixPath("E:\\x"), dir / "pfx/dosdevices/e:/x");
    EXPECT_EQ(prefix.ToUnixPath("Games\\RPG"), "Games/RPG");
    EXPECT_EQ(prefix.ToUnixPath(""), "");
    // ".." stops at the drive's root, as on Windows: a registry value never leads out of the drive.
    EXPECT_EQ(prefix.ToUnixPath("C:\\..\\..\\etc"), dir / "pfx/drive_c/etc");
    EXPECT_EQ(prefix.ToUnixPath("C:\\Program Files\\..\\..\\.\\Program Files"),
              dir / "pfx/drive_c/Program Files");
}

TEST(WinePrefix, PipesInPlaceOfTheRegistryFilesNeverHang) {
    TTempDir dir;
    MakeDirs(dir / "pfx");
    ASSERT_EQ(mkfifo((dir / "pfx/user.reg").c_str(), 0666), 0);
    ASSERT_EQ(mkfifo((dir / "pfx/system.reg").c_str(), 0666), 0);
    const int result = RunInChild([&] {
        alarm(10); // a hang ends the child, and the test fails instead of waiting for ever
        const TWinePrefix prefix(dir / "pfx");
        return prefix.Is64Bit() && !prefix.UserArch() ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

TEST(WinePrefix, ArchitectureChoosesTheProgramsFolder) {
    TTempDir dir;
    EXPECT_EQ(TWinePrefix(dir / "none").ProgramFilesDir(), "C:\\Program Files (x86)\\");
    EXPECT_EQ(TWinePrefix(dir / "none").ToUnixPath("C:\\Program Files (x86)\\ASCII"),
              dir / "none/drive_c/Program Files (x86)/ASCII");
    MakeDirs(dir / "w32");
    WriteFile(dir / "w32/user.reg", "WINE REGISTRY Version 2\n;; x\n\n#arch=win32\n");
    EXPECT_EQ(TWinePrefix(dir / "w32").ProgramFilesDir(), "C:\\Program Files\\");
    MakeDirs(dir / "sys32");
    WriteFile(dir / "sys32/system.reg", "WINE REGISTRY Version 2\n;; x\n\n#arch=win32\n");
    EXPECT_EQ(TWinePrefix(dir / "sys32").ProgramFilesDir(), "C:\\Program Files\\");
}

TEST(WinePrefix, PrefixComesFromTheEnvironment) {
    EXPECT_EQ(TWinePrefix::DefaultPath(TEnvironment{{"WINEPREFIX", "/opt/games/pfx/"}, {"HOME", "/home/x"}}),
              "/opt/games/pfx");
    EXPECT_EQ(TWinePrefix::DefaultPath(TEnvironment{{"HOME", "/home/someone"}}), "/home/someone/.wine");
}

// The search behind the quick look at registries: any letter case, a hit at either end, a near miss.
TEST(WindowsPathText, ContainsWithoutRegardToCase) {
    const struct {
        const char* Text;
        const char* Part;
        bool Found;
    } cases[] = {
        {"[Software\\\\ascii\\\\rpg2000] 1", "\\\\RPG2000]", true},
        {"\\\\Rpg2000]", "\\\\RPG2000]", true},
        {"x\\\\RPG2003] 1", "\\\\RPG2000]", false},
        {"RPG2000] \\\\RPX2000]", "\\\\RPG2000]", false},
        {"2000]", "\\\\RPG2000]", false},
        {"abc", "ABC", true},
        {"[EasyRPG]", "easyrpg", true},
        {"#2000]#", "2000]", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainsNoCaseAscii(c.Text, c.Part), c.Found) << c.Text << " / " << c.Part;
    // Both editors' keys in one pass, either found.
    const std::string_view keys[] = {"\\\\RPG2000]", "\\\\RPG2003]"};
    EXPECT_TRUE(ContainsAnyNoCaseAscii("[Software\\\\Enterbrain\\\\rpg2003] 1", keys));
    EXPECT_TRUE(ContainsAnyNoCaseAscii("[Software\\\\ASCII\\\\Rpg2000] 1", keys));
    EXPECT_FALSE(ContainsAnyNoCaseAscii("[Software\\\\Wine\\\\RPG2001] 1", keys));
}

TEST(WindowsPathText, TrailingBackslashRules) {
    EXPECT_EQ(ExcludeTrailingBackslash("C:\\Games\\\\"), "C:\\Games\\");
    EXPECT_EQ(ExcludeTrailingBackslash("C:\\Games/"), "C:\\Games/");
    EXPECT_EQ(ExcludeTrailingBackslash(""), "");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\x"), "C:\\x\\");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\x\\"), "C:\\x\\");
}

namespace {

// A Wine prefix whose RPG Maker 2003 settings name `projects` on drive C:, or that holds no settings.
void MakePrefix(const std::string& prefix, const std::string& projects) {
    MakeDirs(prefix + "/drive_c/" + projects);
    MakeDirs(prefix + "/dosdevices");
    ASSERT_EQ(symlink("../drive_c", (prefix + "/dosdevices/c:").c_str()), 0);
    std::string reg = "WINE REGISTRY Version 2\n\n[Software\\\\Wine] 1\n\"Version\"=\"x\"\n";
    if (!projects.empty())
        reg += "\n[Software\\\\Enterbrain\\\\RPG2003] 1700000000\n\"ProjectBasePath\"=\"C:\\\\" + projects +
               "\"\n";
    WriteFile(prefix + "/user.reg", reg);
}

} // namespace

// RPG Maker 2003 bought on Steam runs under Proton, in a prefix of each Steam library; ~/.wine comes
// first when it holds settings, WINEPREFIX alone when it is set.
TEST(EditorHost, SteamsProtonPrefixesStandInWhenWineHoldsNoSettings) {
    TTempDir home;
    const std::string steam = home / ".local/share/Steam", library = home / "games/SteamLibrary";
    MakePrefix(home / ".wine", "");
    MakePrefix(steam + "/steamapps/compatdata/570/pfx", "Other");
    MakePrefix(library + "/steamapps/compatdata/362870/pfx", "RPG Projects");
    MakePrefix(library + "/steamapps/compatdata/100/pfx", "");
    MakeDirs(library + "/steamapps/compatdata/not-an-app/pfx");
    WriteFile(steam + "/steamapps/libraryfolders.vdf",
              "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steam +
                  "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + library +
                  "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"362870\"\t\t\"1\"\n\t\t}\n\t}\n}\n");
    MakeDirs(home / ".steam");
    ASSERT_EQ(symlink(steam.c_str(), (home / ".steam/steam").c_str()), 0); // the same library by another name
    const std::string flatpak = home / ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps";
    MakeDirs(flatpak);
    ASSERT_EQ(mkfifo((flatpak + "/libraryfolders.vdf").c_str(), 0666), 0); // odd: skipped, never waited on

    const TEnvironment environment{{"HOME", home.Path()}};
    std::vector<std::string> locations;
    for (const TEditorHostFound& found : EditorHostsWithSettings(environment))
        locations.push_back(found.Location);
    EXPECT_EQ(locations, (std::vector<std::string>{library + "/steamapps/compatdata/362870/pfx",
                                                   steam + "/steamapps/compatdata/570/pfx"}));
    EXPECT_EQ(OpenEditorsHost(environment)->NativePath("C:\\RPG Projects"),
              library + "/steamapps/compatdata/362870/pfx/drive_c/RPG Projects");

    MakePrefix(home / "own", "Mine");
    EXPECT_EQ(OpenEditorsHost(TEnvironment{{"HOME", home.Path()}, {"WINEPREFIX", home / "own"}})
                  ->NativePath("C:\\Mine"),
              home / "own/drive_c/Mine");
    std::filesystem::remove_all(home / ".wine");
    MakePrefix(home / ".wine", "Wine");
    EXPECT_EQ(EditorHostsWithSettings(environment).front().Location, home / ".wine");
    EXPECT_EQ(EditorHostsWithSettings(environment).size(), 3u);
}

// A library of many prefixes is looked at on two threads; the answer stays the one of the order of
// preference, and a prefix that names the editors' key without their settings is passed over.
TEST(EditorHost, ManyProtonPrefixesKeepTheirOrderOfPreference) {
    TTempDir home;
    const std::string compat = home / ".local/share/Steam/steamapps/compatdata/";
    for (int app = 1000; app < 1060; ++app)
        MakePrefix(compat + std::to_string(app) + "/pfx", app == 1041 ? "Late" : app == 1023 ? "Early" : "");
    WriteFile(compat + "1007/pfx/user.reg",
              "WINE REGISTRY Version 2\n\n[Software\\\\Enterbrain\\\\RPG2003] 1\n\"Other\"=\"x\"\n");
    const TEnvironment environment{{"HOME", home.Path()}};
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(OpenEditorsHost(environment)->NativePath("C:\\Early"), compat + "1023/pfx/drive_c/Early");
        std::vector<std::string> locations;
        for (const TEditorHostFound& found : EditorHostsWithSettings(environment))
            locations.push_back(found.Location);
        EXPECT_EQ(locations, (std::vector<std::string>{compat + "1023/pfx", compat + "1041/pfx"}));
    }
}

TEST(EditorHost, LibraryFoldersOfSteamReadOnlyThePaths) {
    EXPECT_EQ(
        VdfLibraryPaths("\"libraryfolders\" { \"0\" { \"path\" \"/a/b\" \"label\" \"\" } \"1\" { \"PATH\" "
                        "\"/c \\\"d\\\"\\\\e\" } \"2\" { \"path\" \"relative\" } \"3\" { \"path\" \"/open"),
        (std::vector<std::string>{"/a/b", "/c \"d\"\\e"}));
    EXPECT_TRUE(VdfLibraryPaths("").empty());
}

// A registry file is read in pieces, keeping only the key asked for: values right at a piece's edge,
// a hex text over continuation lines, and lines too long to keep (a key's line among them, whose values
// must not land in the key before it) give what a whole reading gives.
TEST(WinePrefix, AHugeRegistryIsReadInPieces) {
    TTempDir dir;
    MakeDirs(dir / "pfx");
    std::string reg = "WINE REGISTRY Version 2\n\n#arch=win32\n\n";
    for (int i = 0; reg.size() < (256u << 10) - 40; ++i)
        reg += "[Software\\\\Other" + std::to_string(i) + "] 1\n\"V\"=\"x\"\n";
    reg += "[Software\\\\Enterbrain\\\\RPG2003] 1\n\"ProjectBasePath\"=\"C:\\\\Games\"\n";
    reg += "\"Wide\"=hex(2):43,00,3a,00,5c,00,\\\n  57,00,00,00\n";
    reg += "[Software\\\\Long" + std::string(5u << 20, 'k') + "] 1\n\"ProjectBasePath\"=\"C:\\\\Wrong\"\n";
    reg += "[Software\\\\Huge] 1\n\"Value\"=\"" + std::string(5u << 20, 'v') + "\"\n\"After\"=\"kept\"\n";
    WriteFile(dir / "pfx/user.reg", reg);
    const TWinePrefix prefix(dir / "pfx");
    EXPECT_FALSE(prefix.Is64Bit());
    EXPECT_EQ(prefix.ReadUserString("Software\\Enterbrain\\RPG2003", "ProjectBasePath"), "C:\\Games");
    EXPECT_EQ(prefix.ReadUserString("software\\enterbrain\\rpg2003", "wide"), "C:\\W");
    EXPECT_EQ(prefix.ReadUserString("Software\\Other7", "V"), "x");
    EXPECT_FALSE(prefix.ReadUserString("Software\\Huge", "Value")); // longer than any path
    EXPECT_EQ(prefix.ReadUserString("Software\\Huge", "After"), "kept");
    const TRegistryFile whole = TRegistryFile::Parse(reg);
    EXPECT_EQ(whole.ReadString("Software\\Enterbrain\\RPG2003", "ProjectBasePath"), "C:\\Games");
    // The quick look finds a key's name across the edge of the pieces it reads.
    for (const std::size_t at : {(1u << 20) - 10, (1u << 20) - 3, (1u << 20) + 1}) {
        SCOPED_TRACE(at);
        std::string look = "WINE REGISTRY Version 2\n";
        look += std::string(at - look.size(), '\n') + "[Software\\\\ASCII\\\\RPG2000] 1\n";
        WriteFile(dir / "pfx/user.reg", look);
        EXPECT_TRUE(HostMayHoldUserKey(dir / "pfx", {"Software\\ASCII\\RPG2000"}));
        look[at + 20] = 'X';
        WriteFile(dir / "pfx/user.reg", look);
        EXPECT_FALSE(HostMayHoldUserKey(dir / "pfx", {"Software\\ASCII\\RPG2000"}));
    }
}

#include "platform/Environment.h"
#include "platform/WinePrefix.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(prefix.ToUnixPath("C:\\program files\\ascii\\RPG Maker"), dir / "pfx/drive_c/Program Files/ASCII/RPG Maker");
    EXPECT_EQ(prefix.ToUnixPath("d:/GAMES"), dir / "elsewhere/Games");
    EXPECT_EQ(prefix.ToUnixPath("D:\\Games\\"), dir / "elsewhere/Games/");
    EXPECT_EQ(prefix.ToUnixPath("\\Program Files"), dir / "pfx/drive_c/Program Files");
    EXPECT_EQ(prefix.ToUnixPath("E:\\x"), dir / "pfx/dosdevices/e:/x");
    EXPECT_EQ(prefix.ToUnixPath("Games\\RPG"), "Games/RPG");
    EXPECT_EQ(prefix.ToUnixPath(""), "");
    // ".." stops at the drive's root, as on Windows: a registry value never leads out of the drive.
    EXPECT_EQ(prefix.ToUnixPath("C:\\..\\..\\etc"), dir / "pfx/drive_c/etc");
    EXPECT_EQ(prefix.ToUnixPath("C:\\Program Files\\..\\..\\.\\Program Files"), dir / "pfx/drive_c/Program Files");
}

TEST(WinePrefix, PipesInPlaceOfTheRegistryFilesNeverHang) {
    TTempDir dir;
    MakeDirs(dir / "pfx");
    ASSERT_EQ(mkfifo((dir / "pfx/user.reg").c_str(), 0666), 0);
    ASSERT_EQ(mkfifo((dir / "pfx/system.reg").c_str(), 0666), 0);
    const int result = RunInChild([&] {
        alarm(10); // a hang ends the child, and the test fails instead of waiting for ever
        const TWinePrefix prefix(dir / "pfx");
        return prefix.Is64Bit() && !prefix.UserRegistry().Arch() ? 0 : 1;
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

TEST(WindowsPathText, TrailingBackslashRules) {
    EXPECT_EQ(ExcludeTrailingBackslash("C:\\Games\\\\"), "C:\\Games\\");
    EXPECT_EQ(ExcludeTrailingBackslash("C:\\Games/"), "C:\\Games/");
    EXPECT_EQ(ExcludeTrailingBackslash(""), "");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\x"), "C:\\x\\");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\x\\"), "C:\\x\\");
}

/*
 * Checks how LookupDefaultProjectsDir picks the editor's default projects folder in a Wine prefix,
 * from user.reg and an RPG2000 ini on drive C:. The order shown is: the ini's ProjectBasePath,
 * then the RPG2000 installation folder if it exists, then RPG2003's ProjectBasePath, then
 * ASCII/RPG Maker under Program Files (x86).
 */
#include "discovery/DefaultProjectsDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/EditorHost.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// A Wine prefix with drive C: and a user.reg holding the given key blocks.
class DefaultDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeDirs(FDir / "pfx/drive_c/Program Files (x86)");
        MakeDirs(FDir / "pfx/dosdevices");
        // This link is what maps the drive letter C: in stored values to drive_c.
        ASSERT_EQ(symlink("../drive_c", (FDir / "pfx/dosdevices/c:").c_str()), 0);
    }
    void Registry(const std::string& blocks) {
        WriteFile(FDir / "pfx/user.reg", "WINE REGISTRY Version 2\n;; All keys\n\n#arch=win64\n" + blocks);
    }
    std::string Lookup() { return LookupDefaultProjectsDir(*OpenEditorHost(FDir / "pfx"), FCodePage); }
    std::string C(const std::string& relative) { return FDir / ("pfx/drive_c/" + relative); }

    TTempDir FDir;
    TCodePage FCodePage{1252};
};

const char* const Rpg2000Installed =
    "\n[Software\\\\ASCII\\\\RPG2000] 1\n\"ApplicationPath\"=\"C:\\\\RPG2000\\\\\"\n";
const char* const Rpg2003Set =
    "\n[Software\\\\Enterbrain\\\\RPG2003] 1\n\"ProjectBasePath\"=\"C:\\\\RPG2003 Projects\"\n";

} // namespace

TEST_F(DefaultDirTest, NoSettingsGiveTheFolderUnderProgramFiles) {
    EXPECT_EQ(Lookup(), C("Program Files (x86)/ASCII/RPG Maker"));
    // A prefix that does not exist still gives the fallback under it.
    TTempDir empty;
    EXPECT_EQ(LookupDefaultProjectsDir(*OpenEditorHost(empty / "none"), FCodePage),
              empty / "none/drive_c/Program Files (x86)/ASCII/RPG Maker");
}

TEST_F(DefaultDirTest, Rpg2000IniWinsOverRpg2003) {
    MakeDirs(C("RPG2000"));
    // The file is named RPG2000.INI and names Projects2000 while the folder is projects2000, so
    // both are matched without regard to case.
    WriteFile(C("RPG2000/RPG2000.INI"), "[RPG2000]\r\nProjectBasePath=C:\\Projects2000\\\r\n");
    MakeDirs(C("projects2000"));
    Registry(std::string(Rpg2000Installed) + Rpg2003Set);
    EXPECT_EQ(Lookup(), C("projects2000"));
}

TEST_F(DefaultDirTest, Rpg2000WithoutIniGivesItsInstallationFolder) {
    MakeDirs(C("RPG2000"));
    Registry(std::string(Rpg2000Installed) + Rpg2003Set);
    EXPECT_EQ(Lookup(), C("RPG2000"));
    // An ini without ProjectBasePath counts as no setting.
    WriteFile(C("RPG2000/rpg2000.ini"), "[RPG2000]\r\nOther=1\r\n");
    EXPECT_EQ(Lookup(), C("RPG2000"));
}

TEST_F(DefaultDirTest, MissingInstallationFolderFallsBackToRpg2003) {
    Registry(std::string(Rpg2000Installed) + Rpg2003Set);
    EXPECT_EQ(Lookup(), C("RPG2003 Projects"));
}

TEST_F(DefaultDirTest, EmptyValuesGiveAnEmptyFolder) {
    // An empty value counts as set, so no fallback is tried.
    Registry("\n[Software\\\\Enterbrain\\\\RPG2003] 1\n\"ProjectBasePath\"=\"\"\n");
    EXPECT_EQ(Lookup(), "");
    MakeDirs(C("RPG2000"));
    WriteFile(C("RPG2000/rpg2000.ini"), "[RPG2000]\r\nProjectBasePath=\r\n");
    Registry(Rpg2000Installed);
    EXPECT_EQ(Lookup(), "");
}

TEST_F(DefaultDirTest, OnlyOneTrailingBackslashIsRemoved) {
    Registry("\n[Software\\\\Enterbrain\\\\RPG2003] 1\n\"ProjectBasePath\"=\"C:\\\\Games\\\\\\\\\"\n");
    EXPECT_EQ(Lookup(), C("Games/"));
}

TEST_F(DefaultDirTest, ValueOfAnotherTypeCountsAsMissing) {
    // A dword or hex value is skipped as if absent.
    Registry("\n[Software\\\\ASCII\\\\RPG2000] 1\n\"ApplicationPath\"=dword:00000001\n"
             "\n[Software\\\\Enterbrain\\\\RPG2003] 1\n\"ProjectBasePath\"=hex:00\n");
    EXPECT_EQ(Lookup(), C("Program Files (x86)/ASCII/RPG Maker"));
}

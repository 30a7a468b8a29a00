/*
 * Exercises TProjectInfos, the record of one project folder and its RPG_RT.ini. It covers how the
 * given path is stored, how an invalid folder shows itself, how the title and the run-time package
 * flag are read and written, how write errors pass through, and how a folder rename is done or
 * refused. Each test builds its own projects in a fresh TTempDir, so tests share no state. Where a
 * setter writes, the file is read back to pin down the exact bytes it leaves.
 */
#include "project/ProjectInfos.h"

#include <gtest/gtest.h>

#include <vector>

#include <filesystem>
#include <sys/stat.h>

#include "formats/IniFile.h"
#include "project/RM2kMain.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

TEST(ProjectInfos, PathRules) {
    TTempDir dir;
    const std::string hero = MakeProject(dir / "Hero");
    // A path given with a trailing slash is stored without it, so both spellings compare as one.
    EXPECT_EQ(TProjectInfos(hero + "/").GetPath(), hero);
    EXPECT_EQ(TProjectInfos(hero).GetFolderName(), "Hero");
    MakeDirs(dir / "Lower");
    // The settings file is found whatever its letter case and even when empty: a folder holding
    // only an empty rpg_rt.ini counts as a project.
    WriteFile(dir / "Lower/rpg_rt.ini", "");
    EXPECT_EQ(TProjectInfos(dir / "Lower").GetPath(), dir / "Lower");
}

TEST(ProjectInfos, InvalidRecordRaisesOnEveryCheckedOperation) {
    TTempDir dir;
    MakeDirs(dir / "Fake/RPG_RT.ini"); // a folder of that name does not count
    // Three ways to be invalid: a folder holding a directory with the settings file's name, a path
    // that does not exist, and the empty string.
    for (const std::string& path : {dir / "Fake", dir / "Missing", std::string()}) {
        SCOPED_TRACE(path);
        // Building the record throws for none of them; the error comes from the first checked
        // member called.
        TProjectInfos project(path);
        // A try block rather than EXPECT_THROW, so the exception's message can be compared as
        // well.
        try {
            project.GetPath();
            FAIL() << "no error";
        } catch (const ERM2kInvalidPath& e) {
            EXPECT_STREQ(e.what(), "Directory does not contain an RM2k project.");
        }
        EXPECT_THROW(project.GetFolderName(), ERM2kInvalidPath);
        EXPECT_THROW(project.GetTitle(), ERM2kInvalidPath);
        EXPECT_THROW(project.SetTitle("x"), ERM2kInvalidPath);
        EXPECT_THROW(project.GetRTPRequired(), ERM2kInvalidPath);
        EXPECT_THROW(project.RenameFolder("x"), ERM2kInvalidPath);
        // GetIcon throws here, while for a record built on a valid folder that later vanishes it
        // returns null, as a later test shows.
        EXPECT_THROW(project.GetIcon(0, true), ERM2kInvalidPath);
    }
}

TEST(ProjectInfos, TitleFallsBackToTheFolderName) {
    TTempDir dir;
    // The settings hold no GameTitle key, so the title falls back to the folder name.
    TProjectInfos project(MakeProject(dir / "Hero", "[RPG_RT]\r\nFullPackageFlag=1\r\n"));
    EXPECT_EQ(project.GetTitle(), "Hero");
    project.SetTitle("");
    EXPECT_EQ(project.GetTitle(), ""); // present but empty is not missing
    // Leading and trailing blanks and inner quotes are kept as given.
    project.SetTitle("  The Hero's \"Quest\"  ");
    EXPECT_EQ(project.GetTitle(), "  The Hero's \"Quest\"  ");
    // The setter appends the key after the existing ones, keeps the file's CRLF line ends and
    // wraps the value in quotes without escaping the inner ones; reading gives the value back
    // unchanged.
    EXPECT_EQ(ReadFile(dir / "Hero/RPG_RT.ini"),
              "[RPG_RT]\r\nFullPackageFlag=1\r\nGameTitle=\"  The Hero's \"Quest\"  \"\r\n");
}

// Only an absent key or a value of exactly 0 means the package is required: an empty value and 00
// both read as not required, so the flag is not read as a number.
TEST(ProjectInfos, RtpFlagIsRequiredOnlyForZero) {
    TTempDir dir;
    const std::string path = MakeProject(dir / "P");
    const struct {
        const char* Ini;
        bool Required;
    } cases[] = {
        {"[RPG_RT]\n", true},
        {"[RPG_RT]\nFullPackageFlag=0\n", true},
        {"[RPG_RT]\nFullPackageFlag=1\n", false},
        {"[RPG_RT]\nFullPackageFlag=\n", false},
        {"[RPG_RT]\nFullPackageFlag=00\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ini);
        // One folder serves every case: each case rewrites the file and a fresh record reads it.
        WriteFile(path + "/RPG_RT.ini", c.Ini);
        EXPECT_EQ(TProjectInfos(path).GetRTPRequired(), c.Required);
    }
    TProjectInfos project(path);
    // The file still holds the last case, FullPackageFlag=00; the setter replaces that value in
    // place with 1 and keeps the LF line end.
    project.SetRTPRequired(false);
    EXPECT_EQ(ReadFile(path + "/RPG_RT.ini"), "[RPG_RT]\nFullPackageFlag=1\n");
    EXPECT_FALSE(project.GetRTPRequired());
    project.SetRTPRequired(true);
    EXPECT_TRUE(project.GetRTPRequired());
}

TEST(ProjectInfos, RefusedWritePassesTheIniError) {
    TTempDir dir;
    TProjectInfos project(MakeProject(dir / "P", "[RPG_RT]\nGameTitle=Old\n"));
    // The settings file made read-only, so every setter's write fails.
    chmod((dir / "P/RPG_RT.ini").c_str(), 0444);
    // The error is the ini layer's EIniFileException, passed through as it is, not an invalid-path
    // error.
    EXPECT_THROW(project.SetTitle("New"), EIniFileException);
    EXPECT_THROW(project.SetRTPRequired(false), EIniFileException);
    EXPECT_EQ(project.GetTitle(), "Old");
}

TEST(ProjectInfos, FolderVanishingBehindTheRecord) {
    TTempDir dir;
    // The record is built while the folder exists, and the folder is removed behind it.
    TProjectInfos project(MakeProject(dir / "Gone"));
    std::filesystem::remove_all(dir / "Gone");
    // The record still counts as valid: the getters answer as for a project with no settings file,
    // so the title falls back to the folder name and the package counts as required.
    EXPECT_EQ(project.GetTitle(), "Gone");
    EXPECT_TRUE(project.GetRTPRequired());
    // Writing needs the file, so the setter fails with the ini error.
    EXPECT_THROW(project.SetTitle("x"), EIniFileException);
    EXPECT_EQ(project.GetIcon(0, false), nullptr);
    // RenameFolder raises nothing here and the record keeps its old name; TryRenameFolder reports
    // the reason, as a later test shows.
    project.RenameFolder("Back");
    EXPECT_EQ(project.GetFolderName(), "Gone");
}

TEST(ProjectInfos, RenameRefusesBadNamesAndTakenNamesWithTheirReasons) {
    TTempDir dir;
    TProjectInfos project(MakeProject(dir / "Hero"));
    MakeDirs(dir / "Taken");
    // A file can take a name too: notes.txt is matched below as Notes.TXT.
    WriteFile(dir / "notes.txt", "");
    // The results show the order of the checks: the empty name gives EmptyName, a separator alone
    // gives ForbiddenCharacter, and . and .. give ForbiddenName. Device names count in any case,
    // with any extension, with a blank before the extension, with the digits ¹ ² ³, and as CONIN$
    // and CONOUT$. Taken names are compared without regard to letter case, and 256 characters are
    // one too many.
    const struct {
        std::string Name;
        TRenameResult Result;
    } cases[] = {
        {"a/b", TRenameResult::ForbiddenCharacter},
        {"a\\b", TRenameResult::ForbiddenCharacter},
        {"/", TRenameResult::ForbiddenCharacter},
        {"", TRenameResult::EmptyName},
        {".", TRenameResult::ForbiddenName},
        {"..", TRenameResult::ForbiddenName},
        {"a:b", TRenameResult::ForbiddenCharacter},
        {"a*b", TRenameResult::ForbiddenCharacter},
        {"a?b", TRenameResult::ForbiddenCharacter},
        {"a\"b", TRenameResult::ForbiddenCharacter},
        {"a<b", TRenameResult::ForbiddenCharacter},
        {"a>b", TRenameResult::ForbiddenCharacter},
        {"a|b", TRenameResult::ForbiddenCharacter},
        {"a\tb", TRenameResult::ForbiddenCharacter},
        {".hidden", TRenameResult::ForbiddenName},
        {"Ends with dot.", TRenameResult::ForbiddenName},
        {"Ends with blank ", TRenameResult::ForbiddenName},
        {"CON", TRenameResult::ForbiddenName},
        {"nul.txt", TRenameResult::ForbiddenName},
        {"Com1", TRenameResult::ForbiddenName},
        {"LPT9.tar.gz", TRenameResult::ForbiddenName},
        {"aux .x", TRenameResult::ForbiddenName},
        {"COM\u00B9", TRenameResult::ForbiddenName},
        {"lpt\u00B3.txt", TRenameResult::ForbiddenName},
        {"CONIN$", TRenameResult::ForbiddenName},
        {"conout$.log", TRenameResult::ForbiddenName},
        {"Hero", TRenameResult::Exists}, // its own name: the folder itself holds it
        {"Taken", TRenameResult::Exists},
        {"TAKEN", TRenameResult::Exists},
        {"Notes.TXT", TRenameResult::Exists},
        {std::string(256, 'x'), TRenameResult::TooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every result carries a message, and a refused rename leaves the folder and its settings
        // file where they were.
        const TRenameOutcome outcome = project.TryRenameFolder(c.Name);
        EXPECT_EQ(outcome.Result, c.Result) << outcome.Message();
        EXPECT_FALSE(outcome.Message().empty());
        EXPECT_EQ(project.GetFolderName(), "Hero");
        EXPECT_TRUE(Exists(dir / "Hero/RPG_RT.ini"));
    }
    EXPECT_TRUE(Exists(dir / "Taken"));
    // Names Windows takes, at their limits; and a change of letter case alone.
    for (const std::string& name : {std::string("CONSOLE"), std::string("COM10"), std::string("COM\u2074"),
                                    std::string("a.b c"), std::string(255, 'y'), std::string("HERO")}) {
        // Accepted: CONSOLE and COM10 only begin with a device name, ⁴ is not a reserved digit, a
        // dot and a blank inside a name are allowed, and 255 characters is within the limit. Each
        // rename starts from the name the one before it gave, so the folder ends as HERO.
        SCOPED_TRACE(name);
        EXPECT_EQ(project.TryRenameFolder(name).Result, TRenameResult::Done);
        EXPECT_EQ(project.GetFolderName(), name);
    }
}

TEST(ProjectInfos, RenameTellsAMissingRightFromAVanishedProject) {
    TTempDir dir;
    // The temporary folder is opened up so the unprivileged run can reach the project inside it.
    chmod(dir.Path().c_str(), 0755);
    const std::string path = MakeProject(dir / "locked/Hero");
    // The parent made read-only: the project is reachable but cannot be moved out of it, which
    // comes back as NoPermission.
    chmod((dir / "locked").c_str(), 0555);
    const int result = RunUnprivileged([&] {
        TProjectInfos project(path);
        return static_cast<int>(project.TryRenameFolder("Other").Result);
    });
    EXPECT_EQ(result, static_cast<int>(TRenameResult::NoPermission));
    // A folder that cannot be listed cannot be looked at under its lock either: a missing right too,
    // never another program's lock.
    chmod((dir / "locked").c_str(), 0333);
    // 0333 keeps write and search on the parent but drops read.
    const int unlisted = RunUnprivileged([&] {
        TProjectInfos project(path);
        return static_cast<int>(project.TryRenameFolder("Other").Result);
    });
    EXPECT_EQ(unlisted, static_cast<int>(TRenameResult::NoPermission));
    // The rights are given back so the project is reachable again and can be removed below.
    chmod((dir / "locked").c_str(), 0755);
    EXPECT_TRUE(Exists(path + "/RPG_RT.ini"));

    TProjectInfos project(path);
    // Removed after the record was made, so the rename finds the folder gone and names its path in
    // the message.
    std::filesystem::remove_all(path);
    const TRenameOutcome gone = project.TryRenameFolder("Other");
    EXPECT_EQ(gone.Result, TRenameResult::ProjectGone);
    EXPECT_EQ(gone.Message(), "The project folder no longer exists: " + path + ".");
}

TEST(ProjectInfos, RenameMovesTheFolderAndTheTitleFollowsWhenMissing) {
    TTempDir dir;
    TProjectInfos titled(MakeProject(dir / "Hero", "[RPG_RT]\nGameTitle=Quest\n"));
    // The new name holds non-ASCII letters; the record's path follows the move.
    titled.RenameFolder("Hero 2 – ünïcode");
    EXPECT_EQ(titled.GetPath(), dir / "Hero 2 – ünïcode");
    EXPECT_EQ(titled.GetTitle(), "Quest");
    EXPECT_FALSE(Exists(dir / "Hero"));

    TProjectInfos untitled(MakeProject(dir / "lower"));
    // A change of letter case alone is carried out, and the title, which has no key of its own,
    // follows the new folder name.
    untitled.RenameFolder("Lower");
    EXPECT_EQ(untitled.GetFolderName(), "Lower");
    EXPECT_EQ(untitled.GetTitle(), "Lower");
}

TEST(ProjectInfos, IconIsNilWithoutExecutable) {
    TTempDir dir;
    TProjectInfos project(MakeProject(dir / "P"));
    // With no RPG_RT.exe at all the result is null, not an error.
    EXPECT_EQ(project.GetIcon(0, false), nullptr);
    MakeDirs(dir / "P/RPG_RT.exe"); // a folder of that name does not count
    EXPECT_EQ(project.GetIcon(0, true), nullptr);
}

TEST(ProjectInfos, LongValueReadsBackCut) {
    TTempDir dir;
    TProjectInfos project(MakeProject(dir / "P", "[RPG_RT]\nGameTitle=" + std::string(3000, 'T') + "\n"));
    // The 3000-character value is read back cut to its first 2047 characters.
    EXPECT_EQ(project.GetTitle(), std::string(2047, 'T'));
}

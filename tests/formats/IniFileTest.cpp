/*
 * Exercises TIniFile against real files in a temporary folder. Reads give the default when the
 * file or key is missing. Writes go to whichever file matches the name in any letter case, keep an
 * existing file's line ends, mode and symlink, and leave no extra entry behind. Refused writes
 * throw EIniFileException or EIniValueRefused and leave the contents untouched. The permission
 * cases run the write through RunUnprivileged and judge it by the code the lambda returns.
 */
#include "formats/IniFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Returns the permission bits, masked with 07777 so the file-type bits are dropped. The stat
// result is not checked, so a missing path gives 0 from the zeroed struct.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(IniFile, ReadsAndWritesTheFileInAnyLetterCase) {
    TTempDir dir;
    // The stored name differs in letter case from the one opened below, so the lookup must match
    // without regard to case.
    WriteFile(dir / "rpg_rt.INI", "[RPG_RT]\nGameTitle=Old\n");
    TIniFile ini(dir / "RPG_RT.ini", Cp1252());
    EXPECT_EQ(ini.ReadString("RPG_RT", "GameTitle", "d"), "Old");
    ini.WriteString("RPG_RT", "GameTitle", "New");
    // The existing file's LF line ends are kept.
    EXPECT_EQ(ReadFile(dir / "rpg_rt.INI"), "[RPG_RT]\nGameTitle=New\n");
    // The write went into the existing file rather than creating a second one under the asked-for
    // spelling.
    EXPECT_FALSE(Exists(dir / "RPG_RT.ini"));
}

TEST(IniFile, MissingFileGivesDefaultsAndIsCreatedOnWrite) {
    TTempDir dir;
    TIniFile ini(dir / "RPG_RT.ini", Cp1252());
    EXPECT_EQ(ini.ReadString("RPG_RT", "GameTitle", "Hero"), "Hero");
    ini.WriteString("RPG_RT", "GameTitle", "Hello");
    // A newly created file gets CRLF line ends, unlike the LF kept for the existing file in the
    // first test.
    EXPECT_EQ(ReadFile(dir / "RPG_RT.ini"), "[RPG_RT]\r\nGameTitle=Hello\r\n");
}

TEST(IniFile, ReplacementKeepsModeLinkAndLeavesNoTemporaryFile) {
    TTempDir dir;
    WriteFile(dir / "real.ini", "[RPG_RT]\nGameTitle=Old\n");
    chmod((dir / "real.ini").c_str(), 0640);
    // The opened name is a link to real.ini, so the write must reach the target through the link
    // and keep its 0640 mode.
    ASSERT_EQ(symlink("real.ini", (dir / "RPG_RT.ini").c_str()), 0);
    TIniFile(dir / "RPG_RT.ini", Cp1252()).WriteString("RPG_RT", "GameTitle", "New");
    EXPECT_EQ(ReadFile(dir / "real.ini"), "[RPG_RT]\nGameTitle=New\n");
    EXPECT_EQ(ModeOf(dir / "real.ini"), 0640u);
    struct stat st {};
    ASSERT_EQ(lstat((dir / "RPG_RT.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // Only the link and its target remain, so any temporary file used for the replacement was
    // removed.
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"RPG_RT.ini", "real.ini"}));
}

TEST(IniFile, RefusedWritesRaiseTheIniErrorAndChangeNothing) {
    TTempDir dir;
    const std::string readOnly = dir / "RPG_RT.ini";
    WriteFile(readOnly, "[RPG_RT]\nGameTitle=Old\n");
    chmod(readOnly.c_str(), 0444); // read-only also for root, who passes access(W_OK)
    try {
        TIniFile(readOnly, Cp1252()).WriteString("RPG_RT", "GameTitle", "New");
        FAIL() << "no error";
    } catch (const EIniFileException& e) {
        // The message is compared exactly, path included.
        EXPECT_EQ(std::string(e.what()), "In " + readOnly + " kann nicht geschrieben werden");
    }
    EXPECT_EQ(ReadFile(readOnly), "[RPG_RT]\nGameTitle=Old\n");

    // The parent folder does not exist; the write must fail and must not create it.
    const std::string gone = dir / "gone/RPG_RT.ini";
    EXPECT_THROW(TIniFile(gone, Cp1252()).WriteString("RPG_RT", "GameTitle", "New"), EIniFileException);
    EXPECT_FALSE(Exists(dir / "gone"));

    // A directory stands where the file should be, so the write must throw rather than replace it.
    MakeDirs(dir / "folder/RPG_RT.ini");
    EXPECT_THROW(TIniFile(dir / "folder/RPG_RT.ini", Cp1252()).WriteString("RPG_RT", "K", "v"),
                 EIniFileException);
}

TEST(IniFile, RefusedValueWritesNothing) {
    TTempDir dir;
    WriteFile(dir / "RPG_RT.ini", "[RPG_RT]\nGameTitle=Old\n");
    TIniFile ini(dir / "RPG_RT.ini", Cp1252());
    // Japanese text has no bytes in code page 1252.
    EXPECT_THROW(ini.WriteString("RPG_RT", "GameTitle", "日本"), EIniValueRefused);
    // The reader takes 2047 bytes; a longer title would be cut and never read back as written.
    EXPECT_NO_THROW(ini.WriteString("RPG_RT", "GameTitle", std::string(profile::MaxValueBytes, 'x')));
    EXPECT_THROW(ini.WriteString("RPG_RT", "GameTitle", std::string(profile::MaxValueBytes + 1, 'y')),
                 EIniValueRefused);
    // The file still holds the value of exactly MaxValueBytes, so the longer refused write changed
    // nothing.
    EXPECT_EQ(ReadFile(dir / "RPG_RT.ini"),
              "[RPG_RT]\nGameTitle=" + std::string(profile::MaxValueBytes, 'x') + "\n");
}

TEST(IniFile, WritesInPlaceWhenTheFolderTakesNoNewFiles) {
    TTempDir dir;
    // The outer folder is opened for traversal, and p becomes read-only (0555) while the file
    // itself stays writable (0666). A write through a new file would be refused, so it must
    // overwrite the file in place.
    chmod(dir.Path().c_str(), 0755);
    MakeDirs(dir / "p");
    WriteFile(dir / "p/RPG_RT.ini", "[RPG_RT]\nGameTitle=Old\n");
    chmod((dir / "p/RPG_RT.ini").c_str(), 0666);
    chmod((dir / "p").c_str(), 0555);
    const int result = RunUnprivileged([&] {
        TIniFile(dir / "p/RPG_RT.ini", Cp1252()).WriteString("RPG_RT", "GameTitle", "New");
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(dir / "p/RPG_RT.ini"), "[RPG_RT]\nGameTitle=New\n");
}

TEST(IniFile, FileOfAnotherUserIsRefused) {
    TTempDir dir;
    chmod(dir.Path().c_str(), 0777);
    WriteFile(dir / "RPG_RT.ini", "[RPG_RT]\nGameTitle=Old\n");
    chmod((dir / "RPG_RT.ini").c_str(), 0644);
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    const int result = RunUnprivileged([&] {
        try {
            TIniFile(dir / "RPG_RT.ini", Cp1252()).WriteString("RPG_RT", "GameTitle", "New");
        } catch (const EIniFileException&) {
            // Only a thrown refusal gives 0, so 1 means the write went through.
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(dir / "RPG_RT.ini"), "[RPG_RT]\nGameTitle=Old\n");
}

TEST(IniFile, SurvivesDamagedFiles) {
    TTempDir dir;
    const std::string path = dir / "RPG_RT.ini";
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919) & 0xFF);
    const std::string hugeLine = "[RPG_RT]\nGameTitle=" + std::string(1 << 20, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {binary, "d"},
        {hugeLine, std::string(profile::MaxValueBytes, 'x')}, // cut where Windows' buffer ends
        {std::string("\0\0\0", 3), "d"},
        {"[RPG_RT", "d"},
    };
    // Each damaged file must read as expected, then accept a write and read back the written
    // value.
    for (const auto& [contents, read] : cases) {
        WriteFile(path, contents);
        TIniFile ini(path, Cp1252());
        EXPECT_EQ(ini.ReadString("RPG_RT", "GameTitle", "d"), read);
        ini.WriteString("RPG_RT", "GameTitle", "Fixed");
        EXPECT_EQ(ini.ReadString("RPG_RT", "GameTitle", "d"), "Fixed");
    }
}

// Backups on Windows' terms: names no code page spells and paths past 260 characters come back from the
// archive as they were; a file another program holds open fails the backup with that reason; an
// archive that would lie inside its own folder is refused; nothing of a failed archive stays.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/FolderArchive.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

std::string AsIs(const std::string& name) {
    return name;
}

// Every entry of the archive, with the bytes of each file, as the read-back reads them.
std::vector<std::pair<std::string, std::string>> Contents(const std::string& archive) {
    std::vector<std::pair<std::string, std::string>> entries;
    const TStatus read = ReadArchive(
        archive, [](const std::string&) { return true; }, 1 << 20,
        [&](TArchiveEntry&& entry) {
            entries.emplace_back(entry.Name, entry.Bytes.value_or(""));
            return true;
        });
    EXPECT_TRUE(read.IsOk()) << read.Text();
    return entries;
}

// The names in a folder, sorted: through our listing, which reaches past 260 characters.
std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const TFolderEntry& entry : ListFolder(dir).Value)
        names.push_back(entry.Name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(WindowsBackup, NamesNoCodePageSpellsAndPathsPastTheOldLimitComeBackAsTheyWere) {
    TTempDir dir;
    std::string deep = dir / "ゲーム Ωmega";
    for (int level = 0; level < 10; ++level)
        deep += "/level " + std::to_string(level) + " with a long name";
    const std::string game = MakeProject(deep + "/勇者の冒険", "[RPG_RT]\r\nGameTitle=Hero\r\n");
    MakeDirs(game + "/Music/日本語");
    const std::string sound(5000, 'w');
    WriteFile(game + "/Music/日本語/テーマ曲.wav", sound);
    WriteFile(game + "/Map0001.lmu", "map");
    ASSERT_GT(game.size(), 300u);
    const std::string archive = deep + "/勇者.zip";
    const TArchiveOutcome written = WriteFolderArchive(game, archive, AsIs);
    ASSERT_TRUE(written.IsOk()) << written.Message();
    EXPECT_EQ(written.Files, 3u);
    EXPECT_EQ(Contents(archive), (std::vector<std::pair<std::string, std::string>>{
                                     {"勇者の冒険/", ""},
                                     {"勇者の冒険/Map0001.lmu", "map"},
                                     {"勇者の冒険/RPG_RT.ini", "[RPG_RT]\r\nGameTitle=Hero\r\n"},
                                     {"勇者の冒険/Music/", ""},
                                     {"勇者の冒険/Music/日本語/", ""},
                                     {"勇者の冒険/Music/日本語/テーマ曲.wav", sound},
                                 }));
    EXPECT_EQ(Names(deep), (std::vector<std::string>{"勇者.zip", "勇者の冒険"}));
    // Never over an existing archive, whatever the letter case of its name.
    const TArchiveOutcome again = WriteFolderArchive(game, deep + "/勇者.ZIP", AsIs);
    EXPECT_EQ(again.Status.Kind, TErrorKind::Exists) << again.Message();
    EXPECT_EQ(Names(deep), (std::vector<std::string>{"勇者.zip", "勇者の冒険"}));
}

TEST(WindowsBackup, AFileAnotherProgramHoldsOpenFailsTheBackupWithNothingLeft) {
    TTempDir dir;
    const std::string game = MakeProject(dir / "Game");
    WriteFile(game + "/RPG_RT.ldb", std::string(3000, 'd'));
    // The editor, or a player, has the database open and shares it with nobody.
    const HANDLE held = CreateFileW(ToPath(game + "/RPG_RT.ldb").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const TArchiveOutcome outcome = WriteFolderArchive(game, dir / "out.zip", AsIs);
    CloseHandle(held);
    EXPECT_FALSE(outcome.IsOk());
    EXPECT_NE(outcome.Message().find("\\RPG_RT.ldb: another program has the file open."), std::string::npos)
        << outcome.Message();
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"Game"});
    // Once it lets go, the backup goes through.
    EXPECT_TRUE(WriteFolderArchive(game, dir / "out.zip", AsIs).IsOk());
}

TEST(WindowsBackup, AnArchiveInsideItsOwnFolderIsRefused) {
    TTempDir dir;
    const std::string game = MakeProject(dir / "Game");
    MakeDirs(game + "/Backups");
    const TArchiveOutcome outcome = WriteFolderArchive(game, game + "/Backups/game.zip", AsIs);
    EXPECT_FALSE(outcome.IsOk());
    EXPECT_NE(outcome.Message().find("the archive would lie inside the folder it holds"), std::string::npos)
        << outcome.Message();
    EXPECT_TRUE(Entries(game + "/Backups").empty());
}

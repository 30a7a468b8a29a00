// The Windows side of the platform layer, on real files, the real registry of the test's own prefix and
// real processes: what only Windows' rules decide (files held open, links, long paths, names no ANSI
// code page spells, the shell).
#include <windows.h>

#include <aclapi.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <thread>

#include "discovery/DefaultProjectsDir.h"
#include "discovery/EditorHosts.h"
#include "discovery/RuntimePackages.h"
#include "platform/CodePage.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/FileWriterShared.h"
#include "platform/FolderWalk.h"
#include "formats/IniFile.h"
#include "platform/Shell.h"
#include "patcher/Patcher.h"
#include "patcher/Zorvane.h"
#include "project/ProjectInfos.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

std::wstring Wide(const std::string& utf8) {
    return ToPath(utf8).wstring();
}

TStatus Replace(const std::string& path, std::string_view data) {
    return ReplaceFileContents(path, data);
}

} // namespace

TEST(WindowsFiles, WritesReplaceKeepAndRefuseAsOnLinux) {
    TTempDir dir;
    const std::string ini = dir / "RPG_RT.ini";
    // A new file, then a replace, and nothing of ours left beside them.
    ASSERT_TRUE(Replace(ini, "[RPG_RT]\r\nGameTitle=A\r\n").IsOk());
    ASSERT_TRUE(Replace(ini, "[RPG_RT]\r\nGameTitle=B\r\n").IsOk());
    EXPECT_EQ(ReadFile(ini), "[RPG_RT]\r\nGameTitle=B\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"RPG_RT.ini"});
    EXPECT_EQ(CreateFileContents(ini, "x").Kind, TErrorKind::Exists);

    // The read-only attribute keeps the file as it is, and keeps it read-only.
    ASSERT_TRUE(SetFileAttributesW(Wide(ini).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Replace(ini, "changed").Kind, TErrorKind::NoPermission);
    EXPECT_EQ(ReadFile(ini), "[RPG_RT]\r\nGameTitle=B\r\n");
    ASSERT_TRUE(SetFileAttributesW(Wide(ini).c_str(), FILE_ATTRIBUTE_NORMAL));

    // Attributes the user set survive a replace (ReplaceFileW keeps them).
    ASSERT_TRUE(SetFileAttributesW(Wide(ini).c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(Replace(ini, "hidden still").IsOk());
    EXPECT_TRUE(GetFileAttributesW(Wide(ini).c_str()) & FILE_ATTRIBUTE_HIDDEN);

    // A folder is never replaced.
    MakeDirs(dir / "folder.ini");
    EXPECT_EQ(Replace(dir / "folder.ini", "x").Kind, TErrorKind::NotRegularFile);
    EXPECT_TRUE(DirectoryExists(dir / "folder.ini"));
    // A missing folder on the way is said so.
    EXPECT_EQ(Replace(dir / "missing/RPG_RT.ini", "x").Kind, TErrorKind::NotFound);
}

TEST(WindowsFiles, AReaderThatHoldsTheFileOnlyDelaysTheWrite) {
    TTempDir dir;
    const std::string ini = dir / "RPG_RT.ini";
    ASSERT_TRUE(Replace(ini, "old").IsOk());
    // Another program has the file open without letting it be deleted or renamed (as a virus scanner
    // does): Windows renames nothing over it until it lets go.
    HANDLE held = CreateFileW(Wide(ini).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(held);
    });
    const TStatus written = Replace(ini, "new");
    release.join();
    EXPECT_TRUE(written.IsOk()) << written.Text();
    EXPECT_EQ(ReadFile(ini), "new");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"RPG_RT.ini"});
}

TEST(WindowsFiles, TwoWritersAtOnceLoseNoUpdate) {
    TTempDir dir;
    const std::string counter = dir / "count.txt";
    ASSERT_TRUE(Replace(counter, "0").IsOk());
    constexpr int PerWriter = 40;
    auto writer = [&] {
        for (int i = 0; i < PerWriter; ++i)
            EXPECT_TRUE(UpdateFileContents(
                            counter,
                            [](const std::optional<std::string>& old) -> std::optional<std::string> {
                                return std::to_string(std::stoi(old.value_or("0")) + 1);
                            },
                            64)
                            .IsOk());
    };
    std::thread a(writer), b(writer);
    a.join();
    b.join();
    EXPECT_EQ(ReadFile(counter), std::to_string(2 * PerWriter));
}

TEST(WindowsFiles, AHardLinkedFileIsWrittenInPlaceForEveryName) {
    TTempDir dir;
    const std::string ini = dir / "RPG_RT.ini", other = dir / "other.ini";
    ASSERT_TRUE(Replace(ini, "[RPG_RT]\r\nGameTitle=Old\r\n").IsOk());
    ASSERT_TRUE(CreateHardLinkW(Wide(other).c_str(), Wide(ini).c_str(), nullptr));
    // With the rollback journal, as every program of ours keeps it.
    MakeDirs(dir / "journal");
    SetWriteJournalFolder(dir / "journal");
    TIniFile(ini, Cp1252()).WriteString("RPG_RT", "GameTitle", "A longer new title");
    SetWriteJournalFolder({});
    EXPECT_EQ(ReadFile(other), "[RPG_RT]\r\nGameTitle=A longer new title\r\n");
    EXPECT_EQ(ReadFile(ini), ReadFile(other));
    EXPECT_TRUE(Entries(dir / "journal").empty());
}

// A file left torn by an in-place write that was killed halfway, and that write's journal in
// dir/journal, which holds the bytes from the first changed one, old and new.
struct TTornWrite {
    std::string Ini, Journal, JournalText, Half;
    std::string Old = "[RPG_RT]\r\nGameTitle=Old title\r\n";
    std::string Full = "[RPG_RT]\r\nGameTitle=New title, longer\r\n";
};
TTornWrite TearWrite(const TTempDir& dir) {
    TTornWrite torn;
    torn.Ini = dir / "RPG_RT.ini";
    MakeDirs(dir / "journal");
    EXPECT_TRUE(Replace(torn.Ini, torn.Old).IsOk());
    const auto stamp = LocateFileNoCase(dir.Path(), "RPG_RT.ini")->Stamp;
    const std::size_t first = 20;
    torn.Half = torn.Full.substr(0, 27) + torn.Old.substr(27);
    WriteFile(torn.Ini, torn.Half);
    const writer::TJournalHead head{stamp.Device,
                                    stamp.Inode,
                                    torn.Old.size(),
                                    torn.Full.size(),
                                    first,
                                    writer::Checksum(std::string_view(torn.Old).substr(0, first)),
                                    CanonicalPath(torn.Ini).Value};
    torn.Journal = dir / ("journal/" + writer::JournalName(stamp.Device, stamp.Inode, "abc123"));
    torn.JournalText = writer::JournalHeadText(head) + torn.Old.substr(first) + torn.Full.substr(first);
    WriteFile(torn.Journal, torn.JournalText);
    return torn;
}

TEST(WindowsFiles, WhatKilledWritersLeftIsUndoneOrRemoved) {
    TTempDir dir;
    const TTornWrite torn = TearWrite(dir);
    const std::string &ini = torn.Ini, &old = torn.Old, &journal = torn.Journal;
    SetWriteJournalFolder(dir / "journal");
    EXPECT_EQ(RecoverInterruptedWrites().Dealt, 1);
    EXPECT_EQ(ReadFile(ini), old);
    EXPECT_TRUE(Entries(dir / "journal").empty());
    // Edited after the crash: left alone, and the journal kept.
    WriteFile(ini, "[RPG_RT]\r\nTitle=Edited by hand\r\n");
    WriteFile(journal, torn.JournalText);
    const TRecoveryReport report = RecoverInterruptedWrites();
    SetWriteJournalFolder({});
    EXPECT_EQ(report.Dealt, 0);
    ASSERT_EQ(report.Notes.size(), 1u);
    EXPECT_NE(report.Notes.front().find("was changed after a write to it was cut off"), std::string::npos);
    EXPECT_EQ(ReadFile(ini), "[RPG_RT]\r\nTitle=Edited by hand\r\n");
    DeleteFileW(Wide(journal).c_str());

    // A temporary file of a dead writer goes with the next write, of that file or of another one in its
    // folder, but not one a live writer holds, nor another file's backup; the backup that an earlier
    // version's replace left is the file itself, where the file is gone.
    WriteFile(dir / ".RPG_RT.ini.keldrin-abc123.tmp", "half a file");
    WriteFile(dir / ".RPG_RT.exe.keldrin-def456.tmp", "half a program");
    WriteFile(dir / ".RPG_RT.exe.keldrin-live01.tmp", "a live writer's");
    WriteFile(dir / ".Other.ini.old.keldrin-ghi789.tmp", "another file's backup");
    {
        const HANDLE held = CreateFileW(Wide(dir / ".RPG_RT.exe.keldrin-live01.tmp").c_str(), GENERIC_READ, 0,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(Replace(ini, "next").IsOk());
        CloseHandle(held);
    }
    EXPECT_EQ(Entries(dir.Path()),
              (std::vector<std::string>{".Other.ini.old.keldrin-ghi789.tmp", ".RPG_RT.exe.keldrin-live01.tmp",
                                        "RPG_RT.ini", "journal"}));
    DeleteFileW(Wide(dir / ".RPG_RT.exe.keldrin-live01.tmp").c_str());
    DeleteFileW(Wide(dir / ".Other.ini.old.keldrin-ghi789.tmp").c_str());
    ASSERT_TRUE(DeleteFileW(Wide(ini).c_str()));
    WriteFile(dir / ".RPG_RT.ini.old.keldrin-xyz789.tmp", old);
    ASSERT_TRUE(
        UpdateFileContents(
            ini, [](const std::optional<std::string>& was) { return was.value_or("none") + "+"; }, 1024)
            .IsOk());
    EXPECT_EQ(ReadFile(ini), old + "+");
}

// Journals are replayed only from a folder of the user's alone: one that others may write in, or a link
// to a folder, could hold a journal planted by another user that names any file. (Wine gives a folder's
// owner and rights from its owner and mode bits: a folder of another owner needs a chown on the Linux
// side, which a Windows program cannot ask for, and Wine makes no links here.)
TEST(WindowsFiles, JournalsInAFolderOthersMayWriteAreNotReplayed) {
    TTempDir dir;
    const TTornWrite torn = TearWrite(dir);
    const std::string &ini = torn.Ini, &half = torn.Half, folder = dir / "journal";

    // Everyone may write in the folder.
    EXPLICIT_ACCESSW everyone{};
    wchar_t name[] = L"EVERYONE";
    BuildExplicitAccessWithNameW(&everyone, name, GENERIC_ALL, GRANT_ACCESS,
                                 SUB_CONTAINERS_AND_OBJECTS_INHERIT);
    PACL before = nullptr, widened = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(Wide(folder).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                    nullptr, &before, nullptr, &descriptor),
              ERROR_SUCCESS);
    ASSERT_EQ(SetEntriesInAclW(1, &everyone, before, &widened), ERROR_SUCCESS);
    ASSERT_EQ(SetNamedSecurityInfoW(Wide(folder).data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                    nullptr, widened, nullptr),
              ERROR_SUCCESS);
    SetWriteJournalFolder(folder);
    TRecoveryReport report = RecoverInterruptedWrites();
    EXPECT_EQ(report.Dealt, 0);
    ASSERT_EQ(report.Notes.size(), 1u);
    EXPECT_NE(report.Notes.front().find("lets others write in it: its journals are not replayed"),
              std::string::npos)
        << report.Notes.front();
    EXPECT_EQ(ReadFile(ini), half);
    // Nor does a write of the file build on it, nor keep a journal there.
    const std::string linked = dir / "other.ini";
    ASSERT_TRUE(CreateHardLinkW(Wide(linked).c_str(), Wide(ini).c_str(), nullptr));
    EXPECT_THROW(TIniFile(ini, Cp1252()).WriteString("RPG_RT", "GameTitle", "Another"), EIniFileException);
    EXPECT_EQ(ReadFile(ini), half);

    // The folder the user's alone again: the journal is replayed.
    ASSERT_EQ(SetNamedSecurityInfoW(Wide(folder).data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                    nullptr, before, nullptr),
              ERROR_SUCCESS);
    report = RecoverInterruptedWrites();
    SetWriteJournalFolder({});
    EXPECT_EQ(report.Dealt, 1);
    EXPECT_EQ(ReadFile(ini), torn.Old);
    LocalFree(widened);
    LocalFree(descriptor);
}

namespace {

// The two contents the killed writer below puts into its file by turns: large enough that a kill often
// lands inside a write.
std::string Contents(char letter) {
    return "[RPG_RT]\r\nGameTitle=" + std::string(256 * 1024, letter) + "\r\n";
}

// Starts this test program as the writer below, on `file`; its journal in `journal` ("" for none).
PROCESS_INFORMATION StartWriter(const std::string& file, const std::string& journal,
                                const std::string& mark) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    SetEnvironmentVariableW(L"KELDRIN_TEST_FILE", Wide(file).c_str());
    SetEnvironmentVariableW(L"KELDRIN_TEST_JOURNAL", journal.empty() ? nullptr : Wide(journal).c_str());
    SetEnvironmentVariableW(L"KELDRIN_TEST_MARK", Wide(mark).c_str());
    std::wstring line =
        L"\"" + std::wstring(self) +
        L"\" --gtest_also_run_disabled_tests --gtest_filter=WindowsFiles.DISABLED_WriteByTurns";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                   &startup, &process);
    return process;
}

} // namespace

// Run as the writer that the test below kills: writes the two contents by turns until it is killed.
TEST(WindowsFiles, DISABLED_WriteByTurns) {
    const std::string file = FromPath(_wgetenv(L"KELDRIN_TEST_FILE"));
    if (const wchar_t* journal = _wgetenv(L"KELDRIN_TEST_JOURNAL"))
        SetWriteJournalFolder(FromPath(journal));
    const std::string a = Contents('A'), b = Contents('B');
    for (int round = 0;; ++round) {
        ASSERT_TRUE(Replace(file, round % 2 ? a : b).IsOk());
        if (round == 0)
            WriteFile(FromPath(_wgetenv(L"KELDRIN_TEST_MARK")), "wrote once");
    }
}

// A writer killed at any moment of its replace or of its write in place (a hard-linked file) leaves the
// old or the new file, whole, once the next program has started; never no file, and nothing of ours.
TEST(WindowsFiles, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "in place" : "replaced");
        TTempDir dir, marks;
        const std::string ini = dir / "RPG_RT.ini", mark = marks / "started";
        ASSERT_TRUE(Replace(ini, Contents('A')).IsOk());
        if (linked) {
            ASSERT_TRUE(CreateHardLinkW(Wide(dir / "other.ini").c_str(), Wide(ini).c_str(), nullptr));
        }
        MakeDirs(dir / "journal");
        // A few rounds here; bench/killpoints-windows.sh asks for many (KELDRIN_KILL_ROUNDS).
        const wchar_t* asked = _wgetenv(L"KELDRIN_KILL_ROUNDS");
        const int rounds = asked ? _wtoi(asked) : 4;
        int torn = 0;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            DeleteFileW(Wide(mark).c_str());
            const PROCESS_INFORMATION writer = StartWriter(ini, dir / "journal", mark);
            ASSERT_NE(writer.hProcess, nullptr);
            // Killed once it has written a whole file, somewhere in the writes that follow.
            for (int wait = 0; wait < 2000 && !Exists(mark); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds((linked ? 7 : 3) * round));
            TerminateProcess(writer.hProcess, 9);
            WaitForSingleObject(writer.hProcess, INFINITE);
            CloseHandle(writer.hProcess);
            CloseHandle(writer.hThread);
            ASSERT_TRUE(Exists(mark)) << "the writer never wrote";
            SetWriteJournalFolder(dir / "journal");
            const TRecoveryReport recovered = RecoverInterruptedWrites();
            // The next write cleans what the killed one left beside the file.
            ASSERT_TRUE(UpdateFileContents(
                            ini, [](const std::optional<std::string>&) { return std::nullopt; }, 1 << 20)
                            .IsOk());
            SetWriteJournalFolder({});
            const std::string now = Exists(ini) ? ReadFile(ini) : "<no file>";
            torn += now != Contents('A') && now != Contents('B');
            EXPECT_TRUE(now == Contents('A') || now == Contents('B')) << now.size() << " bytes";
            EXPECT_TRUE(recovered.Notes.empty() ||
                        recovered.Notes.front().find("its old bytes are back") != std::string::npos);
            std::vector<std::string> expected{"RPG_RT.ini", "journal"};
            if (linked)
                expected.push_back("other.ini");
            EXPECT_EQ(Entries(dir.Path()), expected);
            EXPECT_TRUE(Entries(dir / "journal").empty());
        }
        std::printf("[ kills    ] %s: %d kill points, %d torn\n", linked ? "in place" : "replaced", rounds,
                    torn);
    }
}

TEST(WindowsFiles, AFileHeldWithoutSharingIsLockedNotMissing) {
    TTempDir dir;
    const std::string hero = MakeProject(dir / "Hero", "[RPG_RT]\r\nGameTitle=Hero\r\n");
    HANDLE held =
        CreateFileW(Wide(hero + "/RPG_RT.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(LocateFileNoCase(hero, "RPG_RT.ini").has_value());
    const TStatus written = Replace(hero + "/RPG_RT.ini", "x");
    CloseHandle(held);
    EXPECT_EQ(written.Kind, TErrorKind::Locked) << written.Text();
    EXPECT_EQ(ReadFile(hero + "/RPG_RT.ini"), "[RPG_RT]\r\nGameTitle=Hero\r\n");
}

TEST(WindowsFiles, LookupsListingsAndRenames) {
    TTempDir dir;
    MakeProject(dir / "Hero", "[RPG_RT]\r\n");
    WriteFile(dir / "Hero/rpg_rt.EXE", "MZ");
    // Found in any letter case, spelled as on disk.
    const auto found = LocateFileNoCase(dir / "Hero", "RPG_RT.exe");
    ASSERT_TRUE(found);
    EXPECT_EQ(ExtractFileName(found->Path), "rpg_rt.EXE");
    EXPECT_EQ(found->Stamp.Size, 2);
    EXPECT_FALSE(LocateFileNoCase(dir.Path(), "hero")) << "a folder is no file";
    EXPECT_FALSE(FindEntryNoCase(dir.Path(), "*")) << "a wildcard is no name";
    auto folder = TFolder::Open(dir.Path());
    ASSERT_TRUE(folder);
    EXPECT_FALSE(TFolder::Open(dir / "Hero/RPG_RT.ini")) << "a file is no folder";
    {
        // Held open, a folder keeps its name: the lookups in it reach the folder that was opened.
        const auto held = TFolder::Open(dir / "Hero");
        ASSERT_TRUE(held);
        EXPECT_FALSE(MoveFileExW(Wide(dir / "Hero").c_str(), Wide(dir / "Moved").c_str(), 0));
        EXPECT_TRUE(held->LocateFileNoCase("", "rpg_rt.ini"));
    }
    const auto read = folder->ReadFileNoCase("Hero", "rpg_rt.ini", 1024);
    ASSERT_TRUE(read && read->Complete);
    EXPECT_EQ(read->File.Path, std::string("Hero") + PathDelim + "RPG_RT.ini");
    EXPECT_EQ(read->Bytes, "[RPG_RT]\r\n");

    const auto listing = ListFolder(dir / "Hero");
    ASSERT_TRUE(listing.IsOk());
    EXPECT_EQ(listing.Value.size(), 2u);
    for (const TFolderEntry& entry : listing.Value)
        EXPECT_TRUE(entry.IsFile && !entry.IsFolder) << entry.Name;

    // Never over a taken name; a change of letter case alone renames the folder itself.
    MakeDirs(dir / "Other");
    EXPECT_EQ(RenameNoReplace(dir / "Hero", dir / "other").Kind, TErrorKind::Exists);
    ASSERT_TRUE(RenameNoReplace(dir / "Hero", dir / "HERO").IsOk());
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"HERO", "Other"}));
    EXPECT_EQ(RenameNoReplace(dir / "gone", dir / "x").Kind, TErrorKind::NotFound);
    // Windows' own text for its number (Windows and Wine word it differently), in lower case.
    const std::string reason = TStatus::Fail(static_cast<int>(ERROR_FILE_NOT_FOUND), {}).Reason();
    EXPECT_TRUE(reason.find("find the file") != std::string::npos || reason == "file not found") << reason;
}

TEST(WindowsFiles, AFolderLockMakesASecondHolderWait) {
    TTempDir dir;
    std::atomic<int> step{0};
    auto first = TFolderLock::Acquire(dir.Path());
    ASSERT_TRUE(first);
    std::thread second([&] {
        const auto lock = TFolderLock::Acquire(dir.Path() + "/"); // the same folder, spelled otherwise
        EXPECT_TRUE(lock);
        EXPECT_EQ(step.load(), 1) << "the second holder got the lock while the first held it";
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    step = 1;
    first.reset();
    second.join();
    EXPECT_FALSE(TFolderLock::Acquire(dir / "missing"));
}

TEST(WindowsFiles, DeepTreesLongPathsAndNamesNoCodePageSpells) {
    TTempDir dir;
    // Past the old limit of 260 characters, and names of several scripts at once.
    std::string path = dir / "ゲーム Ωmega";
    for (int level = 0; level < 30; ++level)
        path += "/level " + std::to_string(level) + " with a long name";
    ASSERT_GT(path.size(), 700u);
    MakeDirs(path);
    ASSERT_TRUE(Replace(path + "/RPG_RT.ini", "[RPG_RT]\r\nGameTitle=Deep\r\n").IsOk());
    WriteFile(path + "/Map0001.lmu", std::string(1000, 'm'));
    EXPECT_EQ(ReadWholeFile(path + "/RPG_RT.ini", 1024).Value, "[RPG_RT]\r\nGameTitle=Deep\r\n");
    const TWalkResult all = WalkFolder(dir.Path(), "*", true, "Map*.lmu");
    EXPECT_EQ(all.Files, 2);
    EXPECT_EQ(all.Bytes, 1000 + 26);
    EXPECT_EQ(all.Marked, 0) << "the folders' names do not match the marked pattern";
    EXPECT_EQ(WalkFolder(path, "*.lmu", true).Files, 1);
    EXPECT_EQ(FileSizeNoCase(path, "map0001.LMU"), 1000);
    // The patcher's entry of full paths opens what no ANSI code page spells, however deep.
    WriteFile(path + "/RPG_RT.exe", GameExecutable());
    EXPECT_EQ(zorvane::PatchStatusOfFile(path + "/RPG_RT.exe"), ZORVANE_OK);
    EXPECT_EQ(zorvane::PatchExecutableFile(path + "/RPG_RT.exe", ZORVANE_ENGLISH), ZORVANE_OK);
    EXPECT_EQ(zorvane::PatchStatusOfFile(path + "/RPG_RT.exe"), ZORVANE_ALREADY_PATCHED);
}

TEST(WindowsFiles, ProjectsPastTheOldLimitAreRenamed) {
    TTempDir dir;
    std::string parent = dir.Path();
    while (parent.size() < 280)
        parent += "/a folder with a long name";
    MakeProject(parent + "/Hero");
    TProjectInfos project(parent + "/Hero");
    ASSERT_GT(project.GetPath().size(), 290u);
    const TRenameOutcome renamed = project.TryRenameFolder("Hero renamed");
    ASSERT_EQ(renamed.Result, TRenameResult::Done) << renamed.Message();
    EXPECT_EQ(project.GetFolderName(), "Hero renamed");
    EXPECT_TRUE(DirectoryExists(parent + "/Hero renamed"));
    EXPECT_FALSE(DirectoryExists(parent + "/Hero"));
    // To its own name, as on Linux: the name is taken, by the folder itself.
    EXPECT_EQ(project.TryRenameFolder("Hero renamed").Result, TRenameResult::Exists);
}

// Drive C's working folder is the test's folder while the process works on another drive (Z:, Wine's
// view of the Linux root), as cmd keeps one working folder per drive.
class TOtherDrive {
public:
    explicit TOtherDrive(const std::string& driveFolder) : FDrive(driveFolder.substr(0, 2)) {
        GetCurrentDirectoryW(MAX_PATH, FBefore);
        SetEnvironmentVariableW(Wide("=" + FDrive).c_str(), Wide(driveFolder).c_str());
        SetCurrentDirectoryW(L"Z:\\");
    }
    ~TOtherDrive() {
        SetEnvironmentVariableW(Wide("=" + FDrive).c_str(), nullptr);
        SetCurrentDirectoryW(FBefore);
    }
    const std::string& Drive() const { return FDrive; }

private:
    std::string FDrive;
    wchar_t FBefore[MAX_PATH];
};

TEST(WindowsFiles, DriveRelativePathsStayOnTheirDrive) {
    TTempDir dir;
    MakeProject(dir / "Hero");
    WriteFile(dir / "Hero/RPG_RT.exe", GameExecutable());
    const std::string full = AbsolutePath(dir.Path());
    ASSERT_EQ(full.substr(1, 2), ":\\") << "the test's folder is on a drive";
    ASSERT_NE(full.substr(0, 1), "Z");
    const TOtherDrive other(full);
    TProjectInfos project(other.Drive() + "Hero");
    EXPECT_EQ(project.GetPath(), full + "\\Hero");
    ASSERT_EQ(project.TryRenameFolder("Hero 2").Result, TRenameResult::Done);
    EXPECT_EQ(project.GetPath(), full + "\\Hero 2");
    EXPECT_TRUE(DirectoryExists(full + "\\Hero 2"));
    EXPECT_FALSE(DirectoryExists("Z:\\Hero 2"));
    // The patcher finds the game's executable on that drive too.
    EXPECT_EQ(zorvane::PatchStatusOfFile(other.Drive() + "Hero 2\\RPG_RT.exe"), ZORVANE_OK);
}

TEST(WindowsFiles, AFolderThatCannotBeLookedUpIsNotCalledLocked) {
    TTempDir dir;
    MakeProject(dir / "Hero");
    TStatus why;
    EXPECT_FALSE(TFolderLock::Acquire(dir / "missing", &why));
    EXPECT_EQ(why.Kind, TErrorKind::NotFound);
    WriteFile(dir / "file", "x");
    EXPECT_FALSE(TFolderLock::Acquire(dir / "file", &why));
    EXPECT_NE(why.Kind, TErrorKind::Locked);
    EXPECT_EQ(why.Reason().find("locked"), std::string::npos) << why.Reason();
}

TEST(WindowsSystem, RuntimePackageVariablesSplitAtSemicolonsAlone) {
    TTempDir dir;
    for (const char* folder : {"a", "b", "data/rtp/2000"}) {
        MakeDirs(dir / folder);
        WriteFile(dir / folder + "/Music.txt", "x");
    }
    const std::string a = AbsolutePath(dir / "a"), b = AbsolutePath(dir / "b");
    ASSERT_EQ(a[1], ':');
    TEnvironment environment = TEnvironment::FromProcess();
    environment.Set("RPG_RTP_PATH", a + ";" + b);
    environment.Set("XDG_DATA_HOME", dir / "data");
    std::vector<std::string> found;
    for (const TRuntimePackageFolder& package : FindRuntimePackages(environment, false, {}))
        if (package.Source != "registry" && !package.Source.starts_with("registry "))
            found.push_back(package.Path + " (" + package.Source + ")");
    EXPECT_EQ(found, (std::vector<std::string>{a + " (RPG_RTP_PATH)", b + " (RPG_RTP_PATH)"}))
        << "a drive's colon splits nothing, and Linux's data folders are not searched";
}

TEST(WindowsFiles, LinksAreFollowedToFilesButNeverIntoFolders) {
    TTempDir dir;
    MakeDirs(dir / "p/sub");
    WriteFile(dir / "p/sub/Map0001.lmu", "12345");
    const auto link = [&](const std::string& at, const std::string& target, DWORD flags) {
        return CreateSymbolicLinkW(Wide(at).c_str(), Wide(target).c_str(), flags | 2 /* unprivileged */) ||
               CreateSymbolicLinkW(Wide(at).c_str(), Wide(target).c_str(), flags);
    };
    // Wine 8 answers CreateSymbolicLinkW with success and makes nothing; Windows makes the link (for
    // users with the right, or in developer mode).
    if (!link(dir / "p/parent", dir.Path(), SYMBOLIC_LINK_FLAG_DIRECTORY) ||
        !(GetFileAttributesW(Wide(dir / "p/parent").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) ||
        GetFileAttributesW(Wide(dir / "p/parent").c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no symbolic links can be made here";
    ASSERT_TRUE(link(dir / "p/alias.lmu", dir / "p/sub/Map0001.lmu", 0));
    ASSERT_TRUE(link(dir / "p/dangling.lmu", dir / "p/nowhere", 0));
    EXPECT_TRUE(IsSymbolicLink(dir / "p/parent"));
    EXPECT_TRUE(IsSymbolicLink(dir / "p/alias.lmu"));
    EXPECT_FALSE(IsSymbolicLink(dir / "p/sub"));
    // The link back up is never entered (the walk would never end); the link to a file counts as the
    // file; a dangling one still counts as an entry of the folder.
    const TWalkResult walk = WalkFolder(dir / "p", "*", true);
    EXPECT_EQ(walk.Files, 3);
    EXPECT_EQ(walk.Bytes, 10);
    EXPECT_TRUE(ResolvesInside(dir / "p/alias.lmu", dir / "p"));
    EXPECT_FALSE(ResolvesInside(dir / "p/parent", dir / "p"));
    EXPECT_FALSE(ResolvesInside(dir / "p/dangling.lmu", dir / "p")) << "a link to nothing counts as outside";
    // A write through a link lands in its target, and the link stays a link.
    ASSERT_TRUE(Replace(dir / "p/alias.lmu", "changed").IsOk());
    EXPECT_EQ(ReadFile(dir / "p/sub/Map0001.lmu"), "changed");
    EXPECT_TRUE(IsSymbolicLink(dir / "p/alias.lmu"));
}

TEST(WindowsSystem, TheEditorsSettingsComeFromTheUsersRegistry) {
    // The test's own Wine prefix: nothing of the user's is touched.
    const std::wstring key = L"Software\\Enterbrain\\RPG2003";
    const std::wstring value = L"C:\\Projects\\ゲーム";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"ProjectBasePath", REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    const TEnvironment environment = TEnvironment::FromProcess();
    const auto host = OpenEditorsHost(environment);
    EXPECT_EQ(host->ReadUserString("Software\\Enterbrain\\RPG2003", "ProjectBasePath"),
              "C:\\Projects\\ゲーム");
    EXPECT_FALSE(host->ReadUserString("Software\\Enterbrain\\RPG2003", "Missing"));
    EXPECT_EQ(LookupDefaultProjectsDir(*host, SystemCodePage()), "C:\\Projects\\ゲーム");
    EXPECT_EQ(host->NativePath("D:\\Games"), "D:\\Games");
    EXPECT_EQ(EditorHostsWithSettings(environment).size(), 1u);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"ProjectBasePath");
    EXPECT_EQ(AnsiCodePage(environment), static_cast<int>(GetACP()));
}

TEST(WindowsSystem, TheShellAndThePlayerStartOrSayWhyNot) {
    TTempDir dir;
    MakeProject(dir / "Hero");
    const TShellRequest missing{"open", dir / "Hero/RPG_RT.exe", "NormalPlay ShowTitle Window", dir / "Hero"};
    TEnvironment environment = TEnvironment::FromProcess();
    environment.Unset("KELDRIN_PLAYER");
    EXPECT_EQ(StartProgram(missing, environment).Failure, TStartFailure::ExecutableMissing);
    TShellRequest gone = missing;
    gone.Directory = dir / "Gone";
    EXPECT_EQ(StartProgram(gone, environment).Failure, TStartFailure::FolderMissing);

    // A player of its own: this very test program, asked for a test that writes its words to stderr.
    environment.Set("LOCALAPPDATA", dir / "local");
    environment.Set("KELDRIN_PLAYER", "\"no such player.exe\"");
    EXPECT_EQ(StartProgram(missing, environment).Failure, TStartFailure::PlayerMissing);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // Windows' own splitting: a path with backslashes needs no quotes.
    environment.Set("KELDRIN_PLAYER",
                    FromPath(self) +
                        " --gtest_filter=WindowsSystem.DISABLED_EchoWords --gtest_also_run_disabled_tests");
    const TStartOutcome started = StartProgram(missing, environment);
    ASSERT_TRUE(started.IsOk()) << started.Message();
    ASSERT_FALSE(started.LogFile.empty());
    std::string log;
    for (int wait = 0; wait < 200 && log.find("words:") == std::string::npos; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        log = ReadFile(started.LogFile);
    }
    EXPECT_NE(log.find("words: NormalPlay|ShowTitle|Window|"), std::string::npos) << log;
    EXPECT_NE(log.find("folder: Hero"), std::string::npos) << log;
}

// The player of the test above, started by it and never alone (disabled, so the suite does not count a
// test that checks nothing): its words and working folder to the error output.
TEST(WindowsSystem, DISABLED_EchoWords) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string text = "words: ";
    for (int i = 3; i < count; ++i) // after the program and its two test options
        text += FromPath(words[i]) + "|";
    LocalFree(words);
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::fprintf(stderr, "%s\nfolder: %s\n", text.c_str(), ExtractFileName(FromPath(folder)).c_str());
}

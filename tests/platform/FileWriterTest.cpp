/*
 * Checks the platform's file writer on POSIX: ReplaceFileContents, UpdateFileContents,
 * UpdateFileSplice, RenameNoReplace, and the journal that RecoverInterruptedWrites replays after
 * an in-place write was killed. Failed writes are forced in forked children through RLIMIT_FSIZE,
 * and races through two processes adding to the same counter. A file system without an atomic
 * no-replace rename is imitated by defining renameat2 and rename in this program, which the
 * writer's calls then reach. A target with a second hard link is written in place and one with a
 * single name is replaced, and most tests run both ways. TJournalHere points the journal at a test
 * folder for its lifetime, and KillMidWrite leaves a torn file with its journal for the recovery
 * tests.
 */
#include "platform/FileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <csignal>
#include <iostream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "TestSupport.h"
#include "formats/IniFile.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/FileWriterShared.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// lstat reports a symbolic link as a link rather than as its target, and the result is 0 when the
// path does not exist.
mode_t KindOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Adds one to the counter key under the writer's lock, as any read-modify-write of a setting does.
TStatus Increment(const std::string& path) {
    // A missing file reads as empty, so its count starts at "0". The read and the write happen in
    // one callback under the writer's lock, so two processes each adding 150 must end at exactly
    // 300.
    return UpdateFileContents(
        path,
        [](const std::optional<std::string>& old) {
            const std::string bytes = old ? *old : std::string();
            const int count = std::stoi(profile::Read(bytes, "RPG_RT", "Count", "0", Cp1252()));
            return profile::Write(bytes, "RPG_RT", "Count", std::to_string(count + 1), Cp1252());
        },
        1 << 20);
}

} // namespace

// Each kind of node must be refused with NotRegularFile and keep its kind, whether reached
// directly or through a symbolic link.
TEST(FileWriter, RefusesEveryTargetThatIsNotARegularFileAndLeavesItAlone) {
    TTempDir dir;
    struct {
        const char* Name;
        std::function<bool(const std::string&)> Make;
    } const targets[] = {
        {"fifo", [](const std::string& p) { return mkfifo(p.c_str(), 0666) == 0; }},
        {"folder", [](const std::string& p) { return mkdir(p.c_str(), 0777) == 0; }},
        {"device", [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"socket",
         [](const std::string& p) {
             // The socket node appears on the file system when bind succeeds. copy leaves the last
             // byte of the zeroed sun_path as the terminating zero.
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             p.copy(addr.sun_path, sizeof addr.sun_path - 1);
             const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
             close(fd);
             return ok;
         }},
    };
    int checked = 0;
    for (const auto& target : targets) {
        SCOPED_TRACE(target.Name);
        const std::string path = dir / target.Name;
        // On failure only a device is excused; a failure to make any other kind fails the test
        // before it is skipped.
        if (!target.Make(path)) {
            // Only a device node needs privileges; every system makes pipes, folders and sockets.
            EXPECT_EQ(std::string(target.Name), "device") << "cannot make a " << target.Name;
            std::cout << "[  SKIPPED ] cannot make a " << target.Name << " here\n";
            continue;
        }
        ++checked;
        const mode_t kind = KindOf(path);
        const TStatus status = ReplaceFileContents(path, "bytes");
        EXPECT_EQ(status.Kind, TErrorKind::NotRegularFile);
        // Refusal must leave the node in place as the same kind, not replaced by a regular file.
        EXPECT_EQ(KindOf(path), kind);
        // Through a link too: the link is followed to the node, which is still refused.
        const std::string link = dir / (std::string(target.Name) + ".lnk");
        ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
        // Through the link only failure is required. The node and the link must both keep their
        // kinds, so the link was not replaced either.
        EXPECT_FALSE(ReplaceFileContents(link, "bytes").IsOk());
        EXPECT_EQ(KindOf(path), kind);
        EXPECT_EQ(KindOf(link), mode_t{S_IFLNK});
    }
    // At least the three kinds any system can make must have been checked.
    EXPECT_GE(checked, 3);
    // The profile writer says so in its own error, and nothing appears beside the node.
    ASSERT_EQ(mkfifo((dir / "RPG_RT.ini").c_str(), 0666), 0);
    // The listing taken before the write shows that the profile writer leaves no temporary file
    // beside the FIFO.
    const auto before = Entries(dir.Path());
    EXPECT_THROW(TIniFile(dir / "RPG_RT.ini", Cp1252()).WriteString("RPG_RT", "GameTitle", "x"),
                 EIniFileException);
    EXPECT_EQ(Entries(dir.Path()), before);
    EXPECT_EQ(KindOf(dir / "RPG_RT.ini"), mode_t{S_IFIFO});
}

// With a second name the file must be written in place, so both names keep seeing one file.
TEST(FileWriter, HardLinkedFileIsWrittenInPlaceAndAFailedWritePutsTheOldBytesBack) {
    TTempDir dir;
    const std::string path = dir / "RPG_RT.ini", other = dir / "backup.ini";
    const std::string old =
        "[RPG_RT]\r\nGameTitle=Old\r\nFullPackageFlag=1\r\nMore=lines after the change\r\n";
    WriteFile(path, old);
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);

    // The file may grow by only a few bytes: the write fails after its first bytes have changed.
    const std::string longTitle(200, 'T');
    // The limit lets the file grow by only 4 bytes. Raising the title from "Old" to 200 letters
    // grows it by 197, so the write fails partway. The child returns 0 only if the writer threw
    // with a reason given.
    const int result = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{old.size() + 4, old.size() + 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            TIniFile(path, Cp1252()).WriteString("RPG_RT", "GameTitle", longTitle);
        } catch (const EIniFileException& e) {
            return e.Reason().empty() ? 2 : 0;
        }
        return 1;
    });
    EXPECT_EQ(result, 0);
    // The failed in-place write must have put the old bytes back.
    EXPECT_EQ(ReadFile(path), old);

    // Without a limit, the new title shows through the other name and the link count stays 2, so
    // the file was written in place, not replaced.
    TIniFile(path, Cp1252()).WriteString("RPG_RT", "GameTitle", longTitle);
    EXPECT_EQ(TIniFile(other, Cp1252()).ReadString("RPG_RT", "GameTitle", ""), longTitle);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
    // Shrinking the title must also shorten the file, or the old longer content would leave a tail
    // after the new end.
    TIniFile(path, Cp1252()).WriteString("RPG_RT", "GameTitle", "Short");
    EXPECT_EQ(ReadFile(other),
              "[RPG_RT]\r\nGameTitle=Short\r\nFullPackageFlag=1\r\nMore=lines after the change\r\n");
}

TEST(FileWriter, TwoWritersAtOnceLoseNoUpdate) {
    constexpr int Rounds = 150;
    // Each setting runs twice: without a second name the file is replaced, with one it is written
    // in place.
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "in place" : "atomic");
        TTempDir dir;
        const std::string path = dir / "RPG_RT.ini";
        WriteFile(path, "[RPG_RT]\r\nGameTitle=Counter\r\nCount=0\r\n");
        if (linked) {
            ASSERT_EQ(link(path.c_str(), (dir / "other.ini").c_str()), 0);
        }
        auto writer = [&] {
            for (int i = 0; i < Rounds; ++i)
                if (const TStatus status = Increment(path); !status.IsOk()) {
                    std::cerr << status.Text() << '\n';
                    return 1;
                }
            return 0;
        };
        // The fork comes before either writer starts, so both loops run at once on the same file.
        const pid_t child = fork();
        if (child == 0)
            _exit(writer());
        const int mine = writer();
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_EQ(mine, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(ReadFile(path),
                  "[RPG_RT]\r\nGameTitle=Counter\r\nCount=" + std::to_string(2 * Rounds) + "\r\n");
        // No temporary file may remain; the linked case counts other.ini as its second entry.
        EXPECT_EQ(Entries(dir.Path()).size(), linked ? 2u : 1u);
    }
}

// A write takes away what dead writers of any file of its folder left (a killed patch of the program
// must not stay beside it until the program is written again), replaced or written in place.
TEST(FileWriter, RemovesTemporaryFilesOfDeadWritersButNotOfLiveOnesNorTheUsersFiles) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "in place" : "replaced");
        TTempDir dir;
        const std::string path = dir / "RPG_RT.ini";
        WriteFile(path, "[RPG_RT]\r\nGameTitle=Old\r\n");
        if (linked) {
            ASSERT_EQ(link(path.c_str(), (dir / "other.ini").c_str()), 0);
        }
        WriteFile(dir / ".RPG_RT.ini.keldrin-dead01.tmp", "half a file");
        WriteFile(dir / ".RPG_RT.exe.keldrin-dead03.tmp", "half a program");
        WriteFile(dir / ".RPG_RT.ini.keldrin-live02.tmp", "another writer's");
        WriteFile(dir / ".RPG_RT.exe.keldrin-live04.tmp", "another writer's");
        // A user's files of forms that earlier versions took for theirs stay, and so do other marked
        // names.
        const std::vector<std::string> users = {".RPG_RT.ini.backup",  ".RPG_RT.ini.old123",
                                                ".RPG_RT.ini.keep",    ".RPG_RT.ini.keldrin-toolong1.tmp",
                                                ".keldrin-dead05.tmp", "RPG_RT.exe.keldrin-dead06.tmp"};
        for (const std::string& name : users)
            WriteFile(dir / name, "the user's");
        // A live writer is imitated by an exclusive flock on its temporary file. The write must
        // leave locked files alone while removing the unlocked "dead" ones.
        std::vector<int> live;
        for (const char* name : {".RPG_RT.ini.keldrin-live02.tmp", ".RPG_RT.exe.keldrin-live04.tmp"}) {
            live.push_back(open((dir / name).c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(flock(live.back(), LOCK_EX), 0);
        }
        TIniFile(path, Cp1252()).WriteString("RPG_RT", "GameTitle", "New");
        for (const int fd : live)
            close(fd);
        std::vector<std::string> expected = users;
        expected.push_back(".RPG_RT.ini.keldrin-live02.tmp");
        expected.push_back(".RPG_RT.exe.keldrin-live04.tmp");
        expected.push_back("RPG_RT.ini");
        if (linked)
            expected.push_back("other.ini");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Entries(dir.Path()), expected);
        EXPECT_EQ(ReadFile(path), "[RPG_RT]\r\nGameTitle=New\r\n");
    }
}

// A missing file is created and then replaced, while a missing folder gives NotFound.
TEST(FileWriter, CreatesAMissingFileWithoutReplacingOneThatAppears) {
    TTempDir dir;
    EXPECT_TRUE(ReplaceFileContents(dir / "new.ico", "data").IsOk());
    EXPECT_EQ(ReadFile(dir / "new.ico"), "data");
    EXPECT_TRUE(ReplaceFileContents(dir / "new.ico", "other").IsOk());
    EXPECT_EQ(ReadFile(dir / "new.ico"), "other");
    EXPECT_EQ(ReplaceFileContents(dir / "missing/new.ico", "data").Kind, TErrorKind::NotFound);
}

// A splice is written from three runs (the bytes before, the new ones, the bytes after), both into a
// new file and into the file itself.
TEST(FileWriter, SplicesGiveTheSameBytesAsTheWholeNewContents) {
    // Cases whose ends pass the old size, as in {20, 30}, give the old bytes followed by the
    // insert, so both ends are limited to the old size. {4, 6, "45"} writes the same bytes back,
    // and {0, 10, ""} empties the file.
    const std::string old = "0123456789";
    struct TCase {
        std::size_t From, To;
        std::string Insert, Expected;
    };
    const TCase cases[] = {
        {0, 0, "ab", "ab0123456789"},     {3, 5, "", "01256789"},
        {10, 10, "end", "0123456789end"}, {2, 8, "XYZXYZXYZ", "01XYZXYZXYZ89"},
        {20, 30, "x", "0123456789x"},     {5, 5, "", "0123456789"},
        {4, 6, "45", "0123456789"},       {0, 10, "", ""},
    };
    for (const bool linked : {false, true})
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(linked ? "in place " : "atomic ") + c.Expected);
            TTempDir dir;
            const std::string path = dir / "file";
            WriteFile(path, old);
            if (linked) {
                ASSERT_EQ(link(path.c_str(), (dir / "other").c_str()), 0);
            }
            const TStatus status = UpdateFileSplice(
                path,
                [&](const std::optional<std::string>&) {
                    return std::optional<TSplice>(TSplice{c.From, c.To, c.Insert});
                },
                1 << 20);
            ASSERT_TRUE(status.IsOk()) << status.Text();
            EXPECT_EQ(ReadFile(path), c.Expected);
            // In the linked case the other name must also see the result, so the write happened in
            // place.
            EXPECT_EQ(ReadFile(dir / (linked ? "other" : "file")), c.Expected);
        }
}

namespace {

// A settings file whose title sits near its end, so that a title change journals few bytes.
const std::string LongSettings = "[RPG_RT]\r\nFiller=" + std::string(2900, 'x') + "\r\nGameTitle=Old\r\n";

// The journal folder of one test, set for this process and its children while the object lives.
class TJournalHere {
public:
    // The folder is made private, since recovery refuses a folder others may write in, as the last
    // journal test shows.
    explicit TJournalHere(std::string folder) : FFolder(std::move(folder)) {
        MakeDirs(FFolder);
        chmod(FFolder.c_str(), 0700);
        SetWriteJournalFolder(FFolder);
    }
    // The setting is cleared again, so later tests do not write journals into a removed folder.
    ~TJournalHere() { SetWriteJournalFolder({}); }
    const std::string& Folder() const { return FFolder; }
    std::vector<std::string> Journals() const { return Entries(FFolder); }

private:
    std::string FFolder;
};

// Sets the title in a child that the system kills (SIGXFSZ) after the first new bytes reached the file:
// the in-place write is cut off, the file torn, its journal left. `whileLocked` runs under the lock.
void KillMidWrite(const std::string& path, const std::function<void()>& whileLocked = {}) {
    // Unlike the children above, this one does not ignore SIGXFSZ, so the system kills it when the
    // file passes size + 4. For LongSettings that is 2934 + 4 bytes. RunInChild's -1 shows it was
    // killed, not that it returned.
    const std::size_t size = static_cast<std::size_t>(std::filesystem::file_size(path));
    const int result = RunInChild([&] {
        const rlimit limit{size + 4, size + 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        const TStatus status = UpdateFileContents(
            path,
            [&](const std::optional<std::string>& old) {
                if (whileLocked)
                    whileLocked();
                return profile::Write(old.value_or(""), "RPG_RT", "GameTitle", std::string(200, 'T'),
                                      Cp1252());
            },
            1 << 20);
        return status.IsOk() ? 0 : 1;
    });
    ASSERT_EQ(result, -1) << "the writer was not killed";
}

// Collects the report's notes into one text, so a find can check a note and the failure message
// shows them all.
std::string Joined(const std::vector<std::string>& notes) {
    std::string all;
    for (const std::string& note : notes)
        all += note + "\n";
    return all;
}

} // namespace

// The killed writer holds the lock for 400 ms and the other starts 100 ms in, so it is waiting
// when the kill comes. It must then build on the old file, not the torn one, and no journal may
// remain.
TEST(FileWriterJournal, AWriterWaitingForTheLockOfAKilledOneBuildsOnTheWholeOldFile) {
    TTempDir dir;
    const TJournalHere journal(dir / "journal");
    const std::string path = dir / "RPG_RT.ini";
    WriteFile(path, LongSettings);
    ASSERT_EQ(link(path.c_str(), (dir / "other.ini").c_str()), 0);
    const pid_t killed = fork();
    if (killed == 0) {
        // Holds the lock a moment, so that the other writer is waiting when this one is cut off.
        const rlimit limit{LongSettings.size() + 4, LongSettings.size() + 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        const TStatus status = UpdateFileContents(
            path,
            [](const std::optional<std::string>& old) {
                // The pause runs under the writer's lock, before any new bytes are written.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                return profile::Write(old.value_or(""), "RPG_RT", "GameTitle", std::string(200, 'T'),
                                      Cp1252());
            },
            1 << 20);
        _exit(status.IsOk() ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const TStatus waited = UpdateFileContents(
        path,
        [](const std::optional<std::string>& old) {
            return profile::Write(old.value_or(""), "RPG_RT", "Other", "B", Cp1252());
        },
        1 << 20);
    int status = 0;
    waitpid(killed, &status, 0);
    // The child must have died of the size signal; an exit would mean the write was never cut off.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the first writer was not killed";
    ASSERT_TRUE(waited.IsOk()) << waited.Text();
    EXPECT_EQ(ReadFile(path), LongSettings + "Other=B\r\n");
    EXPECT_EQ(ReadFile(dir / "other.ini"), ReadFile(path));
    EXPECT_TRUE(journal.Journals().empty());
}

TEST(FileWriterJournal, AJournalStaysUntilItsFileIsFoundAgainAndNeverUndoesALaterEdit) {
    TTempDir dir;
    const TJournalHere journal(dir / "journal");
    MakeDirs(dir / "Game");
    const std::string path = dir / "Game/RPG_RT.ini";
    WriteFile(path, LongSettings);
    ASSERT_EQ(link(path.c_str(), (dir / "Game/other.ini").c_str()), 0);

    // The folder moved away (a drive not mounted yet): the journal is kept and the user told.
    KillMidWrite(path);
    const std::string torn = ReadFile(path);
    ASSERT_NE(torn, LongSettings);
    ASSERT_EQ(journal.Journals().size(), 1u);
    ASSERT_EQ(rename((dir / "Game").c_str(), (dir / "Away").c_str()), 0);
    TRecoveryReport report = RecoverInterruptedWrites();
    EXPECT_EQ(report.Dealt, 0);
    EXPECT_NE(Joined(report.Notes).find(path + " was cut off while written and is not there now"),
              std::string::npos)
        << Joined(report.Notes);
    EXPECT_EQ(journal.Journals().size(), 1u);
    EXPECT_EQ(ReadFile(dir / "Away/RPG_RT.ini"), torn);
    // Back again: undone at the next start.
    ASSERT_EQ(rename((dir / "Away").c_str(), (dir / "Game").c_str()), 0);
    // Once the folder is back, the journal restores the old bytes and is removed.
    report = RecoverInterruptedWrites();
    EXPECT_EQ(report.Dealt, 1);
    EXPECT_EQ(ReadFile(path), LongSettings);
    EXPECT_TRUE(journal.Journals().empty());

    // Edited by hand after the crash: neither old, new nor on the way, so it is left alone.
    KillMidWrite(path);
    std::string edited = ReadFile(path);
    edited.replace(edited.find("GameTitle"), 9, "Title");
    WriteFile(dir / "Game/other.ini", edited); // through the other name: the same file
    report = RecoverInterruptedWrites();
    EXPECT_EQ(report.Dealt, 0);
    EXPECT_NE(Joined(report.Notes).find(path + " was changed after a write to it was cut off"),
              std::string::npos)
        << Joined(report.Notes);
    EXPECT_EQ(ReadFile(path), edited);
    EXPECT_EQ(journal.Journals().size(), 1u);
}

TEST(FileWriterJournal, AFileHeldByAnotherProgramKeepsItsJournalForLater) {
    TTempDir dir;
    const TJournalHere journal(dir / "journal");
    const std::string path = dir / "RPG_RT.ini";
    WriteFile(path, LongSettings);
    ASSERT_EQ(link(path.c_str(), (dir / "other.ini").c_str()), 0);
    KillMidWrite(path);
    {
        const int holder = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(flock(holder, LOCK_EX), 0);
        // Another program's exclusive flock keeps recovery out, so it gives up after waiting,
        // notes the holder and keeps the journal. Once the lock is released, the next run replays
        // it.
        const TRecoveryReport report = RecoverInterruptedWrites(); // waits the writers' patience
        close(holder);
        EXPECT_NE(Joined(report.Notes).find("another program holds it"), std::string::npos)
            << Joined(report.Notes);
        EXPECT_EQ(journal.Journals().size(), 1u);
    }
    EXPECT_EQ(RecoverInterruptedWrites().Dealt, 1);
    EXPECT_EQ(ReadFile(path), LongSettings);
}

TEST(FileWriterJournal, OnlyTheUsersOwnJournalsInTheUsersOwnFolderAreReplayed) {
    TTempDir dir;
    const std::string path = dir / "RPG_RT.ini";
    WriteFile(path, LongSettings);
    ASSERT_EQ(link(path.c_str(), (dir / "other.ini").c_str()), 0);
    std::string journalName;
    {
        // The journal is made in a private folder. Its name and bytes are then planted in folders
        // recovery must refuse.
        const TJournalHere made(dir / "made");
        KillMidWrite(path);
        ASSERT_EQ(made.Journals().size(), 1u);
        journalName = made.Journals().front();
    }
    const std::string torn = ReadFile(path);
    const std::string planted = ReadFile(dir / ("made/" + journalName));
    struct TCase {
        const char* What;
        std::function<void(const std::string& folder)> Plant;
        std::string Note;
    };
    // Each case sets up a folder with a real journal that must still be refused for where it lies
    // or who owns it, and must leave the file torn.
    const TCase cases[] = {
        {"a folder others may write in",
         [&](const std::string& folder) {
             MakeDirs(folder);
             WriteFile(folder + "/" + journalName, planted);
             chmod(folder.c_str(), 0777);
         },
         "others may write in it"},
        {"a linked folder",
         [&](const std::string& folder) { std::filesystem::create_directory_symlink(dir / "made", folder); },
         "cannot be opened"},
        {"a journal of another user",
         [&](const std::string& folder) {
             MakeDirs(folder);
             chmod(folder.c_str(), 0700);
             WriteFile(folder + "/" + journalName, planted);
             // Giving a file to another user needs root, so this case is skipped for anyone else.
             ASSERT_EQ(chown((folder + "/" + journalName).c_str(), 65534, 65534), 0);
         },
         "is not the user's own journal"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (std::string(c.What) == "a journal of another user" && geteuid() != 0) {
            std::cout << "[  SKIPPED ] only root can give a journal to another user\n";
            continue;
        }
        // Each case gets its own folder, named by its index: planted-0, planted-1 and so on.
        const std::string folder = dir / ("planted-" + std::to_string(&c - cases));
        c.Plant(folder);
        SetWriteJournalFolder(folder);
        const TRecoveryReport report = RecoverInterruptedWrites();
        SetWriteJournalFolder({});
        EXPECT_EQ(report.Dealt, 0);
        EXPECT_NE(Joined(report.Notes).find(c.Note), std::string::npos) << Joined(report.Notes);
        EXPECT_EQ(ReadFile(path), torn);
    }
    // A relative XDG_STATE_HOME is ignored, as the XDG rule says.
    EXPECT_EQ(UserWriteJournalFolder(TEnvironment{{"XDG_STATE_HOME", "state"}, {"HOME", "/home/u"}}),
              "/home/u/.local/state/keldrin");
    EXPECT_EQ(UserWriteJournalFolder(TEnvironment{{"XDG_STATE_HOME", "/s"}, {"HOME", "/home/u"}}),
              "/s/keldrin");

    // A gigabyte of garbage under a journal's name costs one look and is moved aside once.
    const TJournalHere own(dir / "own");
    const std::string garbage = own.Folder() + "/" + journalName;
    WriteFile(garbage, "not a journal at all");
    ASSERT_EQ(truncate(garbage.c_str(), 1 << 30), 0);
    TRecoveryReport report = RecoverInterruptedWrites();
    EXPECT_NE(Joined(report.Notes).find("is no journal of this program: moved aside"), std::string::npos)
        << Joined(report.Notes);
    EXPECT_EQ(own.Journals(), std::vector<std::string>{journalName + ".refused"});
    EXPECT_TRUE(RecoverInterruptedWrites().Notes.empty());
    // A well-formed journal far larger than its file could need goes the same way.
    std::filesystem::remove(garbage + ".refused");
    // A journal head that parses well but claims an old size 8 MiB past its first changed byte.
    // The file is padded to the length such a head announces, and it must be refused as larger
    // than the file could need.
    const auto parsed = writer::ParseJournalHead(planted);
    ASSERT_TRUE(parsed);
    writer::TJournalHead huge = parsed->first;
    huge.OldSize = huge.First + (8u << 20);
    WriteFile(garbage, writer::JournalHeadText(huge));
    ASSERT_EQ(truncate(garbage.c_str(), static_cast<off_t>(writer::JournalHeadText(huge).size() +
                                                           huge.OldTail() + huge.NewTail())),
              0);
    report = RecoverInterruptedWrites();
    EXPECT_NE(Joined(report.Notes).find("is larger than " + path + " could need"), std::string::npos)
        << Joined(report.Notes);
    EXPECT_EQ(ReadFile(path), torn);
    // The real journal, in the user's own folder, puts the old bytes back.
    std::filesystem::remove(garbage + ".refused");
    // The planted journal in the private folder is accepted and restores the old content.
    WriteFile(garbage, planted);
    EXPECT_EQ(RecoverInterruptedWrites().Dealt, 1);
    EXPECT_EQ(ReadFile(path), LongSettings);
}

// A file system without RENAME_NOREPLACE (some network file systems), as this test program makes it:
// renameat2 refuses the flag, and another program makes the target just before any plain rename.
namespace {
// Together these switch the two definitions below between the plain system call and a file system
// without RENAME_NOREPLACE whose target appears just before a plain rename.
std::atomic<bool> NoAtomicNoReplace{false};
std::function<void()> BeforePlainRename;
} // namespace

// Fails any rename that asks for RENAME_NOREPLACE with EINVAL while the switch is on. It calls the
// system directly because a call to renameat2 here would reach this definition again.
extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to,
                         unsigned int flags) noexcept {
    if (NoAtomicNoReplace && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
}

// Runs the hook first, imitating another program, then renames with flags 0 through the system
// call, as a plain rename does.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (NoAtomicNoReplace && BeforePlainRename)
        BeforePlainRename();
    return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

TEST(FileWriter, WithoutAnAtomicNoReplaceRenameAFileMadeMeanwhileIsNeverReplaced) {
    TTempDir dir;
    const std::string made = dir / "backup.zip", mine = dir / ".backup.zip.tmp";
    WriteFile(mine, "our archive");
    NoAtomicNoReplace = true;
    // Another program makes the archive at any moment of ours: ours never replaces it.
    bool other = false;
    // Every plain rename first writes the other program's archive and records that it did.
    BeforePlainRename = [&] {
        WriteFile(made, "another program's archive");
        other = true;
    };
    const TStatus renamed = RenameNoReplace(mine, made);
    BeforePlainRename = nullptr;
    // If the writer fell back to a plain rename, the archive already existed by then: it must
    // report Exists and keep the other program's bytes. Otherwise its own archive is in place and
    // the temporary name gone.
    if (other) {
        EXPECT_EQ(renamed.Kind, TErrorKind::Exists) << renamed.Text();
        EXPECT_EQ(ReadFile(made), "another program's archive");
    } else {
        EXPECT_TRUE(renamed.IsOk()) << renamed.Text();
        EXPECT_EQ(ReadFile(made), "our archive");
        EXPECT_FALSE(Exists(mine));
    }
    // A name taken before is refused, and both files stay.
    WriteFile(mine, "our next archive");
    // The switch is still on here. With the target already present, the rename must report Exists,
    // and both files stay as they were.
    EXPECT_EQ(RenameNoReplace(mine, made).Kind, TErrorKind::Exists);
    NoAtomicNoReplace = false;
    EXPECT_EQ(ReadFile(mine), "our next archive");
    EXPECT_NE(ReadFile(made), "our next archive");
}

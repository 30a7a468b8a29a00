#include "platform/FileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <iostream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <fcntl.h>
#include <unistd.h>

#include "TestSupport.h"
#include "formats/IniFile.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

mode_t KindOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Adds one to the counter key under the writer's lock, as any read-modify-write of a setting does.
TStatus Increment(const std::string& path) {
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
        EXPECT_EQ(KindOf(path), kind);
        // Through a link too: the link is followed to the node, which is still refused.
        const std::string link = dir / (std::string(target.Name) + ".lnk");
        ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
        EXPECT_FALSE(ReplaceFileContents(link, "bytes").IsOk());
        EXPECT_EQ(KindOf(path), kind);
        EXPECT_EQ(KindOf(link), mode_t{S_IFLNK});
    }
    EXPECT_GE(checked, 3);
    // The profile writer says so in its own error, and nothing appears beside the node.
    ASSERT_EQ(mkfifo((dir / "RPG_RT.ini").c_str(), 0666), 0);
    const auto before = Entries(dir.Path());
    EXPECT_THROW(TIniFile(dir / "RPG_RT.ini", Cp1252()).WriteString("RPG_RT", "GameTitle", "x"),
                 EIniFileException);
    EXPECT_EQ(Entries(dir.Path()), before);
    EXPECT_EQ(KindOf(dir / "RPG_RT.ini"), mode_t{S_IFIFO});
}

TEST(FileWriter, HardLinkedFileIsWrittenInPlaceAndAFailedWritePutsTheOldBytesBack) {
    TTempDir dir;
    const std::string path = dir / "RPG_RT.ini", other = dir / "backup.ini";
    const std::string old =
        "[RPG_RT]\r\nGameTitle=Old\r\nFullPackageFlag=1\r\nMore=lines after the change\r\n";
    WriteFile(path, old);
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);

    // The file may grow by only a few bytes: the write fails after its first bytes have changed.
    const std::string longTitle(200, 'T');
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
    EXPECT_EQ(ReadFile(path), old);

    TIniFile(path, Cp1252()).WriteString("RPG_RT", "GameTitle", longTitle);
    EXPECT_EQ(TIniFile(other, Cp1252()).ReadString("RPG_RT", "GameTitle", ""), longTitle);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
    TIniFile(path, Cp1252()).WriteString("RPG_RT", "GameTitle", "Short");
    EXPECT_EQ(ReadFile(other),
              "[RPG_RT]\r\nGameTitle=Short\r\nFullPackageFlag=1\r\nMore=lines after the change\r\n");
}

TEST(FileWriter, TwoWritersAtOnceLoseNoUpdate) {
    constexpr int Rounds = 150;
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
        EXPECT_EQ(Entries(dir.Path()).size(), linked ? 2u : 1u);
    }
}

TEST(FileWriter, RemovesTemporaryFilesOfDeadWritersButNotOfLiveOnesNorTheUsersFiles) {
    TTempDir dir;
    const std::string path = dir / "RPG_RT.ini";
    WriteFile(path, "[RPG_RT]\r\nGameTitle=Old\r\n");
    WriteFile(dir / ".RPG_RT.ini.keldrin-dead01.tmp", "half a file");
    WriteFile(dir / ".RPG_RT.ini.keldrin-live02.tmp", "another writer's");
    // A user's files of forms that earlier versions took for theirs stay, and so do other marked names.
    const std::vector<std::string> users = {".RPG_RT.ini.backup", ".RPG_RT.ini.old123", ".RPG_RT.ini.keep",
                                            ".RPG_RT.ini.keldrin-toolong1.tmp",
                                            ".Other.ini.keldrin-dead03.tmp"};
    for (const std::string& name : users)
        WriteFile(dir / name, "the user's");
    const int live = open((dir / ".RPG_RT.ini.keldrin-live02.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    TIniFile(path, Cp1252()).WriteString("RPG_RT", "GameTitle", "New");
    close(live);
    std::vector<std::string> expected = users;
    expected.push_back(".RPG_RT.ini.keldrin-live02.tmp");
    expected.push_back("RPG_RT.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir.Path()), expected);
    EXPECT_EQ(ReadFile(path), "[RPG_RT]\r\nGameTitle=New\r\n");
}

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
            EXPECT_EQ(ReadFile(dir / (linked ? "other" : "file")), c.Expected);
        }
}

#include "project/ProjectInfos.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FolderWalk.h"
#include "project/RM2kMain.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

TEST(Statistics, ProjectWithNothingButItsSettings) {
    TTempDir dir;
    const TProjectInfos project(MakeProject(dir / "P", "[RPG_RT]\r\n"));
    EXPECT_EQ(project.GetFileCount(), 1);
    EXPECT_EQ(project.GetProjectSize(), "10.00 B");
    EXPECT_EQ(project.GetMapCount(), 0);
    EXPECT_EQ(project.GetDatabaseSize(), "<no database found>");
}

TEST(Statistics, WalksEveryLevelAndAppliesThePatternToFolders) {
    TTempDir dir;
    const std::string p = MakeProject(dir / "P", "[RPG_RT]\r\n"); // 10 bytes
    WriteFile(p + "/rpg_rt.LDB", std::string(1536, 'd'));
    WriteFile(p + "/Map0001.lmu", "1234");
    WriteFile(p + "/MAP0002.LMU", "12");
    WriteFile(p + "/.hidden", "h");
    MakeDirs(p + "/Backup");
    WriteFile(p + "/Backup/Map0001.lmu", "x"); // not a map: Backup does not match
    MakeDirs(p + "/Old.lmu/deeper/still");
    WriteFile(p + "/Old.lmu/Map0003.lmu", "x");                      // counts: Old.lmu matches
    WriteFile(p + "/Old.lmu/deeper/still/f", std::string(100, 'f')); // a file, but deeper is no map folder
    MakeDirs(p + "/Empty/Empty");
    const TProjectInfos project(p);
    EXPECT_EQ(project.GetFileCount(), 8);
    EXPECT_EQ(project.GetProjectSize(), TProjectInfos::FormatSize(10 + 1536 + 4 + 2 + 1 + 1 + 1 + 100));
    EXPECT_EQ(project.GetMapCount(), 3);
    EXPECT_EQ(project.GetDatabaseSize(), "1.50 kB");
    const TProjectStatistics all = project.GetStatistics();
    EXPECT_EQ(all.Files, 8);
    EXPECT_EQ(all.Bytes, 10 + 1536 + 4 + 2 + 1 + 1 + 1 + 100);
    EXPECT_EQ(all.Maps, 3);
}

// The size walk shares subtrees out among the cores, looking deeper when the top folder has too few;
// every file is still counted once, and the maps by the rule of the walk for their pattern alone.
TEST(Statistics, SizeWalkAddsUpEverySubtreeOnce) {
    TTempDir dir;
    std::int64_t expected = 0;
    for (const std::string top : {"", "only.lmu/"}) // many subtrees at the top; one, with all below it
        for (int d = 0; d < 40; ++d)
            for (int f = 0; f < 1 + d % 5; ++f) {
                const std::string sub =
                    dir / (top + "d" + std::to_string(d) + (d % 4 ? "" : ".lmu") + (d % 3 ? "" : "/deeper"));
                MakeDirs(sub);
                WriteFile(sub + "/" + (f % 2 ? "f" : "m") + std::to_string(f) + (f % 2 ? "" : ".lmu"),
                          std::string(std::size_t(d * 10 + f), 'x'));
                expected += d * 10 + f;
            }
    WriteFile(dir / "top.lmu", "12345");
    const TWalkResult sizes = WalkFolder(dir.Path(), "*", true, "*.lmu");
    EXPECT_EQ(sizes.Bytes, expected + 5);
    EXPECT_EQ(sizes.Files, 2 * 40 * 3 + 1);
    EXPECT_EQ(sizes.Files, WalkFolder(dir.Path(), "*", false).Files);
    EXPECT_EQ(sizes.Marked, WalkFolder(dir.Path(), "*.lmu", false).Files);
    EXPECT_EQ(sizes.Marked, 1 + 2 * 11); // top.lmu, and the maps directly in the d*.lmu folders
}

TEST(Statistics, FolderNamedLikeTheDatabaseIsNoDatabase) {
    TTempDir dir;
    const std::string p = MakeProject(dir / "P");
    MakeDirs(p + "/RPG_RT.ldb");
    EXPECT_EQ(TProjectInfos(p).GetDatabaseSize(), "<no database found>");
}

TEST(Statistics, LargeFileCountsAtFullWidth) {
    TTempDir dir;
    const std::string p = MakeProject(dir / "P", "");
    const int fd = open((p + "/RPG_RT.ldb").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 3LL << 30), 0); // sparse: takes no disk space
    close(fd);
    EXPECT_EQ(TProjectInfos(p).GetDatabaseSize(), "3.00 GB");
    EXPECT_EQ(TProjectInfos(p).GetProjectSize(), "3.00 GB");
}

TEST(Statistics, LinksToFoldersAreNotEnteredAndLinksToFilesCount) {
    TTempDir dir;
    const std::string p = MakeProject(dir / "P", "[RPG_RT]\r\n");
    MakeDirs(p + "/sub");
    WriteFile(p + "/sub/data", "12345");
    ASSERT_EQ(symlink("..", (p + "/sub/parent").c_str()), 0); // a cycle
    ASSERT_EQ(symlink(p.c_str(), (p + "/self.lmu").c_str()), 0);
    ASSERT_EQ(symlink("sub/data", (p + "/alias").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (p + "/dangling").c_str()), 0);
    const TWalkResult walk = WalkFolder(p, "*", true);
    EXPECT_EQ(walk.Files, 4); // RPG_RT.ini, sub/data, alias, dangling
    EXPECT_EQ(walk.Bytes, 10 + 5 + 5);
    EXPECT_EQ(TProjectInfos(p).GetMapCount(), 0);
}

TEST(Statistics, UnreadableFolderAddsNothing) {
    TTempDir dir;
    chmod(dir.Path().c_str(), 0755);
    const std::string p = MakeProject(dir / "P", "[RPG_RT]\r\n");
    MakeDirs(p + "/locked");
    WriteFile(p + "/locked/secret", "xyz");
    chmod((p + "/locked").c_str(), 0);
    EXPECT_EQ(RunUnprivileged([&] {
                  const TWalkResult walk = WalkFolder(p, "*", true);
                  return walk.Files == 1 && walk.Bytes == 10 ? 0 : 1;
              }),
              0);
}

TEST(Statistics, TreeDeeperThanTheOpenFilesLimitIsCountedWhole) {
    TTempDir dir;
    // 2,000 levels are longer than any path the system takes, so the tree is made one level at a time.
    constexpr int Depth = 2000;
    int fd = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < Depth && fd >= 0; ++i) {
        mkdirat(fd, "d", 0755);
        if (i % 100 == 0)
            mkdirat(fd, "side", 0755); // a sibling entered after the way down, found again through ".."
        const int file = openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (write(file, "xy", 2) != 2)
            ADD_FAILURE();
        close(file);
        const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        fd = next;
    }
    ASSERT_GE(fd, 0);
    close(fd);
    const int result = RunInChild([&] {
        const rlimit limit{32, 32};
        setrlimit(RLIMIT_NOFILE, &limit);
        const TWalkResult sizes = WalkFolder(dir.Path(), "*", true);
        const TWalkResult counts = WalkFolder(dir.Path(), "*", false);
        const TWalkResult maps = WalkFolder(dir.Path(), "d", false); // only folders named "d" are entered
        return sizes.Files == Depth && sizes.Bytes == 2 * Depth && counts.Files == Depth && maps.Files == 0
                   ? 0
                   : 1;
    });
    EXPECT_EQ(result, 0);
    // A limit that lets the size walk share out subtrees among threads, with nearly every descriptor
    // already taken by the rest of the program.
    const int crowded = RunInChild([&] {
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_NOFILE, &limit);
        for (int taken = 0; taken >= 0 && taken < 1000;)
            taken = dup(0);
        const TWalkResult sizes = WalkFolder(dir.Path(), "*", true, "*");
        return sizes.Files == Depth && sizes.Bytes == 2 * Depth && sizes.Marked == Depth ? 0 : 1;
    });
    EXPECT_EQ(crowded, 0);
    EXPECT_EQ(WalkFolder(dir.Path(), "*", true).Files, Depth);
    // The temporary folder's own removal works by path, which this tree is too deep for.
    EXPECT_EQ(std::system(("rm -rf '" + dir.Path() + "/d'").c_str()), 0);
}

TEST(FormatSize, WorkedValues) {
    const struct {
        std::int64_t Bytes;
        const char* Text;
    } cases[] = {
        {0, "0.00 B"},
        {1023, "1023.00 B"},
        {1024, "1.00 kB"},
        {1152, "1.13 kB"},
        {1536, "1.50 kB"},
        {1024 * 1024 - 1, "1024.00 kB"},
        {1024 * 1024, "1.00 MB"},
        {3LL * 1024 * 1024 * 1024, "3.00 GB"},
        {1LL << 50, "1024.00 TB"},
        {INT64_MAX, "8388608.00 TB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        EXPECT_EQ(TProjectInfos::FormatSize(c.Bytes, '.'), c.Text);
    }
    EXPECT_EQ(TProjectInfos::FormatSize(1536, ','), "1,50 kB");
}

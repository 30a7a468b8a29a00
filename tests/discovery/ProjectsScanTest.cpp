/*
 * Checks the folder scan behind the projects list. A project is a direct, visible subfolder, or a
 * link to one, holding a file named RPG_RT.ini in any case. Results come in folder-name order that
 * ignores case. ScanProjectsDir gives paths only. ScanProjects can also return each settings
 * file's bytes. ForEachProject hands entries on one by one, and ScanFirstProjects stops after a
 * count.
 */
#include "discovery/ProjectsScan.h"
#include "discovery/ProjectsList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(ProjectsScan, FindsOnlyVisibleFoldersHoldingTheSettingsFile) {
    TTempDir dir;
    MakeProject(dir / "Hero");
    MakeDirs(dir / "Upper");
    WriteFile(dir / "Upper/RPG_RT.INI", "");
    MakeProject(dir / ".hidden");
    // A folder with the settings file's name does not count; the file must be a file.
    MakeDirs(dir / "FolderNamedIni/RPG_RT.ini");
    MakeDirs(dir / "Empty");
    MakeProject(dir / "Outer/Nested"); // only direct subfolders count
    WriteFile(dir / "RPG_RT.ini", ""); // the projects folder itself is no entry
    WriteFile(dir / "file.txt", "");
    // A link to a project counts, while a dangling link does not.
    ASSERT_EQ(symlink("Hero", (dir / "Link").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (dir / "Dangling").c_str()), 0);
    EXPECT_EQ(Sorted(ScanProjectsDir(dir.Path())),
              (std::vector<std::string>{dir / "Hero", dir / "Link", dir / "Upper"}));
    // A trailing slash gives the same paths, with no doubled separator.
    EXPECT_EQ(Sorted(ScanProjectsDir(dir.Path() + "/")).front(), dir / "Hero");
}

TEST(ProjectsScan, ListsInNameOrderWithoutRegardToCase) {
    TTempDir dir;
    for (const char* name :
         {"Project0966", "beta", "Project0543", "Alpha", "project0683", "_under", "Zeta", "10", "9", "ärger"})
        MakeProject(dir / name);
    std::vector<std::string> names;
    for (const std::string& path : ScanProjectsDir(dir.Path()))
        names.push_back(path.substr(dir.Path().size() + 1));
    // Names compare byte by byte after folding case upward, so 10 precedes 9, _ (95) follows Z
    // (90), and the UTF-8 ä sorts last.
    EXPECT_EQ(names, (std::vector<std::string>{"10", "9", "Alpha", "beta", "Project0543", "project0683",
                                               "Project0966", "Zeta", "_under", "ärger"}));
}

TEST(ProjectsScan, MissingOrUnusableFoldersGiveNothing) {
    TTempDir dir;
    WriteFile(dir / "file", "");
    EXPECT_TRUE(ScanProjectsDir(dir / "missing").empty());
    EXPECT_TRUE(ScanProjectsDir(dir / "file").empty());
    EXPECT_TRUE(ScanProjectsDir("").empty());
}

TEST(ProjectsScan, UnreadableSubfolderIsSkipped) {
    TTempDir dir;
    // Gives an unprivileged run access to the temporary folder.
    chmod(dir.Path().c_str(), 0755);
    MakeProject(dir / "Locked");
    MakeProject(dir / "Open");
    chmod((dir / "Locked").c_str(), 0);
    // Run without privileges, since a privileged user could still read a folder with mode 0.
    const int result = RunUnprivileged(
        [&] { return ScanProjectsDir(dir.Path()) == std::vector<std::string>{dir / "Open"} ? 0 : 1; });
    EXPECT_EQ(result, 0);
}

// Enough folders that the scan shares them out between two threads: every project found once, with its
// own settings, in name order.
TEST(ProjectsScan, ThousandsOfEntries) {
    TTempDir dir;
    for (int i = 0; i < 3000; ++i) {
        const std::string name = dir / ("p" + std::to_string(i));
        // Residue 0 is an empty folder, 1 a plain file, 2 and 3 projects with differently cased
        // settings names, so 1500 of 3000 are projects.
        if (i % 4 == 0) {
            MakeDirs(name);
        } else if (i % 4 == 1) {
            WriteFile(name, "");
        } else {
            MakeDirs(name);
            WriteFile(name + (i % 4 == 2 ? "/RPG_RT.ini" : "/rpg_rt.INI"), "GameTitle=" + std::to_string(i));
        }
    }
    EXPECT_EQ(ScanProjectsDir(dir.Path()).size(), 1500u);
    const auto found = ScanProjects(dir.Path(), true);
    ASSERT_EQ(found.size(), 1500u);
    std::vector<std::string> names;
    for (const TFoundProject& project : found) {
        const std::string name = project.Path.substr(dir.Path().size() + 1);
        names.push_back(name);
        ASSERT_TRUE(project.SettingsBytes) << name;
        // Dropping the p gives the number written into that folder's own settings.
        EXPECT_EQ(*project.SettingsBytes, "GameTitle=" + name.substr(1)) << name;
    }
    // The names are all p plus digits, so byte order equals the scan's order.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 1500u);
}

// `keldrin list` hands each project on as it is read, the window reads its first ones alone before it
// shows: both give the projects of the whole list, in its order, with its titles.
TEST(ProjectsScan, ProjectsHandedOnAsReadMatchTheList) {
    TTempDir dir;
    for (int i = 0; i < 2500; ++i) { // more than one run of folders read at once
        // Since 7 and 2500 share no factor, i*7%2500 names each folder once, while Game and game
        // mix cases across neighbours.
        const std::string name = dir / ((i % 3 ? "Game " : "game ") + std::to_string(i * 7 % 2500));
        // Every fifth folder stays empty, leaving 2000 projects; every eleventh project has an
        // empty settings file.
        if (i % 5 == 0)
            MakeDirs(name); // no project
        else
            MakeProject(name, i % 11 ? "[RPG_RT]\r\nGameTitle=Title " + std::to_string(i) + "\r\n" : "");
    }
    TProjectsList list;
    list.WantExecutables = false;
    list.SetFolder(dir.Path());
    std::vector<std::pair<std::string, std::string>> expected, handed;
    for (const TProjectEntryRef& entry : list.Entries())
        expected.emplace_back(entry->Path, entry->Title);
    ForEachProject(dir.Path(),
                   [&](const TProjectEntry& entry) { handed.emplace_back(entry.Path, entry.Title); });
    ASSERT_EQ(expected.size(), 2000u);
    EXPECT_EQ(handed, expected);
    // The first three found must be the list's first three.
    const std::vector<TFoundProject> first = ScanFirstProjects(dir.Path(), 3);
    ASSERT_EQ(first.size(), 3u);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].Path, expected[i].first);
    EXPECT_TRUE(ScanFirstProjects(dir / "missing", 3).empty());
}

/*
 * Checks TProjectsList, which holds the projects found in one folder as shared entries. SetFolder
 * lists the folder and records whether that worked. Rescan lists it again, while Refresh only
 * rereads projects already listed, optionally just one. Both report what was added, changed or
 * removed, and replace only the entries that changed, so a held entry keeps its old values.
 */
#include "discovery/ProjectsList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Collects the entries' titles in list order.
std::vector<std::string> Titles(const TProjectsList& list) {
    std::vector<std::string> titles;
    for (const TProjectEntryRef& entry : list.Entries())
        titles.push_back(entry->GetTitle());
    return titles;
}

std::string Ini(const std::string& title) {
    return "[RPG_RT]\r\nGameTitle=" + title + "\r\n";
}

} // namespace

TEST(ProjectsList, ListsTheFolderWithTitlesAndSaysWhenItCannot) {
    TTempDir dir;
    MakeProject(dir / "Beta", Ini("Second"));
    MakeProject(dir / "alpha", Ini("First"));
    MakeProject(dir / "NoTitle");
    TProjectsList list;
    list.SetFolder(dir.Path());
    EXPECT_TRUE(list.FolderStatus().IsOk());
    // The order follows folder names alpha, Beta, NoTitle ignoring case, not the titles.
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"First", "Second", "NoTitle"}));
    ASSERT_NE(list.Find(dir / "Beta"), nullptr);
    EXPECT_EQ(list.Find(dir / "Beta")->GetFolderName(), "Beta");
    EXPECT_EQ(list.Find(dir / "Missing"), nullptr);

    // A missing folder fails the status and empties the list.
    list.SetFolder(dir / "gone");
    EXPECT_FALSE(list.FolderStatus().IsOk());
    EXPECT_TRUE(list.Entries().empty());
    list.SetFolder("");
    EXPECT_TRUE(list.Entries().empty());
}

TEST(ProjectsList, RescanReadsOnlyWhatChangedAndHeldEntriesStayAsTheyWere) {
    TTempDir dir;
    MakeProject(dir / "Hero", Ini("Old"));
    MakeProject(dir / "Other", Ini("Other"));
    TProjectsList list;
    list.SetFolder(dir.Path());
    // Entries are shared references, so identity across calls shows whether an entry was replaced.
    const TProjectEntryRef held = list.Find(dir / "Hero");
    const TProjectEntryRef untouched = list.Find(dir / "Other");
    ASSERT_NE(held, nullptr);

    // Nothing changed: nothing is read again, the same entries stay.
    TProjectsList::TChange change = list.Rescan();
    EXPECT_FALSE(change.Any());
    EXPECT_EQ(list.Find(dir / "Hero"), held);

    // The longer title also changes the file's size.
    WriteFile(dir / "Hero/RPG_RT.ini", Ini("A new and longer title"));
    MakeProject(dir / "Added", Ini("Added"));
    change = list.Rescan();
    EXPECT_TRUE(change.Added);
    EXPECT_TRUE(change.Changed);
    EXPECT_FALSE(change.Removed);
    EXPECT_EQ(list.Find(dir / "Hero")->GetTitle(), "A new and longer title");
    // Rescan replaced Hero's entry, so the held one still has the title read first.
    EXPECT_EQ(held->GetTitle(), "Old"); // a handler's entry never changes under it
    EXPECT_EQ(list.Find(dir / "Other"), untouched);
    EXPECT_NE(list.Find(dir / "Added"), nullptr);

    // Without its settings file the folder no longer counts as a project.
    ASSERT_EQ(std::remove((dir / "Other/RPG_RT.ini").c_str()), 0);
    change = list.Rescan();
    EXPECT_TRUE(change.Removed);
    EXPECT_EQ(list.Find(dir / "Other"), nullptr);
    EXPECT_EQ(untouched->GetTitle(), "Other");
}

TEST(ProjectsList, RefreshComparesListedProjectsWithoutListingTheFolder) {
    TTempDir dir;
    MakeProject(dir / "Hero", Ini("Old"));
    MakeProject(dir / "Other", Ini("Other"));
    TProjectsList list;
    list.SetFolder(dir.Path());

    // Refresh never lists the folder, so Unseen stays out.
    MakeProject(dir / "Unseen", Ini("Unseen")); // a refresh does not list the folder
    WriteFile(dir / "Hero/RPG_RT.ini", Ini("Changed title"));
    WriteFile(dir / "Other/RPG_RT.ini", Ini("Other, changed too"));
    TProjectsList::TChange change = list.Refresh(dir / "Hero");
    EXPECT_TRUE(change.Changed);
    EXPECT_EQ(list.Find(dir / "Hero")->GetTitle(), "Changed title");
    EXPECT_EQ(list.Find(dir / "Other")->GetTitle(), "Other"); // only the one asked for

    ASSERT_EQ(std::remove((dir / "Hero/RPG_RT.ini").c_str()), 0);
    // With no path, every listed project is rechecked: Hero is gone and Other's new title is read.
    change = list.Refresh();
    EXPECT_TRUE(change.Removed);
    EXPECT_TRUE(change.Changed);
    EXPECT_FALSE(change.Added);
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"Other, changed too"}));
}

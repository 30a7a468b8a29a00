#include "window/ProjectsCombo.h"

#include <QTest>

#include "WindowSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

class ProjectsCombo : public TWindowTest {
protected:
    // The events a combo fires, in order.
    void Record(TProjectsCombo& combo) {
        combo.OnClick = [this](QObject*) { FEvents.push_back("click"); };
        combo.OnChange = [this](QObject*) { FEvents.push_back("change"); };
        combo.OnProjectsDirChanged = [this](QObject*) { FEvents.push_back("dir"); };
    }
    std::vector<std::string> FEvents;
};

std::vector<QString> Captions(const TProjectsCombo& combo) {
    std::vector<QString> captions;
    for (int i = 0; i < combo.count(); ++i)
        captions.push_back(combo.itemText(i));
    std::sort(captions.begin(), captions.end());
    return captions;
}

} // namespace

TEST_F(ProjectsCombo, ScansTheDefaultFolderWhenMade) {
    MakeGame("Hero", "The Hero");
    MakeGame("NoExe", "Without Player", true, 1, false);
    MakeGame(".hidden", "Hidden");
    MakeDirs(Projects() + "/Fake/RPG_RT.ini"); // a folder of that name does not count
    WriteFile(Projects() + "/notes.txt", "");
    MakeGame("Inner", "Nested", true, 1, true, Projects() + "/Hero"); // only direct subfolders count

    TProjectsCombo combo;
    EXPECT_TRUE(combo.GetDefaultProjectsDir());
    EXPECT_EQ(combo.GetProjectsDir(), Projects());
    EXPECT_EQ(Captions(combo),
              (std::vector<QString>{"The Hero  (In folder: Hero)", "Without Player  (In folder: NoExe)"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_FALSE(combo.isEditable());
    // Entries without an image keep the image column: a blank image of the same size.
    for (int i = 0; i < combo.count(); ++i) {
        const QImage image = combo.itemIcon(i).pixmap(16, 16).toImage();
        ASSERT_EQ(image.size(), QSize(16, 16));
        bool blank = true;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                blank = blank && qAlpha(image.pixel(x, y)) == 0;
        EXPECT_EQ(blank, combo.itemText(i).startsWith("Without")) << combo.itemText(i).toStdString();
    }
    ASSERT_TRUE(combo.GetSelectedProject());
    EXPECT_EQ(Q(combo.GetSelectedProject()->GetTitle()) +
                  "  (In folder: " + Q(combo.GetSelectedProject()->GetFolderName()) + ")",
              combo.itemText(0));
}

TEST_F(ProjectsCombo, EveryScanFiresTheFolderEventThenTheChangeEvent) {
    MakeGame("Hero", "The Hero");
    TProjectsCombo combo;
    Record(combo);
    for (const std::string& folder : {FDir / "missing", FDir.Path(), std::string(), Projects() + "/"}) {
        SCOPED_TRACE(folder);
        FEvents.clear();
        combo.SetProjectsDir(folder);
        EXPECT_EQ(FEvents, (std::vector<std::string>{"dir", "change"}));
    }
    // The default folder with a trailing separator is the default folder; in other letter case it is not.
    EXPECT_TRUE(combo.GetDefaultProjectsDir());
    EXPECT_EQ(combo.count(), 1);
    combo.SetProjectsDir(FDir / "pfx/drive_c/PROJECTS");
    EXPECT_FALSE(combo.GetDefaultProjectsDir());
    combo.SetProjectsDir(FDir / "missing");
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.GetSelectedProject(), nullptr);

    FEvents.clear();
    combo.SetDefaultProjectsDir(false);
    EXPECT_TRUE(FEvents.empty());
    EXPECT_EQ(combo.count(), 0);
    combo.SetDefaultProjectsDir(true);
    EXPECT_EQ(FEvents, (std::vector<std::string>{"dir", "change"}));
    EXPECT_EQ(combo.count(), 1);
}

TEST_F(ProjectsCombo, OnlyAUsersPickFiresClickAndChange) {
    MakeGame("A", "Game A");
    MakeGame("B", "Game B");
    TProjectsCombo combo;
    Record(combo);
    combo.show();
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(FEvents, (std::vector<std::string>{"click", "change"}));
    EXPECT_EQ(combo.currentIndex(), 1);
    FEvents.clear();
    combo.setCurrentIndex(0);
    combo.Rescan(true);
    combo.SetShowFolderInfo(false);
    EXPECT_TRUE(FEvents.empty());
}

// A folder of many games: showing the list closed or open, and asking it for its size, look at the
// executables of the entries in view only, never at every one.
TEST_F(ProjectsCombo, OnlyTheEntriesInViewLookAtTheirExecutables) {
    for (int i = 0; i < 80; ++i)
        MakeGame("Game" + std::to_string(100 + i), "Title " + std::to_string(i), false, 0);
    QWidget window;
    auto* combo = new TProjectsCombo(&window);
    combo->setGeometry(10, 10, 321, 22);
    window.resize(400, 300);
    ASSERT_EQ(combo->count(), 80);
    EXPECT_EQ(combo->ExecutablesLookedAt(), 0u);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GT(combo->sizeHint().width(), 0);
    EXPECT_GT(combo->minimumSizeHint().height(), 0);
    QCoreApplication::processEvents();
    EXPECT_LE(combo->ExecutablesLookedAt(), 1u);
    static_cast<QComboBox*>(combo)->showPopup();
    QCoreApplication::processEvents();
    EXPECT_GE(combo->ExecutablesLookedAt(), 1u);
    EXPECT_LE(combo->ExecutablesLookedAt(), 30u);
    combo->hidePopup();
}

// The window's start sets the folder the list was made with: taken as read then, and compared with the
// disk at any later setting.
TEST_F(ProjectsCombo, TheFolderSetAgainIsReadAnewOnlyAfterTheTurnThatReadIt) {
    MakeGame("A", "Game A");
    TProjectsCombo combo;
    Record(combo);
    MakeGame("B", "Game B");
    combo.SetProjectsDir(Projects());
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(FEvents, (std::vector<std::string>{"dir", "change"}));
    QCoreApplication::processEvents();
    combo.SetProjectsDir(Projects());
    EXPECT_EQ(Captions(combo), (std::vector<QString>{"Game A  (In folder: A)", "Game B  (In folder: B)"}));
}

TEST_F(ProjectsCombo, FolderInfoSwitchRebuildsAndSelectsTheFirst) {
    MakeGame("A", "Same");
    MakeGame("B", "Same");
    TProjectsCombo combo;
    const TProjectEntryRef before = combo.GetSelectedProject();
    combo.setCurrentIndex(1);
    combo.SetShowFolderInfo(true); // unchanged: nothing happens
    EXPECT_EQ(combo.currentIndex(), 1);
    combo.SetShowFolderInfo(false);
    EXPECT_EQ(Captions(combo), (std::vector<QString>{"Same", "Same"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.GetSelectedProject(), before); // no new scan: the same entries
}

// Entries are kept while their files stay as read: a title rewritten to the same length, or an
// executable replaced, must still show.
TEST_F(ProjectsCombo, EntriesFollowEveryChangeOfTheirFiles) {
    const std::string hero = MakeGame("Hero", "Title A");
    TProjectsCombo combo;
    combo.SetShowFolderInfo(false);
    ASSERT_EQ(Captions(combo), (std::vector<QString>{"Title A"}));
    auto blank = [&] {
        const QImage image = combo.itemIcon(0).pixmap(16, 16).toImage();
        return qAlpha(image.pixel(8, 8)) == 0 && qAlpha(image.pixel(4, 12)) == 0;
    };
    EXPECT_FALSE(blank());
    const auto noIcon = Fixture("noicon.exe");
    WriteFile(hero + "/RPG_RT.exe", std::string(noIcon.begin(), noIcon.end()));
    combo.RefreshEntries();
    EXPECT_TRUE(blank());
    WriteFile(hero + "/RPG_RT.ini", "[RPG_RT]\r\nGameTitle=Title B\r\n");
    combo.RefreshEntries();
    EXPECT_EQ(Captions(combo), (std::vector<QString>{"Title B"}));
    std::remove((hero + "/RPG_RT.ini").c_str());
    WriteFile(hero + "/rpg_rt.INI", "[RPG_RT]\r\nGameTitle=Title C\r\n"); // another name, same size
    QCoreApplication::processEvents(); // a later turn than the reading (see TheFolderSetAgain...)
    combo.SetProjectsDir(combo.GetProjectsDir());
    EXPECT_EQ(Captions(combo), (std::vector<QString>{"Title C"}));
}

TEST_F(ProjectsCombo, TheListFollowsTheDesktopsCollation) {
    // The folders are sorted; in byte order "Übung" would come after "Zeta", for a person it is a U.
    // (Titles in ASCII: the titles are read in the settings' code page.)
    for (const auto& [folder, title] : {std::pair{"Zeta", "Zeta"},
                                        std::pair{"\xC3\x9C"
                                                  "bung",
                                                  "Uebung"},
                                        std::pair{"alpha", "alpha"}, std::pair{"Uhr", "Uhr"}})
        MakeGame(folder, title);
    TProjectsCombo combo;
    combo.SetShowFolderInfo(false);
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i)
        shown.push_back(combo.itemText(i));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("alpha"), QStringLiteral("Uebung"), QStringLiteral("Uhr"),
                                  QStringLiteral("Zeta")}));
}

// At the program's start the list reads its first project alone, is painted, and reads the rest after
// that on a thread of its own: the entries grow, the selection stays, and no event fires. A folder
// chosen before the rest arrives wins over it.
TEST_F(ProjectsCombo, AtTheStartTheFirstProjectComesFirstAndTheRestAfterThePaint) {
    for (int i = 0; i < 40; ++i)
        MakeGame("Game" + std::to_string(100 + i), "Title " + std::to_string(i));
    TProjectsCombo::SetFirstPaintFirst(true);
    TProjectsCombo combo;
    TProjectsCombo::SetFirstPaintFirst(false);
    Record(combo);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "Title 0  (In folder: Game100)");
    const TProjectEntryRef first = combo.GetSelectedProject();
    combo.show();
    QTRY_COMPARE(combo.count(), 40);
    EXPECT_EQ(combo.GetSelectedProject(), first);
    EXPECT_EQ(combo.itemText(39), "Title 39  (In folder: Game139)");
    EXPECT_TRUE(FEvents.empty());

    TProjectsCombo::SetFirstPaintFirst(true);
    TProjectsCombo other;
    TProjectsCombo::SetFirstPaintFirst(false);
    MakeDirs(Projects() + "/elsewhere");
    MakeGame("Lone", "Lone game", true, 1, true, Projects() + "/elsewhere");
    other.show();
    other.SetProjectsDir(Projects() + "/elsewhere");
    QTest::qWait(200);
    ASSERT_EQ(other.count(), 1);
    EXPECT_EQ(other.itemText(0), "Lone game  (In folder: Lone)");
}

// The first project read alone is the first of the desktop's collation, not of the bytes.
TEST_F(ProjectsCombo, TheFirstProjectAtTheStartIsTheFirstOfTheCollation) {
    MakeGame("Uhr", "Uhr");
    MakeGame("\xC3\x9C"
             "bung",
             "Uebung");
    TProjectsCombo::SetFirstPaintFirst(true);
    TProjectsCombo combo;
    TProjectsCombo::SetFirstPaintFirst(false);
    combo.SetShowFolderInfo(false);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "Uebung");
}

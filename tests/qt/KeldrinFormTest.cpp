/*
 * Drives the main window TKeldrinForm the way a user would and checks what it shows. Most tests
 * lay out game folders with MakeGame and build the form with recording dialogs and a fake patcher.
 * They then show it and compare labels, enabled states, geometry, accessibility texts and the
 * dialog calls FDialogs recorded. The helpers read the project panel's six value labels and the
 * nine folder-dependent controls in fixed orders, and every expected vector is written against
 * those orders. Several tests change the disk behind a shown window and poll with WaitUntil until
 * the panel follows.
 */
#include "window/KeldrinUnit.h"

#include <QAccessible>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <clocale>
#include <filesystem>
#include <functional>
#include <cstdlib>
#include <sys/stat.h>

#include "WindowSupport.h"
#include "project/RM2kMain.h"
#include "window/Translations.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Text every value label of the panel shows while no project is chosen. Expected panels start as
// six copies of it and overwrite only the entries that differ.
const QString NoProject = "<no project chosen>";

// Fixture for the window tests. It adds only helpers that build the form and read its controls in
// fixed orders.
class KeldrinForm : public TWindowTest {
protected:
    // Builds a new, not yet shown form that talks only to FDialogs and the fake patcher's
    // functions, so every box the form asks for and every patch-status query is recorded.
    std::unique_ptr<TKeldrinForm> Make() {
        return std::make_unique<TKeldrinForm>(FDialogs, TFakePatcher::Functions());
    }
    // Order is name, files, size, database size, map count, RTP requirement. Index 0 is the one
    // tests replace with guidance text.
    static std::vector<QString> Panel(const TKeldrinForm& f) {
        return {f.ProjectNameLbl->text(), f.FilesLbl->text(),    f.SizeLbl->text(),
                f.DBSizeLbl->text(),      f.MapCountLbl->text(), f.RTPReqLbl->text()};
    }
    // Moves through the combo with key presses until an entry starts with `title`. Starting texts
    // are matched by prefix, so the caller passes just the game title.
    static void Select(TKeldrinForm& f, const QString& title) {
        // As a user does it: one step at a time with the keyboard.
        f.ProjectsCombo->setFocus();
        // At most count() presses, enough to reach any entry once. With an absent title the loop
        // still ends, and with an empty combo no key is sent.
        for (int tries = 0;
             tries < f.ProjectsCombo->count() && !f.ProjectsCombo->currentText().startsWith(title); ++tries) {
            // On the last entry Down would not move, so Home wraps to the first. For example, with
            // three entries, index 2 current and the target at 1, it takes Home then Down.
            if (f.ProjectsCombo->currentIndex() == f.ProjectsCombo->count() - 1)
                QTest::keyClick(f.ProjectsCombo, Qt::Key_Home);
            else
                QTest::keyClick(f.ProjectsCombo, Qt::Key_Down);
        }
        ASSERT_TRUE(f.ProjectsCombo->currentText().startsWith(title));
    }
    // Which of the controls that the folder change switches are enabled, in the order of the state table.
    static std::vector<bool> Enabled(const TKeldrinForm& f) {
        // Expected vectors index into this order; for example, entry 6 is HarmonyPatchBtn, the
        // only one false in the start state.
        return {f.ProjectsCombo->isEnabled(),   f.RenameBtn->isEnabled(),      f.MoveBtn->isEnabled(),
                f.ChRTPReqBtn->isEnabled(),     f.TestPlayCheck->isEnabled(),  f.LaunchBtn->isEnabled(),
                f.HarmonyPatchBtn->isEnabled(), f.ShowTitleCheck->isEnabled(), f.WindowCheck->isEnabled()};
    }
};

} // namespace

// Before the first show the combo already holds the made game, but the form's handlers have not
// run. The folder edit is empty, the panel shows placeholders and the patcher was never asked.
TEST_F(KeldrinForm, StartStateBeforeTheFirstShow) {
    MakeGame("Hero", "The Hero");
    const auto form = Make();
    EXPECT_EQ(form->windowTitle(), "Keldrin 2000");
    EXPECT_EQ(form->size(), QSize(433, 217));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_TRUE(form->ProjectsDirEdit->text().isEmpty());
    EXPECT_EQ(form->ProjectsCombo->count(), 1);
    EXPECT_EQ(form->ProjectsCombo->currentIndex(), 0);
    EXPECT_EQ(Panel(*form), std::vector<QString>(6, NoProject));
    EXPECT_TRUE(form->IconImg->pixmap().isNull());
    EXPECT_EQ(Enabled(*form), (std::vector<bool>{true, true, true, true, true, true, false, true, true}));
    for (QCheckBox* check : {form->TestPlayCheck, form->ShowTitleCheck, form->WindowCheck})
        EXPECT_FALSE(check->isChecked());
    EXPECT_TRUE(FDialogs.Calls.empty());
    EXPECT_TRUE(TFakePatcher::StatusPaths.empty()); // no handler ran while the list scanned

    // Places, captions and hints of the form (labels keep their place and fit their size to the text).
    struct TPlace {
        QWidget* Control;
        int Left, Top, Width, Height;
    };
    for (const TPlace& p :
         {TPlace{form->ProjectsCombo, 104, 40, 321, 22}, TPlace{form->ProjectsDirEdit, 104, 8, 321, 21},
          TPlace{form->ProjectInfoBox, 8, 77, 193, 133}, TPlace{form->ActionsBox, 208, 105, 112, 105},
          TPlace{form->LaunchBox, 327, 105, 98, 105}, TPlace{form->HarmonyPatchBtn, 208, 79, 217, 24},
          TPlace{form->RenameBtn, 7, 16, 97, 24}, TPlace{form->LaunchBtn, 8, 74, 81, 23},
          TPlace{form->IconImg, 10, 18, 32, 32}, TPlace{form->ProjectNameLbl, 48, 15, 137, 36}}) {
        // Streaming the object name makes a failure name the control whose place differs.
        EXPECT_EQ(p.Control->geometry(), QRect(p.Left, p.Top, p.Width, p.Height))
            << p.Control->objectName().toStdString();
    }
    EXPECT_EQ(form->ChooseProjectLbl->pos(), QPoint(8, 43));
    EXPECT_EQ(form->FilesDescLbl->parentWidget(), form->ProjectInfoBox);
    EXPECT_EQ(form->ProjectDirLbl->toolTip(), "Directory containing  the folders of your Projects");
    EXPECT_EQ(form->ProjectsDirEdit->Button()->toolTip(), "Click here to select a folder.");
    EXPECT_EQ(form->HarmonyPatchBtn->text(), "Patch 2k3 game > 1.0.4 to use harmony.dll");
    EXPECT_TRUE(form->ProjectNameLbl->font().bold());
    EXPECT_TRUE(form->ProjectNameLbl->wordWrap());
    // Every caption of a button fits it in the font chosen.
    for (QPushButton* button : form->findChildren<QPushButton*>())
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 8)
            << button->text().toStdString();
}

TEST_F(KeldrinForm, TabOrder) {
    MakeGame("Hero", "The Hero");
    const auto form = Make();
    // A nonzero patch status enables the patch button on show, so it takes part in the tab order;
    // the walk below keeps only enabled, visible, tabbable widgets.
    TFakePatcher::Status = 1;
    form->show();
    std::vector<QString> order;
    QWidget* w = form->ProjectsDirEdit;
    do {
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
            order.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w != form->ProjectsDirEdit && order.size() < 30);
    EXPECT_EQ(order, (std::vector<QString>{"ProjectsDirEdit", "ProjectsCombo", "HarmonyPatchBtn", "RenameBtn",
                                           "MoveBtn", "ChRTPReqBtn", "TestPlayCheck", "ShowTitleCheck",
                                           "WindowCheck", "LaunchBtn"}));
}

TEST_F(KeldrinForm, ShowFillsThePanelAndWarnsDatabaseFirst) {
    // A game without database and maps, as the expected panel below shows, so showing it brings
    // both warnings.
    MakeGame("Broken", "Broken Game", false, 0);
    const auto form = Make();
    std::vector<QString> mapLabelWhileOpen;
    // Records the map label at the moment each box is open. The database warning comes while the
    // panel still shows placeholders; the map warning comes after the map count is filled.
    FDialogs.WhileOpen = [&](const TFakeDialogs::TCall&) {
        mapLabelWhileOpen.push_back(form->MapCountLbl->text());
    };
    form->show();
    EXPECT_EQ(form->ProjectsDirEdit->text(), Q(Projects()));
    EXPECT_EQ(Panel(*form), (std::vector<QString>{"Broken Game", "2", "19.53 kB", "<no database found>",
                                                  "<no maps found>", "yes"}));
    EXPECT_FALSE(form->IconImg->pixmap().isNull());
    ASSERT_EQ(FDialogs.Messages().size(), 2u);
    EXPECT_EQ(FDialogs.Messages()[0], Q(LoadStr(SNoDatabaseWarning)));
    EXPECT_EQ(FDialogs.Messages()[1], Q(LoadStr(SNoMapsWarning)));
    EXPECT_EQ(FDialogs.Calls[0].Type, TMsgDlgType::Warning);
    EXPECT_EQ(FDialogs.Calls[0].Buttons, unsigned(mbOK));
    EXPECT_EQ(mapLabelWhileOpen, (std::vector<QString>{"<no project chosen>", "<no maps found>"}));
    // The patcher is asked exactly once, for the native path of the selected executable.
    EXPECT_EQ(TFakePatcher::StatusPaths, std::vector<std::string>{Native(Projects() + "/Broken/RPG_RT.exe")});
    EXPECT_TRUE(form->HarmonyPatchBtn->isEnabled());
    // Shown again (after being hidden), with the same folder: nothing runs again.
    form->hide();
    // Calls are cleared so that the check below sees only what a second show with an unchanged
    // folder brings, which is nothing.
    FDialogs.Calls.clear();
    form->show();
    EXPECT_TRUE(FDialogs.Calls.empty());
}

TEST_F(KeldrinForm, AnEmptyDefaultFolderKeepsTheStartState) {
    // With an empty editors' folder the combo has no folder to read, and showing the form leaves
    // everything as before the first show.
    SetEditorsProjectsFolder("");
    const auto form = Make();
    ASSERT_EQ(form->ProjectsCombo->GetProjectsDir(), "");
    form->show();
    EXPECT_TRUE(form->ProjectsDirEdit->text().isEmpty());
    EXPECT_EQ(Enabled(*form), (std::vector<bool>{true, true, true, true, true, true, false, true, true}));
    EXPECT_TRUE(FDialogs.Calls.empty());
}

TEST_F(KeldrinForm, FolderChangesGoThroughTheEmptyState) {
    MakeGame("Hero", "The Hero");
    MakeGame("Other", "Other Game", true, 2, true, FDir / "more");
    MakeGame("Second", "Second Game", true, 2, true, FDir / "more");
    const auto form = Make();
    // Set before the show; the patch button's state below comes from the fake patcher's answer for
    // the Hero executable.
    TFakePatcher::Patchable = Native("/Hero/");
    form->show();
    EXPECT_TRUE(form->HarmonyPatchBtn->isEnabled());
    form->TestPlayCheck->setChecked(true);

    std::vector<std::vector<bool>> whileFilling;
    FDialogs.WhileOpen = [&](const TFakeDialogs::TCall&) { whileFilling.push_back(Enabled(*form)); };
    // The panel says why the list is empty, in its own words, and what to choose instead.
    for (const auto& [empty, guidance] : {std::pair{FDir / "missing", "<this folder does not exist>"},
                                          std::pair{FDir.Path(), "<no projects in this folder>"},
                                          std::pair{FDir / "more/Other", "<this folder is a project>"}}) {
        SCOPED_TRACE(empty);
        form->ProjectsDirEdit->SetText(Q(empty));
        EXPECT_EQ(form->ProjectsCombo->count(), 0);
        EXPECT_EQ(Enabled(*form),
                  (std::vector<bool>{false, false, false, false, false, false, false, true, true}));
        // Only the name label carries the guidance; the other five keep the placeholder.
        std::vector<QString> panel(6, NoProject);
        panel[0] = guidance;
        EXPECT_EQ(Panel(*form), panel);
        EXPECT_FALSE(form->ProjectNameLbl->toolTip().isEmpty());
        EXPECT_TRUE(form->IconImg->pixmap().isNull());
    }
    form->ProjectsDirEdit->SetText(Q(Native(FDir / "more")));
    EXPECT_EQ(form->ProjectsCombo->currentIndex(), 0);
    EXPECT_EQ(form->ProjectNameLbl->text(), Q(form->ProjectsCombo->GetSelectedProject()->GetTitle()));
    EXPECT_EQ(Enabled(*form), (std::vector<bool>{true, true, true, true, true, true, false, true, true}));
    // No box opened while switching folders, so the states recorded by WhileOpen stay unused.
    EXPECT_TRUE(FDialogs.Calls.empty());

    // A user's pick refills the panel; a selection from code does not.
    const QString first = form->ProjectNameLbl->text();
    // The order of the two games in "more" is not assumed; the target is whichever one the form
    // did not select first.
    Select(*form, first == "Other Game" ? "Second Game" : "Other Game");
    EXPECT_NE(form->ProjectNameLbl->text(), first);
    // Index 0 is the first game again, yet the label keeps the picked game because a selection
    // from code does not refill the panel.
    form->ProjectsCombo->setCurrentIndex(0);
    EXPECT_NE(form->ProjectNameLbl->text(), first);

    // The patch button follows the status of each selected executable.
    MakeGame("Plain", "Plain Game");
    // Setting the folder again rescans it, which brings in the Plain game made after the show.
    form->ProjectsDirEdit->SetText(Q(Projects()));
    Select(*form, "The Hero");
    EXPECT_TRUE(form->HarmonyPatchBtn->isEnabled());
    Select(*form, "Plain Game");
    EXPECT_FALSE(form->HarmonyPatchBtn->isEnabled());
    // The status is queried again on each selection, so changing the fake's answer to 2 disables
    // the button for the same Hero game.
    TFakePatcher::Status = 2;
    Select(*form, "The Hero");
    EXPECT_FALSE(form->HarmonyPatchBtn->isEnabled());
}

// The value labels fit their size to each caption, the long "<no project chosen>" after a short count too.
TEST_F(KeldrinForm, PanelCaptionsAreNeverCut) {
    MakeGame("Hero", "The Hero");
    const auto form = Make();
    form->show();
    // Switching to a missing folder replaces short values with the long placeholder, the case
    // where a label sized for the old text would cut the new one.
    form->ProjectsDirEdit->SetText(Q(FDir / "missing"));
    for (QLabel* label : {form->FilesLbl, form->SizeLbl, form->DBSizeLbl, form->MapCountLbl, form->RTPReqLbl})
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()))
            << label->objectName().toStdString();
}

TEST_F(KeldrinForm, CheckingDebugModeNeverChangesTheOtherTwoBoxes) {
    MakeGame("Hero", "The Hero");
    const auto form = Make();
    form->show();
    // Both directions are toggled, and true twice, so neither checking nor unchecking disables the
    // other two boxes.
    for (const bool checked : {true, false, true}) {
        form->TestPlayCheck->setChecked(checked);
        EXPECT_TRUE(form->ShowTitleCheck->isEnabled());
        EXPECT_TRUE(form->WindowCheck->isEnabled());
    }
}

TEST_F(KeldrinForm, TheFolderDialogOpensFromButtonAltDownAndDoubleClick) {
    MakeGame("Hero", "The Hero");
    MakeGame("Other", "Other Game", true, 1, true, FDir / "more");
    const auto form = Make();
    form->show();
    const TProjectEntryRef shown = form->ProjectsCombo->GetSelectedProject();

    // Cancelled, and the same folder chosen again: the same project stays selected (read anew, as F5).
    form->ProjectsDirEdit->Button()->click();
    // The answer is queued before Alt+Down, so the second dialog returns the current folder. The
    // combo is read anew but keeps the selected project's path.
    FDialogs.FolderAnswers.push_back(Q(Projects()));
    QTest::keyClick(form->ProjectsDirEdit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(form->ProjectsCombo->GetSelectedProject());
    EXPECT_EQ(form->ProjectsCombo->GetSelectedProject()->GetPath(), shown->GetPath());
    ASSERT_EQ(FDialogs.Calls.size(), 2u);
    EXPECT_EQ(FDialogs.Calls[0].Kind, "browse");
    // The dialog opens at the current folder and uses the edit's DialogText as its caption.
    EXPECT_EQ(FDialogs.Calls[0].Text, Q(Projects()));
    EXPECT_EQ(FDialogs.Calls[0].Caption, form->ProjectsDirEdit->DialogText);

    FDialogs.FolderAnswers.push_back(Q(Native(FDir / "more")));
    // A double click is the third way to open the dialog. Its answer switches to "more", whose
    // only game fills the panel.
    QTest::mouseDClick(form->ProjectsDirEdit, Qt::LeftButton);
    EXPECT_EQ(FDialogs.Calls.size(), 3u);
    EXPECT_EQ(form->ProjectsDirEdit->text(), Q(Native(FDir / "more")));
    EXPECT_EQ(form->ProjectNameLbl->text(), "Other Game");

    // The field cannot be typed into.
    QTest::keyClicks(form->ProjectsDirEdit, "xyz");
    EXPECT_EQ(form->ProjectsDirEdit->text(), Q(Native(FDir / "more")));
}

TEST_F(KeldrinForm, ADroppedFileStandsForItsFolder) {
    MakeGame("Hero", "The Hero");
    MakeGame("Other", "Other Game", true, 1, true, FDir / "more");
    // A plain file in "more", dropped first, so the first URL is a file rather than a folder.
    WriteFile(FDir / "more/readme.txt", "");
    const auto form = Make();
    form->show();
    auto drop = [&](const std::vector<std::string>& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& p : paths)
            urls.push_back(QUrl::fromLocalFile(Q(p)));
        data.setUrls(urls);
        // The enter event must be accepted, as in a real drag, before the drop is sent.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->ProjectsDirEdit, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->ProjectsDirEdit, &dropped);
    };
    // Only the first URL counts: the file's folder is taken, with a trailing separator, and the
    // folder after it is ignored.
    drop({FDir / "more/readme.txt", Projects()});
    EXPECT_EQ(form->ProjectsDirEdit->text(), Q(Native(FDir / "more/")));
    EXPECT_EQ(form->ProjectNameLbl->text(), "Other Game");
    // A dropped folder is taken as it is, without a trailing separator.
    drop({Projects()});
    EXPECT_EQ(form->ProjectsDirEdit->text(), Q(Projects()));
    EXPECT_EQ(form->ProjectNameLbl->text(), "The Hero");
}

TEST_F(KeldrinForm, AnErrorInAHandlerShowsInTheGeneralErrorBox) {
    const std::string hero = MakeGame("Hero", "The Hero");
    const auto form = Make();
    form->show();
    // Makes the settings file read-only so the write that the RTP button leads to fails inside a
    // handler.
    chmod((hero + "/RPG_RT.ini").c_str(), 0444);
    // Answers the button's first box with No; the write still happens, and its failure becomes the
    // second call.
    FDialogs.MessageAnswers.push_back(mrNo);
    form->ChRTPReqBtn->click();
    ASSERT_EQ(FDialogs.Calls.size(), 2u);
    EXPECT_EQ(FDialogs.Calls[1].Kind, "exception");
    EXPECT_EQ(FDialogs.Calls[1].Caption, ApplicationTitle());
    // In the window's language (English here), with the reason.
    EXPECT_EQ(FDialogs.Calls[1].Text,
              Q("Cannot write to " + Native(hero + "/RPG_RT.ini") + " (permission denied)."));
    // The failed write leaves the RTP label at its old value.
    EXPECT_EQ(form->RTPReqLbl->text(), "yes");
    // The window goes on.
    form->ProjectsDirEdit->SetText(Q(FDir / "missing"));
    EXPECT_EQ(form->ProjectsCombo->count(), 0);
}

TEST(KeldrinFormTexts, GeneralErrorBoxTexts) {
    struct TCase {
        const char* Message;
        const char* Shown;
    };
    // ExceptionText adds a full stop unless the message already ends with ".", ")" or "!". An
    // empty message stays empty, and "Path /" shows that a trailing slash gets the stop.
    for (const TCase& c :
         {TCase{"Disk full", "Disk full."}, TCase{"Done.", "Done."}, TCase{"(see above)", "(see above)"},
          TCase{"Really!", "Really!"}, TCase{"Path /", "Path /."}, TCase{"", ""}})
        EXPECT_EQ(ExceptionText(c.Message), c.Shown) << c.Message;
    // The first character keeps its case.
    EXPECT_EQ(ApplicationTitle(), "keldrin_qt_tests");
}

// Qt sets the C library's locale from the user's at start; the size texts must not follow it into
// wrong digits. The suite runs this once more under LANG=de_DE.UTF-8 (see CMakeLists.txt).
TEST_F(KeldrinForm, GermanSizesUseTheDecimalComma) {
    const char* lang = std::getenv("LANG");
    // Runs only when LANG and the C library's numeric locale are both de_DE.UTF-8; elsewhere it is
    // skipped rather than failed.
    if (!lang || std::string(lang) != "de_DE.UTF-8" || !std::setlocale(LC_NUMERIC, nullptr) ||
        std::string(std::setlocale(LC_NUMERIC, nullptr)) != "de_DE.UTF-8")
        GTEST_SKIP() << "runs under LANG=de_DE.UTF-8 with that locale installed";
    const struct {
        const char* Name;
        std::size_t Bytes;
        const char* Text;
    } cases[] = {
        {"A", 1536, "1,50 kB"}, {"B", 1152, "1,13 kB"}, {"C", 1023, "1023,00 B"}, {"D", 3 << 20, "3,00 MB"}};
    for (const auto& c : cases) {
        // The game is made without a database, so the file written next is the only database and
        // its length is the size shown.
        const std::string dir = MakeGame(c.Name, c.Name, false, 1);
        WriteFile(dir + "/RPG_RT.ldb", std::string(c.Bytes, 'd'));
    }
    const auto form = Make();
    form->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Select(*form, c.Name);
        EXPECT_EQ(form->DBSizeLbl->text(), c.Text);
    }
}

namespace {

// Runs the event loop until `done` holds, for up to five seconds.
bool WaitUntil(const std::function<bool()>& done) {
    // 500 waits of 10 ms give the five seconds. The last check runs after the loop, so a condition
    // met during the final wait still counts.
    for (int i = 0; i < 500 && !done(); ++i)
        QTest::qWait(10);
    return done();
}

} // namespace

TEST_F(KeldrinForm, F5AChangeOnDiskAndTheRefreshUpdateThePanelWithoutAnyBox) {
    // A project without database and maps: each showing with warnings would bring two boxes.
    const std::string hero = MakeGame("Hero", "The Hero", false, 0);
    const auto form = Make();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The warnings of the first showing are counted and cleared, so everything after it must open
    // no box.
    ASSERT_EQ(FDialogs.Messages().size(), 2u); // the first showing warns
    FDialogs.Calls.clear();

    QTest::keyClick(form->ProjectsCombo, Qt::Key_F5);
    EXPECT_EQ(form->ProjectNameLbl->text(), QStringLiteral("The Hero"));
    // Written after F5 with the window active; only the form's watch on the folder can bring the
    // new title in.
    WriteFile(hero + "/RPG_RT.ini", "[RPG_RT]\r\nGameTitle=Changed on disk\r\n");
    EXPECT_TRUE(WaitUntil([&] { return form->ProjectNameLbl->text() == QStringLiteral("Changed on disk"); }))
        << form->ProjectNameLbl->text().toStdString();
    WriteFile(hero + "/RPG_RT.ini", "[RPG_RT]\r\nGameTitle=Refreshed\r\n");
    form->ProjectsCombo->RefreshEntries(); // as when the window is active again
    EXPECT_TRUE(WaitUntil([&] { return form->ProjectNameLbl->text() == QStringLiteral("Refreshed"); }));
    QTest::keyClick(form->ProjectsCombo, Qt::Key_F5);
    EXPECT_EQ(form->MapCountLbl->text(), QStringLiteral("<no maps found>"));
    // F5, the disk change and RefreshEntries each refill the panel, and none of them repeats the
    // database or map warnings.
    EXPECT_TRUE(FDialogs.Calls.empty()) << FDialogs.Calls.front().Text.toStdString();
}

TEST_F(KeldrinForm, AProjectsFolderThatVanishesIsNoticedAndReadAgainWhenItComesBack) {
    MakeGame("Hero", "The Hero");
    const auto form = Make();
    form->show();
    const std::string away = Projects() + ".away";
    // Renaming the projects folder away, not deleting it, lets the same folder come back under its
    // old name below.
    std::filesystem::rename(Projects(), away);
    EXPECT_TRUE(WaitUntil([&] { return form->ProjectsCombo->count() == 0; }));
    EXPECT_EQ(form->ProjectNameLbl->text(), Str(SFolderMissing));
    EXPECT_FALSE(form->RenameBtn->isEnabled());
    EXPECT_FALSE(form->LaunchBtn->isEnabled());
    std::filesystem::rename(away, Projects());
    EXPECT_TRUE(WaitUntil([&] { return form->ProjectsCombo->count() == 1; }));
    EXPECT_EQ(form->ProjectNameLbl->text(), QStringLiteral("The Hero"));
    EXPECT_TRUE(form->RenameBtn->isEnabled());
    // F5 on a folder that is gone says so too.
    std::filesystem::rename(Projects(), away);
    // Here the folder is gone before F5, which reaches the same missing-folder state as the watch
    // did, without a box.
    QTest::keyClick(form->ProjectsCombo, Qt::Key_F5);
    EXPECT_EQ(form->ProjectsCombo->count(), 0);
    EXPECT_EQ(form->ProjectNameLbl->text(), Str(SFolderMissing));
    EXPECT_TRUE(FDialogs.Calls.empty());
}

TEST_F(KeldrinForm, AProjectsFolderThatVanishesAfterItsSelectedProjectIsSaidToBeGoneAndBack) {
    const std::string hero = MakeGame("Hero", "The Hero");
    MakeGame("Other", "Other");
    const auto form = Make();
    form->show();
    // Removing only the selected project leaves the folder and the Other game in place.
    std::filesystem::remove_all(hero);
    EXPECT_TRUE(WaitUntil([&] { return form->ProjectNameLbl->text() == Str(SProjectRemoved); }));
    // A screen reader hears what the list shows.
    const auto spoken = [&] {
        return QAccessible::queryAccessibleInterface(form->ProjectsCombo)->text(QAccessible::Name);
    };
    // The combo's accessible name gives the removed-project entry, the same thing the list shows.
    EXPECT_EQ(spoken(), Str(SProjectRemovedEntry));
    // With nothing selected, the folder going and coming back still reaches the panel.
    const std::string away = Projects() + ".away";
    std::filesystem::rename(Projects(), away);
    EXPECT_TRUE(WaitUntil([&] { return form->ProjectNameLbl->text() == Str(SFolderMissing); }))
        << form->ProjectNameLbl->text().toStdString();
    EXPECT_EQ(form->ProjectsCombo->count(), 0);
    std::filesystem::rename(away, Projects());
    EXPECT_TRUE(WaitUntil([&] { return form->ProjectsCombo->count() == 1; }));
    // After the folder comes back only Other is listed, nothing is selected, and the panel still
    // says the project was removed.
    EXPECT_TRUE(WaitUntil([&] { return form->ProjectNameLbl->text() == Str(SProjectRemoved); }))
        << form->ProjectNameLbl->text().toStdString();
    EXPECT_TRUE(form->ProjectsCombo->isEnabled());
    EXPECT_EQ(spoken(), Str(SProjectRemovedEntry));
    // Choosing the remaining game from code changes what the screen reader hears.
    form->ProjectsCombo->setCurrentIndex(0);
    EXPECT_NE(spoken(), Str(SProjectRemovedEntry));
    EXPECT_TRUE(FDialogs.Calls.empty());
}

TEST_F(KeldrinForm, ThePanelsValuesAreReadByTheirValueAndLabelledByTheirCaption) {
    MakeGame("Hero", "The Hero");
    const auto form = Make();
    form->show();
    for (const auto& [value, caption] :
         {std::pair{form->FilesLbl, form->FilesDescLbl}, std::pair{form->RTPReqLbl, form->RTPReqDescLbl}}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(value);
        ASSERT_NE(face, nullptr);
        // Each value label reads as its own text and is linked to its caption by a Label relation.
        EXPECT_EQ(face->text(QAccessible::Name), value->text());
        bool labelled = false;
        for (const auto& [other, relation] : face->relations(QAccessible::Label))
            labelled = labelled || other->object() == caption;
        EXPECT_TRUE(labelled) << caption->text().toStdString();
    }
    // The icon's reason reaches the mouse: nothing lies over the image.
    const QPoint middle = form->IconImg->geometry().center();
    // childAt at the image's centre finds the image itself, so its tooltip reaches the mouse
    // there.
    EXPECT_EQ(form->ProjectInfoBox->childAt(middle), form->IconImg);
}

TEST_F(KeldrinForm, AProjectWhoseFolderNameIsNotUtf8IsFollowedToo) {
    // A Shift-JIS name, as unpacked from a Windows zip: Qt's watch cannot name it, so it is looked at.
    const std::string game = MakeGame("\x83\x65\x83\x58\x83\x67", "Shift-JIS folder");
    const auto form = Make();
    form->show();
    ASSERT_EQ(form->ProjectNameLbl->text(), QStringLiteral("Shift-JIS folder"));
    // Past the comparison the window makes when it becomes active: from here, only a look at the folder
    // tells of the change.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Waits past the moment the window becomes active, so the title change written next can reach
    // the panel only by the form looking at the folder.
    QTest::qWait(100);
    WriteFile(game + "/RPG_RT.ini", "[RPG_RT]\r\nGameTitle=Changed behind the window\r\n");
    EXPECT_TRUE(WaitUntil([&] {
        return form->ProjectNameLbl->text() == QStringLiteral("Changed behind the window");
    })) << form->ProjectNameLbl->text().toStdString();
    // Following the folder opens no box.
    EXPECT_TRUE(FDialogs.Calls.empty());
}

// The four project actions and the executable patch, through the window's boxes.
#include "window/KeldrinUnit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <future>
#include <thread>

#include "WindowSupport.h"
#include "project/RM2kMain.h"
#include "platform/CodePage.h"
#include "game/GameData.h"
#include "window/CheckGameDlg.h"
#include "window/PatchLangUnit.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Fixture for the window's actions: each test starts with one game, Hero, titled The Hero, and a
// shown TKeldrinForm whose boxes go to FDialogs and whose patch calls go to TFakePatcher. A test
// queues answers on FDialogs before a click and reads the recorded Calls afterwards, each with the
// box's kind, caption, text, type and buttons.
class KeldrinActions : public TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        FHero = MakeGame("Hero", "The Hero");
        // The form is built with the fake dialogs and the fake patcher's functions, which is how
        // the tests see its boxes and its patch calls.
        FForm = std::make_unique<TKeldrinForm>(FDialogs, TFakePatcher::Functions());
        FLang = std::make_unique<TSelLangDlg>(FForm.get());
        // The patch action asks for its language through this dialog, which the form reaches
        // through SelLangDlg. FLang is declared after FForm, so it is destroyed first, while the
        // form it was built on still exists.
        FForm->SelLangDlg = FLang.get();
        FForm->show();
        // Whatever the form showed while starting up is dropped, so each test counts only the
        // boxes of its own actions.
        FDialogs.Calls.clear();
    }
    // The text of string resource id, in the form that the boxes' texts are compared with.
    QString Str(int id) const { return Q(LoadStr(id)); }
    // The last box: its kind and text.
    std::pair<std::string, QString> LastBox() const {
        // An empty pair when no box was shown, so a comparison fails instead of reading past the
        // end.
        return FDialogs.Calls.empty() ? std::pair<std::string, QString>{}
                                      : std::pair{FDialogs.Calls.back().Kind, FDialogs.Calls.back().Text};
    }
    // This has no such guard: callers check first that a box was shown.
    TMsgDlgType LastType() const { return FDialogs.Calls.back().Type; }

    std::string FHero;
    std::unique_ptr<TKeldrinForm> FForm;
    std::unique_ptr<TSelLangDlg> FLang;
};

} // namespace

// A missing projects folder leaves the list empty. Forcing the buttons on shows that each action
// checks for a selected project itself rather than relying on its button being disabled.
TEST_F(KeldrinActions, WithAnEmptyListNoButtonDoesAnything) {
    FForm->ProjectsDirEdit->SetText(Q(FDir / "missing"));
    FDialogs.Calls.clear();
    for (QPushButton* button :
         {FForm->RenameBtn, FForm->MoveBtn, FForm->ChRTPReqBtn, FForm->LaunchBtn, FForm->HarmonyPatchBtn}) {
        button->setEnabled(true);
        button->click();
    }
    EXPECT_TRUE(FDialogs.Calls.empty());
    EXPECT_TRUE(TFakePatcher::PatchCalls.empty());
}

TEST_F(KeldrinActions, RenameTitle) {
    // The native form of the path, since the failure box below quotes it.
    const std::string ini = Native(FHero + "/RPG_RT.ini");
    struct TCase {
        const char* What;
        QString Answer; // null: cancelled
        int Box;
        std::string Title;
        QString More = {}; // what follows the box's own text
    };
    // The cases run in order on one project, each starting from the title the one before left. A
    // cancel and the same title change nothing, a change of case or of trailing blanks counts as a
    // change, and an empty title is allowed. A title that code page 1252 cannot hold is refused,
    // with the reason appended.
    const TCase cases[] = {
        {"cancelled", QString(), SRenameUnchanged, "The Hero"},
        {"unchanged", "The Hero", SRenameUnchanged, "The Hero"},
        {"case only", "the hero", SRenameDone, "the hero"},
        {"blanks only", "the hero ", SRenameDone, "the hero "},
        {"empty", "", SRenameDone, ""},
        {"not in the code page", QString::fromUtf8("勇者"), SRenameFailed, "",
         Str(SRenameReason) +
             QString::fromUtf8("“勇者” cannot be written in code page 1252: it has characters "
                               "that code page has no place for.")},
        {"back", "The Hero", SRenameDone, "The Hero"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string before = ReadFile(ini);
        FDialogs.InputAnswers.push_back(c.Answer);
        FForm->RenameBtn->click();
        // Each click opens exactly two boxes: the input box, then the box with the outcome.
        ASSERT_EQ(FDialogs.Calls.size(), 2u);
        EXPECT_EQ(FDialogs.Calls[0].Caption, "Rename Project");
        EXPECT_EQ(FDialogs.Calls[0].Text, Str(SRenamePrompt));
        EXPECT_EQ(LastBox(), std::pair(std::string("message"), Str(c.Box) + c.More));
        // Only the failure box is an error; the others are information.
        EXPECT_EQ(LastType(), c.Box == SRenameFailed ? TMsgDlgType::Error : TMsgDlgType::Information);
        EXPECT_EQ(TProjectInfos(FHero).GetTitle(), c.Title);
        // Refusals and unchanged answers leave the file byte for byte as it was, and a done rename
        // puts the new title on the panel.
        if (c.Box != SRenameDone)
            EXPECT_EQ(ReadFile(ini), before);
        else
            EXPECT_EQ(FForm->ProjectNameLbl->text(), Q(c.Title)); // the panel follows
        // The list entry shows the title and the folder even when the title is empty.
        EXPECT_EQ(FForm->ProjectsCombo->currentText(), Q(c.Title) + "  (In folder: Hero)");
        FDialogs.Calls.clear();
    }

    // A file that cannot be written: the box says why, and nothing changes.
    chmod(ini.c_str(), 0444);
    const std::string before = ReadFile(ini);
    FDialogs.InputAnswers.push_back("New");
    FForm->RenameBtn->click();
    ASSERT_EQ(FDialogs.Calls.size(), 2u);
    // The failure text is built from the failure string, the reason heading, and the ini write
    // error naming the file, followed by the system's reason.
    EXPECT_EQ(LastBox().second, Str(SRenameFailed) + Str(SRenameReason) + Str(SIniWriteError).arg(Q(ini)) +
                                    " (permission denied).");
    EXPECT_EQ(ReadFile(ini), before);
}

TEST_F(KeldrinActions, RenameFolder) {
    // A taken folder, matched below also in another letter case.
    MakeDirs(Projects() + "/Taken");
    struct TCase {
        const char* What;
        QString Answer;
        int Box;
        const char* Folder;
        QString More = {}; // what follows the box's own text
    };
    // The input box offers the current folder name, which changes as the cases run: after the
    // case-only change it is hero, and the last case moves it to Hero 2, which the patch below
    // relies on.
    const TCase cases[] = {
        {"cancelled", QString(), SMoveUnchanged, "Hero"},
        {"unchanged", "Hero", SMoveUnchanged, "Hero"},
        {"a slash", "He/ro", SMoveFailed, "Hero"},
        {"a backslash", "He\\ro", SMoveFailed, "Hero"},
        {"taken", "Taken", SMoveExists, "Hero"},
        {"taken in another case", "TAKEN", SMoveExists, "Hero"},
        {"a device name", "Con.txt", SMoveNameRefused, "Hero",
         QStringLiteral("\u201CCon\u201D is a device name that Windows reserves (CON, PRN, AUX, NUL, CONIN$, "
                        "CONOUT$, COM1-9, LPT1-9, also with \u00B9 \u00B2 \u00B3).")},
        {"hidden", ".Hero", SMoveNameRefused, "Hero", "a name that begins with a dot hides the project."},
        {"empty", "", SMoveEmptyName, "Hero"},
        {"case only", "hero", SMoveDone, "hero"},
        {"new", "Hero 2", SMoveDone, "Hero 2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string before = FForm->ProjectsCombo->GetSelectedProject()->GetFolderName();
        FDialogs.InputAnswers.push_back(c.Answer);
        FForm->MoveBtn->click();
        ASSERT_EQ(FDialogs.Calls.size(), 2u);
        EXPECT_EQ(FDialogs.Calls[0].Caption, "Rename Project Folder");
        EXPECT_EQ(FDialogs.Calls[0].Preset, Q(before));
        EXPECT_EQ(LastBox(), std::pair(std::string("message"), Str(c.Box) + c.More));
        // Whatever the outcome, the settings file sits in the folder the case expects, so refusals
        // moved nothing.
        EXPECT_TRUE(Exists(Projects() + "/" + c.Folder + "/RPG_RT.ini"));
        // The list shows the folder's name, and the renamed project stays selected.
        EXPECT_EQ(FForm->ProjectsCombo->currentText(), QString("The Hero  (In folder: %1)").arg(c.Folder));
        FDialogs.Calls.clear();
    }
    // The failure box lists the forbidden characters on its last line.
    EXPECT_EQ(Str(SMoveFailed).split("\r\n").back(), "Forbidden characters are: \\ / : * ? \" < > |");

    // The patch and the launch use the new folder.
    FDialogs.ModalAnswers.push_back([](QDialog&) { return int(mrOk); });
    FForm->HarmonyPatchBtn->click();
    ASSERT_EQ(TFakePatcher::PatchCalls.size(), 1u);
    // The patch targets the executable in the renamed folder, so the form works from the record's
    // new path.
    EXPECT_EQ(TFakePatcher::PatchCalls[0].first, Native(Projects() + "/Hero 2/RPG_RT.exe"));
}

TEST_F(KeldrinActions, RtpRequirement) {
    struct TCase {
        const char* What;
        int Answer;
        int Box;
        bool Required;
    };
    // Yes means the package is required and No that it is not. The project starts out requiring
    // it, so the first Yes and the Cancel change nothing, and the second No finds the flag already
    // off.
    const TCase cases[] = {
        {"yes when already required", mrYes, SRtpUnchanged, true},
        {"cancel", mrCancel, SRtpUnchanged, true},
        {"no", mrNo, SRtpDone, false},
        {"no again", mrNo, SRtpUnchanged, false},
        {"yes", mrYes, SRtpDone, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QString labelBefore = FForm->RTPReqLbl->text();
        std::vector<QString> labelWhileOpen;
        // Runs while each box is open and records the label at that moment, so the test can tell
        // whether the label changed before the box closed.
        FDialogs.WhileOpen = [&](const TFakeDialogs::TCall&) {
            labelWhileOpen.push_back(FForm->RTPReqLbl->text());
        };
        // The first answer is for the question; the second closes the box with the outcome.
        FDialogs.MessageAnswers = {c.Answer, mrOk};
        FForm->ChRTPReqBtn->click();
        ASSERT_EQ(FDialogs.Calls.size(), 2u);
        EXPECT_EQ(FDialogs.Calls[0].Text, Str(SRtpQuestion));
        EXPECT_EQ(FDialogs.Calls[0].Type, TMsgDlgType::Confirmation);
        // The question offers Yes, No and Cancel.
        EXPECT_EQ(FDialogs.Calls[0].Buttons, unsigned(mbYes | mbNo | mbCancel));
        EXPECT_EQ(LastBox().second, Str(c.Box));
        EXPECT_EQ(TProjectInfos(FHero).GetRTPRequired(), c.Required);
        // The label changes only once the success box is closed.
        EXPECT_EQ(labelWhileOpen, std::vector<QString>(2, labelBefore));
        // After both boxes the label shows the flag as it stands on disk.
        EXPECT_EQ(FForm->RTPReqLbl->text(), c.Required ? "yes" : "no");
        FDialogs.Calls.clear();
    }
}

TEST_F(KeldrinActions, LaunchPassesTheThreeBoxesWhateverTheirState) {
    // The player is a script that writes its arguments to a temporary file and then renames it, so
    // the record appears only when complete and the polling below does not read half of it.
    WriteFile(FDir / "player",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.record\"\n");
    chmod((FDir / "player").c_str(), 0755);
    // The form's own environment points the launch at the script and keeps the cache under the
    // test folder.
    FForm->Environment.Set("KELDRIN_PLAYER", (FDir / "player"));
    FForm->Environment.Set("XDG_CACHE_HOME", (FDir / "cache"));
    FForm->TestPlayCheck->setChecked(false);
    FForm->ShowTitleCheck->setChecked(true);
    FForm->WindowCheck->setChecked(true);
    // The window box is checked but disabled, and is passed all the same.
    FForm->WindowCheck->setEnabled(false);
    FForm->LaunchBtn->click();
    // Up to 200 waits of 50 ms, ten seconds in all, because the player runs on its own.
    for (int i = 0; i < 200 && !Exists(FDir / "player.record"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // One argument per line: NoTestPlay for the unchecked test-play box, then ShowTitle and
    // Window.
    EXPECT_EQ(ReadFile(FDir / "player.record"), "NoTestPlay\nShowTitle\nWindow\n");
    EXPECT_TRUE(FDialogs.Calls.empty());

    // A player that cannot start: the window says so, as Windows' shell would.
    FForm->Environment.Set("KELDRIN_PLAYER", (FDir / "no-such-player"));
    FForm->LaunchBtn->click();
    // The failure shows at once, in a single error box that names the player and the variable that
    // chose it.
    ASSERT_EQ(FDialogs.Calls.size(), 1u);
    EXPECT_EQ(FDialogs.Calls[0].Type, TMsgDlgType::Error);
    EXPECT_EQ(FDialogs.Calls[0].Text, QStringLiteral("The game could not be started: the player \u201C") +
                                          QString::fromStdString(FDir / "no-such-player") +
                                          QStringLiteral("\u201D (KELDRIN_PLAYER) was not found."));
}

TEST_F(KeldrinActions, AnExecutableThatIsNoProgramIsNamedInTheIconsTooltipAndTheStartsBox) {
    // RPG_RT.exe now holds a Git LFS pointer file instead of a program.
    WriteFile(FHero + "/RPG_RT.exe", GitLfsPointer());
    // The list is read again and the selection change is handled, so the panel reads the new file.
    FForm->ProjectsCombo->Rescan();
    FForm->ProjectsComboChange(FForm->ProjectsCombo);
    const QString lfs =
        QStringLiteral("a Git LFS pointer, not the program; fetch the real file (git lfs pull)");
    // No icon can be taken from it, and the tooltip says why.
    EXPECT_TRUE(FForm->IconImg->pixmap().isNull());
    EXPECT_EQ(FForm->IconImg->toolTip(), QStringLiteral("RPG_RT.exe is ") + lfs + QLatin1Char('.'));
    FDialogs.Calls.clear();
    // With no player chosen, the launch refuses with the same reason the tooltip gives.
    FForm->Environment.Unset("KELDRIN_PLAYER");
    FForm->LaunchBtn->click();
    ASSERT_EQ(FDialogs.Calls.size(), 1u);
    EXPECT_EQ(FDialogs.Calls[0].Type, TMsgDlgType::Error);
    EXPECT_EQ(FDialogs.Calls[0].Text,
              QStringLiteral("The game could not be started: RPG_RT.exe is ") + lfs + QLatin1Char('.'));
    // A real program again: the tooltip names its engine (this one is none of the run-time programs).
    WriteFile(FHero + "/RPG_RT.exe", GameExecutable());
    FForm->ProjectsComboChange(FForm->ProjectsCombo);
    EXPECT_EQ(FForm->IconImg->toolTip(), Str(SEngineHint) + QStringLiteral("not one this tool recognises"));
}

TEST_F(KeldrinActions, EngineWritesThePlayersChoiceIntoEasyRpgIni) {
    // The selection change is handled first, so the action works on Hero.
    FForm->ProjectsComboChange(FForm->ProjectsCombo);
    QAction* action = FForm->findChild<QAction*>(QStringLiteral("EngineAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(FForm->actions().contains(action));
    // "None" first, then the six engines; the choice is written and reported.
    FDialogs.Calls.clear();
    // The choice box is answered with its seventh item.
    FDialogs.ChoiceAnswers.push_back(6);
    action->trigger();
    ASSERT_EQ(FDialogs.Calls.size(), 2u);
    // None plus six engines makes seven items; the last is rpg2k3e, followed by an en dash and its
    // description.
    ASSERT_EQ(FDialogs.LastItems.size(), 7);
    EXPECT_EQ(FDialogs.LastItems[0], Str(SEngineNone));
    EXPECT_TRUE(FDialogs.LastItems[6].startsWith(QStringLiteral("rpg2k3e \u2013 ")));
    // No engine has been chosen yet, so None is preselected.
    EXPECT_EQ(FDialogs.LastCurrent, 0);
    EXPECT_EQ(FDialogs.Calls[1].Text, Str(SEngineDone) + QStringLiteral("rpg2k3e"));
    // The choice goes into EasyRPG.ini in the project, under [Game], with CRLF line ends.
    EXPECT_EQ(ReadFile(FHero + "/EasyRPG.ini"), "[Game]\r\nEngine=rpg2k3e\r\n");
    // Shown as chosen next time; the same again changes nothing; "None" removes it.
    FDialogs.Calls.clear();
    FDialogs.ChoiceAnswers.push_back(6);
    action->trigger();
    // The engine that was written is read back as the current choice and marked in the list.
    EXPECT_EQ(FDialogs.LastCurrent, 6);
    EXPECT_TRUE(FDialogs.LastItems[6].endsWith(Str(SEngineCurrent)));
    EXPECT_EQ(FDialogs.Calls.back().Text, Str(SEngineUnchanged));
    FDialogs.ChoiceAnswers.push_back(0);
    action->trigger();
    // Choosing None takes the key out but leaves the section header.
    EXPECT_EQ(ReadFile(FHero + "/EasyRPG.ini"), "[Game]\r\n");
}

// The list never picks another project in place of a vanished one: the next one is the user's to pick.
TEST_F(KeldrinActions, AProjectThatVanishedIsNamedInOneBoxAndTheListIsReadAnew) {
    // A second game, so the list still holds a project after Hero goes.
    MakeGame("Second", "Second Game");
    FForm->ProjectsCombo->Rescan();
    FDialogs.Calls.clear();
    ASSERT_EQ(FForm->ProjectsCombo->GetSelectedProject()->GetFolderName(), "Hero");
    // Deleted by another program while listed.
    std::filesystem::remove_all(FHero);
    // Buttons are clicked until one is disabled. The first click finds the project gone, reports
    // it and reads the list again, and the test then expects a single box in all.
    for (QPushButton* button : {FForm->RenameBtn, FForm->MoveBtn, FForm->ChRTPReqBtn, FForm->LaunchBtn}) {
        SCOPED_TRACE(button->objectName().toStdString());
        if (!button->isEnabled())
            break;
        button->click();
    }
    // The vanished project was reported once, in one error box naming its path.
    ASSERT_EQ(FDialogs.Calls.size(), 1u);
    EXPECT_EQ(LastType(), TMsgDlgType::Error);
    EXPECT_EQ(LastBox().second, Str(SProjectVanished) + Q(FHero));
    // Only Second is left, and it is not selected in Hero's place.
    EXPECT_EQ(FForm->ProjectsCombo->count(), 1);
    EXPECT_EQ(FForm->ProjectsCombo->GetSelectedProject(), nullptr);
    EXPECT_EQ(FForm->ProjectNameLbl->text(), Str(SProjectRemoved));
    EXPECT_FALSE(FForm->RenameBtn->isEnabled());
    // The list itself stays usable, so the user can pick.
    EXPECT_TRUE(FForm->ProjectsCombo->isEnabled());
    // The user's pick brings the panel back.
    FForm->ProjectsCombo->setFocus();
    // Key down on the list selects Second, its only entry.
    QTest::keyClick(FForm->ProjectsCombo, Qt::Key_Down);
    EXPECT_EQ(FForm->ProjectNameLbl->text(), "Second Game");
    EXPECT_TRUE(FForm->RenameBtn->isEnabled());
}

TEST_F(KeldrinActions, TheListFollowsTheFolderAndKeepsTheSelection) {
    MakeGame("Beta", "Beta Game");
    MakeGame("Gamma", "Gamma Game");
    FForm->ProjectsCombo->Rescan();
    FForm->ProjectsCombo->setCurrentIndex(1); // in name order: Beta, Gamma, Hero
    ASSERT_EQ(FForm->ProjectsCombo->GetSelectedProject()->GetFolderName(), "Gamma");
    // The panel is brought up to date for Gamma before counting begins.
    FForm->ProjectsComboChange(nullptr);
    int fills = 0;
    // Counts how often the panel is filled anew for a changed selection; none is expected while
    // Gamma stays selected.
    FForm->ProjectsCombo->OnRescan = [&](QObject*) { ++fills; };
    // Another program adds one project and removes another; a burst of changes, one rescan.
    MakeGame("Alpha", "Alpha Game");
    std::filesystem::remove_all(Projects() + "/Beta");
    for (int i = 0; i < 5; ++i)
        MakeDirs(Projects() + "/noise" + std::to_string(i));
    // Up to 100 waits of 20 ms for the folder watch to bring Alpha into the list.
    for (int i = 0; i < 100 && FForm->ProjectsCombo->itemText(0) != "Alpha Game  (In folder: Alpha)"; ++i)
        QTest::qWait(20);
    // Alpha, Gamma and Hero remain: Beta is gone and none of the noise folders counts.
    EXPECT_EQ(FForm->ProjectsCombo->count(), 3);
    EXPECT_EQ(FForm->ProjectsCombo->itemText(0), "Alpha Game  (In folder: Alpha)");
    EXPECT_EQ(FForm->ProjectsCombo->GetSelectedProject()->GetFolderName(), "Gamma");
    EXPECT_EQ(FForm->ProjectNameLbl->text(), "Gamma Game");
    EXPECT_EQ(fills, 0); // the selected project did not change, so the panel is not filled again

    // The selected one removed: the list and the panel move on, once.
    std::filesystem::remove_all(Projects() + "/Gamma");
    // Waits up to two seconds for the one fill that removing the selected project causes.
    for (int i = 0; i < 100 && fills == 0; ++i)
        QTest::qWait(20);
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(FForm->ProjectsCombo->count(), 2);

    // F5 reads the folder anew at once.
    FForm->ProjectsCombo->OnRescan = nullptr;
    MakeGame("Delta", "Delta Game");
    QTest::keyClick(FForm.get(), Qt::Key_F5);
    // Counted right after the key, with no wait: F5 reads the folder before it returns.
    EXPECT_EQ(FForm->ProjectsCombo->count(), 3);
}

TEST_F(KeldrinActions, EnterPressesTheFocusedButton) {
    FDialogs.InputAnswers.push_back(QString()); // the rename box is cancelled
    FForm->activateWindow();
    FForm->RenameBtn->setFocus();
    QTest::keyClick(FForm->RenameBtn, Qt::Key_Return);
    QTest::qWait(200); // the click is animated, as a press by key is on Windows
    ASSERT_FALSE(FDialogs.Calls.empty());
    // The rename's input box opened, so the Return reached the rename button.
    EXPECT_EQ(FDialogs.Calls[0].Kind, "input");
    EXPECT_EQ(FDialogs.Calls[0].Caption, Str(SRenameCaption));
}

TEST_F(KeldrinActions, PatchAsksTheLanguageAndReportsTheResult) {
    ASSERT_TRUE(FForm->HarmonyPatchBtn->isEnabled());
    // The language preselected each time the dialog opens, in order.
    std::vector<int> presets;
    // Queues an answer for the next language dialog: it records the preset, picks language and
    // closes with result.
    auto answer = [&](int language, int result) {
        FDialogs.ModalAnswers.push_back([&presets, language, result](QDialog& d) {
            auto& dialog = static_cast<TSelLangDlg&>(d);
            presets.push_back(dialog.ItemIndex());
            dialog.SetItemIndex(language);
            return result;
        });
    };
    const std::string exe = Native(FHero + "/RPG_RT.exe");

    // Cancelled: no patch call, a cancelled box, and the button stays on for another try.
    answer(0, mrCancel);
    FForm->HarmonyPatchBtn->click();
    EXPECT_EQ(LastBox(), std::pair(std::string("message"), Str(SPatchCancelled)));
    EXPECT_TRUE(TFakePatcher::PatchCalls.empty());
    EXPECT_TRUE(FForm->HarmonyPatchBtn->isEnabled());

    // Results 0, 2 and -1 each count as a failure, and the button stays on.
    for (const std::int32_t failure : {0, 2, -1}) {
        TFakePatcher::Result = failure;
        answer(0, mrOk);
        FForm->HarmonyPatchBtn->click();
        EXPECT_EQ(LastBox(), std::pair(std::string("message"), Str(SPatchFailed)));
        EXPECT_EQ(LastType(), TMsgDlgType::Error);
        EXPECT_TRUE(FForm->HarmonyPatchBtn->isEnabled());
    }
    TFakePatcher::Result = 1;
    answer(1, mrOk);
    bool enabledWhileOpen = false;
    // Looks at the button while the success box is open.
    FDialogs.WhileOpen = [&](const TFakeDialogs::TCall&) {
        enabledWhileOpen = FForm->HarmonyPatchBtn->isEnabled();
    };
    FForm->HarmonyPatchBtn->click();
    EXPECT_EQ(LastBox(), std::pair(std::string("message"), Str(SPatchDone)));
    EXPECT_TRUE(enabledWhileOpen);
    // The button is still on while the success box is open and goes off once it closes.
    EXPECT_FALSE(FForm->HarmonyPatchBtn->isEnabled());

    // Five dialogs opened, for one cancel, three failures and one success, and each had English,
    // index 1, preset, although the earlier answers chose 0.
    EXPECT_EQ(presets, std::vector<int>(5, 1)); // English every time, whatever was chosen before
    // Only accepted dialogs reach the patcher, each with the executable and the chosen language
    // index: three times 0, then 1.
    EXPECT_EQ(TFakePatcher::PatchCalls,
              (std::vector<std::pair<std::string, std::int32_t>>{{exe, 0}, {exe, 0}, {exe, 0}, {exe, 1}}));
    // The first box recorded is the language dialog itself.
    EXPECT_EQ(FDialogs.Calls[0].Text, "Select Language");
}

// After a rename the list is rebuilt from its records; the renamed project stays selected and shown,
// also when it is not the first entry.
TEST_F(KeldrinActions, TheRenamedProjectStaysSelected) {
    MakeGame("Other", "Other Game");
    // Pointing the field at another folder and back makes the list read the folder anew, with
    // Other in it.
    FForm->ProjectsDirEdit->SetText(Q(FDir.Path()));
    FForm->ProjectsDirEdit->SetText(Q(Projects()));
    FDialogs.Calls.clear();
    FForm->ProjectsCombo->setFocus();
    // Key down selects the second entry, so the renamed project is not the first.
    QTest::keyClick(FForm->ProjectsCombo, Qt::Key_Down);
    ASSERT_EQ(FForm->ProjectsCombo->currentIndex(), 1);
    const TProjectEntryRef target = FForm->ProjectsCombo->GetSelectedProject();
    const QString title = Q(target->GetTitle());

    FDialogs.InputAnswers.push_back("Renamed");
    // The folder rename rebuilds the list; the same entry, now at its new path, is expected still
    // at index 1.
    FForm->MoveBtn->click();
    EXPECT_EQ(LastBox().second, Str(SMoveDone));
    ASSERT_TRUE(FForm->ProjectsCombo->GetSelectedProject());
    EXPECT_EQ(FForm->ProjectsCombo->GetSelectedProject()->GetPath(), Native(Projects() + "/Renamed"));
    EXPECT_EQ(FForm->ProjectsCombo->currentIndex(), 1);
    EXPECT_EQ(FForm->ProjectsCombo->currentText(), title + "  (In folder: Renamed)");

    FDialogs.InputAnswers.push_back("New Title");
    // A title rename afterwards keeps the record on the renamed folder.
    FForm->RenameBtn->click();
    EXPECT_EQ(FForm->ProjectsCombo->GetSelectedProject()->GetPath(), Native(Projects() + "/Renamed"));
    EXPECT_EQ(FForm->ProjectsCombo->GetSelectedProject()->GetTitle(), "New Title");
    EXPECT_EQ(FForm->ProjectNameLbl->text(), "New Title");
}

TEST_F(KeldrinActions, AboutShowsTheVersionFromTheContextMenuAndF1) {
    auto* about = FForm->findChild<QAction*>(QStringLiteral("AboutAction"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(FForm->actions().contains(about));
    ASSERT_NE(FForm->ProjectMenu, nullptr);
    // About is the menu's last entry.
    EXPECT_EQ(FForm->ProjectMenu->actions().last(), about); // the project's tools come before it
    about->trigger();
    ASSERT_EQ(FDialogs.Calls.size(), 1u);
    // KELDRIN_VERSION is joined to the literal at compile time, so the box shows the version that
    // was built.
    EXPECT_TRUE(LastBox().second.contains(QStringLiteral("Version " KELDRIN_VERSION)))
        << LastBox().second.toStdString();
    EXPECT_EQ(LastType(), TMsgDlgType::Information);
}

TEST_F(KeldrinActions, ShiftF10AndTheMenuKeyOpenTheProjectMenuFromEveryControl) {
    FForm->activateWindow();
    // Key presses reach the controls only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
    for (QWidget* control : std::initializer_list<QWidget*>{FForm->ProjectsCombo, FForm->ProjectsDirEdit,
                                                            FForm->RenameBtn, FForm->TestPlayCheck}) {
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
            SCOPED_TRACE(control->objectName().toStdString() + " " + std::to_string(key));
            control->setFocus();
            QTest::keyClick(control, key, modifiers);
            // The menu opens whichever control has focus.
            EXPECT_TRUE(FForm->ProjectMenu->isVisible());
            // The list's own drop-down stays shut: the key is the menu's.
            EXPECT_FALSE(FForm->ProjectsCombo->view()->isVisible());
            // Hidden again so that the next key is seen to open it.
            FForm->ProjectMenu->hide();
        }
    }
    // Each tool has its key, named in the list's tooltip.
    QStringList keys;
    // In menu order the shortcuts are F7, F8, F9, F11 and F1, with About's F1 last.
    for (const QAction* action : FForm->ProjectMenu->actions()) {
        EXPECT_FALSE(action->shortcut().isEmpty()) << action->text().toStdString();
        keys.push_back(action->shortcut().toString());
    }
    EXPECT_EQ(keys, (QStringList{QStringLiteral("F7"), QStringLiteral("F8"), QStringLiteral("F9"),
                                 QStringLiteral("F11"), QStringLiteral("F1")}));
    // The list's tooltip names Shift+F10 for the menu.
    EXPECT_TRUE(FForm->ProjectsCombo->toolTip().contains(QStringLiteral("Shift+F10")));
}

namespace {

// Waits, with the event loop running, until the dialog's check has ended; false on a timeout.
bool WaitForCheck(TCheckGameDlg& dialog) {
    // Up to 1000 waits of 10 ms, ten seconds in all.
    for (int i = 0; i < 1000 && dialog.Running(); ++i)
        QTest::qWait(10);
    return !dialog.Running();
}

} // namespace

TEST_F(KeldrinActions, CheckGameFilesShowsTheReportOffTheUserInterfaceThread) {
    const std::string games = std::string(KELDRIN_FIXTURES) + "/games";
    // A copy of the fixture game, so the test can delete files from it.
    CopyTree(games + "/Game2000", Projects() + "/Game2000");
    FForm->ProjectsCombo->Rescan();
    FForm->ProjectsCombo->setCurrentIndex(0);
    ASSERT_EQ(FForm->ProjectsCombo->GetSelectedProject()->GetFolderName(), "Game2000");
    // The run-time package is found through RPG2K_RTP_PATH in the form's environment.
    FForm->Environment.Set("RPG2K_RTP_PATH", games + "/rtp2000");
    QAction* action = FForm->findChild<QAction*>(QStringLiteral("CheckGameAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(FForm->actions().contains(action)); // in the context menu
    EXPECT_EQ(action->text(), Str(SCheckAction));

    QString status, report;
    bool wasRunning = false;
    QTreeWidgetItem* lost = nullptr;
    // Runs while the dialog is open: it waits for the check and reads the dialog's state before
    // closing it with OK.
    FDialogs.ModalAnswers.push_back([&](QDialog& form) {
        auto& dialog = dynamic_cast<TCheckGameDlg&>(form);
        // True only if the check was still running and the busy cursor was set when the dialog
        // appeared.
        wasRunning = dialog.Running() && QApplication::overrideCursor() != nullptr;
        EXPECT_TRUE(WaitForCheck(dialog));
        status = dialog.StatusLbl->text();
        report = dialog.ReportText();
        EXPECT_TRUE(dialog.CloseBtn->isEnabled());
        EXPECT_TRUE(dialog.ProgressBar->isHidden());
        // Kind, then file, then where the game uses it; the missing files of a kind come first.
        const auto found =
            dialog.ReportTree->findItems(QStringLiteral("Walking graphics (CharSet)"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty() && found[0]->childCount() > 0) {
            // A clone, because the tree's own items go with the dialog; the clone is checked after
            // the action and deleted at the end.
            lost = found[0]->child(0)->clone();
            EXPECT_TRUE(found[0]->isExpanded());
        }
        // Nothing missing is what the run-time package does not complete: no standalone here.
        EXPECT_FALSE(dialog.StandaloneBtn->isEnabled());
        return int(mrOk);
    });
    action->trigger();
    ASSERT_EQ(FDialogs.Calls.size(), 1u);
    EXPECT_EQ(FDialogs.Calls[0].Text, Str(SCheckCaption));
    EXPECT_TRUE(wasRunning); // the dialog opens while the check still runs, under the busy cursor
    // The busy cursor is gone once the dialog has closed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(
        status.contains(QStringLiteral("6 files are missing: the game will stop when it needs them.")))
        << status.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Run-time package: ") + Q(games) + QStringLiteral("/rtp2000")))
        << report.toStdString();
    ASSERT_NE(lost, nullptr);
    // The first entry under the kind is a missing file, and the entry under it, naming where it is
    // used, contains .l.
    EXPECT_EQ(lost->text(1), QStringLiteral("missing"));
    ASSERT_GT(lost->childCount(), 0);
    EXPECT_TRUE(lost->child(0)->text(0).contains(QStringLiteral(".l")))
        << lost->child(0)->text(0).toStdString();
    delete lost;

    // A map deleted behind the window's back is named in the report; the whole project deleted gets the
    // window's box and no dialog.
    std::filesystem::remove(Projects() + "/Game2000/Map0002.lmu");
    // The second dialog only waits for its check and keeps the report.
    FDialogs.ModalAnswers.push_back([&](QDialog& form) {
        auto& dialog = dynamic_cast<TCheckGameDlg&>(form);
        EXPECT_TRUE(WaitForCheck(dialog));
        report = dialog.ReportText();
        return int(mrOk);
    });
    action->trigger();
    EXPECT_TRUE(report.contains(QStringLiteral("Map0002.lmu is missing or cannot be read")))
        << report.toStdString();
    // With the whole game deleted, the action reports it in one message box and opens no dialog.
    std::filesystem::remove_all(Projects() + "/Game2000");
    FDialogs.Calls.clear();
    action->trigger();
    ASSERT_EQ(FDialogs.Calls.size(), 1u);
    EXPECT_EQ(FDialogs.Calls[0].Kind, "message");
    EXPECT_TRUE(FDialogs.Calls[0].Text.startsWith(Str(SProjectVanished)));
}

namespace {

// A copy of the 2000 fixture game whose tree lists `maps` maps, each a copy of its first.
void MakeManyMaps(const std::string& game, int maps) {
    CopyTree(std::string(KELDRIN_FIXTURES) + "/games/Game2000", game);
    // Builds the map tree file: a fixed header, the number of maps, one entry per map id, then a
    // closing part, with numbers written by vint.
    std::string tree = "\x0A"
                       "LcfMapTree";
    // Variable-length integer: seven bits per byte, the most significant group first, the top bit
    // set on every byte but the last. For 300 the last byte is 44 (0x2C), and 300 >> 7 = 2 goes in
    // front as 0x82, giving 0x82 0x2C.
    auto vint = [](std::uint32_t n) {
        std::string out(1, char(n & 0x7F));
        while (n >>= 7)
            out.insert(out.begin(), char((n & 0x7F) | 0x80));
        return out;
    };
    tree += vint(std::uint32_t(maps));
    for (int id = 1; id <= maps; ++id)
        tree += vint(std::uint32_t(id)) + std::string("\x04\x01\x01", 3) + std::string(1, '\0');
    tree += vint(0) + vint(1) + std::string(1, '\0');
    WriteFile(game + "/RPG_RT.lmt", tree);
    const std::string map = ReadFile(game + "/Map0001.lmu");
    // Every listed map gets a file, a copy of Map0001.lmu named by MapFileName.
    for (int id = 1; id <= maps; ++id)
        WriteFile(game + "/" + MapFileName(id), map);
}

} // namespace

TEST_F(KeldrinActions, CancelStopsTheCheckAndSaysSo) {
    // The check waits after its first map until the test has pressed Cancel: the cancel lands while maps
    // are still to be read, every time.
    constexpr int Maps = 40;
    const std::string game = Projects() + "/Big";
    MakeManyMaps(game, Maps);
    // Set once Cancel has been pressed; the check's Progress callback waits on it.
    std::promise<void> pressed;
    std::shared_future<void> released = pressed.get_future().share();
    // Set by the callback as it starts waiting, so the test knows the check is held after its
    // first map.
    std::atomic<bool> waiting{false};
    // The total the check reports, -1 until its first report.
    std::atomic<std::int32_t> listed{-1};
    TCheckOptions options;
    // Called on the check's own thread, since it blocks while the test's thread clicks Cancel. It
    // captures its own copy of the shared future, and each copy may be waited on by its own
    // thread. The 20-second bound keeps a failed test from holding the check forever.
    options.Progress = [&, released](std::int32_t done, std::int32_t all) {
        listed = all;
        if (done == 1) {
            waiting = true;
            released.wait_for(std::chrono::seconds(20));
        }
    };
    // The dialog starts its check as it is built; this test drives it directly instead of through
    // the form.
    TCheckGameDlg dialog(game, {}, options, FForm.get(), &FDialogs);
    // Up to 2000 waits of 5 ms for the callback to be reached.
    for (int i = 0; i < 2000 && !waiting; ++i)
        QTest::qWait(5);
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(dialog.Running());
    // The progress bar shows whenever the dialog is on screen.
    EXPECT_TRUE(dialog.ProgressBar->isVisible() || !dialog.isVisible());
    dialog.CancelBtn->click();
    // The status changes at once, before the check has stopped.
    EXPECT_EQ(dialog.StatusLbl->text(), Str(SCheckCancelling));
    // Releases the held check, which then ends early.
    pressed.set_value();
    ASSERT_TRUE(WaitForCheck(dialog));
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_FALSE(dialog.Passed());
    ASSERT_TRUE(dialog.Result().has_value());
    // The check had listed all 40 maps before the cancel.
    EXPECT_EQ(listed, Maps);
    // The second reader may finish the map it holds; no map after the cancel is begun.
    EXPECT_LT(dialog.Result()->Data.MapsRead, Maps / 2 + 2);
    EXPECT_TRUE(dialog.StatusLbl->text().startsWith(QStringLiteral("The check was cancelled")))
        << dialog.StatusLbl->text().toStdString();
    EXPECT_FALSE(dialog.StandaloneBtn->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(KeldrinActions, CheckGameFilesClosesAtOnceWhileItRuns) {
    // 3000 maps, so the check is still running when the dialog is closed.
    MakeManyMaps(Projects() + "/Big", 3000);
    FForm->ProjectsCombo->Rescan();
    FForm->ProjectsCombo->setCurrentIndex(0);
    QAction* action = FForm->findChild<QAction*>(QStringLiteral("CheckGameAction"));
    // Closed at once: the dialog waits for its thread, nothing is left running.
    FDialogs.ModalAnswers.push_back([&](QDialog& form) {
        // Rejected at once, while the check runs.
        form.reject();
        return int(mrCancel);
    });
    action->trigger();
    // The cursor is restored once the dialog has waited for its thread.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(KeldrinActions, CheckReportTakesAChosenPackageFolderAndSavesItself) {
    const std::string games = std::string(KELDRIN_FIXTURES) + "/games";
    const std::string game = Projects() + "/Game2000";
    CopyTree(games + "/Game2000", game);
    TCheckSettings settings;
    // Default settings name no package, so the first check runs without one.
    TCheckGameDlg dialog(game, settings, {}, FForm.get(), &FDialogs);
    ASSERT_TRUE(WaitForCheck(dialog));
    EXPECT_TRUE(dialog.PackagesLbl->text().contains(QStringLiteral("No run-time package")));
    // The package chosen by hand, as the command's --rtp.
    FDialogs.FolderAnswers.push_back(Q(games + "/rtp2000"));
    // Choosing a folder runs the check again with that package.
    dialog.PackagesBtn->click();
    ASSERT_TRUE(WaitForCheck(dialog));
    EXPECT_TRUE(dialog.PackagesLbl->text().contains(Q(games + "/rtp2000")));
    ASSERT_TRUE(dialog.Result().has_value());
    // Some files are now found only in the package.
    EXPECT_GT(dialog.Result()->RuntimeOnlyCount(), 0u);

    // Saved whole, in the window's language, beside the project by default.
    const std::string saved = FDir / "report.txt";
    // The answer to the save box, whose offered name, checked below, is the project path with -
    // check.txt appended.
    FDialogs.SaveAnswers.push_back(Q(saved));
    dialog.SaveBtn->click();
    EXPECT_EQ(FDialogs.Calls.back().Text, Q(game) + QStringLiteral(" - check.txt"));
    // The saved file holds exactly the report the dialog shows, status line included.
    EXPECT_EQ(Q(ReadFile(saved)), dialog.ReportText());
    EXPECT_TRUE(dialog.ReportText().contains(dialog.StatusLbl->text()));
}

TEST_F(KeldrinActions, MakeStandaloneFromTheCheckAsksCopiesOrChangesNothing) {
    const std::string games = std::string(KELDRIN_FIXTURES) + "/games";
    const std::string game = Projects() + "/Game2000";
    CopyTree(games + "/Game2000", game);
    CompleteGame2000(game); // only the run-time package lacks
    // The settings are a link out of the project, which is never written: the flag cannot be set.
    const std::string outside = FDir / "outside.ini";
    std::filesystem::rename(game + "/RPG_RT.ini", outside);
    std::filesystem::create_symlink(outside, game + "/RPG_RT.ini");
    FForm->Environment.Set("RPG2K_RTP_PATH", games + "/rtp2000");
    FForm->ProjectsCombo->Rescan();
    // The game's title begins with Check 2000, and its entry is found by that.
    FForm->ProjectsCombo->setCurrentIndex(
        FForm->ProjectsCombo->findText(QStringLiteral("Check 2000"), Qt::MatchStartsWith));
    ASSERT_EQ(FForm->ProjectsCombo->GetSelectedProject()->GetFolderName(), "Game2000");
    EXPECT_EQ(FForm->RTPReqLbl->text(), Str(SYes));
    // Every path under the game before the action, to show that a refusal and a failure leave the
    // tree as it was.
    const std::vector<std::string> before = FolderTree(game);
    const std::string settings = ReadFile(outside);

    FDialogs.ModalAnswers.push_back([&](QDialog& form) {
        auto& dialog = dynamic_cast<TCheckGameDlg&>(form);
        EXPECT_TRUE(WaitForCheck(dialog));
        EXPECT_TRUE(dialog.StandaloneBtn->isEnabled());
        // Seven files are found only in the package.
        const auto copies = static_cast<int>(dialog.Result()->RuntimeOnlyCount());
        EXPECT_EQ(copies, 7);

        // Declined: nothing happens.
        FDialogs.MessageAnswers.push_back(mrNo);
        dialog.StandaloneBtn->click();
        EXPECT_EQ(LastType(), TMsgDlgType::Confirmation);
        // The question states how many files would be copied.
        EXPECT_TRUE(LastBox().second.contains(QStringLiteral("(7)"))) << LastBox().second.toStdString();
        EXPECT_EQ(FolderTree(game), before);

        // Accepted, but the flag cannot be written: the copies are taken out again, and the box says so.
        FDialogs.MessageAnswers.push_back(mrYes);
        dialog.StandaloneBtn->click();
        EXPECT_EQ(LastType(), TMsgDlgType::Error);
        EXPECT_TRUE(LastBox().second.startsWith(
            QStringLiteral("The game was not made standalone, and nothing was changed.")))
            << LastBox().second.toStdString();
        // The tree and the linked settings are as before, and the dialog reports no change to the
        // project.
        EXPECT_EQ(FolderTree(game), before);
        EXPECT_EQ(ReadFile(outside), settings);
        EXPECT_FALSE(dialog.ChangedProject());
        EXPECT_TRUE(dialog.StandaloneBtn->isEnabled());

        // The settings in the project: the files are copied, the flag set, and the game checked again.
        std::filesystem::remove(game + "/RPG_RT.ini");
        // The link is replaced by the real file, so the flag can be written this time.
        std::filesystem::rename(outside, game + "/RPG_RT.ini");
        FDialogs.MessageAnswers.push_back(mrYes);
        dialog.StandaloneBtn->click();
        EXPECT_EQ(LastType(), TMsgDlgType::Information);
        EXPECT_TRUE(LastBox().second.contains(QStringLiteral("Files copied into the project: 7 (")))
            << LastBox().second.toStdString();
        EXPECT_TRUE(dialog.ChangedProject());
        // Making the game standalone starts a new check, which is waited for here.
        EXPECT_TRUE(WaitForCheck(dialog));
        EXPECT_TRUE(dialog.Passed()) << dialog.ReportText().toStdString();
        EXPECT_EQ(dialog.Result()->RuntimeOnlyCount(), 0u);
        EXPECT_FALSE(dialog.StandaloneBtn->isEnabled());
        EXPECT_EQ(dialog.StatusLbl->text(), QStringLiteral("Every file the game uses is in the project."));
        return int(mrOk);
    });
    FForm->findChild<QAction*>(QStringLiteral("CheckGameAction"))->trigger();
    // The queued answer was used, so the check dialog was shown.
    EXPECT_TRUE(FDialogs.ModalAnswers.empty());
    // A copied file matches its package original byte for byte.
    EXPECT_EQ(ReadFile(game + "/Monster/Slime.png"), ReadFile(games + "/rtp2000/Monster/Slime.png"));
    EXPECT_NE(ReadFile(game + "/RPG_RT.ini").find("FullPackageFlag=1\r\n"), std::string::npos);
    // The panel follows the project it changed.
    EXPECT_EQ(FForm->RTPReqLbl->text(), Str(SNo));
}

TEST_F(KeldrinActions, CheckHintsAtTheCodePageTheNamesLookLike) {
    using namespace keldrin::test::lcfdata;
    // Big5 names in a game that declares no code page: its walking graphic is found only in Big5.
    const TCodePage big5(950);
    // Eight actors, numbered from 1, each with a Big5 name and the Big5 graphic name.
    std::vector<std::pair<int, std::string>> actors;
    for (const char* name : {"勇者傳說", "亞歷克斯", "布萊恩", "藥草", "鋼鐵之劍", "魔法師",
                             "要在旅館休息嗎？", "歡迎你，旅行者。這個村莊離魔王的城堡最遠。"})
        actors.emplace_back(static_cast<int>(actors.size() + 1),
                            Chunk(0x01, *big5.FromUtf8(name)) + Chunk(0x03, *big5.FromUtf8("勇者")));
    WriteFile(FHero + "/RPG_RT.ldb",
              File("LcfDataBase", Chunk(0x0B, Records(actors)) + Chunk(0x16, std::string(1, '\0'))));
    MakeDirs(FHero + "/CharSet");
    // The graphic exists under the name as written here, which the check finds only when it reads
    // the names in code page 950.
    WriteFile(FHero + "/CharSet/勇者.png", "png");
    TCheckGameDlg dialog(FHero, CheckSettingsOf(TProjectInfos(FHero)), {}, FForm.get(), &FDialogs);
    ASSERT_TRUE(WaitForCheck(dialog));
    ASSERT_TRUE(dialog.Result().has_value());
    // No hint can show if the system already reads in 950.
    if (dialog.Result()->CodePage == 950)
        GTEST_SKIP() << "the locale's code page is 950 already";
    // The check names 950 as the better code page, and one missing name was found in it.
    EXPECT_EQ(dialog.Result()->BetterCodePage, 950);
    EXPECT_FALSE(dialog.HintLbl->isHidden());
    EXPECT_EQ(dialog.HintLbl->text(),
              QStringLiteral("The names look like code page 950, while the check read them in code page %1, "
                             "this system's. Missing names found in code page 950: 1. Choose "
                             "\u201C%2\u201D in the project menu to declare it.")
                  .arg(dialog.Result()->CodePage)
                  .arg(Str(SCodePageAction)));
    EXPECT_TRUE(dialog.ReportText().contains(dialog.HintLbl->text()));

    // Declared, the names resolve and nothing is hinted.
    WriteFile(FHero + "/RPG_RT.ini", "[RPG_RT]\r\n[EasyRPG]\r\nEncoding=950\r\n");
    // A new dialog reads the declaration from the settings.
    TCheckGameDlg declared(FHero, CheckSettingsOf(TProjectInfos(FHero)), {}, FForm.get(), &FDialogs);
    ASSERT_TRUE(WaitForCheck(declared));
    EXPECT_EQ(declared.Result()->MissingCount(), 0u);
    EXPECT_TRUE(declared.HintLbl->isHidden());
}

TEST_F(KeldrinActions, CodePageDeclaresWhatTheTitleIsReadIn) {
    // A Big5 title under the Western code page of the test's locale.
    const std::string title = "骰子勇者傳說：巨龍的寶藏與遠方的城堡";
    // The title is written in Big5 bytes, which the locale's code page misreads.
    WriteFile(FHero + "/RPG_RT.ini", "[RPG_RT]\r\nGameTitle=" + *TCodePage(950).FromUtf8(title) + "\r\n");
    FForm->ProjectsCombo->Rescan();
    FForm->ProjectsComboChange(FForm->ProjectsCombo);
    QAction* action = FForm->findChild<QAction*>(QStringLiteral("CodePageAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(FForm->actions().contains(action));
    FDialogs.Calls.clear();
    // The guess comes first after "none", and is chosen at the start.
    FDialogs.ChoiceAnswers.push_back(1);
    action->trigger();
    ASSERT_EQ(FDialogs.Calls.size(), 2u);
    EXPECT_EQ(FDialogs.Calls[0].Kind, "choose");
    ASSERT_GE(FDialogs.LastItems.size(), 14);
    EXPECT_TRUE(FDialogs.LastItems[0].startsWith(Str(SCodePageNone)));
    EXPECT_EQ(FDialogs.LastItems[1],
              QStringLiteral("950 \u2013 Traditional Chinese (Big5)") + Str(SCodePageGuessed));
    EXPECT_EQ(FDialogs.LastCurrent, 1);
    EXPECT_EQ(FDialogs.Calls[1].Text, Str(SCodePageDone) + Q(title));
    EXPECT_NE(ReadFile(FHero + "/RPG_RT.ini").find("[EasyRPG]\r\nEncoding=950\r\n"), std::string::npos);
    // The title shows read in 950, in the label, or in its tooltip when it has one.
    EXPECT_EQ(FForm->ProjectNameLbl->toolTip().isEmpty() ? FForm->ProjectNameLbl->text()
                                                         : FForm->ProjectNameLbl->toolTip(),
              Q(title));

    // Cancelled, and the same again: unchanged.
    FDialogs.Calls.clear();
    // No answer is queued, so the choice box is cancelled.
    action->trigger();
    EXPECT_EQ(FDialogs.Calls.back().Text, Str(SCodePageUnchanged));
    FDialogs.Calls.clear();
    // The current item is chosen again.
    FDialogs.ChoiceAnswers.push_back(FDialogs.LastCurrent);
    action->trigger();
    EXPECT_EQ(FDialogs.Calls.back().Text, Str(SCodePageUnchanged));
    // None: the declaration goes.
    FDialogs.ChoiceAnswers.push_back(0);
    action->trigger();
    // Choosing none removes the Encoding key.
    EXPECT_EQ(ReadFile(FHero + "/RPG_RT.ini").find("Encoding="), std::string::npos);
}

// While an action's box is open, the folder changes (a project added, the selected one removed) and the
// list reads it inside the box's event loop. The action must go on with its own record of the project:
// under the sanitizer build, a use of what the reading freed fails the test.
TEST_F(KeldrinActions, EveryActionOutlivesAFolderChangeWhileItsBoxIsOpen) {
    struct TAction {
        const char* What;
        QPushButton* Button;
        std::function<void()> Answer; // queues the answers of the action's boxes
    };
    TFakePatcher::Status = 1;
    // Each action, with the answers its boxes need.
    const TAction actions[] = {
        {"title", FForm->RenameBtn, [&] { FDialogs.InputAnswers.push_back("New Title"); }},
        {"folder", FForm->MoveBtn, [&] { FDialogs.InputAnswers.push_back("New Folder"); }},
        {"run-time package", FForm->ChRTPReqBtn, [&] { FDialogs.MessageAnswers.push_back(mrNo); }},
        {"patch", FForm->HarmonyPatchBtn,
         [&] { FDialogs.ModalAnswers.push_back([](QDialog&) { return mrOk; }); }},
    };
    for (const TAction& action : actions) {
        SCOPED_TRACE(action.What);
        // Each action starts from a folder holding only a fresh Hero.
        std::filesystem::remove_all(Projects());
        FHero = MakeGame("Hero", "The Hero");
        // Switching the field away and back makes the list read the new folder.
        FForm->ProjectsDirEdit->SetText(Q(FDir.Path()));
        FForm->ProjectsDirEdit->SetText(Q(Projects()));
        ASSERT_TRUE(FForm->ProjectsCombo->GetSelectedProject());
        ASSERT_TRUE(action.Button->isEnabled());
        FDialogs.Calls.clear();
        bool changed = false;
        // On the first box only: add a game, delete Hero, and wait up to three seconds, inside the
        // box's event loop, for the list to notice.
        FDialogs.WhileOpen = [&](const TFakeDialogs::TCall&) {
            if (changed)
                return;
            changed = true;
            MakeGame("Added", "Added Game");
            std::filesystem::remove_all(FHero);
            for (int i = 0; i < 150 && FForm->ProjectsCombo->SelectedRemoved().empty(); ++i)
                QTest::qWait(20);
            EXPECT_EQ(FForm->ProjectsCombo->SelectedRemoved(), FHero);
        };
        action.Answer();
        action.Button->click();
        FDialogs.WhileOpen = nullptr;
        // The folder changed while a box was open.
        EXPECT_TRUE(changed);
        // The list shows the folder as it is; the removed project stays unselected.
        EXPECT_EQ(FForm->ProjectsCombo->count(), 1);
        EXPECT_EQ(FForm->ProjectsCombo->itemText(0), "Added Game  (In folder: Added)");
        // Added does not take the removed project's place in the selection.
        EXPECT_EQ(FForm->ProjectsCombo->GetSelectedProject(), nullptr);
        EXPECT_FALSE(Exists(FHero));
    }
}

// A title changed outside the window (by the command, by an editor) reaches the selected project's entry
// and panel by itself, and any other entry on F5.
TEST_F(KeldrinActions, TitlesChangedOnDiskReachTheListAndThePanel) {
    const std::string other = MakeGame("Other", "Other Game");
    FForm->ProjectsCombo->Rescan();
    ASSERT_EQ(FForm->ProjectsCombo->GetSelectedProject()->GetFolderName(), "Hero");
    FDialogs.Calls.clear();
    // Written by a separate record, as the command or an editor would write it.
    TProjectInfos(FHero).SetTitle("Changed Outside");
    // Up to 150 waits of 20 ms for the watch to refresh the panel.
    for (int i = 0; i < 150 && FForm->ProjectNameLbl->text() != "Changed Outside"; ++i)
        QTest::qWait(20);
    EXPECT_EQ(FForm->ProjectNameLbl->text(), "Changed Outside");
    EXPECT_EQ(FForm->ProjectsCombo->currentText(), "Changed Outside  (In folder: Hero)");

    TProjectInfos(other).SetTitle("Other Changed");
    // Other is not selected, so only F5 brings its new title into the list.
    QTest::keyClick(FForm.get(), Qt::Key_F5);
    EXPECT_EQ(FForm->ProjectsCombo->itemText(1), "Other Changed  (In folder: Other)");
    EXPECT_EQ(FForm->ProjectsCombo->GetSelectedProject()->GetFolderName(), "Hero");
    EXPECT_TRUE(FDialogs.Calls.empty()); // a refresh opens no box
}

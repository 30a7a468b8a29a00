// The window's release: the entry of the context menu, its dialog's controls, and a release made
// through it off the user-interface thread.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "window/DirectoryEdit.h"
#include "window/KeldrinUnit.h"
#include "window/PatchLangUnit.h"
#include "window/ReleaseDlg.h"
#include "WindowSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Polls Running() every 10 ms, at most 3000 times (about 30 seconds), so the event loop runs and
// delivers the progress the worker thread queues. It returns false if the release is still running
// after that.
bool WaitForRelease(TReleaseDlg& dialog) {
    for (int i = 0; i < 3000 && dialog.Running(); ++i)
        QTest::qWait(10);
    QTest::qWait(20); // the last queued progress
    return !dialog.Running();
}

// The fixture gives a temporary folder, a projects folder that the editors' settings name, and
// scripted boxes in FDialogs.
class ReleaseDialog : public TWindowTest {};

} // namespace

TEST_F(ReleaseDialog, ReleasesTheSelectedGameAndShowsTheSummary) {
    const std::string games = std::string(KELDRIN_FIXTURES) + "/games";
    // The copy goes under Projects(), so the rescan below finds it as a project.
    CopyTree(games + "/Game2003", Projects() + "/Game2003");
    // Functions() resets the fake patcher's answers and its recorded calls before the form takes
    // them.
    TKeldrinForm form(FDialogs, TFakePatcher::Functions());
    TSelLangDlg lang(&form);
    form.SelLangDlg = &lang;
    form.show();
    form.ProjectsCombo->Rescan();
    // Index 0 must be the copied game; the assertion stops the test before any release if another
    // project came first.
    form.ProjectsCombo->setCurrentIndex(0);
    ASSERT_EQ(form.ProjectsCombo->GetSelectedProject()->GetFolderName(), "Game2003");
    QAction* action = form.findChild<QAction*>(QStringLiteral("ReleaseAction"));
    ASSERT_NE(action, nullptr);
    // The action must be one of the form's own actions, not only a child object found by its name.
    EXPECT_TRUE(form.actions().contains(action));

    const std::string out = FDir / "out";
    // Answers are taken in the order of the Browse calls: the package folder first, then the
    // output folder.
    FDialogs.FolderAnswers = {Q(games + "/rtp2003"), Q(out)};
    QString status, summary;
    bool releaseWasOff = false, wasRunning = false;
    // The action's ShowModal runs this in place of the dialog's loop. It drives the controls and
    // copies what it sees into locals, which are checked once trigger returns.
    FDialogs.ModalAnswers.push_back([&](QDialog& opened) {
        auto& dialog = dynamic_cast<TReleaseDlg&>(opened);
        // Nothing to release into yet.
        releaseWasOff = !dialog.ReleaseBtn->isEnabled();
        dialog.PackageEdit->Browse();
        dialog.OutputEdit->Browse();
        dialog.WindowsCheck->setChecked(false);
        dialog.AllowMissingCheck->setChecked(true); // two files of the fixture are nowhere
        EXPECT_TRUE(dialog.ReleaseBtn->isEnabled());
        dialog.ReleaseBtn->click();
        // This is read right after click, so the release must already be running on another thread
        // with Close disabled.
        wasRunning = dialog.Running() && !dialog.CloseBtn->isEnabled();
        EXPECT_TRUE(WaitForRelease(dialog));
        status = dialog.StatusLbl->text();
        summary = dialog.SummaryMemo->toPlainText();
        // The bar ends at 100 for a finished release and at 0 for one that did not finish.
        EXPECT_EQ(dialog.ProgressBar->value(), dialog.Done() ? 100 : 0);
        EXPECT_TRUE(dialog.CloseBtn->isEnabled());
        return int(mrOk);
    });
    // Triggering opens the dialog through FDialogs and runs the queued answer before this returns.
    action->trigger();
    EXPECT_TRUE(releaseWasOff);
    EXPECT_TRUE(wasRunning);
    EXPECT_TRUE(status.contains(QStringLiteral("checked again")))
        << status.toStdString() << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("web: "))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("easyrpg: "))) << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("windows: "))) << summary.toStdString();
    EXPECT_TRUE(std::filesystem::exists(out + "/web/Game2003/index.json"));
    EXPECT_TRUE(std::filesystem::exists(out + "/easyrpg/Game2003/RPG_RT.LDB"));
    EXPECT_TRUE(std::filesystem::exists(out + "/RELEASE.txt"));
    // With Windows unchecked, no Windows build is made and no archive is written beside the
    // release.
    EXPECT_FALSE(std::filesystem::exists(out + "/Game2003.zip"));

    // Again into the same folder: refused, said so, and the first release stays.
    FDialogs.FolderAnswers = {Q(out)};
    FDialogs.ModalAnswers.push_back([&](QDialog& opened) {
        auto& dialog = dynamic_cast<TReleaseDlg&>(opened);
        dialog.OutputEdit->Browse();
        dialog.ReleaseBtn->click();
        EXPECT_TRUE(WaitForRelease(dialog));
        // The refused release must not count as done.
        EXPECT_FALSE(dialog.Done());
        status = dialog.StatusLbl->text();
        summary = dialog.SummaryMemo->toPlainText();
        return int(mrOk);
    });
    action->trigger();
    EXPECT_TRUE(status.contains(QStringLiteral("nothing was left behind"))) << status.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("exists already"))) << summary.toStdString();
    EXPECT_TRUE(std::filesystem::exists(out + "/web/Game2003/index.json"));
}

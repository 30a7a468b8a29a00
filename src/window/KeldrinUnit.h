// KeldrinUnit: the main window (the projects folder, the list, the project's facts and its actions).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QIcon>
#include <QWidget>

#include "platform/Environment.h"
#include "formats/IniFile.h"
#include "project/ProjectInfos.h"
#include "window/Dialogs.h"
#include "window/OverrideCursor.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeySequence;
class QLabel;
class QMenu;
class QPushButton;

// The form compiled from KeldrinUnit.ui; only the window's source sees it.
namespace Ui {
class TKeldrinForm;
}

namespace keldrin {

class TDirectoryEdit;
class TProjectsCombo;
class TSelLangDlg;

// Makes Enter (and Return) press the button it is installed on while the button has the focus.
class TEnterPresses : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the project menu on Shift+F10 and the Menu key where a control would take them for its own.
class TMenuKeys : public QObject {
public:
    std::function<void()> Open;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// How the keyboard reaches the project menu and its entries, for the tooltips and the F1 box.
QString ProjectMenuKeysText();

// The box text for a folder rename that did not happen, by its reason.
QString MoveFailureText(const TRenameOutcome& outcome);

// The two functions of the patcher library that the window calls; the program binds them to the
// library at load time, a test to functions of its own.
struct TPatcherFunctions {
    std::int32_t (*GetPatchStatus)(const char* exePath);
    std::int32_t (*PatchFile)(const char* exePath, std::int32_t language);
};
TPatcherFunctions LibraryPatcher();

// The main window. Its controls (named as in the form file) are members; the handlers carry the
// names of the events they are bound to.
class TKeldrinForm : public QWidget {
public:
    // Creates the controls, among them the projects list, which scans the default projects folder at
    // once; the handlers are bound only afterwards, so that scan reaches none of them.
    explicit TKeldrinForm(IDialogs& dialogs, TPatcherFunctions patcher = LibraryPatcher(),
                          QWidget* parent = nullptr);
    ~TKeldrinForm() override;

    // The controls, made from the form file and owned by the window.
    TProjectsCombo* ProjectsCombo = nullptr;
    QLabel* ChooseProjectLbl = nullptr;
    QLabel* ProjectDirLbl = nullptr;
    TDirectoryEdit* ProjectsDirEdit = nullptr;
    QGroupBox* ProjectInfoBox = nullptr;
    QLabel* FilesDescLbl = nullptr;
    QLabel* FilesLbl = nullptr;
    QLabel* SizeDescLbl = nullptr;
    QLabel* SizeLbl = nullptr;
    QLabel* DBSizeDescLbl = nullptr;
    QLabel* DBSizeLbl = nullptr;
    QLabel* MapCountDescLbl = nullptr;
    QLabel* MapCountLbl = nullptr;
    QLabel* RTPReqDescLbl = nullptr;
    QLabel* RTPReqLbl = nullptr;
    QGroupBox* ActionsBox = nullptr;
    QPushButton* RenameBtn = nullptr;
    QPushButton* MoveBtn = nullptr;
    QPushButton* ChRTPReqBtn = nullptr;
    QGroupBox* LaunchBox = nullptr;
    QCheckBox* TestPlayCheck = nullptr;
    QCheckBox* ShowTitleCheck = nullptr;
    QCheckBox* WindowCheck = nullptr;
    QPushButton* LaunchBtn = nullptr;
    QLabel* IconImg = nullptr;
    QLabel* ProjectNameLbl = nullptr;
    QFrame* IconBevel = nullptr;
    QPushButton* HarmonyPatchBtn = nullptr;
    QFrame* Divider = nullptr;

    // The project's tools (also the window's context menu). Add an entry with AddProjectAction.
    QMenu* ProjectMenu = nullptr;

    // The language dialog of the patch, made once at start-up.
    TSelLangDlg* SelLangDlg = nullptr;
    TPatcherFunctions Patcher;
    // Where the player and its log folder come from: the process's environment as the window was made,
    // unless its owner hands in another.
    TEnvironment Environment = TEnvironment::FromProcess();

    void FormShow(QObject* sender);
    void EnableControls(bool on);
    void ProjectsDirEditChange(QObject* sender);
    void ProjectsComboChange(QObject* sender);
    void RenameBtnClick(QObject* sender);
    void MoveBtnClick(QObject* sender);
    void ChRTPReqBtnClick(QObject* sender);
    void LaunchBtnClick(QObject* sender);
    void HarmonyPatchBtnClick(QObject* sender);
    void ProjectsDirEditDblClick(QObject* sender);
    // The program's name and version in a box.
    void AboutClick(QObject* sender);
    // The check of the selected game's files, in a dialog of its own.
    void CheckGameClick(QObject* sender);
    void ReleaseClick(QObject* sender);
    // The code page the game declares for its texts, chosen from the ones games use.
    void CodePageClick(QObject* sender);
    void EngineClick(QObject* sender);
    // After the list read its folder anew and the selection changed: the panel follows.
    void ProjectsComboRescan(QObject* sender);
    // Adds an entry to the project menu (before the version's), with its shortcut and handler.
    QAction* AddProjectAction(const QString& name, const QString& text, const QKeySequence& keys,
                              void (TKeldrinForm::*handler)(QObject*));
    void OpenProjectMenu();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Runs a handler as an event does: an error that escapes it ends it and shows in the general error
    // box, and never reaches Qt's event loop. A handler run from inside another passes its errors on.
    void Handle(const std::function<void()>& handler);
    // The title and folder renames: one sequence with their own read, write and texts; write gives the
    // project's title as it now reads, or nullopt when the change was refused or failed.
    void
    RenameAction(const std::function<std::string(const TProjectInfos&)>& read,
                 const std::function<std::optional<std::string>(TProjectInfos&, const std::string&)>& write,
                 int caption, int prompt, int unchanged, int done, const std::function<QString()>& failed);
    // The selected project, or null; when it vanished from disk since it was listed, one box says so,
    // the list is read anew, and null comes back.
    std::optional<TProjectInfos> SelectedProjectStillThere();
    // The panel of the selected project, read anew; with `warn`, a missing database or maps get a box.
    void ShowSelectedProject(bool warn);
    // F5: the folder, every entry and the panel read anew.
    void ReadAllAnew();
    // The screen readers' names of the controls.
    void NameControls();
    void ShowEmptyFolderGuidance();
    int Message(int textId, TMsgDlgType type, unsigned buttons);
    void ChooseFont();

    std::unique_ptr<Ui::TKeldrinForm> FUi;
    IDialogs& FDialogs;
    TEnterPresses FEnterPresses;
    TMenuKeys FMenuKeys;
    // The busy cursor for a moment after a game was started.
    std::unique_ptr<TOverrideCursor> FStartingGame;
    int FHandlerDepth = 0;
    bool FCentred = false;
    // The show handler runs: the window is not on the screen yet.
    bool FStarting = false;
    // The busy cursor while a handler works; none while the window starts, when nobody sees a cursor
    // over it and loading the cursor's theme would cost the start more than the work.
    std::unique_ptr<TOverrideCursor> BusyCursor() const;
};

// The caption of the general error box: the program file's name up to its first full stop, every
// character after the first in lower case.
QString ApplicationTitle();
// The text of the general error box: the error's message, with a full stop added when its last
// character comes after the full stop in the character table.
QString ExceptionText(const std::string& message);

} // namespace keldrin

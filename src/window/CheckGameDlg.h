// The check dialog: the game check as a report in the window's language, with its progress.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include <QDialog>

#include "game/GameCheck.h"
#include "platform/TwoThreads.h"
#include "window/OverrideCursor.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace keldrin {

class IDialogs;

// Shows the check of one game's files as a report in the window's language: a summary a game maker
// reads, then the files by kind, each with where the game uses it. The check runs on a thread of its own
// from the dialog's creation, with a bar of the maps read, and can be cancelled; closing the dialog
// cancels a check that still runs. The run-time package folder can be chosen, and the game made
// standalone from here.
class TCheckGameDlg : public QDialog {
public:
    // The settings are read by the caller, on the user-interface thread, where the program's own code
    // page converters live. `dialogs` answers the boxes of the dialog's own actions (none without).
    TCheckGameDlg(std::string folder, const TCheckSettings& settings, TCheckOptions options,
                  QWidget* parent = nullptr, IDialogs* dialogs = nullptr);
    ~TCheckGameDlg() override;

    QLabel* StatusLbl = nullptr;   // the summary
    QLabel* HintLbl = nullptr;     // the code page hint, hidden when there is none
    QLabel* PackagesLbl = nullptr; // where the run-time package was looked for
    QProgressBar* ProgressBar = nullptr;
    QTreeWidget* ReportTree = nullptr;
    QPushButton* PackagesBtn = nullptr;
    QPushButton* StandaloneBtn = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    bool Running() const { return FRunning; }
    // Whether the finished check found everything (false while it runs).
    bool Passed() const { return FPassed; }
    // Whether the last check ended by a cancel.
    bool Cancelled() const { return FCancelled; }
    // The last finished check (empty while none finished).
    const std::optional<TGameCheck>& Result() const { return FResult; }
    // The whole report as text, in the window's language, for the clipboard or a file.
    QString ReportText() const;
    // Whether the game was made standalone from here (its settings changed).
    bool ChangedProject() const { return FChangedProject; }

    void CancelBtnClick(QObject* sender);
    void PackagesBtnClick(QObject* sender);
    void StandaloneBtnClick(QObject* sender);
    void CopyBtnClick(QObject* sender);
    void SaveBtnClick(QObject* sender);

protected:
    void reject() override;

private:
    void Start();
    void Stop();
    void Finished(std::shared_ptr<TGameCheck> check, const std::string& error);
    void ShowProgress();
    void ShowHint();
    void ShowPackages();
    void FillTree(const TGameCheck& check);
    QString Summary(const TGameCheck& check) const;

    std::string FFolder;
    TCheckSettings FSettings;
    TCheckOptions FOptions;
    IDialogs* FDialogs;
    std::optional<TGameCheck> FResult;
    std::atomic<bool> FCancel{false};
    std::atomic<std::int32_t> FMapsDone{0};
    std::atomic<std::int32_t> FMapsListed{-1};
    bool FRunning = false;
    bool FPassed = false;
    bool FCancelled = false;
    bool FChangedProject = false;
    QTimer* FProgressTimer = nullptr;
    std::unique_ptr<TOverrideCursor> FBusy;
    THelperThread FWorker;
};

} // namespace keldrin

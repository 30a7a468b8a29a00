// The release dialog: a release of one game, its targets, its progress and its manifest.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QDialog>

#include "game/Release.h"
#include "window/OverrideCursor.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace keldrin {

class TDirectoryEdit;

// Makes a release of one game: the targets to write, the output folder and a run-time package folder
// to search first, then the release on a thread of its own with its progress, and the manifest's
// summary at the end. Closing the dialog cancels a release that still runs (it leaves nothing behind).
class TReleaseDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TReleaseDlg)

public:
    // The settings are read by the caller, on the user-interface thread. `packages` gives the run-time
    // package folders for the engine, the given folder first.
    using TPackages =
        std::function<std::vector<TRuntimePackageFolder>(bool is2003, const std::vector<std::string>& given)>;
    TReleaseDlg(
        std::string folder, const TCheckSettings& settings, TPackages packages,
        std::function<std::optional<QString>(const QString& instruction, const QString& start)> browse,
        QWidget* parent = nullptr);
    ~TReleaseDlg() override;

    QCheckBox* WindowsCheck = nullptr;
    QCheckBox* WebCheck = nullptr;
    QCheckBox* EasyRpgCheck = nullptr;
    QCheckBox* UnusedCheck = nullptr;
    QCheckBox* WithoutPackageCheck = nullptr;
    QCheckBox* AllowMissingCheck = nullptr;
    TDirectoryEdit* OutputEdit = nullptr;
    TDirectoryEdit* PackageEdit = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* StatusLbl = nullptr;
    QPlainTextEdit* SummaryMemo = nullptr;
    QPushButton* ReleaseBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    bool Running() const { return FRunning; }
    // Whether the last release was written.
    bool Done() const { return FDone; }
    void ReleaseBtnClick(QObject* sender);
    void CancelBtnClick(QObject* sender);

protected:
    void reject() override;

private:
    void UpdateButtons();
    void Progressed(const TReleaseProgress& progress);
    void Finished(const TReleaseOutcome& outcome, const std::string& error);

    std::string FFolder;
    TCheckSettings FSettings;
    TPackages FPackages;
    std::atomic<bool> FCancel{false};
    bool FRunning = false;
    bool FDone = false;
    std::unique_ptr<TOverrideCursor> FBusy;
    std::thread FWorker;
};

} // namespace keldrin

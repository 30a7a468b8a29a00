#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <QDialog>

#include "game/GameCheck.h"
#include "window/OverrideCursor.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace keldrin {

// Shows the check of one game's files. The check runs on a thread of its own from the dialog's
// creation, under the busy cursor, and can be cancelled; the report replaces the progress text when it
// is done. Closing the dialog cancels a check that still runs.
class TCheckGameDlg : public QDialog {
public:
    // The settings are read by the caller, on the user-interface thread, where the program's own code
    // page converters live.
    TCheckGameDlg(std::string folder, const TCheckSettings& settings, TCheckOptions options,
                  QWidget* parent = nullptr);
    ~TCheckGameDlg() override;

    QLabel* StatusLbl = nullptr;
    QPlainTextEdit* ReportMemo = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    bool Running() const { return FRunning; }
    // Whether the finished check found everything (false while it runs).
    bool Passed() const { return FPassed; }
    void CancelBtnClick(QObject* sender);

protected:
    void reject() override;

private:
    void Finished(const std::string& report, bool passed, bool cancelled, const std::string& error);

    std::atomic<bool> FCancel{false};
    bool FRunning = true;
    bool FPassed = false;
    std::unique_ptr<TOverrideCursor> FBusy;
    std::thread FWorker;
};

} // namespace keldrin

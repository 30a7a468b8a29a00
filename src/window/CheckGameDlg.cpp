#include "window/CheckGameDlg.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "project/RM2kMain.h"
#include "window/Texts.h"

namespace keldrin {

TCheckGameDlg::TCheckGameDlg(std::string folder, const TCheckSettings& settings, TCheckOptions options,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CheckGameDlg"));
    setWindowTitle(Str(SCheckCaption));
    resize(800, 520);
    StatusLbl = new QLabel(Str(SCheckRunning), this);
    StatusLbl->setObjectName(QStringLiteral("StatusLbl"));
    StatusLbl->setWordWrap(true);
    ReportMemo = new QPlainTextEdit(this);
    ReportMemo->setObjectName(QStringLiteral("ReportMemo"));
    ReportMemo->setReadOnly(true);
    ReportMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ReportMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ReportMemo->setAccessibleName(Str(SCheckCaption));
    CancelBtn = new QPushButton(Str(SCancelButton), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CloseBtn = new QPushButton(Str(SCloseButton), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StatusLbl);
    layout->addWidget(ReportMemo, 1);
    layout->addLayout(buttons);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(CancelBtn); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn->setDefault(true);

    FBusy = std::make_unique<TOverrideCursor>(Qt::BusyCursor);
    options.Cancel = &FCancel;
    FWorker = std::thread([this, folder = std::move(folder), settings, options = std::move(options)] {
        std::string report, error;
        bool passed = false, cancelled = false;
        try {
            const TGameCheck check = CheckGameFolder(folder, settings, options);
            report = FormatCheckReport(check);
            passed = check.Passed();
            cancelled = check.Data.Cancelled;
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Queued to the dialog's thread; dropped unread when the dialog is gone by then.
        QMetaObject::invokeMethod(
            this, [this, report, passed, cancelled, error] { Finished(report, passed, cancelled, error); },
            Qt::QueuedConnection);
    });
}

TCheckGameDlg::~TCheckGameDlg() {
    FCancel = true;
    if (FWorker.joinable())
        FWorker.join();
}

void TCheckGameDlg::CancelBtnClick(QObject*) {
    if (!FRunning)
        return;
    FCancel = true;
    StatusLbl->setText(Str(SCheckCancelling));
    CancelBtn->setEnabled(false);
}

void TCheckGameDlg::reject() {
    // Esc or the window's close button: a running check is told to stop; the destructor waits for it.
    FCancel = true;
    QDialog::reject();
}

void TCheckGameDlg::Finished(const std::string& report, bool passed, bool cancelled,
                             const std::string& error) {
    FRunning = false;
    FPassed = passed;
    FBusy.reset();
    if (!error.empty())
        StatusLbl->setText(Str(SCheckError) + QString::fromUtf8(error.c_str()));
    else
        StatusLbl->setText(Str(cancelled ? SCheckCancelled : passed ? SCheckPassed : SCheckFailed));
    ReportMemo->setPlainText(QString::fromUtf8(report.c_str()));
    CancelBtn->hide();
    CloseBtn->setEnabled(true);
    CloseBtn->setDefault(true);
    CloseBtn->setFocus();
}

} // namespace keldrin

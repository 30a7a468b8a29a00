// The release dialog: a release of one game, its targets, its progress and its manifest.
#include "window/ReleaseDlg.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "project/ProjectInfos.h"
#include "project/RM2kMain.h"
#include "window/DirectoryEdit.h"
#include "window/FormStyle.h"
#include "window/Reasons.h"
#include "window/Translations.h"

namespace keldrin {

namespace {

// Casts to the signed size FormatSize takes and turns its UTF-8 text into a QString for the
// summary.
QString SizeText(std::uint64_t bytes) {
    return Utf8(TProjectInfos::FormatSize(static_cast<std::int64_t>(bytes)));
}

} // namespace

// Builds every control and names each with setObjectName, so findChild can reach it by that name.
// All three targets start ticked and the output folder empty, so the Release button starts
// disabled.
TReleaseDlg::TReleaseDlg(
    std::string folder, const TCheckSettings& settings, TPackages packages,
    std::function<std::optional<QString>(const QString& instruction, const QString& start)> browse,
    QWidget* parent)
    : QDialog(parent), FFolder(std::move(folder)), FSettings(settings), FPackages(std::move(packages)) {
    setObjectName(QStringLiteral("ReleaseDlg"));
    setWindowTitle(tr("Release"));
    resize(720, 560);

    auto* targets = new QGroupBox(tr("Targets"), this);
    WindowsCheck = new QCheckBox(tr("&Windows: a zip archive of the game"), targets);
    WebCheck = new QCheckBox(tr("We&b: a folder for EasyRPG's web player, with its file index"), targets);
    EasyRpgCheck = new QCheckBox(tr("&EasyRPG Player: a folder for Linux, Android and handhelds"), targets);
    WindowsCheck->setObjectName(QStringLiteral("WindowsCheck"));
    WebCheck->setObjectName(QStringLiteral("WebCheck"));
    EasyRpgCheck->setObjectName(QStringLiteral("EasyRpgCheck"));
    auto* targetsLayout = new QVBoxLayout(targets);
    // Each toggle re-runs UpdateButtons, so Release turns off as soon as no target is ticked.
    for (QCheckBox* box : {WindowsCheck, WebCheck, EasyRpgCheck}) {
        box->setChecked(true);
        targetsLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { UpdateButtons(); });
    }

    OutputEdit = new TDirectoryEdit(this);
    OutputEdit->setObjectName(QStringLiteral("OutputEdit"));
    OutputEdit->DialogText = tr("Choose the folder the release goes into.");
    // DialogText is read when the browse runs, not when the lambda is made, so a later change to
    // the text is still used.
    OutputEdit->BrowseForFolder = [this, browse](const QString& start) {
        return browse(OutputEdit->DialogText, start);
    };
    // The output folder is required, so its changes re-check the buttons. The package folder is
    // optional and has no such handler.
    OutputEdit->OnChange = [this](QObject*) { UpdateButtons(); };
    PackageEdit = new TDirectoryEdit(this);
    PackageEdit->setObjectName(QStringLiteral("PackageEdit"));
    PackageEdit->DialogText = tr("Choose a run-time package folder to search first.");
    PackageEdit->BrowseForFolder = [this, browse](const QString& start) {
        return browse(PackageEdit->DialogText, start);
    };
    auto* folders = new QFormLayout;
    folders->addRow(tr("&Output folder:"), OutputEdit);
    folders->addRow(tr("&Run-time package folder (optional; the ones found are searched too):"), PackageEdit);

    UnusedCheck = new QCheckBox(tr("Also ship files nothing refers &to"), this);
    UnusedCheck->setObjectName(QStringLiteral("UnusedCheck"));
    WithoutPackageCheck =
        new QCheckBox(tr("Leave the run-time package's files out (players &install it)"), this);
    WithoutPackageCheck->setObjectName(QStringLiteral("WithoutPackageCheck"));
    AllowMissingCheck = new QCheckBox(tr("Release even when files are &missing everywhere"), this);
    AllowMissingCheck->setObjectName(QStringLiteral("AllowMissingCheck"));

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    StatusLbl = new QLabel(this);
    StatusLbl->setObjectName(QStringLiteral("StatusLbl"));
    StatusLbl->setWordWrap(true);
    SummaryMemo = new QPlainTextEdit(this);
    SummaryMemo->setObjectName(QStringLiteral("SummaryMemo"));
    SummaryMemo->setReadOnly(true);
    SummaryMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SummaryMemo->setAccessibleName(tr("Summary of the release"));

    ReleaseBtn = new QPushButton(tr("Re&lease"), this);
    ReleaseBtn->setObjectName(QStringLiteral("ReleaseBtn"));
    CancelBtn = new QPushButton(Str(SCancelButton), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Nothing runs yet; UpdateButtons below sets the same state again from FRunning.
    CancelBtn->setEnabled(false);
    CloseBtn = new QPushButton(Str(SCloseButton), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ReleaseBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(CloseBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(targets);
    layout->addLayout(folders);
    layout->addWidget(UnusedCheck);
    layout->addWidget(WithoutPackageCheck);
    layout->addWidget(AllowMissingCheck);
    layout->addWidget(ProgressBar);
    layout->addWidget(StatusLbl);
    // Stretch factor 1: the summary takes all extra height when the dialog grows.
    layout->addWidget(SummaryMemo, 1);
    layout->addLayout(buttons);
    connect(ReleaseBtn, &QPushButton::clicked, this, [this] { ReleaseBtnClick(ReleaseBtn); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(CancelBtn); });
    // Close accepts. Esc and the title-bar close go through reject, which also sets the cancel
    // flag.
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    ReleaseBtn->setDefault(true);
    UpdateButtons();
}

// The worker uses `this` (FFolder, FSettings, the options' cancel pointer). Setting the flag and
// joining keeps the dialog alive until the worker stops. Its queued calls to Progressed and
// Finished are then dropped by Qt, because their context object is destroyed.
TReleaseDlg::~TReleaseDlg() {
    FCancel = true;
    if (FWorker.joinable())
        FWorker.join();
}

// Release needs no running release, at least one target and a non-empty output path. While a
// release runs, every input is disabled, so the options it was started with cannot be edited.
void TReleaseDlg::UpdateButtons() {
    const bool targets = WindowsCheck->isChecked() || WebCheck->isChecked() || EasyRpgCheck->isChecked();
    ReleaseBtn->setEnabled(!FRunning && targets && !OutputEdit->text().isEmpty());
    CancelBtn->setEnabled(FRunning);
    CloseBtn->setEnabled(!FRunning);
    for (QWidget* control :
         std::initializer_list<QWidget*>{WindowsCheck, WebCheck, EasyRpgCheck, OutputEdit, PackageEdit,
                                         UnusedCheck, WithoutPackageCheck, AllowMissingCheck})
        control->setEnabled(!FRunning);
}

// The method is public, so it checks the button's state itself rather than relying on the button
// being disabled.
void TReleaseDlg::ReleaseBtnClick(QObject*) {
    if (FRunning || !ReleaseBtn->isEnabled())
        return;
    // A finished worker stays joinable until joined. Assigning a new std::thread to a joinable one
    // calls std::terminate, so the last worker is joined first.
    if (FWorker.joinable())
        FWorker.join();
    TReleaseOptions options;
    // Each ticked box adds its flag. For example, Windows and EasyRPG ticked give ReleaseWindows |
    // ReleaseEasyRpg.
    options.Targets = (WindowsCheck->isChecked() ? ReleaseWindows : 0u) |
                      (WebCheck->isChecked() ? ReleaseWeb : 0u) |
                      (EasyRpgCheck->isChecked() ? ReleaseEasyRpg : 0u);
    options.Output = Bytes(OutputEdit->text());
    options.IncludeUnused = UnusedCheck->isChecked();
    options.WithoutPackageFiles = WithoutPackageCheck->isChecked();
    options.AllowMissing = AllowMissingCheck->isChecked();
    std::vector<std::string> given;
    if (!PackageEdit->text().isEmpty())
        given.push_back(Bytes(PackageEdit->text()));
    // The lambda captures copies of FPackages and the given folder, so the worker never reads the
    // dialog's edits.
    options.Check.Packages = [packages = FPackages, given](bool is2003) { return packages(is2003, given); };
    // Reset before each run, because a cancel from the last run would otherwise stop this one at
    // once. The worker gets the flag as a pointer, so CancelBtnClick, reject and the destructor
    // can set it while the worker runs.
    FCancel = false;
    options.Check.Cancel = &FCancel;
    // Queued to the dialog's thread, at most one step a per cent; dropped when the dialog is gone.
    auto shown = std::make_shared<int>(-1);
    options.Progress = [this, shown](const TReleaseProgress& progress) {
        const int percent = progress.Total ? static_cast<int>(progress.Done * 100 / progress.Total) : 0;
        if (percent == *shown && progress.Done != 0)
            return;
        *shown = percent;
        QMetaObject::invokeMethod(
            this, [this, progress] { Progressed(progress); }, Qt::QueuedConnection);
    };
    // Set before UpdateButtons so the inputs lock, and before the thread starts so Progressed
    // accepts its first report.
    FRunning = true;
    FDone = false;
    SummaryMemo->clear();
    SetWrappedText(StatusLbl, tr("Checking the game…"));
    ProgressBar->setValue(0);
    UpdateButtons();
    // The busy cursor lasts until Finished resets it.
    FBusy = std::make_unique<TOverrideCursor>(Qt::BusyCursor);
    // The options are moved into the thread. An exception leaves the outcome default-built with
    // only its message kept, and Finished reports that as a failure.
    FWorker = std::thread([this, options = std::move(options)] {
        TReleaseOutcome outcome;
        std::string error;
        try {
            outcome = MakeFolderRelease(FFolder, FSettings, options);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Handed over whole: the outcome's check keeps its names in pools that are not for copying.
        auto result = std::make_shared<TReleaseOutcome>(std::move(outcome));
        QMetaObject::invokeMethod(
            this, [this, result, error] { Finished(*result, error); }, Qt::QueuedConnection);
    });
}

// Only raises the flag; the worker stops when it next reads it, and Finished then restores the
// buttons. Cancel is disabled so it cannot be pressed twice.
void TReleaseDlg::CancelBtnClick(QObject*) {
    if (!FRunning)
        return;
    FCancel = true;
    SetWrappedText(StatusLbl, tr("Cancelling…"));
    CancelBtn->setEnabled(false);
}

void TReleaseDlg::reject() {
    // Esc or the window's close button: a running release is told to stop; the destructor waits for it.
    FCancel = true;
    QDialog::reject();
}

// Ignored when no release runs, so a report delivered after Finished cannot change the final label
// or bar.
void TReleaseDlg::Progressed(const TReleaseProgress& progress) {
    if (!FRunning)
        return;
    // The two named steps get their own texts. Any other step is shown as the name of the release
    // being written.
    if (progress.Step == "check")
        SetWrappedText(StatusLbl, tr("Checking the game…"));
    else if (progress.Step == "checksums")
        SetWrappedText(StatusLbl, tr("Reading the files and their checksums…"));
    else
        SetWrappedText(StatusLbl, tr("Writing the %1 release…").arg(Utf8(progress.Step)));
    // With Total 0 the bar keeps its value, so nothing is divided by zero.
    if (progress.Total)
        ProgressBar->setValue(static_cast<int>(progress.Done * 100 / progress.Total));
}

// Runs on the dialog's thread, queued by the worker. The worker is joined later, by the next
// release or by the destructor.
void TReleaseDlg::Finished(const TReleaseOutcome& outcome, const std::string& error) {
    FRunning = false;
    FDone = outcome.Done;
    FBusy.reset();
    UpdateButtons();
    if (!outcome.Done) {
        ProgressBar->setValue(0);
        SetWrappedText(StatusLbl, tr("The release was not written, and nothing was left behind."));
        // An exception's message takes the place of the problem's text.
        QString text = error.empty() ? ShipProblemText(outcome.Problem) : Utf8(error);
        // Quotes the checkbox's label without its mnemonic. "Release even when files are &missing
        // everywhere" becomes "Release even when files are missing everywhere". The expression
        // first removes a bracketed "(&M)" form, then any lone '&'.
        if (outcome.Problem.Why == TShipProblem::TWhy::MissingFiles) {
            // The files by name, and the way to release the game without them.
            text = TwoSentences(text, tr("Tick \u201C%1\u201D to release the game without them.")
                                          .arg(AllowMissingCheck->text()
                                                   .remove(QRegularExpression(QStringLiteral("\\(&.\\)")))
                                                   .remove(QLatin1Char('&'))));
            text += QStringLiteral("\n\n") + tr("Found neither in the project nor in a run-time package:");
            for (const std::string& missing : outcome.Missing)
                text += QStringLiteral("\n  ") + Utf8(missing);
        }
        SummaryMemo->setPlainText(text);
        return;
    }
    // Success: the bar is forced to 100 even if the last progress report fell short of it.
    ProgressBar->setValue(100);
    SetWrappedText(StatusLbl,
                   tr("The release is written, and each target was checked again after it was written."));
    QStringList lines;
    for (const TReleaseTargetWritten& target : outcome.Targets) {
        // %n takes the plural from the file count. %1, %2 and %3 are the target's name, its path
        // and its size.
        lines << tr("%1: %2 (%n file(s), %3)", nullptr, static_cast<int>(target.Files))
                     .arg(Utf8(std::string(ReleaseTargetName(target.Target))), Utf8(target.Path),
                          SizeText(target.Bytes));
        // Only the web target gets this note.
        if (target.Target == ReleaseWeb)
            lines << tr(
                "  Add EasyRPG Player's web program files beside it to play it in a browser; they are not "
                "part of the release.");
    }
    // A blank line separates the targets from the totals.
    lines << QString();
    lines << tr("Shipped: %n file(s)", nullptr, static_cast<int>(outcome.Files.size()));
    lines << tr("Left out: %n file(s) (saves, backups, leftovers, unused)", nullptr,
                static_cast<int>(outcome.LeftOut.size()));
    if (!outcome.Missing.empty())
        lines << tr("Missing, released without them: %n file(s)", nullptr,
                    static_cast<int>(outcome.Missing.size()));
    lines << (outcome.FullPackage ? tr("The release holds every file it uses (FullPackageFlag=1).")
                                  : tr("Players need the run-time package (FullPackageFlag=0)."));
    lines << tr("Manifest: %1").arg(Utf8(outcome.Manifest));
    SummaryMemo->setPlainText(lines.join(QLatin1Char('\n')));
    // After success, Enter goes to Close.
    CloseBtn->setDefault(true);
    CloseBtn->setFocus();
}

} // namespace keldrin

// The check dialog: the game check as a report in the window's language, with its progress.
#include "window/CheckGameDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

#include "platform/FileNames.h"
#include "project/ProjectInfos.h"
#include "project/RM2kMain.h"
#include "game/Standalone.h"
#include "window/Dialogs.h"
#include "window/FormStyle.h"
#include "window/Reasons.h"
#include "window/Translations.h"

namespace keldrin {

namespace {

// A file of the game is used at this many places at most in the tree; the rest are counted.
constexpr int PlacesShown = 50;

// The order of the enumerators matters. Mark turns a value into an index into its colour array, so
// Missing is 0 and takes the first colour, and Problem is 3 and takes the last.
enum class TMark { Missing, Package, Found, Problem };

// Small round marks that read the same in every style: red for missing, amber for the run-time
// package, green for found, grey for a problem of another kind.
QIcon Mark(TMark mark) {
    // The array is indexed by the mark's numeric value, so a new mark needs a colour at the
    // matching position among these four entries.
    const QColor colours[] = {QColor(0xC0, 0x20, 0x20), QColor(0xD0, 0x90, 0x10), QColor(0x20, 0x90, 0x30),
                              QColor(0x70, 0x70, 0x70)};
    QPixmap pixmap(16, 16);
    // The pixmap is filled with transparency first, so only the drawn circle shows against the
    // row's background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colours[static_cast<int>(mark)]);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 12, 12);
    // The symbols use a white two-pixel pen over the coloured disc and stay within the disc's 2 to
    // 14 pixel span.
    painter.setPen(QPen(Qt::white, 2));
    switch (mark) {
    case TMark::Missing: // a cross
        painter.drawLine(5, 5, 11, 11);
        painter.drawLine(11, 5, 5, 11);
        break;
    case TMark::Package: // a dot
        // The white brush fills the dot and the white pen outlines it, so it reads as one solid
        // spot about six pixels wide.
        painter.setBrush(Qt::white);
        painter.drawEllipse(6, 6, 4, 4);
        break;
    case TMark::Found: // a tick
        painter.drawLine(4, 8, 7, 11);
        painter.drawLine(7, 11, 12, 5);
        break;
    case TMark::Problem: // an exclamation mark
        painter.drawLine(8, 4, 8, 9);
        // With the two-pixel pen, this point becomes the dot of the exclamation mark, set below
        // its stroke.
        painter.drawPoint(8, 12);
        break;
    }
    return QIcon(pixmap);
}

// The bytes of a name, as a detail for whoever needs them.
QString HexBytes(const std::string& bytes) {
    // Each byte becomes two upper-case hex digits, joined by spaces: the bytes 0x41 and 0xE9 give
    // "41 E9". The cast to unsigned char keeps bytes from 0x80 up positive, so they print as two
    // digits and not as a negative number.
    QStringList parts;
    for (const char c : bytes)
        parts.push_back(
            QStringLiteral("%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(QLatin1Char(' '));
}

// Adds a row under parent, which owns it. The text goes to the first column and detail to the
// second, and each is also the tooltip of its column, so a long name cut off in the tree can still
// be read.
QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, const QString& detail = {}) {
    auto* item = new QTreeWidgetItem(parent, QStringList{text, detail});
    // A line without a state (a place where a file is used) takes the whole width.
    if (detail.isEmpty())
        item->setFirstColumnSpanned(true);
    item->setToolTip(0, text);
    if (!detail.isEmpty())
        item->setToolTip(1, detail);
    return item;
}

} // namespace

// Builds the labels, buttons and tree, connects them, sizes the window and starts the first check
// at once, so the dialog opens already working. dialogs may be null: the folder button then stays
// disabled and saving does nothing.
TCheckGameDlg::TCheckGameDlg(std::string folder, const TCheckSettings& settings, TCheckOptions options,
                             QWidget* parent, IDialogs* dialogs)
    : QDialog(parent), FFolder(std::move(folder)), FSettings(settings), FOptions(std::move(options)),
      FDialogs(dialogs) {
    setObjectName(QStringLiteral("CheckGameDlg"));
    setWindowTitle(Str(SCheckCaption));
    // Every label wraps and can be selected with the mouse, so a reader can copy a path or a count
    // out of it.
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    StatusLbl = label("StatusLbl");
    QFont bold = StatusLbl->font();
    bold.setBold(true);
    StatusLbl->setFont(bold);
    HintLbl = label("HintLbl");
    HintLbl->hide();
    PackagesLbl = label("PackagesLbl");
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setAccessibleName(QCoreApplication::translate("CheckReport", "Maps read"));
    // QProgressBar replaces %v with the value and %m with the maximum, giving for example "3 of 12
    // maps read".
    ProgressBar->setFormat(QCoreApplication::translate("CheckReport", "%v of %m maps read"));
    ReportTree = new QTreeWidget(this);
    ReportTree->setObjectName(QStringLiteral("ReportTree"));
    ReportTree->setHeaderLabels({QCoreApplication::translate("CheckReport", "File or place"),
                                 QCoreApplication::translate("CheckReport", "State")});
    ReportTree->setAccessibleName(QCoreApplication::translate("CheckReport", "Report"));
    ReportTree->setUniformRowHeights(true);
    ReportTree->header()->setStretchLastSection(true);
    ReportTree->setColumnWidth(0, 340);
    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // No button becomes the default just by having focus. Start makes Cancel the default and
        // Finished makes Close the default, so Enter always means the button the current state
        // calls for.
        b->setAutoDefault(false);
        return b;
    };
    PackagesBtn =
        button(QCoreApplication::translate("CheckReport", "Run-time package folder\u2026"), "PackagesBtn");
    StandaloneBtn =
        button(QCoreApplication::translate("CheckReport", "Make standalone\u2026"), "StandaloneBtn");
    StandaloneBtn->setToolTip(QCoreApplication::translate(
        "CheckReport",
        "Copy the files the game takes from the run-time package into the project, so it runs without it."));
    CopyBtn = button(QCoreApplication::translate("CheckReport", "Copy report"), "CopyBtn");
    SaveBtn = button(QCoreApplication::translate("CheckReport", "Save report\u2026"), "SaveBtn");
    CancelBtn = button(Str(SCancelButton), "CancelBtn");
    CloseBtn = button(Str(SCloseButton), "CloseBtn");
    // Choosing a folder needs the dialogs object. Start disables this button during a run, and
    // Finished enables it again under the same condition.
    PackagesBtn->setEnabled(FDialogs != nullptr);
    auto* packages = new QHBoxLayout;
    packages->addWidget(PackagesLbl, 1);
    packages->addWidget(PackagesBtn, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StandaloneBtn);
    buttons->addWidget(CopyBtn);
    buttons->addWidget(SaveBtn);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StatusLbl);
    layout->addWidget(HintLbl);
    layout->addLayout(packages);
    layout->addWidget(ProgressBar);
    layout->addWidget(ReportTree, 1);
    layout->addLayout(buttons);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(CancelBtn); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(PackagesBtn, &QPushButton::clicked, this, [this] { PackagesBtnClick(PackagesBtn); });
    connect(StandaloneBtn, &QPushButton::clicked, this, [this] { StandaloneBtnClick(StandaloneBtn); });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyBtnClick(CopyBtn); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(SaveBtn); });
    // The worker only stores counts. This timer runs on the dialog's thread and puts them on the
    // bar ten times a second.
    FProgressTimer = new QTimer(this);
    FProgressTimer->setInterval(100);
    connect(FProgressTimer, &QTimer::timeout, this, [this] { ShowProgress(); });

    // Never larger than the screen it opens on (a small screen at twice the scale holds little).
    QSize size(780, 540);
    // The size is bounded to nine tenths of the available width and 85 percent of the available
    // height. On an available 800 by 600, the limit is 720 by 510, so the dialog opens at 720 by
    // 510 instead of 780 by 540.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        size = size.boundedTo(QSize(room.width() * 9 / 10, room.height() * 85 / 100));
    }
    resize(size);
    // Start is called last, once every widget it touches exists.
    Start();
}

TCheckGameDlg::~TCheckGameDlg() {
    // The worker's task captures this, so the destructor tells it to stop and waits for it before
    // any member goes away.
    Stop();
}

void TCheckGameDlg::Stop() {
    // The flag is set before joining, so a running check sees the request through the Cancel
    // pointer that Start hands it, and returns early instead of being waited out in full.
    FCancel = true;
    try {
        FWorker.Join();
    } catch (...) {
        // The worker reports its own errors to the dialog; nothing else can come back.
    }
}

void TCheckGameDlg::Start() {
    // Any earlier run is stopped and joined first, so at most one worker writes the dialog's
    // counters, and its result is queued before the new run's.
    Stop();
    FCancel = false;
    FRunning = true;
    FPassed = false;
    FCancelled = false;
    FMapsDone = 0;
    // -1 means the map count is not known yet; ShowProgress leaves the bar untouched until the
    // check reports one.
    FMapsListed = -1;
    SetWrappedText(StatusLbl, Str(SCheckRunning));
    ReportTree->clear();
    // A range of 0 to 0 turns the bar into a busy indicator until a count arrives.
    ProgressBar->setRange(0, 0);
    ProgressBar->show();
    FProgressTimer->start();
    // While the check runs, only Cancel is usable; Finished decides which buttons come back.
    for (QPushButton* b : {StandaloneBtn, CopyBtn, SaveBtn, CloseBtn, PackagesBtn})
        b->setEnabled(false);
    CancelBtn->show();
    CancelBtn->setEnabled(true);
    CancelBtn->setDefault(true);
    ShowPackages();
    ShowHint();
    // The cursor object is held as a member, so the busy cursor lasts through the event loop until
    // Finished resets it.
    FBusy = std::make_unique<TOverrideCursor>(Qt::BusyCursor);
    TCheckOptions options = FOptions;
    // The copy given to the worker points at this dialog's flag, so Stop, CancelBtnClick and
    // reject can all reach the running check.
    options.Cancel = &FCancel;
    const TDataProgress outer = FOptions.Progress;
    // This wraps any progress callback the caller gave: the counts are stored for the timer first,
    // then passed on unchanged.
    options.Progress = [this, outer](std::int32_t done, std::int32_t listed) {
        FMapsListed = listed;
        FMapsDone = done;
        if (outer)
            outer(done, listed);
    };
    // The folder, settings and options are captured by value, so later changes to FOptions or
    // FSettings, such as the folder and standalone buttons make, do not reach a check that is
    // already running.
    FWorker =
        THelperThread::Start([this, folder = FFolder, settings = FSettings, options = std::move(options)] {
            // The result is shared so it outlives this task and can travel in the queued call to
            // Finished.
            auto check = std::make_shared<TGameCheck>();
            std::string error;
            try {
                *check = CheckGameFolder(folder, settings, options);
            } catch (const std::exception& e) {
                // A failure becomes a message; the check object then keeps its default state, and
                // Finished does not read it.
                error = e.what();
            }
            // Queued to the dialog's thread; dropped unread when the dialog is gone by then. A run that a new
            // one replaced was joined first, so its result comes before the new run's.
            QMetaObject::invokeMethod(
                this, [this, check, error] { Finished(check, error); }, Qt::QueuedConnection);
        });
    // When the thread cannot start, the run ends at once on this thread with an error, so the
    // dialog is never left waiting.
    if (!FWorker.Running())
        Finished(nullptr, "no thread can be started");
}

void TCheckGameDlg::ShowProgress() {
    const std::int32_t listed = FMapsListed;
    // There is nothing to show before a count is known or after the run has ended; Finished hides
    // the bar.
    if (listed < 0 || !FRunning)
        return;
    // The maximum is at least 1, so zero maps listed still gives a determinate bar rather than the
    // busy indicator of range 0 to 0. The value is clamped to the count, so 13 done of 12 listed
    // shows 12 of 12.
    ProgressBar->setRange(0, std::max(listed, 1));
    ProgressBar->setValue(std::min(FMapsDone.load(), listed));
}

void TCheckGameDlg::ShowPackages() {
    QStringList lines;
    QString sources;
    // Without a result the list is empty and no line is written, so the label is cleared during a
    // run.
    const std::vector<TRuntimePackageFolder> packages =
        FResult ? FResult->Packages : std::vector<TRuntimePackageFolder>{};
    for (const TRuntimePackageFolder& package : packages) {
        lines.push_back(
            QCoreApplication::translate("CheckReport", "Run-time package: %1").arg(Utf8(package.Path)));
        // Line by line, the tooltip pairs each package's folder with an arrow to its Source, which
        // is "--rtp" for a folder chosen with the button.
        sources += Utf8(package.Path) + QStringLiteral(" \u2190 ") + Utf8(package.Source) + QLatin1Char('\n');
    }
    if (FResult && packages.empty())
        lines.push_back(QCoreApplication::translate(
            "CheckReport",
            "No run-time package was found on this computer; choose its folder if you have it."));
    SetWrappedText(PackagesLbl, lines.join(QLatin1Char('\n')));
    PackagesLbl->setToolTip(sources.trimmed());
}

void TCheckGameDlg::ShowHint() {
    // The check itself tells whether the names resolve better under the code page they look like.
    if (!FResult || FResult->BetterCodePage == 0) {
        HintLbl->hide();
        return;
    }
    // BetterCodePage 0 means the check found no better code page. The count is how many missing
    // names that code page would resolve: 12 missing, with 3 still missing under it, gives 9.
    const auto resolved = static_cast<int>(FResult->MissingCount() - FResult->MissingUnderBetter);
    // %n takes the plural count passed to translate. %1 to %3 are filled by arg in order, so %1
    // appears twice in the sentence with the same code page.
    SetWrappedText(HintLbl,
                   QCoreApplication::translate(
                       "CheckReport",
                       "The names look like code page %1, while the check read them in code page %2, "
                       "this system's. Missing names found in code page %1: %n. Choose "
                       "\u201C%3\u201D in the project menu to declare it.",
                       nullptr, resolved)
                       .arg(FResult->BetterCodePage)
                       .arg(FResult->CodePage)
                       .arg(Str(SCodePageAction)));
    HintLbl->show();
}

void TCheckGameDlg::CancelBtnClick(QObject*) {
    if (!FRunning)
        return;
    // This only asks the check to stop. The run still ends through Finished, which reports it as
    // cancelled from the check's own result.
    FCancel = true;
    SetWrappedText(StatusLbl, Str(SCheckCancelling));
    CancelBtn->setEnabled(false);
}

void TCheckGameDlg::reject() {
    // Esc or the window's close button: a running check is told to stop; the destructor waits for it.
    FCancel = true;
    QDialog::reject();
}

QString TCheckGameDlg::Summary(const TGameCheck& check) const {
    QStringList lines;
    const auto missing = static_cast<int>(check.MissingCount());
    const auto fromPackage = static_cast<int>(check.RuntimeOnlyCount());
    const auto damaged = static_cast<int>(check.Data.Damages.size());
    if (check.Data.Cancelled)
        lines.push_back(QCoreApplication::translate(
            "CheckReport", "The check was cancelled before every map was read: files may be missing that "
                           "this report does not name."));
    // One and more each have a sentence of their own in English; the translations have their forms.
    if (damaged == 1)
        lines.push_back(QCoreApplication::translate(
            "CheckReport", "One of the game's data files is missing or damaged: the game may not start, or "
                           "stop where it needs it."));
    else if (damaged > 1)
        lines.push_back(QCoreApplication::translate(
            "CheckReport",
            "%n of the game's data files are missing or damaged: the game may not start, or "
            "stop where it needs them.",
            nullptr, damaged));
    if (missing == 1)
        lines.push_back(QCoreApplication::translate(
            "CheckReport", "One file is missing: the game will stop when it needs it."));
    else if (missing > 1)
        lines.push_back(QCoreApplication::translate(
            "CheckReport", "%n files are missing: the game will stop when it needs them.", nullptr, missing));
    // For a game marked as needing no package, files found only in the package are reported as
    // missing. This branch takes precedence over the reliance sentences below, so only one of them
    // appears.
    if (check.FullPackage && fromPackage > 0)
        lines.push_back(QCoreApplication::translate(
            "CheckReport",
            "The game says it needs no run-time package, so what is found only there "
            "counts as missing (%n files).",
            nullptr, fromPackage));
    else if (fromPackage == 1)
        lines.push_back(QCoreApplication::translate(
            "CheckReport", "The game relies on the run-time package for one file: players need it installed, "
                           "or make the game standalone."));
    else if (fromPackage > 1)
        lines.push_back(QCoreApplication::translate(
            "CheckReport",
            "The game relies on the run-time package for %n files: players need it installed, "
            "or make the game standalone.",
            nullptr, fromPackage));
    // A closing verdict is added only when nothing is missing, damaged or cancelled. With 2 files
    // from the package and no full-package mark, the summary gives the reliance sentence for 2
    // files, then "Nothing is missing."
    if (missing == 0 && damaged == 0 && !check.Data.Cancelled && fromPackage == 0)
        lines.push_back(
            QCoreApplication::translate("CheckReport", "Every file the game uses is in the project."));
    else if (missing == 0 && damaged == 0 && !check.Data.Cancelled)
        lines.push_back(QCoreApplication::translate("CheckReport", "Nothing is missing."));
    return lines.join(QLatin1Char('\n'));
}

void TCheckGameDlg::FillTree(const TGameCheck& check) {
    // The tree is rebuilt from scratch for each result: damaged data first, then one group per
    // asset kind, then names the code page cannot hold, refused package entries and case clashes.
    ReportTree->clear();
    const QString stateMissing = QCoreApplication::translate("CheckReport", "missing"),
                  statePackage = QCoreApplication::translate("CheckReport", "only in the run-time package"),
                  stateFound = QCoreApplication::translate("CheckReport", "in the project"),
                  stateSilent = QCoreApplication::translate("CheckReport", "silence (no file needed)");
    // (Counts go to the translations as plain names: Qt 6.4's lupdate hangs on an expression there.)
    if (const int damages = static_cast<int>(check.Data.Damages.size()); damages > 0) {
        auto* top = new QTreeWidgetItem(
            ReportTree, QStringList{QCoreApplication::translate("CheckReport", "Game data"),
                                    QCoreApplication::translate("CheckReport", "%n damaged or missing",
                                                                nullptr, damages)});
        top->setIcon(0, Mark(TMark::Problem));
        for (const TDataDamage& damage : check.Data.Damages) {
            // A missing data file has no byte offset, so its row gets no detail and spans both
            // columns through AddItem.
            auto* item =
                AddItem(top, DamageText(damage),
                        damage.Missing
                            ? QString()
                            : QCoreApplication::translate("CheckReport", "from byte %1").arg(damage.Offset));
            item->setIcon(0, Mark(TMark::Missing));
        }
        top->setExpanded(true);
    }
    // A set allows lookups by asset folder, slash and shown name, the key built further down.
    const std::set<std::string> undecodable(check.Undecodable.begin(), check.Undecodable.end());
    // Being static, the pattern is compiled once. It matches a marker such as "<A3>", an
    // angle-bracketed pair of upper-case hex digits in a shown name.
    static const QRegularExpression oddByte(QStringLiteral("<[0-9A-F]{2}>"));
    // Kinds in their order; in each, what is missing first, then the run-time package's, then the rest.
    for (int k = 0; k < AssetKindCount; ++k) {
        const auto kind = static_cast<TAssetKind>(k);
        std::vector<const TNamedFile*> files[4];
        for (const TNamedFile& file : check.Files) {
            if (file.Kind != kind)
                continue;
            // IsMissing is asked before the resolution, so a file it counts as missing ranks 0
            // wherever it was found. Rank 3 collects every other resolution and is shown as
            // silence.
            const int rank = check.IsMissing(file)                           ? 0
                             : file.Found.How == TResolution::RuntimePackage ? 1
                             : file.Found.How == TResolution::Project        ? 2
                                                                             : 3;
            files[rank].push_back(&file);
        }
        // A kind with no files gets no group at all.
        const std::size_t total = files[0].size() + files[1].size() + files[2].size() + files[3].size();
        if (total == 0)
            continue;
        const int missingHere = static_cast<int>(files[0].size()),
                  packageHere = static_cast<int>(files[1].size()),
                  projectHere = static_cast<int>(files[2].size());
        // The group header counts ranks 0 to 2 only; rows of rank 3 appear in the group but are
        // not counted.
        QStringList counts;
        if (!files[0].empty())
            counts.push_back(QCoreApplication::translate("CheckReport", "%n missing", nullptr, missingHere));
        if (!files[1].empty())
            counts.push_back(QCoreApplication::translate("CheckReport", "%n only in the run-time package",
                                                         nullptr, packageHere));
        if (!files[2].empty())
            counts.push_back(
                QCoreApplication::translate("CheckReport", "%n in the project", nullptr, projectHere));
        auto* top = new QTreeWidgetItem(ReportTree, QStringList{AssetKindText(kind), ListText(counts)});
        // The group's mark is its worst rank: one missing file makes it red even if every other
        // file is found.
        top->setIcon(0, Mark(!files[0].empty()   ? TMark::Missing
                             : !files[1].empty() ? TMark::Package
                                                 : TMark::Found));
        // A group opens when something is missing, or when package-only files matter (the game is
        // not marked as needing no package) and the group holds fewer than 200 files, so big
        // groups stay closed.
        top->setExpanded(!files[0].empty() || (!files[1].empty() && !check.FullPackage && total < 200));
        for (int rank = 0; rank < 4; ++rank)
            for (const TNamedFile* file : files[rank]) {
                QString name = Utf8(file->Shown);
                QString detail = rank == 0   ? stateMissing
                                 : rank == 1 ? statePackage
                                 : rank == 2 ? stateFound
                                             : stateSilent;
                if (undecodable.count(std::string(AssetFolder(kind)) + "/" + file->Shown)) {
                    // As the player shows a byte its code page leaves undefined; the bytes themselves
                    // as detail.
                    name.replace(oddByte, QString(QChar(0xFFFD)));
                    detail += QStringLiteral("; ") +
                              QCoreApplication::translate("CheckReport",
                                                          "code page %1 cannot show this name; its bytes: %2")
                                  .arg(check.CodePage)
                                  .arg(HexBytes(file->Name));
                }
                // A non-negative Root is an index into check.Packages; the detail then adds that
                // package's folder joined with the path found under it.
                if (file->Found.Root >= 0)
                    detail += QStringLiteral(": ") +
                              Utf8(IncludeTrailingPathDelimiter(
                                       check.Packages[static_cast<std::size_t>(file->Found.Root)].Path) +
                                   file->Found.Path);
                auto* item = AddItem(top, name, detail);
                item->setIcon(0, Mark(rank == 0   ? TMark::Missing
                                      : rank == 1 ? TMark::Package
                                                  : TMark::Found));
                const int uses = static_cast<int>(file->Uses.size());
                // At most PlacesShown rows of places are added: a file used at 63 places gets 50
                // rows and then "and 13 more".
                for (int i = 0; i < uses && i < PlacesShown; ++i)
                    AddItem(item, PlaceText(check.Data.Where(
                                      check.Data.References[file->Uses[static_cast<std::size_t>(i)]])));
                if (const int more = uses - PlacesShown; more > 0)
                    AddItem(item, QCoreApplication::translate("CheckReport", "and %n more", nullptr, more));
                // Only missing files used at three places or fewer open by themselves, so a short
                // list of where a missing file is used shows without a click.
                item->setExpanded(rank == 0 && uses <= 3);
            }
    }
    if (!check.Unencodable.empty()) {
        auto* top = new QTreeWidgetItem(
            ReportTree,
            QStringList{QCoreApplication::translate("CheckReport", "Names code page %1 cannot hold")
                            .arg(check.CodePage),
                        QCoreApplication::translate("CheckReport", "the game cannot find these files")});
        top->setIcon(0, Mark(TMark::Problem));
        for (const std::string& name : check.Unencodable)
            AddItem(top, Utf8(name));
    }
    if (!check.Refused.empty()) {
        auto* top = new QTreeWidgetItem(
            ReportTree,
            QStringList{
                QCoreApplication::translate("CheckReport", "Not taken from the run-time package"),
                QCoreApplication::translate("CheckReport", "links out of it, devices, pipes or sockets")});
        top->setIcon(0, Mark(TMark::Problem));
        for (const TPackageRefusal& refused : check.Refused)
            AddItem(top, PackageRefusalText(refused));
    }
    if (!check.CaseClashes.empty()) {
        auto* top = new QTreeWidgetItem(
            ReportTree,
            QStringList{QCoreApplication::translate("CheckReport", "Names that differ only in letter case"),
                        QCoreApplication::translate("CheckReport", "Windows keeps only one of each")});
        top->setIcon(0, Mark(TMark::Problem));
        // Each clash becomes one row naming its clashing names, each with its folder in front when
        // there is one, joined by a double arrow.
        for (const TCaseClash& clash : check.CaseClashes) {
            QStringList names;
            for (const std::string& name : clash.Names)
                names.push_back(Utf8(clash.Folder.empty() ? name : clash.Folder + "/" + name));
            AddItem(top, names.join(QStringLiteral(" \u2194 ")));
        }
    }
}

void TCheckGameDlg::Finished(std::shared_ptr<TGameCheck> check, const std::string& error) {
    try {
        // This reaps the thread that queued this call. Start's direct call, for a thread that
        // never started, takes the same path.
        FWorker.Join();
    } catch (...) {
        // The worker reports its own errors through `error`.
    }
    FRunning = false;
    FProgressTimer->stop();
    FBusy.reset();
    ProgressBar->hide();
    // On an error, check may be null (Start passes nullptr), so it is read only in the other
    // branch. The old result is dropped, and Copy and Save stay disabled.
    if (!error.empty()) {
        FResult.reset();
        SetWrappedText(StatusLbl, Str(SCheckError) + QString::fromUtf8(error.c_str()));
    } else {
        // The result is moved out of the shared object into FResult, which then holds the only
        // copy the dialog reads from.
        FResult = std::move(*check);
        FPassed = FResult->Passed();
        FCancelled = FResult->Data.Cancelled;
        SetWrappedText(StatusLbl, Summary(*FResult));
        FillTree(*FResult);
        ShowPackages();
        ShowHint();
    }
    CancelBtn->hide();
    // Copy and Save need a result; Close is enabled regardless, so an error never traps the
    // dialog.
    for (QPushButton* b : {CopyBtn, SaveBtn, CloseBtn})
        b->setEnabled(FResult.has_value());
    CloseBtn->setEnabled(true);
    PackagesBtn->setEnabled(FDialogs != nullptr);
    // Only a game the run-time package completes, read to its end, can be made standalone.
    StandaloneBtn->setEnabled(FDialogs && FResult && !FCancelled && FResult->Data.Damages.empty() &&
                              FResult->MissingCount() == 0 && FResult->RuntimeOnlyCount() > 0 &&
                              !FResult->FullPackage);
    // Close becomes the Enter target now that Cancel is hidden.
    CloseBtn->setDefault(true);
    CloseBtn->setFocus();
}

void TCheckGameDlg::PackagesBtnClick(QObject*) {
    if (!FDialogs || FRunning)
        return;
    // The folder browser opens at the first package the last check used, if there was one.
    const QString start =
        FResult && !FResult->Packages.empty() ? Utf8(FResult->Packages.front().Path) : QString();
    const auto chosen = FDialogs->BrowseForFolder(
        this,
        QCoreApplication::translate("CheckReport", "Choose the folder of the run-time package (the one "
                                                   "that holds CharSet, Music, System and so on)."),
        start);
    if (!chosen)
        return;
    // As the command's --rtp: this folder alone.
    FOptions.Packages = [path = Bytes(*chosen)](bool) {
        // The bool argument is ignored: whatever the check asks for, the chosen folder is the only
        // package, with "--rtp" as its source.
        return std::vector<TRuntimePackageFolder>{{path, "--rtp"}};
    };
    // The old result is dropped before restarting, so ShowPackages and ShowHint in Start show
    // nothing stale during the new run.
    FResult.reset();
    Start();
}

void TCheckGameDlg::StandaloneBtnClick(QObject*) {
    if (!FDialogs || FRunning || !FResult)
        return;
    const int files = static_cast<int>(FResult->RuntimeOnlyCount());
    if (FDialogs->MessageDlg(
            this,
            QCoreApplication::translate(
                "CheckReport",
                "Copy the files the game takes from the run-time package (%n) into the project, "
                "and mark the game as needing no run-time package?",
                nullptr, files),
            TMsgDlgType::Confirmation, mbYes | mbNo) != mrYes)
        return;
    TStandaloneOutcome outcome;
    {
        // MakeStandalone runs here on the dialog's thread, not on the worker, under a wait cursor
        // that the closing brace removes.
        const TOverrideCursor wait(Qt::WaitCursor);
        TProjectInfos project(FFolder);
        TCheckOptions options = FOptions;
        // The caller's progress callback is cleared for this step, so it hears only from checks,
        // not from the copying.
        options.Progress = {};
        outcome = MakeStandalone(project, options);
    }
    // There are three outcomes: done, failed with nothing left behind, or failed with files it
    // could not remove. The first and the last both mark the project as changed.
    if (const int copied = static_cast<int>(outcome.Copied.size()); outcome.Done) {
        FChangedProject = true;
        // This is recorded in the settings so that the recheck started below treats the game as
        // needing no run-time package.
        FSettings.FullPackage = true;
        FDialogs->MessageDlg(
            this,
            QCoreApplication::translate(
                "CheckReport",
                "The game holds every file it uses now, and needs no run-time package. Files copied "
                "into the project: %n (%1).",
                nullptr, copied)
                .arg(Utf8(TProjectInfos::FormatSize(static_cast<std::int64_t>(outcome.Bytes)))),
            TMsgDlgType::Information, mbOK);
        FResult.reset();
        Start();
    } else if (outcome.Left.empty()) {
        FDialogs->MessageDlg(
            this,
            QCoreApplication::translate("CheckReport",
                                        "The game was not made standalone, and nothing was changed.") +
                QStringLiteral("\n") + ShipProblemText(outcome.Problem),
            TMsgDlgType::Error, mbOK);
    } else {
        // What the failed run copied and could not take out again is named, never called unchanged.
        QString left;
        for (const TStatus& entry : outcome.Left)
            left += QStringLiteral("\n") + StatusText(entry);
        FChangedProject = true;
        FDialogs->MessageDlg(
            this,
            QCoreApplication::translate("CheckReport",
                                        "The game was not made standalone, and what was copied could not "
                                        "all be removed again (making it standalone again completes the "
                                        "game once the reason is gone):") +
                left + QStringLiteral("\n") + ShipProblemText(outcome.Problem),
            TMsgDlgType::Error, mbOK);
    }
}

QString TCheckGameDlg::ReportText() const {
    // The report is plain text in the order the window shows it: folder, status, the hint when
    // shown, packages, then the tree.
    QString text = Utf8(FFolder) + QLatin1Char('\n') + PlainText(StatusLbl) + QLatin1Char('\n');
    // isVisibleTo(this) is used rather than isVisible, so the hint counts even while the dialog
    // itself is hidden.
    if (HintLbl->isVisibleTo(this))
        text += PlainText(HintLbl) + QLatin1Char('\n');
    if (!PackagesLbl->text().isEmpty())
        text += PlainText(PackagesLbl) + QLatin1Char('\n');
    // A std::function lets the lambda call itself for the children. Each level indents two more
    // spaces, and a detail follows an em dash, so a file under its kind reads "  name — detail".
    std::function<void(const QTreeWidgetItem*, int)> add = [&](const QTreeWidgetItem* item, int depth) {
        text += QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        if (!item->text(1).isEmpty())
            text += QStringLiteral(" \u2014 ") + item->text(1);
        text += QLatin1Char('\n');
        for (int i = 0; i < item->childCount(); ++i)
            add(item->child(i), depth + 1);
    };
    for (int i = 0; i < ReportTree->topLevelItemCount(); ++i) {
        // A blank line goes before each top-level group.
        text += QLatin1Char('\n');
        add(ReportTree->topLevelItem(i), 0);
    }
    return text;
}

void TCheckGameDlg::CopyBtnClick(QObject*) {
    QGuiApplication::clipboard()->setText(ReportText());
}

void TCheckGameDlg::SaveBtnClick(QObject*) {
    if (!FDialogs)
        return;
    // Beside the project folder, named after it.
    const QString suggested = Utf8(FFolder) + QCoreApplication::translate("CheckReport", " - check.txt");
    // The suggestion is the folder's path plus the suffix, so /games/Quest suggests /games/Quest -
    // check.txt.
    const auto path =
        FDialogs->SaveFileName(this, QCoreApplication::translate("CheckReport", "Save report"), suggested);
    if (!path)
        return;
    // Written whole or not at all.
    QSaveFile file(*path);
    // QSaveFile writes to a temporary file, and only commit replaces the target, so a failed write
    // leaves any earlier report as it was. A failure at any of the three steps shows the file's
    // error string.
    if (!file.open(QIODevice::WriteOnly) || file.write(ReportText().toUtf8()) < 0 || !file.commit())
        FDialogs->MessageDlg(this,
                             QCoreApplication::translate("CheckReport", "The report could not be saved: %1")
                                 .arg(file.errorString()),
                             TMsgDlgType::Error, mbOK);
}

} // namespace keldrin

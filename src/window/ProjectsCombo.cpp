// TProjectsCombo: the drop-down list of the projects in a projects folder.
#include "window/ProjectsCombo.h"

#include <QCollator>
#include <QListView>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QScreen>
#include <QAbstractListModel>
#include <QStylePainter>

#include <algorithm>
#include <memory>

#include "discovery/DefaultProjectsDir.h"
#include "discovery/EditorHosts.h"
#include "platform/CodePage.h"
#include "platform/Environment.h"
#include "project/Executable.h"
#include "project/ProjectFiles.h"
#include "project/RM2kMain.h"
#include "window/QtIcon.h"
#include "window/Translations.h"

namespace keldrin {

namespace {

constexpr int ImageSize = 16;
// The open list shows this many entries at most, with a scroll bar for the others.
constexpr int MaxShownEntries = 20;
// A burst of changes in the folder (a copy of many projects, an editor saving) leads to one reading.
constexpr int RescanDelayMs = 300;
// A folder the system's watch cannot take is looked at this often.
constexpr int PollMs = 2000;

// See TProjectsCombo::SetFirstPaintFirst.
bool FirstPaintFirst = false;

} // namespace

// The rows of the list, drawn from the list's entries as they are asked for: no row object per project,
// so that thousands of projects cost nothing to show or to read anew. An entry's image is read from its
// executable when the entry is first shown: the closed list shows one entry, and an open one those in
// view, so a folder of thousands of games reads a few icons, not thousands, before the window shows.
class TProjectsCombo::TRows : public QAbstractListModel {
public:
    explicit TRows(TProjectsCombo& owner) : QAbstractListModel(&owner), FOwner(owner) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(FOwner.FList.Entries().size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto& entries = FOwner.FList.Entries();
        if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(entries.size()))
            return {};
        const TProjectEntry& entry = *entries[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: // the list cuts long entries at its edge; the whole one shows when pointed at
            return FOwner.Caption(entry);
        case Qt::DecorationRole:
            return FOwner.EntryImage(entry.Path);
        default:
            return {};
        }
    }

    // The entries changed as a whole.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    TProjectsCombo& FOwner;
};

TProjectsCombo::TProjectsCombo(QWidget* owner)
    : QComboBox(owner), FWatcher(new QFileSystemWatcher(this)), FRescanTimer(new QTimer(this)),
      FSelectedTimer(new QTimer(this)), FPollTimer(new QTimer(this)), FRows(new TRows(*this)) {
    setModel(FRows);
    for (QTimer* timer : {FRescanTimer, FSelectedTimer}) {
        timer->setSingleShot(true);
        timer->setInterval(RescanDelayMs);
    }
    connect(FWatcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        if (path == FWatchedParent) {
            // Above the folder: only the folder's going or coming back matters here.
            if (FolderWentOrCame())
                FRescanTimer->start();
            return;
        }
        (path == FWatchedFolder ? FRescanTimer : FSelectedTimer)->start();
    });
    connect(FWatcher, &QFileSystemWatcher::fileChanged, FSelectedTimer, qOverload<>(&QTimer::start));
    connect(FRescanTimer, &QTimer::timeout, this, [this] { Guarded([this] { Rescan(); }); });
    FPollTimer->setInterval(PollMs);
    connect(FPollTimer, &QTimer::timeout, this,
            [this] { (FPollFolder ? FRescanTimer : FSelectedTimer)->start(); });
    connect(FSelectedTimer, &QTimer::timeout, this, [this] {
        Guarded([this] {
            // The projects folder itself moved away or was deleted (its own watch does not always say
            // so): the whole list is read, and what is above it watched for its return.
            if (!FList.Folder().empty() && !DirectoryExists(FList.Folder())) {
                Rescan();
                return;
            }
            const TProjectEntryRef selected = GetSelectedProject();
            if (selected)
                AfterReading(selected, FList.Refresh(selected->Path));
        });
    });
    // The form's generated code makes the list and hands it nothing, so the list reads the process's
    // environment for the editors' host itself, once, as it is made.
    FDefaultDir = LookupDefaultProjectsDir(*OpenEditorsHost(TEnvironment::FromProcess()), SystemCodePage());
    // The executables are looked at as their entries show (see TImage).
    FList.WantExecutables = false;
    // The desktop's order of names ("Übung" with the U's, not after Z), letter case aside.
    // The C locale has no collation (it compares code points): English's then.
    auto collator = std::make_shared<QCollator>(QLocale().language() == QLocale::C ? QLocale(QLocale::English)
                                                                                   : QLocale());
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    FList.Order = [collator](const std::string& a, const std::string& b) {
        const int order = collator->compare(Utf8(a), Utf8(b));
        return order != 0 ? order < 0 : a < b;
    };
    setEditable(false);
    // Setting the size makes the drop-down's list, which costs more than all else here before the window
    // shows; the style's small icons are usually the size already.
    if (iconSize() != QSize(ImageSize, ImageSize))
        setIconSize(QSize(ImageSize, ImageSize));
    setMaxVisibleItems(MaxShownEntries);
    // The form gives the list its size: measuring every entry for a size of its own would read every
    // entry's image (an executable per game) before the window shows.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Every entry is one line beside an image of one size. The list then measures one entry, not
    // each, which would read every image (a change of font lays the list out again).
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    // Only a user's pick reaches the events; index changes made from code do not.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        FRemoved.clear();
        if (OnClick)
            OnClick(this);
        if (OnChange)
            OnChange(this);
    });
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        NameForScreenReader();
        WatchSelected();
    });
    FReadFirstOnly = FirstPaintFirst;
    SetDefaultProjectsDir(true);
}

TProjectsCombo::~TProjectsCombo() {
    FStopRest = true;
    if (FRestReader.joinable())
        FRestReader.join();
}

void TProjectsCombo::SetFirstPaintFirst(bool on) {
    FirstPaintFirst = on;
}

void TProjectsCombo::ReadRest() {
    const std::uint64_t generation = FGeneration;
    const std::string folder = FList.Folder();
    if (FRestReader.joinable())
        FRestReader.join();
    try {
        FRestReader = std::thread([this, folder, generation] {
            std::vector<TFoundProject> found;
            try {
                ScanProjectsInOrder(
                    folder, true, [&](TFoundProject&& project) { found.push_back(std::move(project)); },
                    &FStopRest);
            } catch (const std::exception&) {
                return; // no memory: the list stays as it is until the folder is read again
            }
            if (FStopRest)
                return;
            // Queued to the list's thread; dropped unread when the list is gone by then.
            QMetaObject::invokeMethod(
                this,
                [this, found = std::move(found), generation]() mutable {
                    TakeRest(std::move(found), generation);
                },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread: read here and now.
        Guarded([this, folder, generation] { TakeRest(ScanProjects(folder, true), generation); });
    }
}

void TProjectsCombo::TakeRest(std::vector<TFoundProject> found, std::uint64_t generation) {
    if (generation != FGeneration)
        return; // the folder was read anew, or another was chosen, meanwhile
    Guarded([&] {
        const TProjectEntryRef before = GetSelectedProject();
        AfterReading(before, FList.Take(std::move(found), false));
    });
}

void TProjectsCombo::Guarded(const std::function<void()>& work) {
    if (RunGuarded)
        RunGuarded(work);
    else
        work();
}

std::string TProjectsCombo::GetProjectsDir() const {
    return FProjectsDir.empty() ? FDefaultDir : FProjectsDir;
}

void TProjectsCombo::SetProjectsDir(const std::string& dir) {
    FProjectsDir = ExcludeTrailingPathDelimiter(dir);
    if (FProjectsDir == FDefaultDir)
        FProjectsDir.clear();
    FRemoved.clear();
    // The folder the list holds already: only what changed since is read. The window's start sets the
    // folder the list was made with, read in this same turn of the event loop: nothing to compare yet
    // (thousands of lookups before the window shows); its watch tells of what comes after.
    if (FList.Folder() == GetProjectsDir() && !FList.Folder().empty()) {
        // Entries as they were need no new rows: the first is selected, as after any setting.
        bool changed = false;
        if (!FReadThisTurn) {
            ++FGeneration;
            FRestPending = false;
            changed = FList.Rescan().Any();
        }
        if (changed || count() != static_cast<int>(FList.Entries().size()))
            RebuildEntries({});
        else
            setCurrentIndex(count() > 0 ? 0 : -1);
    } else if (FReadFirstOnly) {
        // The program's start: the first project is what the first paint shows.
        FReadFirstOnly = false;
        ++FGeneration;
        FList.SetFolderFirst(GetProjectsDir(), 1);
        FRestPending = true;
        RebuildEntries({});
    } else {
        ++FGeneration;
        FRestPending = false;
        FList.SetFolder(GetProjectsDir());
        RebuildEntries({});
    }
    if (!FReadThisTurn) {
        FReadThisTurn = true;
        QTimer::singleShot(0, this, [this] { FReadThisTurn = false; });
    }
    WatchFolder();
    if (OnProjectsDirChanged)
        OnProjectsDirChanged(this);
    if (OnChange)
        OnChange(this);
}

void TProjectsCombo::WatchFolder() {
    FRescanTimer->stop();
    for (QString* watched : {&FWatchedFolder, &FWatchedParent}) {
        if (!watched->isEmpty() && *watched != FWatchedSelected.value(0))
            FWatcher->removePath(*watched);
        watched->clear();
    }
    // A folder that is gone is watched through the nearest folder above it that is there, so the list
    // notices when it comes back.
    std::string folder = GetProjectsDir();
    while (!folder.empty() && !DirectoryExists(folder)) {
        const std::string parent = ExcludeTrailingPathDelimiter(ExtractFilePath(folder));
        if (parent == folder)
            break;
        folder = parent;
    }
    // A name that is not UTF-8 (unpacked from a Windows zip) has no path the system's watch takes from
    // Qt: such a folder is looked at every few seconds instead.
    FPollFolder = !folder.empty() && !Watchable(folder);
    if (!folder.empty() && DirectoryExists(folder) && !FPollFolder && FWatcher->addPath(Utf8(folder)))
        FWatchedFolder = Utf8(folder);
    Poll();
    // The folder's own watch ends when it is moved away; the one above it tells of that too.
    const std::string parent = ExcludeTrailingPathDelimiter(ExtractFilePath(folder));
    if (folder == GetProjectsDir() && parent != folder && FWatcher->addPath(Utf8(parent)))
        FWatchedParent = Utf8(parent);
}

bool TProjectsCombo::Watchable(const std::string& path) {
    return Bytes(Utf8(path)) == path;
}

void TProjectsCombo::Poll() {
    if (FPollFolder || FPollSelected) {
        if (!FPollTimer->isActive())
            FPollTimer->start();
    } else {
        FPollTimer->stop();
    }
}

bool TProjectsCombo::FolderWentOrCame() const {
    return !FList.Folder().empty() &&
           DirectoryExists(FList.Folder()) != (FWatchedFolder == Utf8(FList.Folder()));
}

void TProjectsCombo::WatchSelected() {
    FSelectedTimer->stop();
    if (!FWatchedSelected.isEmpty())
        FWatcher->removePaths(FWatchedSelected);
    FWatchedSelected.clear();
    const TProjectEntryRef selected = GetSelectedProject();
    if (!selected)
        return;
    // The folder tells of files made, removed and replaced (as editors save); the files themselves of
    // changes written in place.
    QStringList paths{Utf8(selected->Path)};
    const std::string base = IncludeTrailingPathDelimiter(selected->Path);
    paths.push_back(Utf8(base + selected->SettingsName));
    if (const auto exe = LocateProjectExecutable(selected->Path))
        paths.push_back(Utf8(exe->Path));
    if (const auto database = FindFileNoCase(selected->Path, ProjectDatabaseFile))
        paths.push_back(Utf8(*database));
    FPollSelected = !Watchable(selected->Path);
    Poll();
    if (FPollSelected)
        return;
    const QStringList refused = FWatcher->addPaths(paths);
    for (const QString& path : paths)
        if (!refused.contains(path))
            FWatchedSelected.push_back(path);
}

bool TProjectsCombo::AfterReading(const TProjectEntryRef& before, const TProjectsList::TChange& change) {
    if (!change.Any())
        return false;
    RebuildEntries(before ? before->Path : FRemoved);
    const TProjectEntryRef now = GetSelectedProject();
    if (before && now) {
        if (now != before && OnSelectedChanged)
            OnSelectedChanged(this);
        return false;
    }
    if (before) {
        // Gone: the user picks the next one; the list never acts on another project in its place.
        FRemoved = before->Path;
    } else if (now) {
        FRemoved.clear(); // it came back, or the list was empty
    } else if (!change.Added && !change.Removed) {
        return false;
    }
    // Else nothing was selected, and projects came or went (the whole folder, perhaps): what the panel
    // says of the folder is stale.
    if (OnRescan)
        OnRescan(this);
    return true;
}

bool TProjectsCombo::Rescan(bool all) {
    ++FGeneration;
    FRestPending = false;
    const TProjectEntryRef before = GetSelectedProject();
    const TProjectsList::TChange change = FList.Rescan(all);
    // A folder that was replaced (deleted and made anew) needs a new watch.
    WatchFolder();
    return AfterReading(before, change);
}

void TProjectsCombo::RefreshEntries() {
    // A folder that went or came back is read as a whole.
    if (FolderWentOrCame()) {
        Rescan();
        return;
    }
    const TProjectEntryRef before = GetSelectedProject();
    // The executables too, as their entries show next.
    for (auto& [path, image] : FImages)
        image.Checked = false;
    update();
    AfterReading(before, FList.Refresh());
}

void TProjectsCombo::FollowSelected(const std::string& path) {
    const TProjectEntryRef selected = GetSelectedProject();
    if (selected && selected->Path == path) {
        if (!FList.Refresh(path).Any())
            return;
    } else {
        ++FGeneration;
        FRestPending = false;
        FList.Rescan();
        WatchFolder();
    }
    RebuildEntries(path);
    if (!GetSelectedProject())
        FRemoved = path;
}

bool TProjectsCombo::ProjectsDirIsProject() const {
    return TProjectInfos::IsProjectFolder(GetProjectsDir());
}

void TProjectsCombo::SetDefaultProjectsDir(bool useDefault) {
    if (useDefault)
        SetProjectsDir(FDefaultDir);
}

void TProjectsCombo::SetShowFolderInfo(bool show) {
    if (show == FShowFolderInfo)
        return;
    FShowFolderInfo = show;
    FRemoved.clear();
    RebuildEntries({});
}

TProjectEntryRef TProjectsCombo::GetSelectedProject() const {
    const int index = currentIndex();
    const auto& entries = FList.Entries();
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return nullptr;
    return entries[static_cast<std::size_t>(index)];
}

void TProjectsCombo::SelectProject(std::string_view path) {
    const auto& entries = FList.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->Path == path) {
            FRemoved.clear();
            setCurrentIndex(static_cast<int>(i));
        }
}

QString TProjectsCombo::FolderPart(const TProjectEntry& entry) const {
    if (!FShowFolderInfo)
        return {};
    return QStringLiteral("  (") + Str(SInFolder) + QStringLiteral(": ") + Utf8(entry.GetFolderName()) +
           QLatin1Char(')');
}

QString TProjectsCombo::Caption(const TProjectEntry& entry) const {
    return Utf8(entry.Title) + FolderPart(entry);
}

void TProjectsCombo::RebuildEntries(const std::string& path) {
    const QSignalBlocker quiet(this);
    std::unordered_map<std::string, TImage> images;
    int selected = -1;
    const auto& entries = FList.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TProjectEntry& entry = *entries[i];
        if (entry.Path == path)
            selected = static_cast<int>(i);
        // The image stays; whether its executable is still the same is asked when it is next shown.
        TImage image;
        if (const auto cached = FImages.find(entry.Path); cached != FImages.end()) {
            image = std::move(cached->second);
            image.Checked = false;
        }
        images.insert_or_assign(entry.Path, std::move(image));
    }
    FImages = std::move(images);
    FRows->Reset();
    // With nothing asked for, the first; a project asked for that is gone leaves nothing selected.
    if (path.empty() && selected < 0 && count() > 0)
        selected = 0;
    setCurrentIndex(selected);
    setPlaceholderText(count() > 0 ? Str(SProjectRemovedEntry) : QString());
    NameForScreenReader();
    WatchSelected();
}

void TProjectsCombo::NameForScreenReader() {
    // Qt names a list by its entry, and with none selected by its accessible name, never by the
    // placeholder it shows: a screen reader said "Project" where the list showed the project removed.
    setAccessibleName(currentIndex() < 0 && count() > 0 ? placeholderText() : Str(SAccProjects));
}

void TProjectsCombo::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    update();
}

void TProjectsCombo::paintEvent(QPaintEvent*) {
    if (FRestPending) {
        // Painted: the rest of the list is read from the next turn of the event loop on.
        FRestPending = false;
        QTimer::singleShot(0, this, [this, generation = FGeneration] {
            if (generation == FGeneration)
                ReadRest();
        });
    }
    // As QComboBox draws itself, but a caption too long for the box keeps its folder part: the title is
    // cut with an ellipsis instead.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Nothing selected: the placeholder, in the placeholder's colour, as QComboBox draws it.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (const TProjectEntryRef entry = GetSelectedProject()) {
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        const int room = field.width() - (option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4) - 4;
        const QFontMetrics metrics(font());
        if (metrics.horizontalAdvance(option.currentText) > room) {
            const QString folder = FolderPart(*entry);
            const int titleRoom = std::max(room - metrics.horizontalAdvance(folder),
                                           metrics.horizontalAdvance(QStringLiteral("M\u2026")));
            option.currentText = metrics.elidedText(Utf8(entry->Title), Qt::ElideRight, titleRoom) + folder;
        }
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

namespace {

QIcon BlankImage() {
    QPixmap blank(ImageSize, ImageSize);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

} // namespace

void TProjectsCombo::showPopup() {
    {
        // Qt measures every entry, its image included, for the width of the open list: the images not
        // read yet are given blank then, else the first opening would read every game's executable.
        const QScopedValueRollback measuring(FMeasuring, true);
        QComboBox::showPopup();
    }
    // A style that opens the list over the current entry shows every entry, up to the whole screen: the
    // list keeps to MaxShownEntries with a scroll bar, below the box (above it where the screen ends).
    QWidget* popup = view()->window();
    const int rows = std::min(count(), MaxShownEntries);
    const int rowHeight = std::max(view()->sizeHintForRow(0), 1);
    const int frame = popup->height() - view()->viewport()->height();
    const int wanted = rows * rowHeight + std::max(frame, 0);
    if (count() <= MaxShownEntries || popup->height() <= wanted) {
        // Where the screen ends, the style's list may open scrolled away from the current entry.
        view()->scrollTo(view()->currentIndex(), QAbstractItemView::EnsureVisible);
        KeepPopupOnScreen();
        return;
    }
    // Below the box where that room is enough, else above it, else on the side with more room, cut to it.
    const QPoint top = mapToGlobal(QPoint(0, 0));
    const QPoint bottom = mapToGlobal(QPoint(0, height()));
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(top, QSize(0, 0));
    const int below = screen.bottom() + 1 - bottom.y(), above = top.y() - screen.top();
    int shown = wanted, y = bottom.y();
    if (wanted > below) {
        shown = std::min(wanted, std::max(below, above));
        if (above > below)
            y = top.y() - shown;
    }
    popup->setGeometry(bottom.x(), y, popup->width(), shown);
    view()->scrollTo(view()->currentIndex(), QAbstractItemView::PositionAtCenter);
    KeepPopupOnScreen();
}

std::size_t TProjectsCombo::ExecutablesLookedAt() const {
    return static_cast<std::size_t>(std::count_if(FImages.begin(), FImages.end(),
                                                  [](const auto& image) { return image.second.Checked; }));
}

QIcon TProjectsCombo::EntryImage(const std::string& path) {
    const auto cached = FImages.find(path);
    if (cached == FImages.end())
        return {};
    TImage& entry = cached->second;
    if (entry.Checked)
        return entry.Image;
    if (FMeasuring)
        return BlankImage();
    entry.Checked = true;
    const auto exe = LocateProjectExecutable(path);
    const std::optional<TFileStamp> stamp = exe ? std::optional(exe->Stamp) : std::nullopt;
    if (entry.Read && entry.Executable == stamp)
        return entry.Image;
    entry.Read = true;
    entry.Executable = stamp;
    // Entries without an image keep the column of the others: an empty image of the same size.
    entry.Image = BlankImage();
    if (!exe)
        return entry.Image;
    // The record needs nothing but the folder to find the executable.
    if (const auto icon = TProjectInfos(path, ProjectSettingsFile).GetIcon(0, false);
        icon && !icon->Empty()) {
        const QImage decoded = IconToImage(*icon);
        if (!decoded.isNull())
            entry.Image = QIcon(QPixmap::fromImage(
                decoded.scaled(ImageSize, ImageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    return entry.Image;
}

void TProjectsCombo::KeepPopupOnScreen() {
    // A wide entry, or a large scale on a small screen, would open the list past the screen's edge.
    QWidget* popup = view()->window();
    const QScreen* on = screen();
    if (!on)
        return;
    const QRect room = on->availableGeometry();
    QRect shown = popup->geometry();
    shown.setWidth(std::min(shown.width(), room.width()));
    shown.setHeight(std::min(shown.height(), room.height()));
    shown.moveLeft(std::clamp(shown.left(), room.left(), room.right() + 1 - shown.width()));
    shown.moveTop(std::clamp(shown.top(), room.top(), room.bottom() + 1 - shown.height()));
    if (shown != popup->geometry())
        popup->setGeometry(shown);
}

} // namespace keldrin

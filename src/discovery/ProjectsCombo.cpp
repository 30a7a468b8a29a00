/*
 * A combo box of the project folders directly inside a projects folder, each shown with its title
 * and its executable's icon. SetProjectsDir scans the folder into FProjects, Rebuild adds one item
 * per record in the same order, so an item's index is its record's index, and WatchFolder watches
 * the folder. A change in the folder restarts a single-shot timer whose timeout calls Rescan,
 * which rebuilds only when the found paths differ and then reselects the old pick by path. An
 * empty FProjectsDir stands for FDefaultDir.
 */
#include "discovery/ProjectsCombo.h"

#include <QIcon>
#include <QPixmap>

#include "discovery/DefaultProjectsDir.h"
#include "discovery/ProjectsScan.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/WinePrefix.h"
#include "project/RM2kMain.h"
#include "window/QtIcon.h"

namespace keldrin {

namespace {

constexpr int ImageSize = 16;
// A burst of changes in the folder (a copy of many projects, an editor saving) leads to one rescan.
constexpr int RescanDelayMs = 300;

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

} // namespace

TProjectsCombo::TProjectsCombo(QWidget* owner)
    : QComboBox(owner), FWatcher(new QFileSystemWatcher(this)), FRescanTimer(new QTimer(this)) {
    FRescanTimer->setSingleShot(true);
    FRescanTimer->setInterval(RescanDelayMs);
    // Each change restarts the timer, so the rescan runs once, RescanDelayMs after the last change
    // of a burst.
    connect(FWatcher, &QFileSystemWatcher::directoryChanged, FRescanTimer, qOverload<>(&QTimer::start));
    connect(FRescanTimer, &QTimer::timeout, this, [this] { Rescan(); });
    FDefaultDir = LookupDefaultProjectsDir(TWinePrefix(TWinePrefix::DefaultPath()), SystemCodePage());
    setEditable(false);
    setIconSize(QSize(ImageSize, ImageSize));
    // Only a user's pick reaches the events; index changes made from code do not.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (OnClick)
            OnClick(this);
        if (OnChange)
            OnChange(this);
    });
    SetDefaultProjectsDir(true);
}

TProjectsCombo::~TProjectsCombo() {
    while (!FProjects.empty())
        FProjects.pop_back(); // the last first
}

std::string TProjectsCombo::GetProjectsDir() const {
    // An empty FProjectsDir means the default folder is in use.
    return FProjectsDir.empty() ? FDefaultDir : FProjectsDir;
}

void TProjectsCombo::SetProjectsDir(const std::string& dir) {
    while (!FProjects.empty())
        FProjects.pop_back();
    // The trailing delimiter is dropped first, so "D:\Games\" and "D:\Games" both match a default
    // of "D:\Games" and are stored as empty.
    FProjectsDir = ExcludeTrailingPathDelimiter(dir);
    if (FProjectsDir == FDefaultDir)
        FProjectsDir.clear();
    const std::string folder = GetProjectsDir();
    if (DirectoryExists(folder))
        for (const std::string& path : ScanProjectsDir(folder))
            FProjects.push_back(std::make_unique<TProjectInfos>(path));
    Rebuild();
    // Watching comes after the records are built; stopping the timer there drops a rescan queued
    // for the folder left behind.
    WatchFolder();
    if (OnProjectsDirChanged)
        OnProjectsDirChanged(this);
    if (OnChange)
        OnChange(this);
}

void TProjectsCombo::WatchFolder() {
    FRescanTimer->stop();
    if (!FWatcher->directories().isEmpty())
        FWatcher->removePaths(FWatcher->directories());
    const std::string folder = GetProjectsDir();
    if (DirectoryExists(folder))
        FWatcher->addPath(Text(folder));
}

bool TProjectsCombo::Rescan() {
    FRescanTimer->stop();
    // Only the path is kept: the record it points to is destroyed when FProjects is cleared below.
    const TProjectInfos* selected = GetSelectedProject();
    const std::string selectedPath = selected ? selected->GetPath() : std::string();
    const std::string folder = GetProjectsDir();
    const std::vector<std::string> found = DirectoryExists(folder) ? ScanProjectsDir(folder) : std::vector<std::string>();
    // A folder that was replaced (deleted and made anew) needs a new watch.
    WatchFolder();
    // Paths are compared position by position, so the same projects in a different order also
    // count as a change.
    bool same = found.size() == FProjects.size();
    for (std::size_t i = 0; same && i < found.size(); ++i)
        same = found[i] == FProjects[i]->GetPath();
    // Nothing changed: no rebuild, the selection stays, and false is returned.
    if (same)
        return false;
    FProjects.clear();
    for (const std::string& path : found)
        FProjects.push_back(std::make_unique<TProjectInfos>(path));
    Rebuild();
    // When the previously picked path is still listed it is picked again and false is returned
    // without OnRescan; true comes only when that path is gone.
    for (std::size_t i = 0; i < FProjects.size(); ++i)
        if (FProjects[i]->GetPath() == selectedPath) {
            setCurrentIndex(static_cast<int>(i));
            return false;
        }
    if (OnRescan)
        OnRescan(this);
    return true;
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
    Rebuild();
}

TProjectInfos* TProjectsCombo::GetSelectedProject() const {
    const int index = currentIndex();
    // An empty combo reports index -1, which this guard turns into null.
    if (FProjects.empty() || index < 0 || index >= static_cast<int>(FProjects.size()))
        return nullptr;
    return FProjects[static_cast<std::size_t>(index)].get();
}

void TProjectsCombo::SelectProject(const TProjectInfos* project) {
    for (std::size_t i = 0; i < FProjects.size(); ++i)
        if (FProjects[i].get() == project)
            setCurrentIndex(static_cast<int>(i));
}

void TProjectsCombo::Rebuild() {
    update();
    clear();
    for (const auto& project : FProjects) {
        std::string caption = project->GetTitle();
        if (FShowFolderInfo)
            caption += "  (" + LoadStr(SInFolder) + ": " + project->GetFolderName() + ")";
        // A project without an executable, or whose executable holds no icon, shows no image.
        QIcon image;
        // A null icon or an empty one leaves the item's icon as a null QIcon.
        if (const auto icon = project->GetIcon(0, false); icon && !icon->Empty()) {
            const QImage decoded = IconToImage(*icon);
            if (!decoded.isNull())
                image = QIcon(QPixmap::fromImage(decoded.scaled(ImageSize, ImageSize, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation)));
        }
        addItem(image, Text(caption));
        // The list cuts long entries at its edge; the whole one shows when pointed at.
        setItemData(count() - 1, Text(caption), Qt::ToolTipRole);
    }
    // Clearing the items leaves nothing chosen, so the first project is chosen; with none listed
    // the index stays -1.
    if (count() > 0)
        setCurrentIndex(0);
}

} // namespace keldrin

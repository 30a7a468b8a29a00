#include "window/ProjectsCombo.h"

#include <QIcon>
#include <QListView>
#include <QPixmap>
#include <QStandardItemModel>

#include "discovery/DefaultProjectsDir.h"
#include "discovery/EditorHosts.h"
#include "discovery/ProjectsScan.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Environment.h"
#include "project/Executable.h"
#include "project/ProjectFiles.h"
#include "project/RM2kMain.h"
#include "window/QtIcon.h"

namespace keldrin {

namespace {

constexpr int ImageSize = 16;
// A burst of changes in the folder (a copy of many projects, an editor saving) leads to one rescan.
constexpr int RescanDelayMs = 300;

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

// An entry whose image is read from the executable when it is first asked for: the closed list
// shows one entry, and an open one those in view, so a folder of thousands of games reads a few
// icons, not thousands, before the window shows.
class TProjectsCombo::TEntryItem : public QStandardItem {
public:
    TEntryItem(const QString& caption, TProjectsCombo& owner, std::string path)
        : QStandardItem(caption), FOwner(owner), FPath(std::move(path)) {
        setToolTip(caption); // the list cuts long entries at its edge; the whole one shows when pointed at
    }

    QVariant data(int role) const override {
        if (role != Qt::DecorationRole)
            return QStandardItem::data(role);
        return FOwner.EntryImage(FPath);
    }

private:
    TProjectsCombo& FOwner;
    std::string FPath;
};

TProjectsCombo::TProjectsCombo(QWidget* owner)
    : QComboBox(owner), FWatcher(new QFileSystemWatcher(this)), FRescanTimer(new QTimer(this)) {
    FRescanTimer->setSingleShot(true);
    FRescanTimer->setInterval(RescanDelayMs);
    connect(FWatcher, &QFileSystemWatcher::directoryChanged, FRescanTimer, qOverload<>(&QTimer::start));
    connect(FRescanTimer, &QTimer::timeout, this, [this] {
        if (RunGuarded)
            RunGuarded([this] { Rescan(); });
        else
            Rescan();
    });
    // The form's generated code makes the list and hands it nothing, so the list reads the process's
    // environment for the editors' host itself, once, as it is made.
    FDefaultDir = LookupDefaultProjectsDir(*OpenEditorsHost(TEnvironment::FromProcess()), SystemCodePage());
    setEditable(false);
    setIconSize(QSize(ImageSize, ImageSize));
    // Every entry is one line beside an image of one size. The list then measures one entry, not
    // each, which would read every image (a change of font lays the list out again).
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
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
    return FProjectsDir.empty() ? FDefaultDir : FProjectsDir;
}

void TProjectsCombo::SetProjectsDir(const std::string& dir) {
    while (!FProjects.empty())
        FProjects.pop_back();
    FProjectsDir = ExcludeTrailingPathDelimiter(dir);
    if (FProjectsDir == FDefaultDir)
        FProjectsDir.clear();
    TakeScan(ScanProjects(GetProjectsDir()));
    WatchFolder();
    if (OnProjectsDirChanged)
        OnProjectsDirChanged(this);
    if (OnChange)
        OnChange(this);
}

void TProjectsCombo::TakeScan(const std::vector<TFoundProject>& found) {
    FProjects.clear();
    for (const TFoundProject& project : found)
        FProjects.push_back(
            std::make_unique<TProjectInfos>(project.Path, ExtractFileName(project.Settings.Path)));
    RebuildEntries(&found);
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
    const TProjectInfos* selected = GetSelectedProject();
    const std::string selectedPath = selected ? selected->GetPath() : std::string();
    const std::string folder = GetProjectsDir();
    std::vector<TFoundProject> found = ScanProjects(folder);
    // A folder that was replaced (deleted and made anew) needs a new watch.
    WatchFolder();
    bool same = found.size() == FProjects.size();
    for (std::size_t i = 0; same && i < found.size(); ++i)
        same = found[i].Path == FProjects[i]->GetPath();
    if (same)
        return false;
    TakeScan(found);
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
    RebuildEntries(nullptr);
}

void TProjectsCombo::RebuildEntries(const std::vector<TFoundProject>* scanned) {
    update();
    clear();
    std::unordered_map<std::string, TEntryCache> entries;
    QList<QStandardItem*> items;
    for (std::size_t i = 0; i < FProjects.size(); ++i) {
        const TProjectInfos& project = *FProjects[i];
        const std::string path = project.GetPath();
        TEntryCache entry;
        // The scan that made the records has just looked at their settings files. A project whose
        // settings file went away since is read as before: its title falls back to the folder name.
        std::optional<TFileStamp> settings;
        if (scanned && i < scanned->size() && (*scanned)[i].Path == path)
            settings = (*scanned)[i].Settings.Stamp;
        else if (const auto found = LocateFileNoCase(path, ProjectSettingsFile))
            settings = found->Stamp;
        if (settings)
            entry.Settings = *settings;
        if (const auto exe = LocateProjectExecutable(path))
            entry.Executable = exe->Stamp;
        const auto cached = FEntries.find(path);
        if (cached != FEntries.end() && settings && cached->second.Settings == entry.Settings) {
            entry.Title = std::move(cached->second.Title);
            // The image stays only while the executable is the one it came from.
            if (cached->second.Executable == entry.Executable && cached->second.ImageRead) {
                entry.Image = std::move(cached->second.Image);
                entry.ImageRead = true;
            }
        } else {
            entry.Title = project.GetTitle();
        }
        std::string caption = entry.Title;
        if (FShowFolderInfo)
            caption += "  (" + LoadStr(SInFolder) + ": " + project.GetFolderName() + ")";
        items.append(new TEntryItem(Text(caption), *this, path));
        entries.insert_or_assign(path, std::move(entry));
    }
    FEntries = std::move(entries);
    // All rows in one insertion: the list and its view then lay out once.
    if (auto* model = qobject_cast<QStandardItemModel*>(this->model()); model && !items.isEmpty())
        model->invisibleRootItem()->appendRows(items);
    if (count() > 0)
        setCurrentIndex(0);
}

QIcon TProjectsCombo::EntryImage(const std::string& path) {
    const auto cached = FEntries.find(path);
    if (cached == FEntries.end())
        return {};
    TEntryCache& entry = cached->second;
    if (entry.ImageRead)
        return entry.Image;
    entry.ImageRead = true;
    // A project without an executable, or whose executable holds no icon, shows no image.
    if (!entry.Executable)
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

} // namespace keldrin

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QComboBox>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QTimer>

#include "discovery/ProjectsScan.h"
#include "platform/FileSystem.h"
#include "project/ProjectInfos.h"

namespace keldrin {

// One record per project found, in the order found; owned by the projects list.
using TProjectsInfos = std::vector<std::unique_ptr<TProjectInfos>>;

// The drop-down list of the projects inside a projects folder: an entry per project with its title,
// its folder name and the small icon of its executable. It scans the default projects folder as soon as
// it is made.
class TProjectsCombo : public QComboBox {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TProjectsCombo(QWidget* owner = nullptr);
    ~TProjectsCombo() override;

    // A user's pick fires OnClick, then OnChange. Every write of ProjectsDir fires OnProjectsDirChanged,
    // then OnChange. Nothing else fires them; a selection made from code never does.
    TNotifyEvent OnClick;
    TNotifyEvent OnChange;
    TNotifyEvent OnProjectsDirChanged;
    // After a rescan that changed the selection (another project, or none is left). The list rescans by
    // itself when projects appear in, vanish from or are renamed in its folder.
    TNotifyEvent OnRescan;
    // Runs the list's own work that no event of the owner's starts (the rescan on a change of the
    // folder), so that the owner's error handling covers it as it covers the events. The owner sets it;
    // unset, the work runs bare.
    std::function<void(const std::function<void()>& work)> RunGuarded;

    // The chosen folder, or the default folder while none is chosen.
    std::string GetProjectsDir() const;
    // Scans `dir` (the default folder for "" or the default folder itself), rebuilds and fires the events.
    void SetProjectsDir(const std::string& dir);
    bool GetDefaultProjectsDir() const { return FProjectsDir.empty(); }
    // true scans the default folder again; false does nothing.
    void SetDefaultProjectsDir(bool useDefault);
    bool GetShowFolderInfo() const { return FShowFolderInfo; }
    void SetShowFolderInfo(bool show);

    // The record of the selected entry, owned by the list and valid until the next scan; null when none.
    TProjectInfos* GetSelectedProject() const;
    // Selects the entry of `project` (a record of this list) from code, which fires nothing.
    void SelectProject(const TProjectInfos* project);
    // Reads every record's title, folder name and icon anew and selects the first entry; fires nothing.
    // What was read from a settings file or executable that has not changed since is not read again.
    void Rebuild();
    // Scans the folder again and keeps the selected project selected while it is there; fires OnRescan
    // when the selection changed, and gives whether it did. Nothing is rebuilt when no project came or went.
    bool Rescan();
    // Whether the folder of the list is a project itself (the user chose one level too deep).
    bool ProjectsDirIsProject() const;

private:
    // What an entry shows of a project, kept while the files it comes from stay as they were read.
    struct TEntryCache {
        TFileStamp Settings;
        std::optional<TFileStamp> Executable;
        std::string Title;
        QIcon Image;
        bool ImageRead = false; // the image is read when an entry is first shown
    };
    class TEntryItem;

    void WatchFolder();
    // Makes the records of the projects found and rebuilds the entries.
    void TakeScan(const std::vector<TFoundProject>& found);
    // Rebuild, with the settings files' stamps from the scan that made the records when there was one.
    void RebuildEntries(const std::vector<TFoundProject>* scanned);
    QIcon EntryImage(const std::string& path);

    std::string FProjectsDir;
    TProjectsInfos FProjects;
    std::string FDefaultDir;
    bool FShowFolderInfo = true;
    std::unordered_map<std::string, TEntryCache> FEntries;
    QFileSystemWatcher* FWatcher;
    QTimer* FRescanTimer;
};

} // namespace keldrin

// TProjectsCombo: the drop-down list of the projects in a projects folder.
#pragma once

#include <functional>
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QComboBox>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QTimer>

#include "discovery/ProjectsList.h"
#include "platform/FileSystem.h"

namespace keldrin {

// The drop-down list of the projects inside a projects folder: an entry per project with its title,
// its folder name and the small icon of its executable. It draws a TProjectsList, scans the default
// projects folder as soon as it is made, and follows the folder and the selected project on disk.
class TProjectsCombo : public QComboBox {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TProjectsCombo(QWidget* owner = nullptr);
    ~TProjectsCombo() override;

    // For the program's start: a list made after this reads only its first project before it is first
    // painted, and the rest of the folder after that, away from the user-interface thread (the entries
    // grow then, the selection stays). Off by default: a list made without it is whole when made.
    static void SetFirstPaintFirst(bool on);

    // A user's pick fires OnClick, then OnChange. Every write of ProjectsDir fires OnProjectsDirChanged,
    // then OnChange. Nothing else fires them; a selection made from code never does.
    TNotifyEvent OnClick;
    TNotifyEvent OnChange;
    TNotifyEvent OnProjectsDirChanged;
    // After a reading of the folder that changed what is selected: the selected project is gone (see
    // SelectedRemoved), or the list was empty and has projects now, or, with nothing selected, projects
    // came or went. The list reads the folder by itself when projects appear in, vanish from or are
    // renamed in it; it never selects another project in place of one that vanished.
    TNotifyEvent OnRescan;
    // After the selected project's files changed on disk (its entry is read anew): its panel is stale.
    TNotifyEvent OnSelectedChanged;
    // Runs the list's own work that no event of the owner's starts (the readings on a change on disk),
    // so that the owner's error handling covers it as it covers the events. The owner sets it; unset,
    // the work runs bare.
    std::function<void(const std::function<void()>& work)> RunGuarded;

    // The chosen folder, or the default folder while none is chosen.
    std::string GetProjectsDir() const;
    // Scans `dir` (the default folder for "" or the default folder itself), rebuilds and fires the events.
    // The folder the list holds already is compared with its files instead, and taken as it is when it
    // was read in this same turn of the event loop.
    void SetProjectsDir(const std::string& dir);
    bool GetDefaultProjectsDir() const { return FProjectsDir.empty(); }
    // true scans the default folder again; false does nothing.
    void SetDefaultProjectsDir(bool useDefault);
    // Rebuilds the entries and selects the first.
    void SetShowFolderInfo(bool show);

    // The entry of the selected project; null when none is selected. It stays valid while it is held,
    // whatever the list reads meanwhile.
    TProjectEntryRef GetSelectedProject() const;
    // Selects the entry of the project folder `path` from code, which fires nothing.
    void SelectProject(std::string_view path);
    // The selected project vanished from disk: nothing is selected, and this is its folder ("" else).
    const std::string& SelectedRemoved() const { return FRemoved; }
    // Why the folder could not be listed at the last reading (Ok when it could).
    const TStatus& FolderStatus() const { return FList.FolderStatus(); }

    // Lists the folder again and keeps the selected project selected while it is there: projects that
    // came or went, and entries whose files changed, are read; with `all` (F5), every entry is read
    // anew. Fires OnRescan when the selection changed (see there), OnSelectedChanged when the selected
    // entry was read anew, and gives whether the selection changed.
    bool Rescan(bool all = false);
    // Compares every entry with its files on disk (two lookups each) and reads anew those that changed;
    // fires as Rescan does.
    void RefreshEntries();
    // After a change made from here to the selected project (its files, or its folder's name, which is
    // now `path`): its entry is read anew and stays selected; fires nothing.
    void FollowSelected(const std::string& path);
    // Whether the folder of the list is a project itself (the user chose one level too deep).
    bool ProjectsDirIsProject() const;
    // How many entries' executables were looked at for their images since the list was last read: only
    // the entries shown, never the whole list.
    std::size_t ExecutablesLookedAt() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showPopup() override;

private:
    // The image of an entry, kept while its executable stays the file it was read from. The executable
    // is looked at only when the entry is shown (after each reading of the list, once), so a folder of
    // thousands of games costs no lookup per game before the window shows.
    struct TImage {
        std::optional<TFileStamp> Executable;
        QIcon Image;
        bool Read = false;    // the image was read
        bool Checked = false; // the executable was looked at since the list was last read
    };
    class TRows;

    void WatchFolder();
    void KeepPopupOnScreen();
    // Whether the folder of the list is gone while watched, or there while not: read it as a whole.
    bool FolderWentOrCame() const;
    // Whether the system's watch can take the path through Qt (its name is UTF-8).
    static bool Watchable(const std::string& path);
    // Starts or stops the looks at what cannot be watched.
    void Poll();
    void WatchSelected();
    // Runs work of the list's own under the owner's error handling.
    void Guarded(const std::function<void()>& work);
    // Makes the entries anew from the list, selecting `path` when it is listed.
    void RebuildEntries(const std::string& path);
    void NameForScreenReader();
    // The caption of an entry: its title, and with ShowFolderInfo "(In folder: NAME)".
    QString Caption(const TProjectEntry& entry) const;
    // "  (In folder: NAME)" with ShowFolderInfo, else nothing.
    QString FolderPart(const TProjectEntry& entry) const;
    // After a reading: the selection kept, lost or taken up, with the events it fires.
    bool AfterReading(const TProjectEntryRef& before, const TProjectsList::TChange& change);
    QIcon EntryImage(const std::string& path);
    // The rest of a list read first in part: read on a thread of its own, taken on this one.
    void ReadRest();
    void TakeRest(std::vector<TFoundProject> found, std::uint64_t generation);

    std::string FProjectsDir;
    TProjectsList FList;
    std::string FDefaultDir;
    std::string FRemoved;
    bool FShowFolderInfo = true;
    // While Qt measures the entries, an image not yet read is given blank, of the same size.
    bool FMeasuring = false;
    // The folder was read in this turn of the event loop (see SetProjectsDir).
    bool FReadThisTurn = false;
    // The list holds only the first project until its rest is read (see SetFirstPaintFirst): the
    // reading starts after the first paint, and what it brings is taken only while no other reading of
    // the folder came after it (each reading counts up the generation).
    bool FReadFirstOnly = false;
    bool FRestPending = false;
    std::uint64_t FGeneration = 0;
    std::thread FRestReader;
    std::atomic<bool> FStopRest{false}; // the list goes: its rest is no longer wanted
    std::unordered_map<std::string, TImage> FImages;
    // One watcher for the folder and the selected project: each watcher holds a notification instance
    // of the system's (a user has 128 on Linux), and closing one can wait for the kernel.
    QFileSystemWatcher* FWatcher;
    QString FWatchedFolder;
    QString FWatchedParent;
    QStringList FWatchedSelected;
    QTimer* FRescanTimer;
    QTimer* FSelectedTimer;
    QTimer* FPollTimer;
    bool FPollFolder = false;
    bool FPollSelected = false;
    TRows* FRows;
};

} // namespace keldrin

// The list of the projects in a projects folder, in the order the window and `list` show them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "discovery/ProjectsScan.h"
#include "platform/FileSystem.h"
#include "project/ProjectInfos.h"

namespace keldrin {

// One project of the list as it was read. It never changes once made: what changes on disk makes a new
// entry, so whoever holds one (a handler while a box is open) keeps a valid one, whatever rescans do.
struct TProjectEntry {
    std::string Path;         // the project folder
    std::string SettingsName; // RPG_RT.ini as spelled on disk
    std::string Title;        // GameTitle, or the folder name when the key is missing
    TFileStamp Settings;
    std::optional<TFileStamp> Executable; // none without an RPG_RT.exe (or when the list does not look)
    std::string ExecutableName;           // RPG_RT.exe as spelled on disk

    const std::string& GetPath() const { return Path; }
    std::string GetFolderName() const { return ExtractFileName(Path); }
    const std::string& GetTitle() const { return Title; }
    // A record of the project, for the actions on it: it reads and writes the files anew.
    TProjectInfos Record() const { return TProjectInfos(Path, SettingsName); }
    // Sets the title from the settings file's bytes when they were read whole, else reads the file.
    void ReadTitle(const std::string* settingsBytes);
};
using TProjectEntryRef = std::shared_ptr<const TProjectEntry>;

// The projects of `folder` in the list's order, as a list that does not look at executables holds them,
// each handed to `each` as soon as it is read and let go after: tens of thousands are listed in the
// memory of their folder names.
void ForEachProject(const std::string& folder, const std::function<void(const TProjectEntry&)>& each);

// The projects directly inside one folder, in the order of the scan (see ScanProjects), as the window
// and `keldrin list` show them. It reads titles only where the settings file is new or changed: the
// stamps of what was read are kept.
class TProjectsList {
public:
    // What a reading of the folder or of the entries changed.
    struct TChange {
        bool Added = false;   // projects that were not listed are
        bool Removed = false; // listed projects are gone
        bool Changed = false; // a listed project's settings or executable changed on disk

        bool Any() const { return Added || Removed || Changed; }
    };

    // Whether the entries carry their executable's stamp (for a list that shows its icon): one lookup
    // more per project.
    bool WantExecutables = true;
    // The order of the entries by folder name, when not the scan's (a window sorts by the desktop's
    // collation); a strict weak order.
    std::function<bool(const std::string& a, const std::string& b)> Order;

    // Lists `folder` and reads every entry; "" lists nothing.
    void SetFolder(std::string folder);
    const std::string& Folder() const { return FFolder; }
    // Why the folder could not be listed at the last reading (Ok when it could).
    const TStatus& FolderStatus() const { return FFolderStatus; }

    const std::vector<TProjectEntryRef>& Entries() const { return FEntries; }
    // The entry of the project folder `path`, or null when it is not listed.
    TProjectEntryRef Find(std::string_view path) const;

    // Reads only the first `count` projects of `folder` in the list's order (a window's first paint shows
    // one); Take the
    // folder's whole scan, made where it does not hold up the window, for the rest.
    void SetFolderFirst(std::string folder, std::size_t count);
    // A scan of the list's folder (ScanProjects with the settings read) taken as a Rescan(true) would make
    // it: entries whose stamps hold are kept, the others read from the scan's bytes.
    TChange Take(std::vector<TFoundProject> found, bool all);

    // Lists the folder again: new projects are read, vanished ones leave the list, and listed ones are
    // read anew when their stamps changed; with `all`, every one is read anew.
    TChange Rescan(bool all = false);
    // Compares the stamps of the listed projects (two lookups each) without listing the folder; those
    // that changed are read anew, those whose settings file is gone leave the list.
    TChange Refresh();
    // The same for one listed project.
    TChange Refresh(std::string_view path);

private:
    // The entry for a project found with its settings file: the old one while its stamps hold.
    TProjectEntryRef Read(const std::string& path, const TFoundFile& settings,
                          const std::string* settingsBytes, const TProjectEntryRef& old, bool all,
                          TChange& change) const;
    TChange RefreshEntries(std::string_view only);

    std::string FFolder;
    TStatus FFolderStatus;
    std::vector<TProjectEntryRef> FEntries;
};

} // namespace keldrin

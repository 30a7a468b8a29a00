// The scan of a projects folder: the folders that hold an RPG_RT.ini, in any letter case.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace keldrin {

// A project folder found by the scan, with its settings file as found there (Path is "FOLDER/NAME"
// relative to the scanned folder, in the letter case on disk).
struct TFoundProject {
    std::string Path;
    TFoundFile Settings;
    // With ScanProjects' readSettings: the settings file's bytes, when it was read whole.
    std::optional<std::string> SettingsBytes;
};

// The project folders directly inside dir (folders that hold RPG_RT.ini in any letter case), as full
// paths, in name order without regard to letter case, as Windows lists folders. Hidden entries
// (dot-names) and plain files are left out. A missing or unreadable folder gives an empty list; never
// fails.
// With readSettings, each settings file is read in the same opening (relative to the open folder).
std::vector<TFoundProject> ScanProjects(const std::string& dir, bool readSettings = false);
// The same, each project handed to `found` as soon as its run of folders is read, in the same order:
// only the folder names are held for the whole listing.
// `stop`, when it turns true, ends the reading after the run of folders being read.
void ScanProjectsInOrder(const std::string& dir, bool readSettings,
                         const std::function<void(TFoundProject&&)>& found,
                         const std::atomic<bool>* stop = nullptr);
// The first `count` projects of the same order (their settings read), reading no further than they lie:
// what a window shows before it has read the rest.
// `order`, when given, orders the folder names in place of the scan's order (a window's collation).
std::vector<TFoundProject>
ScanFirstProjects(const std::string& dir, std::size_t count,
                  const std::function<bool(const std::string& a, const std::string& b)>& order = {});
// The paths alone.
std::vector<std::string> ScanProjectsDir(const std::string& dir);

} // namespace keldrin

#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace keldrin {

// A project folder found by the scan, with its settings file as found there (Path is "FOLDER/NAME"
// relative to the scanned folder, in the letter case on disk).
struct TFoundProject {
    std::string Path;
    TFoundFile Settings;
};

// The project folders directly inside dir (folders that hold RPG_RT.ini in any letter case), as full
// paths, in name order without regard to letter case, as Windows lists folders. Hidden entries
// (dot-names) and plain files are left out. A missing or unreadable folder gives an empty list; never
// fails.
std::vector<TFoundProject> ScanProjects(const std::string& dir);
// The paths alone.
std::vector<std::string> ScanProjectsDir(const std::string& dir);

} // namespace keldrin

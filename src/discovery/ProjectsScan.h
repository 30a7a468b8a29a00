#pragma once

#include <string>
#include <vector>

namespace keldrin {

// The project folders directly inside dir (folders that hold RPG_RT.ini in any letter case), as full
// paths, in name order without regard to letter case, as the platform lists folders. Hidden entries (dot-names) and plain files are left out.
// A missing or unreadable folder gives an empty list; never fails.
std::vector<std::string> ScanProjectsDir(const std::string& dir);

} // namespace keldrin

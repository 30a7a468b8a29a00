#include "discovery/ProjectsScan.h"

#include <algorithm>

#include "project/ProjectFiles.h"

namespace keldrin {

std::vector<TFoundProject> ScanProjects(const std::string& dir) {
    std::vector<TFoundProject> projects;
    const auto folder = TFolder::Open(dir);
    if (!folder)
        return projects;
    const std::string base = IncludeTrailingPathDelimiter(dir);
    for (std::string& name : folder->FolderCandidates()) {
        if (IsHiddenName(name))
            continue;
        // One exact test per folder; only a miss pays for a listing of the subfolder.
        if (auto settings = folder->LocateFileNoCase(name, ProjectSettingsFile))
            projects.push_back({base + name, std::move(*settings)});
    }
    // Windows' folders list in name order without regard to case (NTFS compares upper case);
    // a Linux listing comes in the file system's hash order.
    auto folded = [](std::string_view x, std::string_view y) {
        auto upper = [](char c) {
            return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        };
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                            [&](char p, char q) { return upper(p) < upper(q); });
    };
    std::sort(projects.begin(), projects.end(), [&](const TFoundProject& a, const TFoundProject& b) {
        const std::string_view na = std::string_view(a.Path).substr(base.size()),
                               nb = std::string_view(b.Path).substr(base.size());
        return folded(na, nb) || (!folded(nb, na) && a.Path < b.Path);
    });
    return projects;
}

std::vector<std::string> ScanProjectsDir(const std::string& dir) {
    std::vector<std::string> paths;
    for (TFoundProject& project : ScanProjects(dir))
        paths.push_back(std::move(project.Path));
    return paths;
}

} // namespace keldrin

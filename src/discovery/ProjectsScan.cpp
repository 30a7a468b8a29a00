#include "discovery/ProjectsScan.h"

#include <algorithm>

#include "formats/IniFile.h"
#include "platform/TwoThreads.h"
#include "project/ProjectFiles.h"

namespace keldrin {

namespace {
// Below this many folders a second thread costs more to start than it saves.
constexpr std::size_t MinFoldersForTwoThreads = 256;
} // namespace

std::vector<TFoundProject> ScanProjects(const std::string& dir, bool readSettings) {
    std::vector<TFoundProject> projects;
    const auto folder = TFolder::Open(dir);
    if (!folder)
        return projects;
    const std::string base = IncludeTrailingPathDelimiter(dir);
    std::vector<std::string> names = folder->FolderCandidates();
    std::erase_if(names, [](const std::string& name) { return IsHiddenName(name); });
    // Each folder costs a lookup (and with the settings, an open, a read and a close) that waits on the
    // system, not on the processor: a long list is shared with a second thread, which halves the wait.
    auto scan = [&](std::size_t from, std::size_t to, std::vector<TFoundProject>& found) {
        for (std::size_t i = from; i < to; ++i) {
            const std::string& name = names[i];
            ForFile(base + name, [&] {
                // One exact test per folder; only a miss pays for a listing of the subfolder.
                if (readSettings) {
                    if (auto read = folder->ReadFileNoCase(name, ProjectSettingsFile, profile::MaxFileBytes))
                        found.push_back(
                            {base + name, std::move(read->File),
                             read->Complete ? std::optional(std::move(read->Bytes)) : std::nullopt});
                } else if (auto settings = folder->LocateFileNoCase(name, ProjectSettingsFile)) {
                    found.push_back({base + name, std::move(*settings), std::nullopt});
                }
            });
        }
    };
    const std::size_t half = names.size() / 2;
    std::vector<TFoundProject> second;
    {
        THelperThread helper = THelperThread::StartFor(names.size(), MinFoldersForTwoThreads,
                                                       [&] { scan(half, names.size(), second); });
        scan(0, helper.Running() ? half : names.size(), projects);
        helper.Join();
    }
    projects.insert(projects.end(), std::make_move_iterator(second.begin()),
                    std::make_move_iterator(second.end()));
    // Windows' folders list in name order without regard to case (NTFS compares upper case);
    // a Linux listing comes in the file system's hash order. Each name is folded once, not at each
    // comparison; names that fold alike keep the order of their bytes.
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(projects.size());
    for (std::size_t i = 0; i < projects.size(); ++i) {
        std::string key = projects[i].Path.substr(base.size());
        for (char& c : key)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        keys.emplace_back(std::move(key), i);
    }
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (const int order = a.first.compare(b.first); order != 0)
            return order < 0;
        return projects[a.second].Path < projects[b.second].Path;
    });
    std::vector<TFoundProject> sorted;
    sorted.reserve(projects.size());
    for (const auto& [key, index] : keys)
        sorted.push_back(std::move(projects[index]));
    return sorted;
}

std::vector<std::string> ScanProjectsDir(const std::string& dir) {
    std::vector<std::string> paths;
    for (TFoundProject& project : ScanProjects(dir))
        paths.push_back(std::move(project.Path));
    return paths;
}

} // namespace keldrin

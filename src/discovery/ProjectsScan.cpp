// The scan of a projects folder: the folders that hold an RPG_RT.ini, in any letter case.
#include "discovery/ProjectsScan.h"

#include <algorithm>

#include "formats/IniFile.h"
#include "platform/TwoThreads.h"
#include "project/ProjectFiles.h"

namespace keldrin {

namespace {
// Below this many folders a second thread costs more to start than it saves.
constexpr std::size_t MinFoldersForTwoThreads = 256;
// The folders are read in runs of this many, in name order: what a run found is handed on before the
// next is read, so a listing of tens of thousands never holds them all.
constexpr std::size_t FoldersPerRun = 2048;

// The folders that may be projects, in the list's order.
std::vector<std::string> SortedCandidates(const TFolder& folder) {
    std::vector<std::string> names = folder.FolderCandidates();
    std::erase_if(names, [](const std::string& name) { return IsHiddenName(name); });
    // Windows' folders list in name order without regard to case (NTFS compares upper case);
    // a Linux listing comes in the file system's hash order. Each name is folded once, not at each
    // comparison; names that fold alike keep the order of their bytes. The names are put in order before
    // any is read, so that each project can be handed on as soon as it is read.
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string key = names[i];
        for (char& c : key)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        keys.emplace_back(std::move(key), i);
    }
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (const int order = a.first.compare(b.first); order != 0)
            return order < 0;
        return names[a.second] < names[b.second];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(names[key.second]));
    return sorted;
}

} // namespace

void ScanProjectsInOrder(const std::string& dir, bool readSettings,
                         const std::function<void(TFoundProject&&)>& found, const std::atomic<bool>* stop) {
    const auto folder = TFolder::Open(dir);
    if (!folder)
        return;
    const std::string base = IncludeTrailingPathDelimiter(dir);
    const std::vector<std::string> names = SortedCandidates(*folder);
    // Each folder costs a lookup (and with the settings, an open, a read and a close) that waits on the
    // system, not on the processor: a long list is shared with a second thread, which halves the wait.
    std::vector<std::optional<TFoundProject>> run;
    auto scan = [&](std::size_t from, std::size_t to, std::size_t first) {
        for (std::size_t i = from; i < to; ++i) {
            const std::string& name = names[first + i];
            ForFile(base + name, [&] {
                // One exact test per folder; only a miss pays for a listing of the subfolder.
                if (readSettings) {
                    if (auto read = folder->ReadFileNoCase(name, ProjectSettingsFile, profile::MaxFileBytes))
                        run[i] = TFoundProject{base + name, std::move(read->File),
                                               read->Complete ? std::optional(std::move(read->Bytes))
                                                              : std::nullopt};
                } else if (auto settings = folder->LocateFileNoCase(name, ProjectSettingsFile)) {
                    run[i] = TFoundProject{base + name, std::move(*settings), std::nullopt};
                }
            });
        }
    };
    for (std::size_t first = 0; first < names.size() && !(stop && *stop); first += FoldersPerRun) {
        const std::size_t count = std::min(FoldersPerRun, names.size() - first);
        run.assign(count, std::nullopt);
        const std::size_t half = count / 2;
        {
            THelperThread helper =
                THelperThread::StartFor(count, MinFoldersForTwoThreads, [&] { scan(half, count, first); });
            scan(0, helper.Running() ? half : count, first);
            helper.Join();
        }
        for (std::optional<TFoundProject>& project : run)
            if (project)
                found(std::move(*project));
    }
}

std::vector<TFoundProject> ScanProjects(const std::string& dir, bool readSettings) {
    std::vector<TFoundProject> projects;
    ScanProjectsInOrder(dir, readSettings,
                        [&](TFoundProject&& project) { projects.push_back(std::move(project)); });
    return projects;
}

std::vector<TFoundProject>
ScanFirstProjects(const std::string& dir, std::size_t count,
                  const std::function<bool(const std::string& a, const std::string& b)>& order) {
    std::vector<TFoundProject> projects;
    const auto folder = TFolder::Open(dir);
    if (!folder)
        return projects;
    const std::string base = IncludeTrailingPathDelimiter(dir);
    std::vector<std::string> names = SortedCandidates(*folder);
    if (order)
        std::stable_sort(names.begin(), names.end(), order);
    for (const std::string& name : names) {
        if (projects.size() >= count)
            break;
        if (auto read = folder->ReadFileNoCase(name, ProjectSettingsFile, profile::MaxFileBytes))
            projects.push_back({base + name, std::move(read->File),
                                read->Complete ? std::optional(std::move(read->Bytes)) : std::nullopt});
    }
    return projects;
}

std::vector<std::string> ScanProjectsDir(const std::string& dir) {
    std::vector<std::string> paths;
    for (TFoundProject& project : ScanProjects(dir))
        paths.push_back(std::move(project.Path));
    return paths;
}

} // namespace keldrin

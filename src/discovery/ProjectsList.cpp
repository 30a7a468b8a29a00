// The list of the projects in a projects folder, in the order the window and `list` show them.
#include "discovery/ProjectsList.h"

#include <algorithm>

#include <unordered_map>

#include "discovery/ProjectsScan.h"
#include "project/Executable.h"
#include "project/ProjectFiles.h"

namespace keldrin {

void TProjectEntry::ReadTitle(const std::string* settingsBytes) {
    // The bytes the scan read serve; else the file is read now.
    Title = settingsBytes ? TProjectInfos::TitleOf(*settingsBytes, GetFolderName()) : Record().GetTitle();
}

void ForEachProject(const std::string& folder, const std::function<void(const TProjectEntry&)>& each) {
    TProjectEntry entry;
    ScanProjectsInOrder(folder, true, [&](TFoundProject&& project) {
        entry.Path = std::move(project.Path);
        entry.SettingsName = ExtractFileName(project.Settings.Path);
        entry.Settings = project.Settings.Stamp;
        entry.ReadTitle(project.SettingsBytes ? &*project.SettingsBytes : nullptr);
        each(entry);
    });
}

void TProjectsList::SetFolder(std::string folder) {
    FFolder = std::move(folder);
    FEntries.clear();
    Rescan(true);
}

TProjectEntryRef TProjectsList::Find(std::string_view path) const {
    for (const TProjectEntryRef& entry : FEntries)
        if (entry->Path == path)
            return entry;
    return nullptr;
}

TProjectEntryRef TProjectsList::Read(const std::string& path, const TFoundFile& settings,
                                     const std::string* settingsBytes, const TProjectEntryRef& old, bool all,
                                     TChange& change) const {
    std::optional<TFoundFile> exe;
    if (WantExecutables) {
        // The spelling found last time costs one lookup; only a miss lists the folder.
        exe = LocateProjectExecutable(path, old && !old->ExecutableName.empty()
                                                ? std::string_view(old->ExecutableName)
                                                : ProjectExecutableFile);
    }
    const std::string settingsName = ExtractFileName(settings.Path);
    const std::optional<TFileStamp> exeStamp = exe ? std::optional(exe->Stamp) : std::nullopt;
    if (old && !all && old->Settings == settings.Stamp && old->SettingsName == settingsName &&
        old->Executable == exeStamp)
        return old;
    auto entry = std::make_shared<TProjectEntry>();
    entry->Path = path;
    entry->SettingsName = settingsName;
    entry->Settings = settings.Stamp;
    entry->Executable = exeStamp;
    entry->ExecutableName = exe ? ExtractFileName(exe->Path) : std::string();
    entry->ReadTitle(settingsBytes);
    if (old)
        change.Changed = true;
    return entry;
}

void TProjectsList::SetFolderFirst(std::string folder, std::size_t count) {
    FFolder = std::move(folder);
    FEntries.clear();
    Take(FFolder.empty() ? std::vector<TFoundProject>() : ScanFirstProjects(FFolder, count, Order), true);
}

TProjectsList::TChange TProjectsList::Rescan(bool all) {
    // Every title is read on a full reading: then in the scan's own opening of each file.
    return Take(FFolder.empty() ? std::vector<TFoundProject>() : ScanProjects(FFolder, all), all);
}

TProjectsList::TChange TProjectsList::Take(std::vector<TFoundProject> found, bool all) {
    TChange change;
    // An empty listing may be a folder that is not there (or cannot be read): the window says which.
    FFolderStatus = !found.empty() || FFolder.empty() ? TStatus::Ok() : FolderReadable(FFolder);
    std::unordered_map<std::string_view, const TProjectEntryRef*> old;
    for (const TProjectEntryRef& entry : FEntries)
        old.emplace(entry->Path, &entry);
    std::vector<TProjectEntryRef> entries;
    entries.reserve(found.size());
    for (TFoundProject& project : found) {
        const auto before = old.find(project.Path);
        if (before == old.end())
            change.Added = true;
        entries.push_back(Read(project.Path, project.Settings,
                               project.SettingsBytes ? &*project.SettingsBytes : nullptr,
                               before == old.end() ? nullptr : *before->second, all, change));
        if (before != old.end())
            old.erase(before);
    }
    change.Removed = !old.empty();
    if (Order)
        std::stable_sort(entries.begin(), entries.end(),
                         [this](const TProjectEntryRef& a, const TProjectEntryRef& b) {
                             return Order(a->GetFolderName(), b->GetFolderName());
                         });
    FEntries = std::move(entries);
    return change;
}

TProjectsList::TChange TProjectsList::RefreshEntries(std::string_view only) {
    TChange change;
    std::vector<TProjectEntryRef> entries;
    entries.reserve(FEntries.size());
    for (TProjectEntryRef& entry : FEntries) {
        if (!only.empty() && entry->Path != only) {
            entries.push_back(std::move(entry));
            continue;
        }
        // The spelling found last time costs one lookup; a file now spelled otherwise is found by the
        // listing that a miss makes.
        const auto settings = LocateFileNoCase(entry->Path, entry->SettingsName);
        if (!settings) {
            change.Removed = true;
            continue;
        }
        entries.push_back(Read(entry->Path, *settings, nullptr, entry, false, change));
    }
    FEntries = std::move(entries);
    return change;
}

TProjectsList::TChange TProjectsList::Refresh() {
    return RefreshEntries({});
}

TProjectsList::TChange TProjectsList::Refresh(std::string_view path) {
    if (path.empty() || !Find(path))
        return {};
    return RefreshEntries(path);
}

} // namespace keldrin

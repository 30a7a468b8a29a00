#include "discovery/ProjectsScan.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"

namespace keldrin {

namespace {

constexpr const char* SettingsName = "RPG_RT.ini";

bool HoldsSettingsFile(int parentFd, const char* name) {
    // One exact test first; only a miss pays for a listing of the subfolder.
    const std::string exact = std::string(name) + "/" + SettingsName;
    struct stat st {};
    if (fstatat(parentFd, exact.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode))
        return true;
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool found = FindFileNoCaseAt(fd, SettingsName).has_value();
    close(fd);
    return found;
}

} // namespace

std::vector<std::string> ScanProjectsDir(const std::string& dir) {
    std::vector<std::string> projects;
    // O_DIRECTORY is the folder test: a missing path or a file fails here.
    const int fd = dir.empty() ? -1 : open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return projects;
    DIR* listing = fdopendir(fd);
    if (!listing) {
        close(fd);
        return projects;
    }
    const std::string base = IncludeTrailingPathDelimiter(dir);
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == ".." || IsHiddenName(name))
            continue;
        if (entry->d_type == DT_REG || entry->d_type == DT_FIFO || entry->d_type == DT_SOCK ||
            entry->d_type == DT_CHR || entry->d_type == DT_BLK)
            continue; // only a folder can hold a project
        if (HoldsSettingsFile(fd, entry->d_name))
            projects.push_back(base + entry->d_name);
    }
    closedir(listing);
    // The platform's folders list in name order without regard to case (NTFS compares upper case);
    // a Linux listing comes in the file system's hash order.
    auto folded = [](std::string_view x, std::string_view y) {
        auto upper = [](char c) { return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                            [&](char p, char q) { return upper(p) < upper(q); });
    };
    std::sort(projects.begin(), projects.end(), [&](const std::string& a, const std::string& b) {
        const std::string_view na = std::string_view(a).substr(base.size()), nb = std::string_view(b).substr(base.size());
        return folded(na, nb) || (!folded(nb, na) && a < b);
    });
    return projects;
}

} // namespace keldrin

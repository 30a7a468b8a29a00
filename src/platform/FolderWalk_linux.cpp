#include "platform/FolderWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystem.h"

namespace keldrin {

namespace {

constexpr std::size_t ListingBufferSize = 64 * 1024;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One level of the walk: its folder and the subfolders still to enter.
struct TLevel {
    int Fd;
    std::vector<std::string> Subfolders;
    std::size_t Next = 0;
};

} // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // Iterative glob with one backtrack point: linear in practice, never exponential.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

TWalkResult WalkFolder(const std::string& dir, std::string_view pattern, bool wantSizes) {
    TWalkResult result;
    const int rootFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0)
        return result;
    const bool matchAll = pattern == "*";
    const auto buffer = std::make_unique<char[]>(ListingBufferSize);
    // An explicit stack: the depth of a tree is bounded by nothing but the open-files limit.
    std::vector<TLevel> stack;
    stack.push_back({rootFd, {}});
    bool listed = false;
    while (!stack.empty()) {
        TLevel& level = stack.back();
        if (!listed) {
            while (true) {
                const long n = syscall(SYS_getdents64, level.Fd, buffer.get(), ListingBufferSize);
                if (n <= 0)
                    break; // the end, or an error: what was found so far counts
                for (long off = 0; off < n;) {
                    // glibc's dirent64 has the layout of the kernel's records.
                    const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + off);
                    off += entry->d_reclen;
                    const char* name = entry->d_name;
                    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                        continue;
                    if (!matchAll && !MatchesWildcard(name, pattern))
                        continue;
                    unsigned char type = entry->d_type;
                    struct stat st {};
                    bool haveSize = false;
                    if (type == DT_UNKNOWN || type == DT_LNK) {
                        // A link is measured through to its target; a link to a folder is not entered.
                        const int flags = type == DT_LNK ? 0 : AT_SYMLINK_NOFOLLOW;
                        if (fstatat(level.Fd, name, &st, flags) != 0) {
                            if (type != DT_LNK)
                                continue;
                            st.st_size = 0; // a dangling link is still an entry of the folder
                        } else if (S_ISDIR(st.st_mode)) {
                            if (type == DT_UNKNOWN)
                                level.Subfolders.emplace_back(name);
                            continue;
                        }
                        type = DT_REG;
                        haveSize = true;
                    }
                    if (type == DT_DIR) {
                        level.Subfolders.emplace_back(name);
                        continue;
                    }
                    ++result.Files;
                    if (wantSizes) {
                        if (!haveSize && fstatat(level.Fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                            continue;
                        result.Bytes += st.st_size;
                    }
                }
            }
        }
        if (level.Next < level.Subfolders.size()) {
            const std::string& sub = level.Subfolders[level.Next++];
            const int fd = openat(level.Fd, sub.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            listed = fd < 0; // a folder that cannot be opened adds nothing
            if (fd >= 0)
                stack.push_back({fd, {}});
            continue;
        }
        close(level.Fd);
        stack.pop_back();
        listed = true; // back in the parent, whose listing is done
    }
    return result;
}

std::int64_t FileSizeNoCase(const std::string& dir, std::string_view name) {
    const auto path = FindFileNoCase(dir, name);
    struct stat st {};
    if (!path || stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return st.st_size;
}

} // namespace keldrin

#include "platform/FolderWalk.h"

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <system_error>
#include <thread>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystem.h"

namespace keldrin {

namespace {

constexpr std::size_t ListingBufferSize = 64 * 1024;
// More threads than this only queue up for the same disk.
constexpr std::size_t MaxWalkThreads = 4;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Open folders per walking thread. A deeper walk closes the oldest ones and finds its way back up
// through "..", so any depth is counted whole whatever the open-files limit.
constexpr std::size_t MaxOpenLevels = 48;

// One level of the walk: its folder and the subfolders still to enter.
struct TLevel {
    int Fd; // -1 while closed to save descriptors; Dev and Ino then tell the folder to come back to
    std::vector<std::string> Subfolders;
    std::size_t Next = 0;
    dev_t Dev = 0;
    ino_t Ino = 0;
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

namespace {

// Adds the files of one open folder to `result` and collects its subfolders. Reads the listing with
// getdents64 into `buffer` and takes each entry's type from it: only links and entries of unknown type
// are stat'ed for their type, and files for their size only when sizes are wanted.
void ListLevel(int fd, std::string_view pattern, bool wantSizes, char* buffer, TWalkResult& result,
               std::vector<std::string>& subfolders) {
    const bool matchAll = pattern == "*";
    while (true) {
        const long n = syscall(SYS_getdents64, fd, buffer, ListingBufferSize);
        if (n <= 0)
            return; // the end, or an error: what was found so far counts
        for (long off = 0; off < n;) {
            // glibc's dirent64 has the layout of the kernel's records.
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + off);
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
                if (fstatat(fd, name, &st, flags) != 0) {
                    if (type != DT_LNK)
                        continue;
                    st.st_size = 0; // a dangling link is still an entry of the folder
                } else if (S_ISDIR(st.st_mode)) {
                    if (type == DT_UNKNOWN)
                        subfolders.emplace_back(name);
                    continue;
                }
                type = DT_REG;
                haveSize = true;
            }
            if (type == DT_DIR) {
                subfolders.emplace_back(name);
                continue;
            }
            ++result.Files;
            if (wantSizes) {
                if (!haveSize && fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                result.Bytes += st.st_size;
            }
        }
    }
}

int OpenSubfolder(int parentFd, const std::string& name) {
    return openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Closes the open level nearest the top of the tree, but never the one being walked. False when
// there is none to close.
bool ReleaseOldest(std::vector<TLevel>& stack) {
    for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
        TLevel& level = stack[i];
        if (level.Fd < 0)
            continue;
        struct stat st {};
        if (fstat(level.Fd, &st) != 0)
            return false;
        level.Dev = st.st_dev;
        level.Ino = st.st_ino;
        close(level.Fd);
        level.Fd = -1;
        return true;
    }
    return false;
}

// Opens a closed parent again from its child. False when the folder there is no longer the one left
// (the tree was moved meanwhile).
bool ReopenParent(TLevel& parent, int childFd) {
    const int fd = openat(childFd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_dev != parent.Dev || st.st_ino != parent.Ino) {
        close(fd);
        return false;
    }
    parent.Fd = fd;
    return true;
}

// Walks the tree below an open folder depth-first and closes it.
void WalkTree(int rootFd, std::string_view pattern, bool wantSizes, TWalkResult& result) {
    const auto buffer = std::make_unique<char[]>(ListingBufferSize);
    // An explicit stack, so the depth of a tree is bounded by nothing but memory.
    std::vector<TLevel> stack;
    stack.push_back({rootFd, {}});
    std::size_t open = 1;
    bool listed = false;
    while (!stack.empty()) {
        TLevel& level = stack.back();
        if (!listed)
            ListLevel(level.Fd, pattern, wantSizes, buffer.get(), result, level.Subfolders);
        if (level.Next < level.Subfolders.size()) {
            int fd = OpenSubfolder(level.Fd, level.Subfolders[level.Next]);
            if (fd < 0 && (errno == EMFILE || errno == ENFILE) && ReleaseOldest(stack)) {
                --open;
                fd = OpenSubfolder(level.Fd, level.Subfolders[level.Next]);
            }
            ++level.Next;
            listed = fd < 0; // a folder that cannot be opened adds nothing
            if (fd >= 0) {
                stack.push_back({fd, {}});
                if (++open > MaxOpenLevels && ReleaseOldest(stack))
                    --open;
            }
            continue;
        }
        const int childFd = level.Fd;
        stack.pop_back();
        if (!stack.empty() && stack.back().Fd < 0) {
            if (!ReopenParent(stack.back(), childFd)) {
                // The way back up is gone: what was counted so far stands.
                close(childFd);
                for (const TLevel& rest : stack)
                    if (rest.Fd >= 0)
                        close(rest.Fd);
                return;
            }
            ++open;
        }
        close(childFd);
        --open;
        listed = true; // back in the parent, whose listing is done
    }
}

} // namespace

TWalkResult WalkFolder(const std::string& dir, std::string_view pattern, bool wantSizes) {
    TWalkResult result;
    const int rootFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0)
        return result;
    const unsigned cores = std::thread::hardware_concurrency();
    if (!wantSizes || cores < 2) {
        WalkTree(rootFd, pattern, wantSizes, result);
        return result;
    }
    // Measuring a file costs one stat, which dominates the walk; with more than one core the subtrees of
    // the top folder are measured side by side. The caller still waits for the whole result.
    std::vector<std::string> subfolders;
    {
        const auto buffer = std::make_unique<char[]>(ListingBufferSize);
        ListLevel(rootFd, pattern, wantSizes, buffer.get(), result, subfolders);
    }
    std::atomic<std::size_t> next{0};
    auto work = [&](TWalkResult& mine) {
        for (std::size_t i; (i = next++) < subfolders.size();) {
            const int fd = OpenSubfolder(rootFd, subfolders[i]);
            if (fd >= 0)
                WalkTree(fd, pattern, wantSizes, mine);
        }
    };
    const std::size_t helpers = std::min<std::size_t>({cores, MaxWalkThreads, subfolders.size()});
    std::vector<TWalkResult> partial(helpers > 0 ? helpers - 1 : 0);
    {
        std::vector<std::jthread> threads;
        for (TWalkResult& part : partial) {
            try {
                threads.emplace_back(work, std::ref(part));
            } catch (const std::system_error&) {
                break; // no thread to be had: this one does the rest
            }
        }
        work(result);
    }
    for (const TWalkResult& part : partial) {
        result.Files += part.Files;
        result.Bytes += part.Bytes;
    }
    close(rootFd);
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

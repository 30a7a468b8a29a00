// The Linux side of the folder walk.
#include "platform/FolderWalk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/TwoThreads.h"
#include "platform/UniqueFd_posix.h"

namespace keldrin {

namespace {

constexpr std::size_t ListingBufferSize = 64 * 1024;
// More threads than this only queue up for the same disk.
constexpr std::size_t MaxWalkThreads = 4;
// The size walk is shared out in subtrees. Enough of them that a thread slowed by other work on its
// core holds up the end by one small subtree at most.
constexpr std::size_t SubtreesPerThread = 16;
// Folders held open to share out the subtrees below them, and how far down to look for those.
constexpr std::size_t MaxSplitFolders = 64;
constexpr int MaxSplitDepth = 4;
// Below this open-files limit a walk keeps to one thread, whose descriptors it can always free.
constexpr rlim_t MinFilesForThreads = 1024;

// Open folders per walking thread. A deeper walk closes the oldest ones and finds its way back up
// through "..", so any depth is counted whole whatever the open-files limit.
constexpr std::size_t MaxOpenLevels = 48;

struct TRules {
    std::string_view Pattern;
    bool WantSizes;
    std::string_view Marked;
};

struct TSubfolder {
    std::string Name;
    bool Marked; // its own name and those of all folders above it match the marked pattern
};

// One level of the walk: its folder and the subfolders still to enter.
struct TLevel {
    TUniqueFd Fd; // closed while saving descriptors; Dev and Ino then tell the folder to come back to
    bool Marked = false;
    std::vector<TSubfolder> Subfolders;
    std::size_t Next = 0;
    dev_t Dev = 0;
    ino_t Ino = 0;
};

} // namespace

namespace {

// Adds the files of one open folder to `result` and collects its subfolders. Reads the listing with
// getdents64 into `buffer` and takes each entry's type from it: only links and entries of unknown type
// are stat'ed for their type, and files for their size only when sizes are wanted.
void ListLevel(int fd, const TRules& rules, bool marked, char* buffer, TWalkResult& result,
               std::vector<TSubfolder>& subfolders) {
    const bool matchAll = rules.Pattern == "*";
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
            if (!matchAll && !MatchesWildcard(name, rules.Pattern))
                continue;
            const bool markedName = marked && MatchesWildcard(name, rules.Marked);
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
                        subfolders.push_back({name, markedName});
                    continue;
                }
                type = DT_REG;
                haveSize = true;
            }
            if (type == DT_DIR) {
                subfolders.push_back({name, markedName});
                continue;
            }
            ++result.Files;
            if (markedName)
                ++result.Marked;
            if (rules.WantSizes) {
                if (!haveSize && fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                result.Bytes += st.st_size;
            }
        }
    }
}

TUniqueFd OpenSubfolder(int parentFd, const std::string& name) {
    return TUniqueFd(openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool OutOfDescriptors() {
    return errno == EMFILE || errno == ENFILE;
}

// Closes the open level nearest the top of the tree, but never the one being walked. False when
// there is none to close.
bool ReleaseOldest(std::vector<TLevel>& stack) {
    for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
        TLevel& level = stack[i];
        if (!level.Fd)
            continue;
        struct stat st {};
        if (fstat(level.Fd.Get(), &st) != 0)
            return false;
        level.Dev = st.st_dev;
        level.Ino = st.st_ino;
        level.Fd.Close();
        return true;
    }
    return false;
}

// Opens a closed parent again from its child. False when the folder there is no longer the one left
// (the tree was moved meanwhile).
bool ReopenParent(TLevel& parent, int childFd) {
    TUniqueFd fd(openat(childFd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!fd || fstat(fd.Get(), &st) != 0 || st.st_dev != parent.Dev || st.st_ino != parent.Ino)
        return false;
    parent.Fd = std::move(fd);
    return true;
}

// Walks the tree below an open folder depth-first.
void WalkTree(TUniqueFd root, bool rootMarked, const TRules& rules, TWalkResult& result) {
    const auto buffer = std::make_unique<char[]>(ListingBufferSize);
    // An explicit stack, so the depth of a tree is bounded by nothing but memory.
    std::vector<TLevel> stack;
    stack.push_back({std::move(root), rootMarked, {}});
    std::size_t open = 1;
    bool listed = false;
    while (!stack.empty()) {
        TLevel& level = stack.back();
        if (!listed)
            ListLevel(level.Fd.Get(), rules, level.Marked, buffer.get(), result, level.Subfolders);
        if (level.Next < level.Subfolders.size()) {
            const TSubfolder& sub = level.Subfolders[level.Next++];
            TUniqueFd fd = OpenSubfolder(level.Fd.Get(), sub.Name);
            if (!fd && OutOfDescriptors() && ReleaseOldest(stack)) {
                --open;
                fd = OpenSubfolder(level.Fd.Get(), sub.Name);
            }
            listed = !fd; // a folder that cannot be opened adds nothing
            if (fd) {
                const bool marked = sub.Marked;
                stack.push_back({std::move(fd), marked, {}});
                if (++open > MaxOpenLevels && ReleaseOldest(stack))
                    --open;
            }
            continue;
        }
        TUniqueFd child = std::move(level.Fd);
        stack.pop_back();
        --open;
        if (!stack.empty() && !stack.back().Fd) {
            if (!ReopenParent(stack.back(), child.Get()))
                return; // the way back up is gone: what was counted so far stands
            ++open;
        }
        listed = true; // back in the parent, whose listing is done
    }
}

// A subtree to be walked by whichever thread is free: a subfolder of a folder held open.
struct TSubtree {
    int ParentFd;
    TSubfolder Folder;
};

// Lists the folders near the top on this thread until there are subtrees enough to share among
// `threads`; their files count at once. Folders listed are kept open in `held`.
std::vector<TSubtree> SplitTree(int rootFd, const TRules& rules, std::size_t threads,
                                std::vector<TUniqueFd>& held, TWalkResult& result) {
    const auto buffer = std::make_unique<char[]>(ListingBufferSize);
    std::vector<TSubfolder> top;
    ListLevel(rootFd, rules, !rules.Marked.empty(), buffer.get(), result, top);
    std::vector<TSubtree> subtrees;
    for (TSubfolder& folder : top)
        subtrees.push_back({rootFd, std::move(folder)});
    for (int depth = 1; depth < MaxSplitDepth && subtrees.size() < threads * SubtreesPerThread; ++depth) {
        if (held.size() + subtrees.size() > MaxSplitFolders)
            break;
        std::vector<TSubtree> deeper;
        for (TSubtree& subtree : subtrees) {
            TUniqueFd fd = OpenSubfolder(subtree.ParentFd, subtree.Folder.Name);
            if (!fd) {
                if (OutOfDescriptors())
                    deeper.push_back(std::move(subtree)); // a thread tries again
                continue;
            }
            std::vector<TSubfolder> below;
            ListLevel(fd.Get(), rules, subtree.Folder.Marked, buffer.get(), result, below);
            for (TSubfolder& folder : below)
                deeper.push_back({fd.Get(), std::move(folder)});
            held.push_back(std::move(fd));
        }
        subtrees = std::move(deeper);
    }
    return subtrees;
}

bool ThreadsCanHelp(const TRules& rules) {
    // Counting needs no stat and is over before a thread would start.
    if (!rules.WantSizes || std::thread::hardware_concurrency() < 2)
        return false;
    rlimit files{};
    return getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur >= MinFilesForThreads;
}

TWalkResult Walk(const std::string& dir, const TRules& rules) {
    TWalkResult result;
    TUniqueFd root(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root)
        return result;
    const bool marked = !rules.Marked.empty();
    if (!ThreadsCanHelp(rules)) {
        WalkTree(std::move(root), marked, rules, result);
        return result;
    }
    // Measuring a file costs one stat, which dominates the walk: the subtrees are measured side by side,
    // each thread taking the next one when it is done. The caller still waits for the whole result.
    const std::size_t threads = std::min<std::size_t>(std::thread::hardware_concurrency(), MaxWalkThreads);
    std::vector<TUniqueFd> held;
    const std::vector<TSubtree> subtrees = SplitTree(root.Get(), rules, threads, held, result);
    std::atomic<std::size_t> next{0};
    std::mutex retryLock;
    std::vector<std::size_t> retry; // subtrees a thread found no descriptor for
    auto work = [&](TWalkResult& mine) {
        for (std::size_t i; (i = next++) < subtrees.size();) {
            TUniqueFd fd = OpenSubfolder(subtrees[i].ParentFd, subtrees[i].Folder.Name);
            if (fd) {
                WalkTree(std::move(fd), subtrees[i].Folder.Marked, rules, mine);
            } else if (OutOfDescriptors()) {
                const std::lock_guard lock(retryLock);
                retry.push_back(i);
            }
        }
    };
    const std::size_t workers = std::min(threads, subtrees.size());
    std::vector<TWalkResult> partial(workers > 1 ? workers - 1 : 0); // this thread is one of them
    {
        std::vector<THelperThread> helpers;
        helpers.reserve(partial.size());
        for (TWalkResult& part : partial) {
            helpers.push_back(THelperThread::Start([&work, &part] { work(part); }));
            if (!helpers.back().Running())
                break; // no thread to be had: this one does the rest
        }
        work(result);
        for (THelperThread& helper : helpers)
            helper.Join();
    }
    // The helpers' descriptors are free again.
    for (const std::size_t i : retry) {
        TUniqueFd fd = OpenSubfolder(subtrees[i].ParentFd, subtrees[i].Folder.Name);
        if (fd)
            WalkTree(std::move(fd), subtrees[i].Folder.Marked, rules, result);
    }
    for (const TWalkResult& part : partial) {
        result.Files += part.Files;
        result.Bytes += part.Bytes;
        result.Marked += part.Marked;
    }
    return result;
}

} // namespace

TWalkResult WalkFolder(const std::string& dir, std::string_view pattern, bool wantSizes,
                       std::string_view marked) {
    return Walk(dir, TRules{pattern, wantSizes, marked});
}

} // namespace keldrin

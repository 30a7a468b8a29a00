// The Linux side of folder archives: the walk below a folder through descriptors that never follow a
// link on their way (openat2), files read by descriptor, and the archive's locked temporary file.
#include "platform/FolderArchive.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "platform/FileIo_posix.h"
#include "platform/FileSystem.h"
#include "platform/FolderArchiveShared.h"
#include "platform/UniqueFd_posix.h"

namespace keldrin {

namespace archive {

namespace {

// Packs a stat into the archive's facts: device, inode, size, and the change and modification
// times in nanoseconds (5 s and 7 ns give 5000000007). Mode keeps the setuid, setgid and sticky
// bits with the rwx bits, and Modified keeps whole seconds only.
TFacts FactsOf(const struct stat& st) {
    TFacts facts;
    facts.Stamp = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                   static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    facts.Mode = static_cast<unsigned>(st.st_mode & 07777);
    facts.Modified = st.st_mtim.tv_sec;
    return facts;
}

// Only device and inode are compared, so a file rewritten in place still counts as the same entry.
// A change to its contents shows in the rest of the stamp instead.
bool SameEntry(const struct stat& st, const TFileStamp& identity) {
    return static_cast<std::uint64_t>(st.st_dev) == identity.Device &&
           static_cast<std::uint64_t>(st.st_ino) == identity.Inode;
}

// Reads through the descriptor it owns, so a rename or replacement of the path after the open does
// not change which file is read.
class TFdSource final : public TSourceFile {
public:
    explicit TFdSource(TUniqueFd fd) : FFd(std::move(fd)) {}

    TStatus Facts(TFacts& facts) const override {
        struct stat st {};
        if (fstat(FFd.Get(), &st) != 0)
            return TStatus::Fail(errno, {});
        facts = FactsOf(st);
        return TStatus::Ok();
    }
    TStatus ReadWhole(std::uint64_t expectedSize, std::size_t maxSize, std::string& data) const override {
        return ReadOpenFileInto(FFd.Get(), expectedSize, maxSize, data);
    }
    // pread leaves the descriptor's offset alone, so ReadAt calls at different offsets do not
    // disturb one another. It is retried on EINTR, a short read only lowers `got`, and 0 means the
    // end.
    TStatus ReadAt(std::uint64_t offset, void* data, std::size_t size, std::size_t& got) const override {
        ssize_t n = -1;
        do
            n = pread(FFd.Get(), data, size, static_cast<off_t>(offset));
        while (n < 0 && errno == EINTR);
        if (n < 0)
            return TStatus::Fail(errno, {});
        got = static_cast<std::size_t>(n);
        return TStatus::Ok();
    }

private:
    TUniqueFd FFd;
};

// An open file checked to be a regular one; nullptr with the reason (no path) when not.
std::unique_ptr<TSourceFile> Checked(TUniqueFd fd, TFacts& facts, TStatus& status) {
    struct stat st {};
    // When the open failed, `fd` is empty and status takes errno from that open; otherwise errno
    // comes from fstat.
    if (!fd || fstat(fd.Get(), &st) != 0) {
        status = TStatus::Fail(errno, {});
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        status = TStatus::Fail(TErrorKind::NotRegularFile, {});
        return nullptr;
    }
    facts = FactsOf(st);
    return std::make_unique<TFdSource>(std::move(fd));
}

// Opens `relative` below the folder rootFd without following any link on the way and without leaving
// the folder, whatever another program renames meanwhile.
TUniqueFd OpenBeneath(int rootFd, const std::string& relative, int flags) {
    // RESOLVE_BENEATH refuses an absolute path or a ".." that climbs out of rootFd.
    // RESOLVE_NO_SYMLINKS and O_NOFOLLOW refuse a link at any component, the last included. An
    // empty relative path opens the root itself as ".".
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC | O_NOFOLLOW);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, rootFd, relative.empty() ? "." : relative.c_str(), &how, sizeof how);
    // Kernels before 5.6 lack the call, and some sandboxes refuse it: then one component at a time,
    // none of them a link.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != EINVAL && errno != E2BIG))
        return TUniqueFd(static_cast<int>(fd));
    // The fallback starts from a fresh descriptor of the root. Every component but the last is
    // opened as a folder, and each one with O_NOFOLLOW. For "a/b/c", "a" and "b" are opened with
    // O_DIRECTORY and "c" with `flags`.
    TUniqueFd at(openat(rootFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::size_t start = 0;
    // An empty `at` ends the loop and is returned with errno from the failed openat. An empty
    // `relative` skips the loop and returns the root.
    while (at && start < relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        const bool last = end == relative.size();
        at = TUniqueFd(
            openat(at.Get(), part.c_str(), (last ? flags : O_RDONLY | O_DIRECTORY) | O_NOFOLLOW | O_CLOEXEC));
        start = end + 1;
    }
    return at;
}

class TLinuxWalker final : public TFolderWalker {
public:
    TLinuxWalker(TUniqueFd root, std::string canonical)
        : FRootFd(std::move(root)), FRoot(std::move(canonical)) {}

    const std::string& Root() const override { return FRoot; }

    TStatus List(const std::string& relative, const TFileStamp* identity, TFacts& facts,
                 std::vector<TListedEntry>& entries, bool& partly) override {
        partly = false;
        const TUniqueFd fd = OpenBeneath(FRootFd.Get(), relative, O_RDONLY | O_DIRECTORY);
        struct stat self {};
        if (!fd) {
            // Gone, or a link now where a folder was listed: the folder changed under us.
            const int error = errno;
            // Failures at the root keep their own errno. Below it, ENOENT, ELOOP and ENOTDIR mean
            // the listed folder was replaced or removed.
            if (relative.empty() || (error != ENOENT && error != ELOOP && error != ENOTDIR))
                return TStatus::Fail(error, relative);
            return TStatus::Fail(TErrorKind::ChangedOnDisk, relative);
        }
        if (fstat(fd.Get(), &self) != 0)
            return TStatus::Fail(errno, relative);
        if (identity && !SameEntry(self, *identity))
            return TStatus::Fail(TErrorKind::ChangedOnDisk, relative); // another folder now has its name
        facts = FactsOf(self);
        // The listing is opened relative to the descriptor that passed the identity check, so it
        // lists that folder even if its name moves.
        const TUniqueDir listing = OpenListing(fd.Get(), ".");
        if (!listing)
            return TStatus::Fail(errno, relative);
        // readdir gives NULL at the end and on an error alike; errno tells them apart.
        for (;;) {
            // errno is cleared before each readdir, so a NULL with errno still 0 is the end. A
            // NULL with errno set is a failure part way through, reported with `partly`.
            errno = 0;
            const dirent* entry = readdir(listing.get());
            if (!entry) {
                partly = errno != 0;
                if (partly)
                    return TStatus::Fail(errno, relative);
                break;
            }
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                entries.push_back({entry->d_name, TEntryKind::Other, {}});
        }
        // A second pass stats each name without following links, so a link is kept as Link and
        // never as its target. ENOENT here means the entry vanished between readdir and fstatat.
        for (TListedEntry& entry : entries) {
            const std::string path = relative.empty() ? entry.Name : relative + "/" + entry.Name;
            struct stat st {};
            if (fstatat(fd.Get(), entry.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                return errno == ENOENT ? TStatus::Fail(TErrorKind::ChangedOnDisk, path)
                                       : TStatus::Fail(errno, path);
            entry.Identity = FactsOf(st).Stamp;
            entry.Kind = S_ISDIR(st.st_mode)   ? TEntryKind::Folder
                         : S_ISREG(st.st_mode) ? TEntryKind::File
                         : S_ISLNK(st.st_mode) ? TEntryKind::Link
                                               : TEntryKind::Other;
        }
        return TStatus::Ok();
    }

    std::unique_ptr<TSourceFile> OpenFile(const std::string& relative, const TListedEntry& entry,
                                          TFacts& facts, TStatus& status) override {
        return OpenChecked(relative, relative, entry.Identity, facts, status);
    }

    TLinkEnd FollowLink(const std::string& relative, std::unique_ptr<TSourceFile>& file, TFacts& facts,
                        TStatus& status) override {
        // This resolves by path from the canonical root, not by descriptor. ELOOP becomes Loop,
        // and every other failure, such as a dangling link, becomes Nothing.
        char resolved[PATH_MAX];
        if (!realpath((FRoot + "/" + relative).c_str(), resolved))
            return errno == ELOOP ? TLinkEnd::Loop : TLinkEnd::Nothing;
        const std::string target = resolved;
        struct stat st {};
        // The compare adds the trailing '/', so "/data/proj2" is not taken as inside "/data/proj".
        // A link that resolves to the root itself is Outside.
        if (target.compare(0, FRoot.size() + 1, FRoot + "/") != 0)
            return TLinkEnd::Outside;
        // stat follows links, so a link to a folder, device or pipe is NotAFile.
        if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return TLinkEnd::NotAFile;
        // The target is reopened beneath the root and must still be the inode just stat'ed, while
        // failures name the link. File is returned even when that open fails; then `file` is null
        // and `status` says why.
        file = OpenChecked(target.substr(FRoot.size() + 1), relative, FactsOf(st).Stamp, facts, status);
        return TLinkEnd::File;
    }

private:
    // The file at `at` below the root, which must still be `identity`; failures name `shown`.
    std::unique_ptr<TSourceFile> OpenChecked(const std::string& at, const std::string& shown,
                                             const TFileStamp& identity, TFacts& facts, TStatus& status) {
        // O_NONBLOCK keeps the open from waiting on a pipe that took the file's place. Such a pipe
        // then fails the S_ISREG check.
        TUniqueFd fd = OpenBeneath(FRootFd.Get(), at, O_RDONLY | O_NONBLOCK);
        struct stat st {};
        if (!fd) {
            // Gone since the listing, or a link now in its place or on its way.
            const int error = errno;
            // A vanished entry, or a link now on the way or in place, is ChangedOnDisk, like a
            // different inode or a non-regular file below.
            status = error == ENOENT || error == ELOOP || error == ENOTDIR
                         ? TStatus::Fail(TErrorKind::ChangedOnDisk, shown)
                         : TStatus::Fail(error, shown);
            return nullptr;
        }
        if (fstat(fd.Get(), &st) != 0) {
            status = TStatus::Fail(errno, shown);
            return nullptr;
        }
        if (!S_ISREG(st.st_mode) || !SameEntry(st, identity)) {
            status = TStatus::Fail(TErrorKind::ChangedOnDisk, shown);
            return nullptr;
        }
        facts = FactsOf(st);
        return std::make_unique<TFdSource>(std::move(fd));
    }

    TUniqueFd FRootFd;
    std::string FRoot;
};

class TLinuxArchiveFile final : public TArchiveFile {
public:
    // `shown` is the archive's path as the caller gave it, for the messages.
    TLinuxArchiveFile(TUniqueFd fd, std::string temporary, std::string target, std::string shown)
        : FFd(std::move(fd)), FTemporary(std::move(temporary)), FTarget(std::move(target)),
          FShown(std::move(shown)) {
        // The path is preset so every later failure names the archive as the caller gave it.
        FFailure.Path = FShown;
    }

    bool Write(const void* data, std::size_t size) override {
        const auto* bytes = static_cast<const char*>(data);
        // A write that returns 0 is taken as EIO, so the loop cannot spin. After the first
        // failure, later calls write nothing and return false.
        for (std::size_t done = 0; FFailure.IsOk() && done < size;) {
            const ssize_t n = write(FFd.Get(), bytes + done, size - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                FFailure = TStatus::Fail(n < 0 ? errno : EIO, FShown);
            else
                done += static_cast<std::size_t>(n);
        }
        // FWritten grows only by whole successful calls, so it always matches what ReadBack can
        // find.
        FWritten += FFailure.IsOk() ? size : 0;
        return FFailure.IsOk();
    }
    TStatus Flush() override { return fsync(FFd.Get()) == 0 ? TStatus::Ok() : TStatus::Fail(errno, FShown); }
    bool ReadBack(std::uint64_t offset, void* data, std::size_t count) override {
        if (const int error = ReadExactlyAt(FFd.Get(), offset, data, count); error != 0) {
            FFailure = TStatus::Fail(error, FShown);
            return false;
        }
        return true;
    }
    // FNamed is set before Close, so a Discard after a successful rename removes the archive at
    // its new name.
    TStatus Name() override {
        // Still locked while it is renamed; the lock goes with the descriptor afterwards.
        if (TStatus renamed = RenameNoReplace(FTemporary, FTarget); !renamed.IsOk())
            return renamed;
        FNamed = true;
        if (FFd.Close() != 0)
            return TStatus::Fail(errno, FShown);
        // The folder is synced so the rename survives a crash. A failure to open or sync it does
        // not fail the archive.
        if (const TUniqueFd dir(open(ExtractFilePath(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            dir)
            fsync(dir.Get());
        return TStatus::Ok();
    }
    // Before Name() succeeds this removes the temporary file, and after it the archive.
    void Discard() override { unlink((FNamed ? FTarget : FTemporary).c_str()); }
    std::string Path() const override { return FTemporary; }

private:
    TUniqueFd FFd;
    std::string FTemporary, FTarget, FShown;
    bool FNamed = false;
};

} // namespace

std::unique_ptr<TArchiveFile> CreateArchiveFile(const std::string& archivePath, TStatus& status) {
    struct stat existing {};
    // lstat does not follow links, so even a dangling link at the archive's name counts as Exists.
    if (lstat(archivePath.c_str(), &existing) == 0) {
        status = TStatus::Fail(TErrorKind::Exists, archivePath);
        return nullptr;
    }
    // A bare name gets "./" so its folder is found. "backup.zip" becomes "./backup.zip", whose
    // folder is the current one.
    const std::string target = ExtractFilePath(archivePath).empty() ? "./" + archivePath : archivePath;
    const std::string targetFolder = ExcludeTrailingPathDelimiter(ExtractFilePath(target));
    // Backups killed on their way left their temporary files, whatever their archives' names (the
    // default one changes by the second); they go before a new one is made.
    RemoveDeadTemporaries(targetFolder, ExtractFileName(target));
    RemoveDeadTemporaries(targetFolder, {}, ".zip");
    // Locked before anyone can see it, until it has its name: see RemoveDeadTemporaries.
    const TTemporaryFile made = CreateLockedTemporary(targetFolder, ExtractFileName(target), 0600);
    if (made.Fd < 0) {
        status = TStatus::Fail(errno, ExtractFilePath(target));
        return nullptr;
    }
    auto file = std::make_unique<TLinuxArchiveFile>(TUniqueFd(made.Fd), made.Path, target, archivePath);
    // The mode of a new file of this user (a private project stays private).
    if (fchmod(made.Fd, 0666 & ~static_cast<mode_t>(CurrentUmask())) != 0) {
        status = TStatus::Fail(errno, archivePath);
        file->Discard();
        return nullptr;
    }
    return file;
}

std::unique_ptr<TSourceFile> OpenSourceFile(const std::string& path, TFacts& facts, TStatus& status) {
    // This path follows links, unlike the walker. O_NONBLOCK keeps a pipe from blocking the open,
    // and Checked then rejects it.
    return Checked(TUniqueFd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), facts, status);
}

std::unique_ptr<TFolderWalker> OpenFolderWalker(const std::string& folder, TStatus& status) {
    // The root is kept canonical, so FollowLink's prefix test compares against a path with every
    // link already resolved.
    const auto root = CanonicalPath(folder);
    if (!root.IsOk()) {
        status = root.Status;
        return nullptr;
    }
    TUniqueFd fd(open(root.Value.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        status = TStatus::Fail(errno, folder);
        return nullptr;
    }
    return std::make_unique<TLinuxWalker>(std::move(fd), root.Value);
}

unsigned UsableCores() {
    cpu_set_t usable;
    // The count comes from the affinity mask. If that fails, hardware_concurrency is used, which
    // may be 0.
    if (sched_getaffinity(0, sizeof usable, &usable) == 0)
        return static_cast<unsigned>(CPU_COUNT(&usable));
    return std::thread::hardware_concurrency();
}

TStatus IoError(std::string path) {
    return TStatus::Fail(EIO, std::move(path));
}

TStatus OutOfMemory(std::string path) {
    return TStatus::Fail(ENOMEM, std::move(path));
}

} // namespace archive

std::tm LocalCalendarTime(std::time_t when) {
    std::tm local{};
    // localtime_r leaves the zeroed `local` as it is when the conversion fails.
    localtime_r(&when, &local);
    return local;
}

} // namespace keldrin

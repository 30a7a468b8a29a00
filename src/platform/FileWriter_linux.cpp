#include "platform/FileWriter.h"

#include <array>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/FileIo_posix.h"
#include "platform/FileWriterParts.h"
#include "platform/UniqueFd_posix.h"

namespace keldrin {

using writer::TApplied;
using writer::TContents;
using writer::TRequest;

namespace {

constexpr auto LockPatience = std::chrono::seconds(writer::LockPatienceSeconds);

std::string FolderOf(const std::string& path) {
    const std::string dir = ExtractFilePath(path);
    return dir.empty() ? std::string(".") : ExcludeTrailingPathDelimiter(dir);
}

// The file a write lands in: a link is followed, so that the link itself stays a link.
std::string WriteTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

bool PwriteAll(int fd, std::string_view data, off_t offset) {
    while (!data.empty()) {
        const ssize_t n = pwrite(fd, data.data(), data.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// Writes the bytes from `from` on to their places in the open file.
bool WriteContentsFrom(int fd, const TContents& data, std::size_t from) {
    return data.WriteFrom(from, [fd](std::string_view run, std::size_t at) {
        return PwriteAll(fd, run, static_cast<off_t>(at));
    });
}

} // namespace

unsigned CurrentUmask() {
    // umask() can only be read by setting it; /proc tells without a change.
    if (const TUniqueFile f{std::fopen("/proc/self/status", "re")}) {
        char line[256];
        unsigned mask = 0;
        while (std::fgets(line, sizeof line, f.get()))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
                return static_cast<mode_t>(mask);
    }
    return 022;
}

namespace {

// Waits for the exclusive lock, but not forever: a program that never lets go must not hang us.
TStatus LockExclusive(int fd, std::chrono::steady_clock::time_point deadline, const std::string& path) {
    auto pause = std::chrono::milliseconds(1);
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return TStatus::Fail(errno, path);
        if (std::chrono::steady_clock::now() >= deadline)
            return TStatus::Fail(TErrorKind::Locked, path);
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return TStatus::Ok();
}

void SyncFolder(const std::string& folder) {
    // The new name must reach the disk too before the change counts as done.
    if (TUniqueFd dirFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dirFd)
        fsync(dirFd.Get());
}

// Writes data to a new temporary file beside target and renames it into place. With `old` the file's
// mode and owner are taken over; without, the new file gets the usual mode and must not exist yet.
// Gives 0, or the errno of the failure (EEXIST: a file appeared meanwhile); EACCES and friends also
// when the folder takes no new files.
int WriteAtomic(const std::string& target, const TContents& data, const struct stat* old) {
    const std::string folder = FolderOf(target);
    const std::string base = ExtractFileName(target);
    RemoveDeadTemporaries(folder, base);
    // Locked from before it has a name until after the rename: no cleanup of another writer takes it.
    const TTemporaryFile made = CreateLockedTemporary(folder, base, 0600);
    if (made.Fd < 0)
        return errno;
    TUniqueFd fd(made.Fd);
    const std::string& temp = made.Path;
    int error = 0;
    if (!WriteContentsFrom(fd.Get(), data, 0))
        error = errno;
    if (!error && old) {
        if (fchmod(fd.Get(), old->st_mode & 07777) != 0)
            error = errno;
        if (fchown(fd.Get(), old->st_uid, old->st_gid) != 0) {
            // Only root may give a file away; an ordinary user keeps the file as its own.
        }
    } else if (!error && fchmod(fd.Get(), 0666 & ~CurrentUmask()) != 0) {
        error = errno;
    }
    if (!error && fsync(fd.Get()) != 0)
        error = errno;
    if (!error) {
        if (old) {
            if (rename(temp.c_str(), target.c_str()) != 0)
                error = errno;
        } else if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            error = errno;
            // A file system without RENAME_NOREPLACE: a hard link never replaces either.
            if ((error == EINVAL || error == ENOSYS) && link(temp.c_str(), target.c_str()) == 0)
                error = 0;
            if (error == 0)
                unlink(temp.c_str());
        }
    }
    if (error) {
        unlink(temp.c_str());
        return error;
    }
    // The lock goes with the descriptor, after the rename.
    if (fd.Close() != 0)
        error = errno;
    SyncFolder(folder);
    return error;
}

bool MakeFolders(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at)
        if (at == path.size() || path[at] == '/')
            if (mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST)
                return false;
    return true;
}

// The rollback journal of one in-place write, as databases keep it: the file's identity, its old and new
// sizes, a checksum of the new contents, and the old bytes from the first that changes; written whole
// and flushed under a temporary name, named, and locked for as long as the write lives.
class TJournal {
public:
    // Nothing is kept when no journal folder is set. Gives false (errno set) when it cannot be written.
    bool Begin(int fd, const std::string& target, std::string_view old, const TContents& data,
               std::size_t first) {
        const std::string& folder = writer::JournalFolder();
        if (folder.empty())
            return true;
        struct stat st {};
        if (fstat(fd, &st) != 0 || !MakeFolders(folder))
            return false;
        const auto absolute = CanonicalPath(target);
        if (!absolute.IsOk())
            return false;
        const std::string header = writer::JournalHeadText(
            {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), old.size(),
             data.Size(), first, writer::Checksum(data), absolute.Value});
        const TTemporaryFile made =
            CreateLockedTemporary(folder, writer::JournalName(st.st_dev, st.st_ino), 0600);
        if (made.Fd < 0)
            return false;
        FFd = TUniqueFd(made.Fd);
        FPath = folder + "/" + writer::JournalName(st.st_dev, st.st_ino);
        if (!PwriteAll(FFd.Get(), header, 0) ||
            !PwriteAll(FFd.Get(), old.substr(first), static_cast<off_t>(header.size())) ||
            fsync(FFd.Get()) != 0 || rename(made.Path.c_str(), FPath.c_str()) != 0) {
            const int error = errno;
            unlink(made.Path.c_str());
            FFd = TUniqueFd();
            FPath.clear();
            errno = error;
            return false;
        }
        SyncFolder(folder);
        return true;
    }
    // The write is complete on disk (or was undone): the journal goes.
    void End() {
        if (FPath.empty())
            return;
        unlink(FPath.c_str());
        SyncFolder(writer::JournalFolder());
        FFd = TUniqueFd();
        FPath.clear();
    }

private:
    TUniqueFd FFd;
    std::string FPath;
};

// Rewrites an open, locked file in place. Only the bytes from the first difference on are written;
// on any failure the old ones are put back before the error is reported, and a kill on the way is
// undone from the journal by the next program that starts.
int WriteInPlace(int fd, const std::string& target, std::string_view old, const TContents& data) {
    const std::size_t first = data.FirstDifference(old);
    const std::size_t size = data.Size();
    if (first == old.size() && first == size)
        return 0;
    TJournal journal;
    if (!journal.Begin(fd, target, old, data, first))
        return errno ? errno : EIO;
    if (size > old.size()) {
        // Reserve the room first, so that a full disk is found while the file is still whole.
        const off_t grow = static_cast<off_t>(size - old.size());
        if (fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(old.size()), grow) != 0 &&
            errno != EOPNOTSUPP && errno != ENOSYS)
            return errno;
    }
    int error = 0;
    if (!WriteContentsFrom(fd, data, first))
        error = errno;
    if (!error && size < old.size() && ftruncate(fd, static_cast<off_t>(size)) != 0)
        error = errno;
    if (!error && fsync(fd) != 0)
        error = errno;
    if (error) {
        // The old bytes fit where they were, so this needs no new room.
        if (PwriteAll(fd, old.substr(first), static_cast<off_t>(first)) &&
            ftruncate(fd, static_cast<off_t>(old.size())) == 0 && fsync(fd) == 0)
            journal.End();
        return error; // a journal that stays is undone by the next start
    }
    journal.End();
    return error;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

TStatus writer::Update(const std::string& path, const TRequest& request, std::size_t maxSize,
                       TReplaceMode mode) {
    const std::string target = WriteTarget(path);
    // Another writer may replace the file between our open and our lock, again and again while it is
    // busy; we try anew until the same patience as for the lock runs out.
    const auto deadline = std::chrono::steady_clock::now() + LockPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        // The new contents, from the change of the old ones when there is one.
        TApplied applied(request);
        const TContents& data = applied.Contents;
        auto apply = [&](const std::optional<std::string>& old) { return applied.Apply(old); };
        struct stat st {};
        if (stat(target.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return TStatus::Fail(errno, path);
            // A new file: nothing to lock yet; the rename refuses to replace one that appears meanwhile.
            const std::optional<std::string> none;
            if (!apply(none))
                return TStatus::Ok();
            const int error = WriteAtomic(target, data, nullptr);
            if (error == EEXIST)
                continue;
            return error ? TStatus::Fail(error, path) : TStatus::Ok();
        }
        // Opening a device or a pipe can have effects of its own, so the kind is tested first.
        if (!S_ISREG(st.st_mode))
            return TStatus::Fail(TErrorKind::NotRegularFile, path);
        // The read-only attribute: no write bit at all. Root could write such a file, so the bits are tested.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return TStatus::Fail(EACCES, path);
        TUniqueFd fd(open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd)
            return errno == ELOOP ? TStatus::Fail(TErrorKind::NotRegularFile, path)
                                  : TStatus::Fail(errno, path);
        struct stat opened {};
        if (fstat(fd.Get(), &opened) != 0)
            return TStatus::Fail(errno, path);
        if (!S_ISREG(opened.st_mode))
            return TStatus::Fail(TErrorKind::NotRegularFile, path);
        if (TStatus locked = LockExclusive(fd.Get(), deadline, path); !locked.IsOk())
            return locked;
        // The writer before us may have renamed a new file over the one we opened: then that one counts.
        struct stat now {};
        if (stat(target.c_str(), &now) != 0 || !SameFile(now, opened))
            continue;
        // The old bytes are read only where they are needed: for the change, or to write in place.
        std::optional<std::string> old;
        auto readOld = [&] {
            if (old)
                return TStatus::Ok();
            TResult<std::string> read =
                ReadOpenFile(fd.Get(), static_cast<std::uint64_t>(opened.st_size), maxSize);
            if (!read.IsOk())
                return TStatus{read.Status.Kind, read.Status.Code, path};
            old = std::move(read.Value);
            return TStatus::Ok();
        };
        if (request.NeedsOld()) {
            if (TStatus read = readOld(); !read.IsOk())
                return read;
            if (!apply(old))
                return TStatus::Ok();
        }
        auto writeInPlace = [&] {
            if (TStatus read = readOld(); !read.IsOk())
                return read;
            const int error = WriteInPlace(fd.Get(), target, *old, data);
            return error ? TStatus::Fail(error, path) : TStatus::Ok();
        };
        const bool inPlaceAllowed = mode == TReplaceMode::AllowInPlace;
        if (inPlaceAllowed && opened.st_nlink > 1) {
            // Its other names must keep seeing the same contents, as on Windows.
            return writeInPlace();
        }
        const int error = WriteAtomic(target, data, &opened);
        if (inPlaceAllowed && (error == EACCES || error == EPERM))
            return writeInPlace();
        return error ? TStatus::Fail(error, path) : TStatus::Ok();
    }
    return TStatus::Fail(TErrorKind::ChangedOnDisk, path);
}

TTemporaryFile CreateLockedTemporary(const std::string& folder, std::string_view base, unsigned mode) {
    TTemporaryFile made;
    const std::string prefix =
        IncludeTrailingPathDelimiter(folder) + "." + std::string(base) + std::string(writer::TemporaryMark);
    TUniqueFd fd(open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (fd) {
        if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            return made;
        const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
        // A name of the usual form, chosen here; taken names are tried again.
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = prefix + "XXXXXX" + std::string(writer::TemporaryEnd);
            const std::uint64_t seed =
                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                (static_cast<std::uint64_t>(getpid()) << 20) ^ static_cast<std::uint64_t>(attempt * 7919);
            name.replace(prefix.size(), writer::TemporaryLetters, writer::TemporaryLettersFor(seed));
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                made.Fd = fd.Release();
                made.Path = std::move(name);
                return made;
            }
            if (errno != EEXIST)
                break;
        }
        if (errno != ENOENT && errno != EPERM && errno != EACCES)
            return made; // the folder takes no name: the caller hears why
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
        return made;
    }
    // No unnamed files here (or no /proc): named, and locked at once.
    std::string name = prefix + "XXXXXX" + std::string(writer::TemporaryEnd);
    TUniqueFd named(mkostemps(name.data(), static_cast<int>(writer::TemporaryEnd.size()), O_CLOEXEC));
    if (!named)
        return made;
    if (flock(named.Get(), LOCK_EX | LOCK_NB) != 0 || fchmod(named.Get(), mode) != 0) {
        const int error = errno;
        unlink(name.c_str());
        errno = error;
        return made;
    }
    made.Fd = named.Release();
    made.Path = std::move(name);
    return made;
}

// Temporary files of earlier writes of the same file that were killed before their rename. A live
// writer holds a lock on its temporary file from its creation to its rename, so a file whose lock can
// be taken belongs to nobody any more.
void RemoveDeadTemporaries(const std::string& folder, std::string_view base, std::string_view baseSuffix) {
    TUniqueFd dirFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd)
        return;
    const TUniqueDir listing = OpenListing(dirFd.Get(), ".");
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing.get())) {
        if (!writer::IsTemporaryOf(entry->d_name, base, baseSuffix))
            continue;
        TUniqueFd fd(openat(dirFd.Get(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (fd && fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) && flock(fd.Get(), LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirFd.Get(), entry->d_name, 0);
    }
}

namespace {

// Undoes one journal's write when it did not finish, and removes the journal; false when it must stay
// (a live writer's, or unreadable).
bool Recover(int dirFd, const char* name) {
    TUniqueFd journal(openat(dirFd, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat js {};
    if (!journal || fstat(journal.Get(), &js) != 0 || !S_ISREG(js.st_mode))
        return false;
    if (flock(journal.Get(), LOCK_EX | LOCK_NB) != 0)
        return false; // a live writer's
    const auto read = ReadOpenFile(journal.Get(), static_cast<std::uint64_t>(js.st_size), 1u << 30);
    if (!read.IsOk())
        return false;
    const auto parsed = writer::ParseJournal(read.Value);
    if (!parsed)
        return false;
    const writer::TJournalHead& head = parsed->first;
    const std::string& path = head.Path;
    const std::string_view oldTail = std::string_view(read.Value).substr(parsed->second);
    // The file, if it is still the one written (the same identity), under its writers' lock.
    TUniqueFd file(open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat fs {};
    if (file && fstat(file.Get(), &fs) == 0 && S_ISREG(fs.st_mode) && fs.st_dev == head.Device &&
        fs.st_ino == head.Inode &&
        LockExclusive(file.Get(), std::chrono::steady_clock::now() + LockPatience, path).IsOk()) {
        const auto now = ReadOpenFile(file.Get(), static_cast<std::uint64_t>(fs.st_size), 1u << 30);
        const bool finished =
            now.IsOk() && now.Value.size() == head.NewSize && writer::Checksum(now.Value) == head.Hash;
        if (!finished) {
            // Neither old nor new: the old bytes go back where they were, and the old length.
            if (!PwriteAll(file.Get(), oldTail, static_cast<off_t>(head.First)) ||
                ftruncate(file.Get(), static_cast<off_t>(head.OldSize)) != 0 || fsync(file.Get()) != 0)
                return false;
        }
    }
    unlinkat(dirFd, name, 0);
    return true;
}

} // namespace

std::string UserWriteJournalFolder(const TEnvironment& environment) {
    if (const auto state = environment.Get("XDG_STATE_HOME"))
        return IncludeTrailingPathDelimiter(*state) + "keldrin";
    return IncludeTrailingPathDelimiter(UserHomeDir(environment)) + ".local/state/keldrin";
}

int RecoverInterruptedWrites() {
    const std::string& folder = writer::JournalFolder();
    if (folder.empty())
        return 0;
    TUniqueFd dirFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd)
        return 0;
    // A journal killed while it was written was never named, and no byte of its file had changed yet.
    RemoveDeadTemporaries(folder, {}, ".journal");
    std::vector<std::string> names;
    if (const TUniqueDir listing = OpenListing(dirFd.Get(), "."))
        while (const dirent* entry = readdir(listing.get()))
            if (std::string_view(entry->d_name).rfind(writer::JournalPrefix, 0) == 0)
                names.emplace_back(entry->d_name);
    int recovered = 0;
    for (const std::string& name : names)
        recovered += Recover(dirFd.Get(), name.c_str());
    return recovered;
}

TStatus writer::CreateNew(const std::string& path, const TContents& contents) {
    const int error = WriteAtomic(path, contents, nullptr);
    return error ? TStatus::Fail(error, path) : TStatus::Ok();
}

} // namespace keldrin

// The Linux side of the file writer: replace by rename, in-place writes with a rollback journal.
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
#include "platform/FileWriterShared.h"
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
    // Every dead writer's leftovers in the folder, not only this file's: a killed patch of the program
    // is not left beside it until the program is written again.
    RemoveDeadTemporaries(folder, {});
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

// The journal folder, opened only where it is this user's own: a folder, not a link, owned by the user
// and written by nobody else. Another user could otherwise plant a journal that names any file.
TUniqueFd OpenOwnJournalFolder(const std::string& folder, std::string* why = nullptr) {
    TUniqueFd dirFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!dirFd || fstat(dirFd.Get(), &st) != 0) {
        if (why && errno != ENOENT)
            *why = "the journal folder " + folder + " cannot be opened (" +
                   TStatus::Fail(errno, folder).Reason() + ")";
        return {};
    }
    if (st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        if (why)
            *why = "the journal folder " + folder +
                   " is not the user's own or others may write in it: its journals are not replayed";
        return {};
    }
    return dirFd;
}

// The rollback journal of one in-place write, as databases keep it (see FileWriterShared.h): written
// whole and flushed under a temporary name, given a name of its own (never another writer's), and
// locked for as long as the write lives.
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
        if (!OpenOwnJournalFolder(folder)) {
            errno = EPERM; // a journal there would never be replayed
            return false;
        }
        const auto absolute = CanonicalPath(target);
        if (!absolute.IsOk())
            return false;
        const std::string header = writer::JournalHeadText(
            {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), old.size(),
             data.Size(), first, writer::Checksum(old.substr(0, first)), absolute.Value});
        // The letters of the temporary's name make the journal's name its own.
        const std::string base = writer::JournalName(st.st_dev, st.st_ino, "");
        const TTemporaryFile made = CreateLockedTemporary(folder, base, 0600);
        if (made.Fd < 0)
            return false;
        FFd = TUniqueFd(made.Fd);
        const std::string letters =
            made.Path.substr(made.Path.size() - writer::TemporaryEnd.size() - writer::TemporaryLetters,
                             writer::TemporaryLetters);
        FPath = folder + "/" + writer::JournalName(st.st_dev, st.st_ino, letters);
        std::size_t at = header.size();
        bool written = PwriteAll(FFd.Get(), header, 0) &&
                       PwriteAll(FFd.Get(), old.substr(first), static_cast<off_t>(at));
        at += old.size() - first;
        written = written && data.WriteFrom(first, [&](std::string_view run, std::size_t) {
            const bool ok = PwriteAll(FFd.Get(), run, static_cast<off_t>(at));
            at += run.size();
            return ok;
        });
        if (!written || fsync(FFd.Get()) != 0 || !RenameNoReplace(made.Path, FPath).IsOk()) {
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

namespace {
// Undoes, through the held and locked file, what writers of it that were killed left torn.
void RecoverJournalsOf(int fd, const struct stat& st, const std::string& target);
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
        // A writer killed on its way leaves the file torn: it is made whole before anybody builds on it.
        RecoverJournalsOf(fd.Get(), opened, target);
        if (fstat(fd.Get(), &opened) != 0)
            return TStatus::Fail(errno, path);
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
            RemoveDeadTemporaries(FolderOf(target), {});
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

// A file of ours that a writer holds open and locked, with its identity: its journals are dealt with
// through this descriptor, since a second lock of our own would wait for the first.
struct THeldFile {
    int Fd = -1;
    struct stat Stat {};
    std::string Path; // full path
};

// Deals with one journal: the write it describes is undone where the file is torn, and the journal
// removed once applied or moot. With `held`, only a journal of that file counts. Gives true when the
// journal was dealt with; notes say what the user must hear.
bool Recover(int dirFd, const std::string& name, const THeldFile* held, std::vector<std::string>& notes) {
    const std::string& folder = writer::JournalFolder();
    const std::string journalPath = folder + "/" + name;
    TUniqueFd journal(openat(dirFd, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat js {};
    if (!journal || fstat(journal.Get(), &js) != 0 || !S_ISREG(js.st_mode))
        return false;
    if (js.st_uid != geteuid() || js.st_nlink != 1) {
        if (!held)
            notes.push_back(journalPath + " is not the user's own journal: it is not replayed");
        return false;
    }
    if (flock(journal.Get(), LOCK_EX | LOCK_NB) != 0)
        return false; // a live writer's
    auto refuse = [&](const std::string& why) {
        // Moved aside once, so that it costs nothing at the next start; kept for a look.
        const std::string aside = name + std::string(writer::RefusedJournalEnd);
        if (RenameNoReplace(journalPath, folder + "/" + aside).IsOk())
            notes.push_back(journalPath + " " + why + ": moved aside to " + aside);
        return false;
    };
    std::string headText(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(js.st_size), writer::MaxJournalHeadBytes), '\0');
    const ssize_t got = pread(journal.Get(), headText.data(), headText.size(), 0);
    const auto parsed =
        got < 0
            ? std::nullopt
            : writer::ParseJournalHead(std::string_view(headText).substr(0, static_cast<std::size_t>(got)));
    if (!parsed)
        return refuse("is no journal of this program");
    const writer::TJournalHead& head = parsed->first;
    const std::uint64_t bodySize = head.OldTail() + head.NewTail();
    if (static_cast<std::uint64_t>(js.st_size) != parsed->second + bodySize)
        return refuse("is damaged (its length does not match its head)");
    if (held && !(head.Inode == static_cast<std::uint64_t>(held->Stat.st_ino) &&
                  (head.Device == static_cast<std::uint64_t>(held->Stat.st_dev) || head.Path == held->Path)))
        return false;
    const std::string& path = head.Path;
    const std::string kept = "; its journal " + journalPath + " is kept for the next start";
    // The file, found by its path; its device number may have changed with a remount, so the inode and
    // the bytes tell whether it is the one written.
    TUniqueFd opened;
    int fd = held ? held->Fd : -1;
    struct stat fs {};
    if (held) {
        fs = held->Stat;
    } else {
        opened = TUniqueFd(open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!opened || fstat(opened.Get(), &fs) != 0) {
            const int error = errno;
            notes.push_back(error == ENOENT
                                ? path +
                                      " was cut off while written and is not there now (moved, or on a "
                                      "drive not mounted)" +
                                      kept
                                : path + " was cut off while written and cannot be opened (" +
                                      TStatus::Fail(error, path).Reason() + ")" + kept);
            return false;
        }
        if (!S_ISREG(fs.st_mode)) {
            notes.push_back(path + " was cut off while written and is no regular file now" + kept);
            return false;
        }
        if (!LockExclusive(opened.Get(), std::chrono::steady_clock::now() + LockPatience, path).IsOk()) {
            notes.push_back(path + " was cut off while written and another program holds it" + kept);
            return false;
        }
        fd = opened.Get();
    }
    if (bodySize > 2 * static_cast<std::uint64_t>(fs.st_size) + writer::JournalSlackBytes)
        return refuse("is larger than " + path + " could need");
    std::string body(bodySize, '\0');
    if (pread(journal.Get(), body.data(), body.size(), static_cast<off_t>(parsed->second)) !=
        static_cast<ssize_t>(body.size()))
        return false;
    const std::string_view oldTail = std::string_view(body).substr(0, head.OldTail());
    const std::string_view newTail = std::string_view(body).substr(head.OldTail());
    const auto now = ReadOpenFile(fd, static_cast<std::uint64_t>(fs.st_size),
                                  2 * body.size() + writer::JournalSlackBytes + head.First);
    if (!now.IsOk()) {
        notes.push_back(path + " was cut off while written and cannot be read (" + now.Status.Reason() + ")" +
                        kept);
        return false;
    }
    std::string note;
    const writer::TJournalAction action =
        writer::JournalActionFor(now.Value, static_cast<std::uint64_t>(fs.st_ino) == head.Inode, head,
                                 oldTail, newTail, journalPath, note);
    if (action == writer::TJournalAction::Keep) {
        notes.push_back(note);
        return false;
    }
    if (action == writer::TJournalAction::Restore) {
        // The old bytes go back where they were, and the old length: exactly the file before the write.
        if (!PwriteAll(fd, oldTail, static_cast<off_t>(head.First)) ||
            ftruncate(fd, static_cast<off_t>(head.OldSize)) != 0 || fsync(fd) != 0) {
            notes.push_back(path + " was cut off while written and cannot be put back (" +
                            TStatus::Fail(errno, path).Reason() + ")" + kept);
            return false;
        }
        if (!held)
            notes.push_back(path + " was cut off while written: its old bytes are back");
    }
    unlinkat(dirFd, name.c_str(), 0);
    SyncFolder(folder);
    return true;
}

// The journals in the user's journal folder (the names only; each is judged when it is opened).
std::vector<std::string> JournalNames(int dirFd) {
    std::vector<std::string> names;
    if (const TUniqueDir listing = OpenListing(dirFd, "."))
        while (const dirent* entry = readdir(listing.get()))
            if (writer::IsJournalName(entry->d_name))
                names.emplace_back(entry->d_name);
    return names;
}

} // namespace

namespace {
void RecoverJournalsOf(int fd, const struct stat& st, const std::string& target) {
    const std::string& folder = writer::JournalFolder();
    if (folder.empty())
        return;
    const TUniqueFd dirFd = OpenOwnJournalFolder(folder);
    if (!dirFd)
        return;
    const auto absolute = CanonicalPath(target);
    const THeldFile held{fd, st, absolute.IsOk() ? absolute.Value : target};
    std::vector<std::string> notes; // the start's recovery tells the user about what stays
    for (const std::string& name : JournalNames(dirFd.Get()))
        Recover(dirFd.Get(), name, &held, notes);
}
} // namespace

std::string UserWriteJournalFolder(const TEnvironment& environment) {
    // A relative XDG_STATE_HOME is to be ignored: it would name a different folder in every working folder.
    if (const auto state = environment.Get("XDG_STATE_HOME"); state && state->starts_with('/'))
        return IncludeTrailingPathDelimiter(*state) + "keldrin";
    return IncludeTrailingPathDelimiter(UserHomeDir(environment)) + ".local/state/keldrin";
}

TRecoveryReport RecoverInterruptedWrites() {
    TRecoveryReport report;
    const std::string& folder = writer::JournalFolder();
    if (folder.empty())
        return report;
    std::string why;
    const TUniqueFd dirFd = OpenOwnJournalFolder(folder, &why);
    if (!dirFd) {
        if (!why.empty())
            report.Notes.push_back(why);
        return report;
    }
    // A journal killed while it was written was never named, and no byte of its file had changed yet.
    RemoveDeadTemporaries(folder, {}, writer::JournalEnd);
    for (const std::string& name : JournalNames(dirFd.Get()))
        report.Dealt += Recover(dirFd.Get(), name, nullptr, report.Notes);
    return report;
}

TStatus writer::CreateNew(const std::string& path, const TContents& contents) {
    const int error = WriteAtomic(path, contents, nullptr);
    return error ? TStatus::Fail(error, path) : TStatus::Ok();
}

} // namespace keldrin

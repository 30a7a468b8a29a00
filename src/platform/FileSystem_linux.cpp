// The Linux side of the file system.
#include "platform/FileSystem.h"

#include <chrono>
#include <sys/file.h>
#include <thread>
#include "platform/ByteSource.h"
#include "platform/Environment.h"
#include "platform/FileIo_posix.h"
#include "platform/Sha256.h"
#include "platform/UniqueFd_posix.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace keldrin {

std::string UserHomeDir(const TEnvironment& environment) {
    if (auto home = environment.Get("HOME"))
        return *home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

std::string AbsolutePath(std::string_view path) {
    std::string base;
    if (path.empty() || path.front() != PathDelim) {
        char cwd[PATH_MAX];
        base = getcwd(cwd, sizeof cwd) ? cwd : ".";
    }
    std::string result = base;
    for (std::size_t pos = 0; pos <= path.size();) {
        std::size_t end = path.find(PathDelim, pos);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(pos, end - pos);
        if (!part.empty() && part != ".") {
            if (result.empty() || result.back() != PathDelim)
                result += PathDelim;
            result.append(part);
        }
        pos = end + 1;
    }
    return result.empty() ? std::string(1, PathDelim) : result;
}

TResult<std::string> CanonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved))
        return {TStatus::Fail(errno, path)};
    return {TStatus::Ok(), std::string(resolved)};
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

TFileStamp StampOf(const struct stat& st) {
    return TFileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::int64_t>(st.st_size),
                      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                      static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

bool IsRegularAt(int dirFd, const char* name, struct stat& st) {
    return fstatat(dirFd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// The regular file `name` in the open folder dirFd in any letter case: the name as on disk.
// With exactTried, the caller has looked for the exact spelling already.
std::optional<std::string> FindFileNoCaseAt(int dirFd, std::string_view name, struct stat& st,
                                            bool exactTried = false) {
    const std::string exact(name);
    if (!exactTried && IsRegularAt(dirFd, exact.c_str(), st))
        return exact;
    // Only a listing finds other spellings; it costs far more than the exact test, so it comes second.
    const TUniqueDir dir = OpenListing(dirFd, ".");
    if (!dir)
        return std::nullopt;
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        if (EqualsNoCaseAscii(entry->d_name, name) && IsRegularAt(dirFd, entry->d_name, st))
            return std::string(entry->d_name);
    }
    return std::nullopt;
}

} // namespace

namespace {

// Opens a regular file for reading, or says why it cannot. O_NONBLOCK keeps the open itself from waiting
// on a pipe that carries the name; reads from a regular file are not affected by it.
TUniqueFd OpenRegularFile(const std::string& path, struct stat& st, TStatus& status) {
    TUniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd || fstat(fd.Get(), &st) != 0) {
        status = TStatus::Fail(errno, path);
        return TUniqueFd();
    }
    if (!S_ISREG(st.st_mode)) {
        status = TStatus::Fail(TErrorKind::NotRegularFile, path);
        return TUniqueFd();
    }
    status = TStatus::Ok();
    return fd;
}

} // namespace

TStatus FolderReadable(const std::string& path) {
    const TUniqueFd fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd ? TStatus::Ok() : TStatus::Fail(errno, path);
}

TStatus FileReadable(const std::string& path) {
    struct stat st {};
    TStatus status;
    OpenRegularFile(path, st, status);
    return status;
}

namespace {

// The regular file `name` inside `folder` (relative to atFd, or absolute; "" for atFd itself) in any
// letter case. The exact spelling costs one call; the folder is opened only to look for others.
std::optional<TFoundFile> LocateAt(int atFd, const std::string& folder, std::string_view name) {
    const std::string prefix = folder.empty() ? std::string() : IncludeTrailingPathDelimiter(folder);
    struct stat st {};
    if (std::string exact = prefix + std::string(name); IsRegularAt(atFd, exact.c_str(), st))
        return TFoundFile{std::move(exact), StampOf(st)};
    const TUniqueFd fd(
        openat(atFd, folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return std::nullopt;
    auto found = FindFileNoCaseAt(fd.Get(), name, st, true);
    if (!found)
        return std::nullopt;
    return TFoundFile{prefix + *found, StampOf(st)};
}

} // namespace

std::optional<TFoundFile> LocateFileNoCase(const std::string& dir, std::string_view name) {
    return LocateAt(AT_FDCWD, dir, name);
}

struct TFolder::THandle {
    TUniqueFd Fd;
};

TFolder::TFolder(std::unique_ptr<THandle> handle) : FHandle(std::move(handle)) {}
TFolder::~TFolder() = default;
TFolder::TFolder(TFolder&& other) noexcept = default;
TFolder& TFolder::operator=(TFolder&& other) noexcept = default;

std::optional<TFolder> TFolder::Open(const std::string& path) {
    // O_DIRECTORY is the folder test: a missing path or a file fails here.
    TUniqueFd fd(path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return std::nullopt;
    return TFolder(std::make_unique<THandle>(THandle{std::move(fd)}));
}

std::vector<std::string> TFolder::FolderCandidates() const {
    std::vector<std::string> names;
    // A listing of its own: reading moves a handle's position, and this one serves lookups too.
    const TUniqueDir dir = OpenListing(FHandle->Fd.Get(), ".");
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (entry->d_type == DT_REG || entry->d_type == DT_FIFO || entry->d_type == DT_SOCK ||
            entry->d_type == DT_CHR || entry->d_type == DT_BLK)
            continue;
        names.emplace_back(name);
    }
    return names;
}

std::optional<TFolder::TReadFile> TFolder::ReadFileNoCase(std::string_view sub, std::string_view name,
                                                          std::size_t maxSize) const {
    const int dirFd = FHandle->Fd.Get();
    const std::string prefix = sub.empty() ? std::string() : std::string(sub) + "/";
    // Opened, then looked at: the file's kind and stamp come from the open descriptor, so the usual
    // file costs four calls (open, fstat, read, close). O_NONBLOCK keeps a pipe of that name from
    // holding the open; it is not read.
    auto readAt = [&](const std::string& relative) -> std::optional<TReadFile> {
        const TUniqueFd fd(openat(dirFd, relative.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        struct stat st {};
        if (!fd || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
            return std::nullopt;
        TReadFile read{{relative, StampOf(st)}, {}, false};
        read.Complete =
            ReadOpenFileInto(fd.Get(), static_cast<std::uint64_t>(st.st_size), maxSize, read.Bytes).IsOk();
        if (!read.Complete)
            read.Bytes.clear();
        return read;
    };
    if (auto read = readAt(prefix + std::string(name)))
        return read;
    // Only a listing finds another spelling; the exact one is not tested twice.
    const TUniqueFd folder(
        openat(dirFd, sub.empty() ? "." : prefix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    const auto spelled = folder ? FindFileNoCaseAt(folder.Get(), name, st, true) : std::nullopt;
    return spelled ? readAt(prefix + *spelled) : std::nullopt;
}

std::optional<TFoundFile> TFolder::LocateFileNoCase(std::string_view sub, std::string_view name) const {
    return LocateAt(FHandle->Fd.Get(), std::string(sub), name);
}

std::optional<std::string> FindEntryNoCase(const std::string& dir, std::string_view name) {
    const std::string exact = IncludeTrailingPathDelimiter(dir) + std::string(name);
    struct stat st {};
    if (lstat(exact.c_str(), &st) == 0)
        return std::string(name);
    const TUniqueDir listing = OpenListing(AT_FDCWD, dir.c_str());
    if (!listing)
        return std::nullopt;
    while (const dirent* entry = readdir(listing.get()))
        if (EqualsNoCaseAscii(entry->d_name, name))
            return std::string(entry->d_name);
    return std::nullopt;
}

std::vector<std::string> EntriesNoCase(const std::string& dir, std::string_view name) {
    std::vector<std::string> found;
    const TUniqueDir listing = OpenListing(AT_FDCWD, dir.c_str());
    if (!listing)
        return found;
    while (const dirent* entry = readdir(listing.get()))
        if (EqualsNoCaseAscii(entry->d_name, name))
            found.emplace_back(entry->d_name);
    return found;
}

TResult<std::vector<TFolderEntry>> ListFolder(const std::string& dir) {
    TResult<std::vector<TFolderEntry>> result;
    TUniqueFd dirFd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd) {
        result.Status = TStatus::Fail(errno, dir);
        return result;
    }
    const TUniqueDir listing = OpenListing(dirFd.Get(), ".");
    if (!listing) {
        result.Status = TStatus::Fail(errno, dir);
        return result;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(listing.get());
        if (!entry) {
            if (errno != 0)
                result.Status = TStatus::Fail(errno, dir);
            break;
        }
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        TFolderEntry found{std::string(name)};
        // The listing tells the kind of most entries; only links and file systems that do not say
        // cost a look of their own.
        if (entry->d_type == DT_DIR || entry->d_type == DT_REG) {
            found.IsFolder = entry->d_type == DT_DIR;
            found.IsFile = entry->d_type == DT_REG;
        } else if (struct stat st{}; fstatat(dirFd.Get(), entry->d_name, &st, 0) == 0) {
            found.IsFolder = S_ISDIR(st.st_mode);
            found.IsFile = S_ISREG(st.st_mode);
        }
        result.Value.push_back(std::move(found));
    }
    return result;
}

struct TFolderLock::THandle {
    TUniqueFd Fd;
};

std::optional<TFolderLock> TFolderLock::Acquire(const std::string& folder, TStatus* why,
                                                std::chrono::milliseconds patience) {
    auto failed = [&](TStatus status) -> std::optional<TFolderLock> {
        if (why)
            *why = std::move(status);
        return std::nullopt;
    };
    TUniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return failed(TStatus::Fail(errno, folder));
    // A rename takes milliseconds; a holder past the patience is stuck, and must not hang us.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto pause = std::chrono::milliseconds(1);
    while (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return failed(TStatus::Fail(errno, folder));
        if (std::chrono::steady_clock::now() >= deadline)
            return failed(TStatus::Fail(TErrorKind::Locked, folder));
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return TFolderLock(std::make_unique<THandle>(THandle{std::move(fd)}));
}

TFolderLock::TFolderLock(std::unique_ptr<THandle> handle) : FHandle(std::move(handle)) {}
TFolderLock::~TFolderLock() = default;
TFolderLock::TFolderLock(TFolderLock&& other) noexcept = default;

bool ResolvesInside(const std::string& path, const std::string& folder) {
    const auto root = CanonicalPath(folder);
    char resolved[PATH_MAX];
    if (!root.IsOk())
        return true;
    if (!realpath(path.c_str(), resolved)) {
        // A link to nothing leads where its target would be made: outside unless proven otherwise.
        struct stat st {};
        return !(lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    }
    const std::string target = resolved;
    return target.compare(0, root.Value.size() + 1, root.Value + "/") == 0;
}

bool IsSymbolicLink(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TStatus MakeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0777) == 0 ? TStatus::Ok() : TStatus::Fail(errno, path);
}

TResult<std::string> CopyFileNew(const std::string& source, const std::string& target) {
    const TUniqueFd in(open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat before {};
    if (!in || fstat(in.Get(), &before) != 0)
        return {TStatus::Fail(errno, source)};
    if (!S_ISREG(before.st_mode))
        return {TStatus::Fail(TErrorKind::NotRegularFile, source)};
    TUniqueFd out(open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!out)
        return {TStatus::Fail(errno, target)};
    auto fail = [&](TStatus status) {
        out.Close();
        unlink(target.c_str());
        return TResult<std::string>{std::move(status)};
    };
    // Large enough that the system calls cost little beside the copying, small enough to stay in cache.
    std::vector<char> buffer(256 * 1024);
    TSha256 digest;
    std::uint64_t done = 0;
    for (;;) {
        ssize_t n = read(in.Get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(TStatus::Fail(errno, source));
        if (n == 0)
            break;
        digest.Add(buffer.data(), static_cast<std::size_t>(n));
        done += static_cast<std::uint64_t>(n);
        for (ssize_t written = 0; written < n;) {
            const ssize_t w =
                write(out.Get(), buffer.data() + written, static_cast<std::size_t>(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return fail(TStatus::Fail(w < 0 ? errno : EIO, target));
            written += w;
        }
    }
    struct stat after {};
    if (fstat(in.Get(), &after) != 0)
        return fail(TStatus::Fail(errno, source));
    if (done != static_cast<std::uint64_t>(before.st_size) || after.st_size != before.st_size ||
        after.st_mtim.tv_sec != before.st_mtim.tv_sec || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
        return fail(TStatus::Fail(TErrorKind::ChangedOnDisk, source));
    if (out.Close() != 0)
        return fail(TStatus::Fail(errno, target));
    return {TStatus::Ok(), digest.HexDigest()};
}

TStatus CreateScratchFile(const std::string& path, std::string_view data) {
    TUniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd)
        return TStatus::Fail(errno, path);
    for (std::size_t done = 0; done < data.size();) {
        const ssize_t n = write(fd.Get(), data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            fd.Close();
            unlink(path.c_str());
            return TStatus::Fail(error, path);
        }
        done += static_cast<std::size_t>(n);
    }
    if (fd.Close() != 0) {
        const int error = errno;
        unlink(path.c_str());
        return TStatus::Fail(error, path);
    }
    return TStatus::Ok();
}

TStatus FlushFileSystem(const std::string& path) {
    const TUniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        return TStatus::Fail(errno, path);
    return syncfs(fd.Get()) == 0 ? TStatus::Ok() : TStatus::Fail(errno, path);
}

TStatus RemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0 ? TStatus::Ok() : TStatus::Fail(errno, path);
}

TStatus RemoveEmptyFolder(const std::string& path) {
    return rmdir(path.c_str()) == 0 ? TStatus::Ok() : TStatus::Fail(errno, path);
}

TStatus RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return TStatus::Ok();
    if (errno != EINVAL && errno != ENOSYS)
        return TStatus::Fail(errno, from);
    // A file system without RENAME_NOREPLACE (some network file systems): a file is hard-linked under
    // its new name, which never replaces what another program made there meanwhile, then unlinked.
    struct stat st {};
    if (lstat(from.c_str(), &st) != 0)
        return TStatus::Fail(errno, from);
    if (!S_ISDIR(st.st_mode)) {
        if (link(from.c_str(), to.c_str()) == 0) {
            unlink(from.c_str());
            return TStatus::Ok();
        }
        if (errno == EEXIST)
            return TStatus::Fail(EEXIST, to);
        // No hard links there either: refused rather than risk replacing another program's file.
        return TStatus::Fail(errno, from);
    }
    // Folders cannot be hard-linked, so the small window between the test and the rename cannot be
    // closed there.
    if (lstat(to.c_str(), &st) == 0)
        return TStatus::Fail(EEXIST, to);
    if (errno != ENOENT)
        return TStatus::Fail(errno, to);
    return rename(from.c_str(), to.c_str()) == 0 ? TStatus::Ok() : TStatus::Fail(errno, from);
}

namespace {

// The file's bytes through pread.
class TFileBytes final : public TReadAheadBytes {
public:
    TFileBytes(TUniqueFd fd, std::uint64_t size) : TReadAheadBytes(size), FFd(std::move(fd)) {}

private:
    bool ReadExactly(std::uint64_t offset, void* buf, std::size_t count) const override {
        return ReadExactlyAt(FFd.Get(), offset, buf, count) == 0; // an error, or the file shrank under us
    }

    TUniqueFd FFd;
};

} // namespace

int ReadExactlyAt(int fd, std::uint64_t offset, void* data, std::size_t count) {
    auto* out = static_cast<char*>(data);
    while (count > 0) {
        const ssize_t n = pread(fd, out, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        out += n;
        offset += static_cast<std::uint64_t>(n);
        count -= static_cast<std::size_t>(n);
    }
    return 0;
}

TResult<std::unique_ptr<TByteSource>> OpenFileBytes(const std::string& path) {
    struct stat st {};
    TStatus status;
    TUniqueFd fd = OpenRegularFile(path, st, status);
    if (!fd)
        return {std::move(status)};
    return {TStatus::Ok(),
            std::make_unique<TFileBytes>(std::move(fd), static_cast<std::uint64_t>(st.st_size))};
}

TResult<std::uint64_t> RegularFileSize(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return {TStatus::Fail(errno, path)};
    if (!S_ISREG(st.st_mode))
        return {TStatus::Fail(TErrorKind::NotRegularFile, path)};
    return {TStatus::Ok(), static_cast<std::uint64_t>(st.st_size)};
}

TResult<std::string> ReadOpenFile(int fd, std::uint64_t expectedSize, std::size_t maxSize) {
    TResult<std::string> result;
    result.Status = ReadOpenFileInto(fd, expectedSize, maxSize, result.Value);
    if (!result.IsOk())
        result.Value.clear();
    return result;
}

TStatus ReadOpenFileInto(int fd, std::uint64_t expectedSize, std::size_t maxSize, std::string& data) {
    if (expectedSize > maxSize)
        return TStatus::Fail(TErrorKind::TooLarge, {});
    // Sized once from the caller's fstat, so a large file is never copied while it is read. The file
    // may have grown since fstat: each read asks for a small probe past the expected end as well, so
    // the usual file is read whole, and its end seen, in one call. A buffer used before keeps its room.
    data.resize(static_cast<std::size_t>(expectedSize));
    char probe[4096];
    std::size_t done = 0;
    while (true) {
        iovec parts[2] = {{data.data() + done, data.size() - done}, {probe, sizeof probe}};
        const ssize_t n = preadv(fd, parts, 2, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return TStatus::Fail(errno, {});
        const auto got = static_cast<std::size_t>(n);
        if (got == 0) { // the end, earlier than fstat said when the file shrank
            data.resize(done);
            return TStatus::Ok();
        }
        const std::size_t expected = data.size() - done;
        if (got < expected) {
            done += got;
            continue; // a short read inside the expected bytes proves no end yet
        }
        if (got == expected)
            return TStatus::Ok(); // nothing in the probe: the end is where fstat said
        const std::size_t extra = got - expected;
        if (data.size() + extra > maxSize)
            return TStatus::Fail(TErrorKind::TooLarge, {});
        data.append(probe, extra);
        done = data.size();
        // A probe that was not filled met the end of a regular file.
        if (extra < sizeof probe)
            return TStatus::Ok();
    }
}

TStatus ReadWholeFileInto(const std::string& path, std::size_t maxSize, std::string& data) {
    struct stat st {};
    TStatus status;
    const TUniqueFd fd = OpenRegularFile(path, st, status);
    if (!fd)
        return status;
    TStatus read = ReadOpenFileInto(fd.Get(), static_cast<std::uint64_t>(st.st_size), maxSize, data);
    read.Path = path;
    return read.IsOk() ? TStatus::Ok() : read;
}

TResult<std::string> ReadFileHead(const std::string& path, std::size_t maxSize) {
    struct stat st {};
    TStatus status;
    const TUniqueFd fd = OpenRegularFile(path, st, status);
    if (!fd)
        return {std::move(status)};
    std::string data(maxSize, '\0');
    std::size_t done = 0;
    while (done < maxSize) {
        const ssize_t n = read(fd.Get(), data.data() + done, maxSize - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {TStatus::Fail(errno, path)};
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);
    return {TStatus::Ok(), std::move(data)};
}

std::string PathFromAnsi(std::string_view text) {
    return std::string(text);
}

} // namespace keldrin

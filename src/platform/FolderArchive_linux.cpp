// The Linux side of folder archives, through libarchive.
#include "platform/FolderArchive.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <cstdlib>
#include <map>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <optional>
#include <type_traits>
#include <fcntl.h>
#include <linux/openat2.h>
#include <locale.h>
#include <sched.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/FileIo_posix.h"
#include "platform/SymbolBinder_posix.h"
#include "platform/Sha256.h"
#include "platform/TwoThreads.h"
#include "platform/UniqueFd_posix.h"
#include "platform/ZipWriter.h"

namespace keldrin {

namespace {

constexpr std::size_t ChunkBytes = 256 * 1024;
// The bytes of files read ahead of the one being written, while they are deflated on the other core.
constexpr std::size_t AheadBytes = 16u << 20;
// The room kept for reading the next files into, beyond what is read ahead.
constexpr std::size_t FreeBytes = 8u << 20;

// The archives' second reader, which checks them: libarchive pulls a dozen libraries in (ICU among them),
// which would slow every start of the programs that never archive anything; it is loaded when the first
// archive is written.
struct TLibArchive {
    decltype(&::archive_entry_pathname_utf8) archive_entry_pathname_utf8 = nullptr;
    decltype(&::archive_errno) archive_errno = nullptr;
    decltype(&::archive_error_string) archive_error_string = nullptr;
    decltype(&::archive_read_data) archive_read_data = nullptr;
    decltype(&::archive_read_free) archive_read_free = nullptr;
    decltype(&::archive_read_new) archive_read_new = nullptr;
    decltype(&::archive_read_next_header) archive_read_next_header = nullptr;
    decltype(&::archive_read_open_fd) archive_read_open_fd = nullptr;
    decltype(&::archive_read_support_format_zip) archive_read_support_format_zip = nullptr;
};

const TLibArchive* LoadLibArchive() {
    static const std::optional<TLibArchive> loaded = []() -> std::optional<TLibArchive> {
        void* handle = dlopen("libarchive.so.13", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return std::nullopt;
        TLibArchive lib;
        TSymbolBinder binder(handle);
        binder.Bind(lib.archive_entry_pathname_utf8, "archive_entry_pathname_utf8");
        binder.Bind(lib.archive_errno, "archive_errno");
        binder.Bind(lib.archive_error_string, "archive_error_string");
        binder.Bind(lib.archive_read_data, "archive_read_data");
        binder.Bind(lib.archive_read_free, "archive_read_free");
        binder.Bind(lib.archive_read_new, "archive_read_new");
        binder.Bind(lib.archive_read_next_header, "archive_read_next_header");
        binder.Bind(lib.archive_read_open_fd, "archive_read_open_fd");
        binder.Bind(lib.archive_read_support_format_zip, "archive_read_support_format_zip");
        return binder.Complete() ? std::optional<TLibArchive>(lib) : std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

// Only called once LoadLibArchive has succeeded.
const TLibArchive& Lib() {
    return *LoadLibArchive();
}

// Where the archive's bytes go: its file. A failed write is kept, and the archiver asks after each
// entry and fails the archive with the system's reason.
struct TArchiveSink {
    int Fd = -1;
    int Error = 0;

    bool Write(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const char*>(data);
        for (std::size_t done = 0; Error == 0 && done < size;) {
            const ssize_t n = write(Fd, bytes + done, size - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                Error = n < 0 ? errno : EIO;
            else
                done += static_cast<std::size_t>(n);
        }
        return Error == 0;
    }
};

// Files are deflated on the cores this process may use while the next ones are read: entries are
// independent, so each is made ready apart (its CRC, and its bytes deflated when worth it) and the
// archive is written in the walk's order, byte for byte as one thread writes it. What is read ahead is
// bounded.
class TDeflateAhead {
public:
    struct TJob {
        TZipEntry Entry;
        std::string Bytes; // a file's own bytes
        TZipData Data;
        bool Ready = false;
        bool OutOfMemory = false;
    };

    TDeflateAhead() {
        // A user or a container may give the process fewer cores than the machine has; with one, the
        // writer's thread makes every file ready itself.
        unsigned cores = std::thread::hardware_concurrency();
        cpu_set_t usable;
        if (sched_getaffinity(0, sizeof usable, &usable) == 0)
            cores = static_cast<unsigned>(CPU_COUNT(&usable));
        for (unsigned i = 0; cores >= 2 && i < std::min(cores, 2u); ++i) {
            THelperThread helper = THelperThread::Start([this] { Work(); });
            if (!helper.Running())
                break; // fewer helpers, or none
            FWorkers.push_back(std::move(helper));
        }
    }
    ~TDeflateAhead() {
        {
            const std::lock_guard lock(FMutex);
            FStop = true;
        }
        FWake.notify_all();
        // The helpers are joined as they go, first of the members.
    }
    TDeflateAhead(const TDeflateAhead&) = delete;
    TDeflateAhead& operator=(const TDeflateAhead&) = delete;

    // Hands a job on; a folder's is ready as it is.
    void Add(std::unique_ptr<TJob> job, bool ready) {
        if (!ready && FWorkers.empty()) {
            Prepare(*job);
            ready = true;
        }
        const std::lock_guard lock(FMutex);
        job->Ready = ready;
        FAhead += job->Bytes.size();
        if (!ready)
            FTodo.push_back(job.get());
        FJobs.push_back(std::move(job));
        if (!ready)
            FWake.notify_one();
    }
    // The next job in order once it is ready: when `wait`, or while too much is read ahead, it is waited
    // for; otherwise null when it is not ready yet (or there is none).
    std::unique_ptr<TJob> Next(bool wait) {
        std::unique_lock lock(FMutex);
        if (FJobs.empty())
            return nullptr;
        if (wait || FAhead > AheadBytes) {
            // Not taken by a helper yet (on a busy machine a helper may wait long for a core): this
            // thread, which has one, makes it ready itself.
            TJob* front = FJobs.front().get();
            if (!FTodo.empty() && FTodo.front() == front) {
                FTodo.pop_front();
                lock.unlock();
                Prepare(*front);
                lock.lock();
                front->Ready = true;
            }
            FDone.wait(lock, [&] { return FJobs.front()->Ready; });
        } else if (!FJobs.front()->Ready)
            return nullptr;
        std::unique_ptr<TJob> job = std::move(FJobs.front());
        FJobs.pop_front();
        FAhead -= job->Bytes.size();
        return job;
    }

    // A buffer for the next file read whole: one whose file is written, while there is one. Its pages
    // are the process's already and its size the last file's, so reading into it neither faults nor
    // clears the memory again.
    std::string Buffer() {
        const std::lock_guard lock(FMutex);
        if (FFree.empty())
            return {};
        std::string buffer = std::move(FFree.back());
        FFree.pop_back();
        FFreeBytes -= buffer.capacity();
        return buffer;
    }
    void Recycle(std::string buffer) {
        const std::lock_guard lock(FMutex);
        if (FFreeBytes + buffer.capacity() > FreeBytes)
            return;
        FFreeBytes += buffer.capacity();
        FFree.push_back(std::move(buffer));
    }

private:
    static void Prepare(TJob& job) {
        try {
            job.Data = PrepareZipData(job.Bytes);
        } catch (const std::bad_alloc&) {
            job.OutOfMemory = true;
        }
    }

    void Work() {
        for (;;) {
            TJob* job = nullptr;
            {
                std::unique_lock lock(FMutex);
                FWake.wait(lock, [&] { return FStop || !FTodo.empty(); });
                if (FStop)
                    return;
                // Taken in order: the job written next is never left waiting behind later ones.
                job = FTodo.front();
                FTodo.pop_front();
            }
            Prepare(*job);
            {
                const std::lock_guard lock(FMutex);
                job->Ready = true;
            }
            FDone.notify_all();
        }
    }

    std::mutex FMutex;
    std::condition_variable FWake, FDone;
    std::deque<std::unique_ptr<TJob>> FJobs; // in the archive's order; a job stays here until written
    std::deque<TJob*> FTodo;                 // not taken by a helper yet
    std::size_t FAhead = 0;
    std::vector<std::string> FFree; // buffers of files written, for files still to read
    std::size_t FFreeBytes = 0;
    bool FStop = false;
    std::vector<THelperThread> FWorkers;
};

// libarchive's reason for its last failure; it may have none.
std::string ArchiveError(archive* a) {
    const char* text = Lib().archive_error_string(a);
    return text ? text : "no reason given";
}

struct TFreeReader {
    void operator()(archive* a) const { Lib().archive_read_free(a); }
};

// libarchive turns names into the thread's locale and back; under the C locale a name past ASCII has
// no form there. This thread works in C.UTF-8 while it archives, whatever the process's locale is.
class TUtf8Names {
public:
    TUtf8Names() : FLocale(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {
        if (FLocale != static_cast<locale_t>(nullptr))
            FPrevious = uselocale(FLocale);
    }
    ~TUtf8Names() {
        if (FLocale != static_cast<locale_t>(nullptr)) {
            uselocale(FPrevious);
            freelocale(FLocale);
        }
    }
    TUtf8Names(const TUtf8Names&) = delete;
    TUtf8Names& operator=(const TUtf8Names&) = delete;

private:
    locale_t FLocale;
    locale_t FPrevious = static_cast<locale_t>(nullptr);
};

// What went into the archive, to compare the read-back with.
struct TStored {
    std::string Name;
    bool Folder = false;
    std::uint64_t Size = 0;
    std::uint32_t Crc = 0;
};

// Opens `relative` below the folder rootFd without following any link on the way and without leaving
// the folder, whatever another program renames meanwhile.
TUniqueFd OpenBeneath(int rootFd, const std::string& relative, int flags) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC | O_NOFOLLOW);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, rootFd, relative.empty() ? "." : relative.c_str(), &how, sizeof how);
    // Kernels before 5.6 lack the call, and some sandboxes refuse it: then one component at a time,
    // none of them a link.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != EINVAL && errno != E2BIG))
        return TUniqueFd(static_cast<int>(fd));
    TUniqueFd at(openat(rootFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::size_t start = 0;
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

// Files up to this size are read whole before they are stored, so that a change while they are read can
// be met by reading them again.
constexpr std::uint64_t WholeFileBytes = 64u << 20;

struct TPendingFolder {
    std::string Relative;
    dev_t Device = 0;
    ino_t Inode = 0;
};

class TArchiver {
public:
    TArchiver(std::string top, std::string archivePath,
              const std::function<std::string(const std::string&)>& legacyToUtf8,
              const std::function<void(const TArchiveProgress&)>& progress, TArchiveOutcome& outcome)
        : FTop(std::move(top)), FArchivePath(std::move(archivePath)), FLegacyToUtf8(legacyToUtf8),
          FProgress(progress), FOutcome(outcome), FBuffer(ChunkBytes) {}

    // Where the entries go, and the file that takes the bytes.
    void Attach(TZipWriter& out, TArchiveSink& sink) {
        FOut = &out;
        FSink = &sink;
    }

    // Walks the folder and hands every entry on; false with the outcome's status set on a failure.
    bool WriteAll(int rootFd, const std::string& canonicalRoot) {
        FRootFd = rootFd;
        FCanonicalRoot = canonicalRoot;
        struct stat root {};
        if (fstat(rootFd, &root) != 0)
            return Fail(errno, canonicalRoot);
        // Folders still to list, relative to the root, with the identity they had when listed above.
        std::vector<TPendingFolder> pending{{"", root.st_dev, root.st_ino}};
        while (!pending.empty()) {
            const TPendingFolder folder = std::move(pending.back());
            pending.pop_back();
            if (!AddFolder(folder, pending))
                return false;
        }
        return true;
    }

    const std::vector<TStored>& Stored() const { return FStored; }

private:
    bool Fail(int code, const std::string& path, std::string detail = {}) {
        return Fail(TStatus::Fail(code ? code : EIO, path), std::move(detail));
    }
    bool Fail(TErrorKind kind, const std::string& path, std::string detail = {}) {
        return Fail(TStatus::Fail(kind, path), std::move(detail));
    }
    bool Fail(TStatus status, std::string detail) {
        FOutcome.Status = std::move(status);
        FOutcome.Detail = std::move(detail);
        return false;
    }

    // The entry's name: the folder's own name first, UTF-8 (names that are no UTF-8 read in the code
    // page); nullopt with the failure set when two entries would get one name.
    std::optional<std::string> EntryName(const std::string& relative, bool folder) {
        std::string name = relative.empty() ? FTop : FTop + "/" + relative;
        if (!IsValidUtf8(name))
            name = FLegacyToUtf8(name);
        if (folder)
            name += "/";
        // Extraction keeps one of two entries of one name: the backup would lose the other.
        if (const auto [at, fresh] = FNames.emplace(name, relative); !fresh) {
            Fail(TErrorKind::BadName, Shown(relative),
                 Shown(at->second) + " and " + Shown(relative) + " would both be stored as " + name);
            return std::nullopt;
        }
        return name;
    }

    bool AddFolder(const TPendingFolder& pendingFolder, std::vector<TPendingFolder>& pending) {
        const std::string& relative = pendingFolder.Relative;
        const TUniqueFd fd = OpenBeneath(FRootFd, relative, O_RDONLY | O_DIRECTORY);
        struct stat self {};
        if (!fd) {
            // Gone, or a link now where a folder was listed: the folder changed under us.
            const int error = errno;
            if (relative.empty() || (error != ENOENT && error != ELOOP && error != ENOTDIR))
                return Fail(error, Shown(relative));
            return Fail(TErrorKind::ChangedOnDisk, Shown(relative));
        }
        if (fstat(fd.Get(), &self) != 0)
            return Fail(errno, Shown(relative));
        if (self.st_dev != pendingFolder.Device || self.st_ino != pendingFolder.Inode)
            return Fail(TErrorKind::ChangedOnDisk, Shown(relative)); // another folder now has its name
        const auto folderName = EntryName(relative, true);
        if (!folderName)
            return false;
        AddFolderEntry(*folderName, self.st_mode & 07777, self.st_mtim.tv_sec);
        std::vector<std::string> names;
        if (const TUniqueDir listing = OpenListing(fd.Get(), ".")) {
            // readdir gives NULL at the end and on an error alike; errno tells them apart.
            for (;;) {
                errno = 0;
                const dirent* entry = readdir(listing.get());
                if (!entry) {
                    if (errno != 0)
                        return Fail(errno, Shown(relative), "the folder could not be listed to its end");
                    break;
                }
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.emplace_back(entry->d_name);
            }
        } else {
            return Fail(errno, Shown(relative));
        }
        std::sort(names.begin(), names.end());
        std::vector<TPendingFolder> subfolders;
        for (const std::string& name : names) {
            const std::string path = relative.empty() ? name : relative + "/" + name;
            // A Windows extractor reads these as separators or a drive: the entry could land outside the
            // folder it is extracted to. No file of a Windows project has such a name.
            if (name.find_first_of("\\:") != std::string::npos)
                return Fail(TErrorKind::BadName, Shown(path),
                            Shown(path) + " has a name with \\ or :, which Windows would read as a path");
            struct stat st {};
            if (fstatat(fd.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                return errno == ENOENT ? Fail(TErrorKind::ChangedOnDisk, Shown(path))
                                       : Fail(errno, Shown(path));
            if (S_ISDIR(st.st_mode)) {
                subfolders.push_back({path, st.st_dev, st.st_ino});
            } else if (S_ISREG(st.st_mode)) {
                if (!AddFile(OpenBeneath(FRootFd, path, O_RDONLY | O_NONBLOCK), path, st))
                    return false;
            } else if (S_ISLNK(st.st_mode)) {
                if (!AddLink(path))
                    return false;
            } else {
                FOutcome.Skipped.push_back("neither a file nor a folder: " + Shown(path));
            }
        }
        // Depth-first in name order: the last pushed is listed first.
        pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
        return true;
    }

    // A link is stored as the file it names while that file lies inside the folder.
    bool AddLink(const std::string& path) {
        char resolved[PATH_MAX];
        if (!realpath((FCanonicalRoot + "/" + path).c_str(), resolved)) {
            FOutcome.Skipped.push_back(std::string(errno == ELOOP ? "a link loop: " : "a link to nothing: ") +
                                       Shown(path));
            return true;
        }
        const std::string target = resolved;
        struct stat st {};
        if (target.compare(0, FCanonicalRoot.size() + 1, FCanonicalRoot + "/") != 0) {
            FOutcome.Skipped.push_back("a link out of the folder: " + Shown(path));
            return true;
        }
        if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            FOutcome.Skipped.push_back("a link to a folder or to no file: " + Shown(path));
            return true;
        }
        return AddFile(OpenBeneath(FRootFd, target.substr(FCanonicalRoot.size() + 1), O_RDONLY | O_NONBLOCK),
                       path, st);
    }

    bool AddFile(const TUniqueFd& fd, const std::string& path, const struct stat& seen) {
        struct stat st {};
        if (!fd || fstat(fd.Get(), &st) != 0)
            return Fail(errno, Shown(path));
        if (!S_ISREG(st.st_mode) || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino)
            return Fail(TErrorKind::ChangedOnDisk, Shown(path));
        const auto name = EntryName(path, false);
        if (!name)
            return false;
        return StoreFile(fd, *name, path, st);
    }

public:
    // Every entry gets this time and the usual permissions, whatever the files have.
    void SetStamp(std::time_t stamp) { FStamp = stamp; }

    // One entry of a list: a folder, bytes given, or a file read from its path.
    bool AddListed(const TArchiveItem& item) {
        if (const auto [at, fresh] = FNames.emplace(item.Name, item.Source); !fresh)
            return Fail(TErrorKind::BadName, item.Name, item.Name + " is listed twice");
        if (!item.Name.empty() && item.Name.back() == '/') {
            AddFolderEntry(item.Name, 0755, 0);
            return true;
        }
        if (item.Bytes) {
            struct stat st {};
            st.st_mode = S_IFREG | 0644;
            std::string bytes = *item.Bytes;
            return StoreWhole(item.Name, st, bytes);
        }
        const TUniqueFd fd(open(item.Source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (!fd || fstat(fd.Get(), &st) != 0)
            return Fail(errno, item.Source);
        if (!S_ISREG(st.st_mode))
            return Fail(TErrorKind::NotRegularFile, item.Source);
        return StoreFile(fd, item.Name, item.Source, st);
    }

private:
    bool StoreFile(const TUniqueFd& fd, const std::string& entryName, const std::string& path,
                   struct stat st) {
        const std::string* name = &entryName;
        // A file rewritten while it is read would be stored half old, half new. Its size and times are
        // compared before and after; a file that fits in memory is read once more on a change, a larger
        // one, already on its way into the archive, fails the backup.
        std::string whole = FAhead.Buffer();
        for (int attempt = 0; static_cast<std::uint64_t>(st.st_size) <= WholeFileBytes; ++attempt) {
            if (TStatus read =
                    ReadOpenFileInto(fd.Get(), static_cast<std::uint64_t>(st.st_size), WholeFileBytes, whole);
                !read.IsOk())
                return read.Kind == TErrorKind::TooLarge ? Fail(TErrorKind::ChangedOnDisk, Shown(path))
                                                         : Fail(read.Code, Shown(path));
            struct stat after {};
            if (fstat(fd.Get(), &after) != 0)
                return Fail(errno, Shown(path));
            if (SameVersion(st, after) && whole.size() == static_cast<std::size_t>(after.st_size))
                return StoreWhole(*name, st, whole);
            if (attempt == 1)
                return Fail(TErrorKind::ChangedOnDisk, Shown(path));
            st = after;
        }
        return StoreStreamed(fd, *name, path, st);
    }

    static bool SameVersion(const struct stat& a, const struct stat& b) {
        return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
               a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
               a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
    }

    // The entry as the archive holds it: a list's entries all get one time and the usual permissions.
    TZipEntry Entry(const std::string& name, bool folder, unsigned mode, std::time_t mtime) const {
        if (FStamp)
            return {name, folder, folder ? 0755u : 0644u, *FStamp};
        return {name, folder, mode, mtime};
    }

    void AddFolderEntry(const std::string& name, unsigned mode, std::time_t mtime) {
        auto job = std::make_unique<TDeflateAhead::TJob>();
        job->Entry = Entry(name, true, mode, mtime);
        FAhead.Add(std::move(job), true);
    }

    // A file read whole: made ready on another core while the walk goes on.
    bool StoreWhole(const std::string& name, const struct stat& st, std::string& data) {
        auto job = std::make_unique<TDeflateAhead::TJob>();
        job->Entry = Entry(name, false, st.st_mode & 0777, st.st_mtim.tv_sec);
        job->Bytes = std::move(data);
        const std::uint64_t size = job->Bytes.size();
        FAhead.Add(std::move(job), false);
        Counted(size);
        return WriteReady(false);
    }

public:
    // Writes what was handed on and is ready, in order; with `all`, every entry, waiting for each.
    bool WriteReady(bool all) {
        while (std::unique_ptr<TDeflateAhead::TJob> job = FAhead.Next(all)) {
            if (job->OutOfMemory)
                return Fail(ENOMEM, FArchivePath);
            const bool written = job->Entry.Folder ? FOut->AddFolder(job->Entry)
                                                   : FOut->AddFile(job->Entry, job->Data, job->Bytes);
            if (!SinkOk())
                return false;
            if (!written)
                return Fail(EIO, FArchivePath);
            FStored.push_back({job->Entry.Name, job->Entry.Folder, job->Data.Size, job->Data.Crc});
            FAhead.Recycle(std::move(job->Bytes));
        }
        return true;
    }

private:
    // A file too large to hold is written as it is read, after all that was read before it.
    bool StoreStreamed(const TUniqueFd& fd, const std::string& name, const std::string& path,
                       const struct stat& st) {
        if (!WriteReady(true))
            return false;
        const auto size = static_cast<std::uint64_t>(st.st_size);
        auto readChunk = [&](std::uint64_t at) {
            ssize_t n = -1;
            do
                n = pread(fd.Get(), FBuffer.data(), FBuffer.size(), static_cast<off_t>(at));
            while (n < 0 && errno == EINTR);
            return n;
        };
        // The first chunk's start decides whether the file is deflated; the chunk is then the first written.
        ssize_t n = readChunk(0);
        if (n < 0)
            return Fail(errno, Shown(path));
        const bool deflate = ZipWorthDeflating(
            std::string_view(reinterpret_cast<const char*>(FBuffer.data()), static_cast<std::size_t>(n)));
        if (!FOut->BeginFile(Entry(name, false, st.st_mode & 0777, st.st_mtim.tv_sec), size, deflate))
            return SinkOk() && Fail(EIO, FArchivePath);
        std::uint64_t done = 0;
        while (n > 0) {
            done += static_cast<std::uint64_t>(n);
            if (done > size)
                break;
            if (!FOut->FileBytes(FBuffer.data(), static_cast<std::size_t>(n)))
                return SinkOk() && Fail(EIO, FArchivePath);
            n = readChunk(done);
            if (n < 0)
                return Fail(errno, Shown(path));
        }
        struct stat after {};
        if (done != size || fstat(fd.Get(), &after) != 0 || !SameVersion(st, after))
            return Fail(TErrorKind::ChangedOnDisk, Shown(path));
        std::uint32_t crc = 0;
        if (!FOut->EndFile(crc))
            return SinkOk() && Fail(EIO, FArchivePath);
        FStored.push_back({name, false, size, crc});
        Counted(size);
        return true;
    }

    void Counted(std::uint64_t size) {
        ++FOutcome.Files;
        FOutcome.Bytes += size;
        if (FProgress)
            FProgress({FOutcome.Files, FOutcome.Bytes});
    }

    // The archive's file took every byte so far.
    bool SinkOk() {
        if (FSink && FSink->Error != 0)
            return Fail(FSink->Error, FArchivePath);
        return true;
    }

    std::string Shown(const std::string& relative) const {
        if (FCanonicalRoot.empty())
            return relative;
        return relative.empty() ? FCanonicalRoot : FCanonicalRoot + "/" + relative;
    }

    std::string FTop;
    std::string FArchivePath;
    const std::function<std::string(const std::string&)>& FLegacyToUtf8;
    const std::function<void(const TArchiveProgress&)>& FProgress;
    TArchiveOutcome& FOutcome;
    std::vector<unsigned char> FBuffer;
    TZipWriter* FOut = nullptr;
    TArchiveSink* FSink = nullptr;
    int FRootFd = -1;
    std::string FCanonicalRoot;
    std::vector<TStored> FStored;
    std::map<std::string, std::string> FNames; // entry name -> the path that has it
    std::optional<std::time_t> FStamp;
    // Last: its helpers stop before anything they may still look at goes.
    TDeflateAhead FAhead;
};

// Reads the archive back with a reader of its own and compares every entry with what was stored.
std::string Verify(int fd, const std::vector<TStored>& stored) {
    if (lseek(fd, 0, SEEK_SET) != 0)
        return "the archive cannot be read back";
    const std::unique_ptr<archive, TFreeReader> in(Lib().archive_read_new());
    Lib().archive_read_support_format_zip(in.get());
    if (Lib().archive_read_open_fd(in.get(), fd, 64 * 1024) != ARCHIVE_OK)
        return "the archive cannot be read back: " + ArchiveError(in.get());
    std::vector<unsigned char> buffer(ChunkBytes);
    std::size_t index = 0;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    // A warning here is the reader's failure to put a name into the process's locale (the C locale has no
    // characters past ASCII); the name is compared in UTF-8, which it reads all the same.
    while ((status = Lib().archive_read_next_header(in.get(), &entry)) == ARCHIVE_OK ||
           status == ARCHIVE_WARN) {
        if (index >= stored.size())
            return "the archive holds more entries than were written";
        const TStored& expected = stored[index++];
        const char* name = Lib().archive_entry_pathname_utf8(entry);
        if (!name || expected.Name != name)
            return "entry " + std::to_string(index) + " reads back as another name than " + expected.Name;
        uLong crc = crc32(0, nullptr, 0);
        std::uint64_t size = 0;
        la_ssize_t n = 0;
        while ((n = Lib().archive_read_data(in.get(), buffer.data(), buffer.size())) > 0) {
            crc = crc32(crc, buffer.data(), static_cast<uInt>(n));
            size += static_cast<std::uint64_t>(n);
        }
        if (n < 0)
            return expected.Name + " reads back damaged: " + ArchiveError(in.get());
        if (size != expected.Size || static_cast<std::uint32_t>(crc) != expected.Crc)
            return expected.Name + " reads back with another size or CRC";
    }
    if (status != ARCHIVE_EOF)
        return "the archive reads back damaged: " + ArchiveError(in.get());
    if (index != stored.size())
        return "the archive holds fewer entries than were written";
    return {};
}

} // namespace

namespace {

// The archive's file from its temporary name to its own: `fill` writes the entries (false with the
// outcome's status set on a failure); the archive is then closed, flushed, read back and compared, and
// renamed. `inside`, when given, is a folder the archive must not lie in.
TArchiveOutcome WriteArchiveFile(const std::string& archivePath, const std::string& inside,
                                 TArchiver& archiver, TArchiveOutcome& outcome,
                                 const std::function<bool()>& fill) {
    struct stat existing {};
    if (lstat(archivePath.c_str(), &existing) == 0) {
        outcome.Status = TStatus::Fail(EEXIST, archivePath);
        return outcome;
    }
    const std::string target = ExtractFilePath(archivePath).empty() ? "./" + archivePath : archivePath;
    const std::string targetFolder = ExcludeTrailingPathDelimiter(ExtractFilePath(target));
    // Backups killed on their way left their temporary files, whatever their archives' names (the
    // default one changes by the second); they go before a new one is made.
    RemoveDeadTemporaries(targetFolder, ExtractFileName(target));
    RemoveDeadTemporaries(targetFolder, {}, ".zip");
    // Locked before anyone can see it, until it has its name: see RemoveDeadTemporaries.
    const TTemporaryFile made = CreateLockedTemporary(targetFolder, ExtractFileName(target), 0600);
    if (made.Fd < 0) {
        outcome.Status = TStatus::Fail(errno, ExtractFilePath(target));
        return outcome;
    }
    TUniqueFd fd(made.Fd);
    const std::string temp = made.Path;
    auto fail = [&](TStatus status, std::string detail = {}) {
        unlink(temp.c_str());
        outcome.Status = std::move(status);
        outcome.Detail = std::move(detail);
        outcome.Files = outcome.Bytes = 0;
        return outcome;
    };
    // Not the rest of the user's files: the archive lies beside the folder, never inside it.
    if (const auto where = CanonicalPath(ExtractFilePath(target));
        !inside.empty() && where.IsOk() && (where.Value + "/").rfind(inside + "/", 0) == 0)
        return fail(TStatus::Fail(EINVAL, archivePath), "the archive would lie inside the folder it holds");
    // The mode of a new file of this user (a private project stays private).
    if (fchmod(fd.Get(), 0666 & ~static_cast<mode_t>(CurrentUmask())) != 0)
        return fail(TStatus::Fail(errno, archivePath));
    {
        TArchiveSink sink{fd.Get()};
        TZipWriter zip([&sink](const void* data, std::size_t size) { return sink.Write(data, size); });
        archiver.Attach(zip, sink);
        if (!fill() || !archiver.WriteReady(true))
            return fail(outcome.Status, outcome.Detail);
        if (!zip.Finish() || sink.Error != 0)
            return fail(TStatus::Fail(sink.Error ? sink.Error : EIO, archivePath));
    }
    if (fsync(fd.Get()) != 0)
        return fail(TStatus::Fail(errno, archivePath));
    if (const std::string problem = Verify(fd.Get(), archiver.Stored()); !problem.empty())
        return fail(TStatus::Fail(EIO, archivePath), problem);
    // Still locked while it is renamed; the lock goes with the descriptor afterwards.
    if (const TStatus renamed = RenameNoReplace(temp, target); !renamed.IsOk())
        return fail(renamed.Kind == TErrorKind::Exists ? TStatus::Fail(EEXIST, archivePath) : renamed);
    if (fd.Close() != 0) {
        unlink(target.c_str());
        return fail(TStatus::Fail(errno, archivePath));
    }
    if (const TUniqueFd dir(open(ExtractFilePath(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir)
        fsync(dir.Get());
    return outcome;
}

TArchiveOutcome NoLibArchive() {
    TArchiveOutcome outcome;
    outcome.Status = TStatus::Fail(ENOENT, "libarchive.so.13");
    outcome.Detail = "the library libarchive13 is needed to write archives";
    return outcome;
}

} // namespace

TArchiveOutcome WriteFolderArchive(const std::string& folder, const std::string& archivePath,
                                   const std::function<std::string(const std::string&)>& legacyToUtf8,
                                   const std::function<void(const TArchiveProgress&)>& progress) {
    if (!LoadLibArchive())
        return NoLibArchive();
    TArchiveOutcome outcome;
    const TUtf8Names utf8;
    const auto root = CanonicalPath(folder);
    if (!root.IsOk()) {
        outcome.Status = root.Status;
        return outcome;
    }
    const TUniqueFd rootFd(open(root.Value.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd) {
        outcome.Status = TStatus::Fail(errno, folder);
        return outcome;
    }
    TArchiver archiver(ExtractFileName(root.Value), archivePath, legacyToUtf8, progress, outcome);
    return WriteArchiveFile(archivePath, root.Value, archiver, outcome,
                            [&] { return archiver.WriteAll(rootFd.Get(), root.Value); });
}

TArchiveOutcome WriteListedArchive(const std::vector<TArchiveItem>& items, const std::string& archivePath,
                                   std::time_t stamp,
                                   const std::function<void(const TArchiveProgress&)>& progress) {
    if (!LoadLibArchive())
        return NoLibArchive();
    TArchiveOutcome outcome;
    const TUtf8Names utf8;
    const std::function<std::string(const std::string&)> asIs = [](const std::string& name) { return name; };
    TArchiver archiver({}, archivePath, asIs, progress, outcome);
    archiver.SetStamp(stamp);
    return WriteArchiveFile(archivePath, {}, archiver, outcome, [&] {
        for (const TArchiveItem& item : items)
            if (!archiver.AddListed(item))
                return false;
        return true;
    });
}

TStatus ReadArchive(const std::string& archivePath,
                    const std::function<bool(const std::string& name)>& wantBytes, std::uint64_t maxBytes,
                    const std::function<bool(TArchiveEntry&&)>& each) {
    if (!LoadLibArchive())
        return TStatus::Fail(ENOENT, "libarchive.so.13");
    const TUtf8Names utf8;
    const TUniqueFd fd(open(archivePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd || fstat(fd.Get(), &st) != 0)
        return TStatus::Fail(errno, archivePath);
    if (!S_ISREG(st.st_mode))
        return TStatus::Fail(TErrorKind::NotRegularFile, archivePath);
    const std::unique_ptr<archive, TFreeReader> in(Lib().archive_read_new());
    Lib().archive_read_support_format_zip(in.get());
    if (Lib().archive_read_open_fd(in.get(), fd.Get(), 64 * 1024) != ARCHIVE_OK)
        return TStatus::Fail(EIO, archivePath);
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    std::vector<char> buffer(ChunkBytes);
    while ((status = Lib().archive_read_next_header(in.get(), &entry)) == ARCHIVE_OK ||
           status == ARCHIVE_WARN) {
        TArchiveEntry read;
        const char* name = Lib().archive_entry_pathname_utf8(entry);
        if (!name)
            return TStatus::Fail(EIO, archivePath);
        read.Name = name;
        read.Folder = !read.Name.empty() && read.Name.back() == '/';
        const bool want = !read.Folder && wantBytes && wantBytes(read.Name);
        if (want)
            read.Bytes.emplace();
        la_ssize_t n = 0;
        TSha256 digest;
        while ((n = Lib().archive_read_data(in.get(), buffer.data(), buffer.size())) > 0) {
            digest.Add(buffer.data(), static_cast<std::size_t>(n));
            read.Size += static_cast<std::uint64_t>(n);
            if (want && read.Size > maxBytes)
                return TStatus::Fail(TErrorKind::TooLarge, archivePath + "/" + read.Name);
            if (want)
                read.Bytes->append(buffer.data(), static_cast<std::size_t>(n));
        }
        if (n < 0)
            return TStatus::Fail(EIO, archivePath);
        if (!read.Folder)
            read.Sha256 = digest.HexDigest();
        if (!each(std::move(read)))
            return TStatus::Ok();
    }
    return status == ARCHIVE_EOF ? TStatus::Ok() : TStatus::Fail(EIO, archivePath);
}

std::tm LocalCalendarTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

bool FolderArchivesAvailable() {
    return true;
}

} // namespace keldrin

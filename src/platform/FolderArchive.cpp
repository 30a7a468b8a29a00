// Folder archives: a folder written to a zip file and read back to prove it, and the release's reproducible
// zip. The walk, the files and the archive's own file are the system's (FolderArchiveShared.h); what is
// stored, in which order, how a change under the walk is met, and the proof are the same everywhere.
#include "platform/FolderArchive.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <new>

#include "platform/CodePage.h"
#include "platform/FileNames.h"
#include "platform/FolderArchiveShared.h"
#include "platform/Sha256.h"
#include "platform/TwoThreads.h"
#include "platform/ZipReader.h"
#include "platform/ZipWriter.h"

namespace keldrin {

using archive::TFacts;
using archive::TSourceFile;

std::string TArchiveOutcome::Message() const {
    switch (Status.Kind) {
    case TErrorKind::None:
        return {};
    case TErrorKind::Exists:
        return "The archive was not written: " + Status.Path + " exists already.";
    case TErrorKind::ChangedOnDisk:
        return "The archive was not written: " + Status.Path + " changed while it was read.";
    case TErrorKind::BadName:
        return "The archive was not written: " + Detail + ".";
    default:
        break;
    }
    std::string text = "The archive was not written: " + Status.Text();
    if (!Detail.empty())
        text += " (" + Detail + ")";
    return text + ".";
}

std::string LocalTimeStamp(std::time_t when) {
    const std::tm local = LocalCalendarTime(when);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H%M%S", &local);
    return text;
}

namespace {

constexpr std::size_t ChunkBytes = 256 * 1024;
// The bytes of files read ahead of the one being written, while they are deflated on the other core.
constexpr std::size_t AheadBytes = 16u << 20;
// The room kept for reading the next files into, beyond what is read ahead.
constexpr std::size_t FreeBytes = 8u << 20;
// Files up to this size are read whole before they are stored, so that a change while they are read can
// be met by reading them again.
constexpr std::uint64_t WholeFileBytes = 64u << 20;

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
        // With one core, the writer's thread makes every file ready itself.
        const unsigned cores = archive::UsableCores();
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

// What went into the archive, to compare the read-back with.
struct TStored {
    std::string Name;
    bool Folder = false;
    std::uint64_t Size = 0;
    std::uint32_t Crc = 0;
};

struct TPendingFolder {
    std::string Relative;
    TFileStamp Identity;
};

class TArchiver {
public:
    TArchiver(std::string top, std::string archivePath,
              const std::function<std::string(const std::string&)>& legacyToUtf8,
              const std::function<void(const TArchiveProgress&)>& progress, TArchiveOutcome& outcome)
        : FTop(std::move(top)), FArchivePath(std::move(archivePath)), FLegacyToUtf8(legacyToUtf8),
          FProgress(progress), FOutcome(outcome), FBuffer(ChunkBytes) {}

    // Where the entries go, and the file that takes the bytes.
    void Attach(TZipWriter& out, archive::TArchiveFile& file) {
        FOut = &out;
        FFile = &file;
    }

    // Walks the folder and hands every entry on; false with the outcome's status set on a failure.
    bool WriteAll(archive::TFolderWalker& walker) {
        FWalker = &walker;
        FRoot = walker.Root();
        // Folders still to list, relative to the root, with the identity they had when listed above.
        std::vector<TPendingFolder> pending{{"", {}}};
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
    bool Fail(TStatus status, std::string detail = {}) {
        FOutcome.Status = std::move(status);
        FOutcome.Detail = std::move(detail);
        return false;
    }
    bool Fail(TErrorKind kind, const std::string& path, std::string detail = {}) {
        return Fail(TStatus::Fail(kind, path), std::move(detail));
    }
    // A status of the walker's, whose path is relative to the root.
    bool FailWalking(TStatus status, std::string detail = {}) {
        status.Path = Shown(status.Path);
        return Fail(std::move(status), std::move(detail));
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
        TFacts self;
        std::vector<archive::TListedEntry> entries;
        bool partly = false;
        if (TStatus listed = FWalker->List(relative, relative.empty() ? nullptr : &pendingFolder.Identity,
                                           self, entries, partly);
            !listed.IsOk())
            return FailWalking(std::move(listed), partly ? "the folder could not be listed to its end" : "");
        const auto folderName = EntryName(relative, true);
        if (!folderName)
            return false;
        AddFolderEntry(*folderName, self.Mode, self.Modified);
        std::sort(
            entries.begin(), entries.end(),
            [](const archive::TListedEntry& a, const archive::TListedEntry& b) { return a.Name < b.Name; });
        std::vector<TPendingFolder> subfolders;
        for (const archive::TListedEntry& entry : entries) {
            const std::string path = relative.empty() ? entry.Name : relative + "/" + entry.Name;
            // A Windows extractor reads these as separators or a drive: the entry could land outside the
            // folder it is extracted to. No file of a Windows project has such a name.
            if (entry.Name.find_first_of("\\:") != std::string::npos)
                return Fail(TErrorKind::BadName, Shown(path),
                            Shown(path) + " has a name with \\ or :, which Windows would read as a path");
            switch (entry.Kind) {
            case archive::TEntryKind::Folder:
                subfolders.push_back({path, entry.Identity});
                break;
            case archive::TEntryKind::File: {
                TFacts facts;
                TStatus status;
                const auto file = FWalker->OpenFile(path, entry, facts, status);
                if (!file)
                    return FailWalking(std::move(status));
                if (!AddFile(*file, path, facts))
                    return false;
                break;
            }
            case archive::TEntryKind::Link:
                if (!AddLink(path))
                    return false;
                break;
            case archive::TEntryKind::Other:
                FOutcome.Skipped.push_back("neither a file nor a folder: " + Shown(path));
                break;
            }
        }
        // Depth-first in name order: the last pushed is listed first.
        pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
        return true;
    }

    // A link is stored as the file it names while that file lies inside the folder.
    bool AddLink(const std::string& path) {
        std::unique_ptr<TSourceFile> file;
        TFacts facts;
        TStatus status;
        const archive::TLinkEnd end = FWalker->FollowLink(path, file, facts, status);
        if (end != archive::TLinkEnd::File) {
            // In the order of TLinkEnd.
            static constexpr const char* Why[] = {
                "a link to nothing: ", "a link loop: ", "a link out of the folder: ",
                "a link to a folder or to no file: "};
            FOutcome.Skipped.push_back(Why[static_cast<int>(end)] + Shown(path));
            return true;
        }
        if (!file)
            return FailWalking(std::move(status));
        return AddFile(*file, path, facts);
    }

    bool AddFile(const TSourceFile& file, const std::string& path, const TFacts& facts) {
        const auto name = EntryName(path, false);
        if (!name)
            return false;
        return StoreFile(file, *name, Shown(path), facts);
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
            TFacts facts;
            facts.Mode = 0644;
            std::string bytes = *item.Bytes;
            return StoreWhole(item.Name, facts, bytes);
        }
        TFacts facts;
        TStatus status;
        const auto file = archive::OpenSourceFile(item.Source, facts, status);
        if (!file) {
            status.Path = item.Source;
            return Fail(std::move(status));
        }
        return StoreFile(*file, item.Name, item.Source, facts);
    }

private:
    bool StoreFile(const TSourceFile& file, const std::string& name, const std::string& shown, TFacts facts) {
        // A file rewritten while it is read would be stored half old, half new. Its size and times are
        // compared before and after; a file that fits in memory is read once more on a change, a larger
        // one, already on its way into the archive, fails the backup.
        std::string whole = FAhead.Buffer();
        for (int attempt = 0; static_cast<std::uint64_t>(facts.Stamp.Size) <= WholeFileBytes; ++attempt) {
            if (TStatus read =
                    file.ReadWhole(static_cast<std::uint64_t>(facts.Stamp.Size), WholeFileBytes, whole);
                !read.IsOk()) {
                if (read.Kind == TErrorKind::TooLarge)
                    return Fail(TErrorKind::ChangedOnDisk, shown);
                read.Path = shown;
                return Fail(std::move(read));
            }
            TFacts after;
            if (TStatus now = file.Facts(after); !now.IsOk()) {
                now.Path = shown;
                return Fail(std::move(now));
            }
            if (after.Stamp == facts.Stamp && whole.size() == static_cast<std::size_t>(after.Stamp.Size))
                return StoreWhole(name, facts, whole);
            if (attempt == 1)
                return Fail(TErrorKind::ChangedOnDisk, shown);
            facts = after;
        }
        return StoreStreamed(file, name, shown, facts);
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
    bool StoreWhole(const std::string& name, const TFacts& facts, std::string& data) {
        auto job = std::make_unique<TDeflateAhead::TJob>();
        job->Entry = Entry(name, false, facts.Mode & 0777u, facts.Modified);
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
                return Fail(archive::OutOfMemory(FArchivePath));
            const bool written = job->Entry.Folder ? FOut->AddFolder(job->Entry)
                                                   : FOut->AddFile(job->Entry, job->Data, job->Bytes);
            if (!FileOk())
                return false;
            if (!written)
                return Fail(archive::IoError(FArchivePath));
            FStored.push_back({job->Entry.Name, job->Entry.Folder, job->Data.Size, job->Data.Crc});
            FAhead.Recycle(std::move(job->Bytes));
        }
        return true;
    }

private:
    // A file too large to hold is written as it is read, after all that was read before it.
    bool StoreStreamed(const TSourceFile& file, const std::string& name, const std::string& shown,
                       const TFacts& facts) {
        if (!WriteReady(true))
            return false;
        const auto size = static_cast<std::uint64_t>(facts.Stamp.Size);
        std::size_t n = 0;
        auto readChunk = [&](std::uint64_t at) {
            TStatus read = file.ReadAt(at, FBuffer.data(), FBuffer.size(), n);
            read.Path = shown;
            return read;
        };
        // The first chunk's start decides whether the file is deflated; the chunk is then the first written.
        if (TStatus read = readChunk(0); !read.IsOk())
            return Fail(std::move(read));
        const bool deflate =
            ZipWorthDeflating(std::string_view(reinterpret_cast<const char*>(FBuffer.data()), n));
        if (!FOut->BeginFile(Entry(name, false, facts.Mode & 0777u, facts.Modified), size, deflate))
            return FileOk() && Fail(archive::IoError(FArchivePath));
        std::uint64_t done = 0;
        while (n > 0) {
            done += n;
            if (done > size)
                break;
            if (!FOut->FileBytes(FBuffer.data(), n))
                return FileOk() && Fail(archive::IoError(FArchivePath));
            if (TStatus read = readChunk(done); !read.IsOk())
                return Fail(std::move(read));
        }
        TFacts after;
        if (done != size || !file.Facts(after).IsOk() || !(after.Stamp == facts.Stamp))
            return Fail(TErrorKind::ChangedOnDisk, shown);
        std::uint32_t crc = 0;
        if (!FOut->EndFile(crc))
            return FileOk() && Fail(archive::IoError(FArchivePath));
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
    bool FileOk() {
        if (FFile && !FFile->Failure().IsOk())
            return Fail(FFile->Failure());
        return true;
    }

    std::string Shown(const std::string& relative) const {
        if (FRoot.empty())
            return relative;
        return relative.empty() ? FRoot : FRoot + PathDelim + NativeSeparators(relative);
    }

    static std::string NativeSeparators(std::string path) {
        std::replace(path.begin(), path.end(), '/', PathDelim);
        return path;
    }

    std::string FTop;
    std::string FArchivePath;
    const std::function<std::string(const std::string&)>& FLegacyToUtf8;
    const std::function<void(const TArchiveProgress&)>& FProgress;
    TArchiveOutcome& FOutcome;
    std::vector<unsigned char> FBuffer;
    TZipWriter* FOut = nullptr;
    archive::TArchiveFile* FFile = nullptr;
    archive::TFolderWalker* FWalker = nullptr;
    std::string FRoot;
    std::vector<TStored> FStored;
    std::map<std::string, std::string> FNames; // entry name -> the path that has it
    std::optional<std::time_t> FStamp;
    // Last: its helpers stop before anything they may still look at goes.
    TDeflateAhead FAhead;
};

// The archive's bytes as the read-back sees them: read from its file, a block ahead.
class TArchiveBytes final : public TReadAheadBytes {
public:
    explicit TArchiveBytes(archive::TArchiveFile& file) : TReadAheadBytes(file.Written()), FFile(file) {}

private:
    bool ReadExactly(std::uint64_t offset, void* buf, std::size_t count) const override {
        return FFile.ReadBack(offset, buf, count);
    }

    archive::TArchiveFile& FFile;
};

// Reads the archive back, every entry inflated, and compares it with what was stored; "" when they agree.
std::string Verify(const TByteSource& bytes, const std::vector<TStored>& stored) {
    TZipReader reader(bytes);
    if (std::string problem = reader.Open(); !problem.empty())
        return "the archive cannot be read back: " + problem;
    const std::vector<TZipListed>& entries = reader.Entries();
    if (entries.size() > stored.size())
        return "the archive holds more entries than were written";
    if (entries.size() < stored.size())
        return "the archive holds fewer entries than were written";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TStored& expected = stored[i];
        if (entries[i].Name != expected.Name)
            return "entry " + std::to_string(i + 1) + " reads back as another name than " + expected.Name;
        // The reader holds the data against the directory; the directory is held against what was stored.
        if (std::string problem = reader.Read(i, {}); !problem.empty())
            return expected.Name + " reads back damaged: " + problem;
        if (entries[i].Size != expected.Size || entries[i].Crc != expected.Crc)
            return expected.Name + " reads back with another size or CRC";
    }
    return {};
}

// The archive's file from its temporary name to its own: `fill` writes the entries (false with the
// outcome's status set on a failure); the archive is then closed, flushed, read back and compared, and
// named. `inside`, when given, is a folder the archive must not lie in.
TArchiveOutcome WriteArchiveFile(const std::string& archivePath, const std::string& inside,
                                 TArchiver& archiver, TArchiveOutcome& outcome,
                                 const std::function<bool()>& fill) {
    TStatus made;
    const std::unique_ptr<archive::TArchiveFile> file = archive::CreateArchiveFile(archivePath, made);
    if (!file) {
        outcome.Status = std::move(made);
        return outcome;
    }
    auto fail = [&](TStatus status, std::string detail = {}) {
        file->Discard();
        outcome.Status = std::move(status);
        outcome.Detail = std::move(detail);
        outcome.Files = outcome.Bytes = 0;
        return outcome;
    };
    // Not the rest of the user's files: the archive lies beside the folder, never inside it.
    if (!inside.empty() && ResolvesInside(file->Path(), inside))
        return fail(TStatus::Fail(TErrorKind::BadName, archivePath),
                    "the archive would lie inside the folder it holds");
    {
        TZipWriter zip([&file](const void* data, std::size_t size) { return file->Write(data, size); });
        archiver.Attach(zip, *file);
        if (!fill() || !archiver.WriteReady(true))
            return fail(outcome.Status, outcome.Detail);
        if (!zip.Finish() || !file->Failure().IsOk())
            return fail(file->Failure().IsOk() ? archive::IoError(archivePath) : file->Failure());
    }
    if (TStatus flushed = file->Flush(); !flushed.IsOk())
        return fail(std::move(flushed));
    if (const std::string problem = Verify(TArchiveBytes(*file), archiver.Stored()); !problem.empty())
        // A read that failed is the reason; what the reader made of the bytes missing is not.
        return file->Failure().IsOk() ? fail(archive::IoError(archivePath), problem)
                                      : fail(file->Failure(), "the archive cannot be read back");
    if (TStatus named = file->Name(); !named.IsOk())
        return fail(named.Kind == TErrorKind::Exists ? TStatus::Fail(TErrorKind::Exists, archivePath)
                                                     : named);
    return outcome;
}

} // namespace

TArchiveOutcome WriteFolderArchive(const std::string& folder, const std::string& archivePath,
                                   const std::function<std::string(const std::string&)>& legacyToUtf8,
                                   const std::function<void(const TArchiveProgress&)>& progress) {
    TArchiveOutcome outcome;
    TStatus opened;
    const std::unique_ptr<archive::TFolderWalker> walker = archive::OpenFolderWalker(folder, opened);
    if (!walker) {
        outcome.Status = std::move(opened);
        return outcome;
    }
    TArchiver archiver(ExtractFileName(walker->Root()), archivePath, legacyToUtf8, progress, outcome);
    return WriteArchiveFile(archivePath, walker->Root(), archiver, outcome,
                            [&] { return archiver.WriteAll(*walker); });
}

TArchiveOutcome WriteListedArchive(const std::vector<TArchiveItem>& items, const std::string& archivePath,
                                   std::time_t stamp,
                                   const std::function<void(const TArchiveProgress&)>& progress) {
    TArchiveOutcome outcome;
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
    auto opened = OpenFileBytes(archivePath);
    if (!opened.IsOk())
        return opened.Status;
    TZipReader reader(*opened.Value);
    if (!reader.Open().empty())
        return archive::IoError(archivePath);
    for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
        const TZipListed& listed = reader.Entries()[i];
        TArchiveEntry read;
        read.Name = listed.Name;
        read.Folder = listed.Folder;
        const bool want = !read.Folder && wantBytes && wantBytes(read.Name);
        if (want && listed.Size > maxBytes)
            return TStatus::Fail(TErrorKind::TooLarge, archivePath + "/" + read.Name);
        if (want)
            read.Bytes.emplace();
        TSha256 digest;
        const std::string problem = reader.Read(i, [&](std::string_view piece) {
            digest.Add(piece.data(), piece.size());
            if (want)
                read.Bytes->append(piece);
            return true;
        });
        if (!problem.empty())
            return archive::IoError(archivePath);
        read.Size = listed.Size;
        if (!read.Folder)
            read.Sha256 = digest.HexDigest();
        if (!each(std::move(read)))
            return TStatus::Ok();
    }
    return TStatus::Ok();
}

} // namespace keldrin

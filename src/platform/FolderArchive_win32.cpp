// The Windows side of folder archives: the walk below a folder through Windows' own listing
// (FindFirstFileExW, as the other walks here), folders and files opened without following a link, the
// folder being read held so that nobody renames or removes it meanwhile, and the archive's temporary
// file shared with nobody until it has its name.
#include "platform/FolderArchive.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <thread>

#include "platform/FileIo_win32.h"
#include "platform/FileSystem.h"
#include "platform/FileWriterShared.h"
#include "platform/FolderArchiveShared.h"
#include "platform/WideApi_win32.h"

namespace keldrin {

namespace archive {

using win32::LastError;
using win32::THandleOwner;
using win32::WidePath;

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsLink(const FILE_ATTRIBUTE_TAG_INFO& tag) {
    return (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT);
}

// What the archive keeps of an open file or folder: Windows has no permission bits a zip could carry,
// so the read-only attribute stands for the missing write bits, as Wine reads them.
bool FactsOf(HANDLE handle, TFacts& facts, bool& isFile, FILE_ATTRIBUTE_TAG_INFO& tag) {
    const auto stamp = win32::StampOfHandle(handle, isFile);
    if (!stamp || !GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
        return false;
    facts.Stamp = *stamp;
    const bool folder = (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool readOnly = (tag.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    facts.Mode = folder ? 0755u : readOnly ? 0444u : 0644u;
    const std::int64_t ns = stamp->ModifiedNs;
    facts.Modified = static_cast<std::time_t>(ns / 1000000000 - (ns % 1000000000 < 0 ? 1 : 0));
    return true;
}

class TWinSource final : public TSourceFile {
public:
    explicit TWinSource(THandleOwner handle) : FHandle(std::move(handle)) {}

    TStatus Facts(TFacts& facts) const override {
        bool isFile = false;
        FILE_ATTRIBUTE_TAG_INFO tag{};
        return FactsOf(FHandle.Get(), facts, isFile, tag) ? TStatus::Ok() : LastError({});
    }
    TStatus ReadWhole(std::uint64_t expectedSize, std::size_t maxSize, std::string& data) const override {
        return win32::ReadOpenFileInto(FHandle.Get(), expectedSize, maxSize, data);
    }
    TStatus ReadAt(std::uint64_t offset, void* data, std::size_t size, std::size_t& got) const override {
        DWORD n = 0;
        got = 0;
        if (!win32::ReadAt(FHandle.Get(), offset, data, size, n))
            return LastError({});
        got = n;
        return TStatus::Ok();
    }

private:
    THandleOwner FHandle;
};

// The file to store, opened; nullptr with the reason, for `shown`, when Windows tells nothing of it.
std::unique_ptr<TSourceFile> SourceOf(THandleOwner handle, const std::string& shown, TFacts& facts,
                                      TStatus& status) {
    bool isFile = false;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!FactsOf(handle.Get(), facts, isFile, tag)) {
        status = LastError(shown);
        return nullptr;
    }
    return std::make_unique<TWinSource>(std::move(handle));
}

// A failure to open something the listing showed: where it is gone, the folder changed under the walk.
TStatus OpenFailure(const std::string& relative) {
    TStatus status = LastError(relative);
    if (status.Kind == TErrorKind::NotFound)
        return TStatus::Fail(TErrorKind::ChangedOnDisk, relative);
    return status;
}

class TWinWalker final : public TFolderWalker {
public:
    explicit TWinWalker(std::string root) : FRoot(std::move(root)) {}

    const std::string& Root() const override { return FRoot; }

    TStatus List(const std::string& relative, const TFileStamp* identity, TFacts& facts,
                 std::vector<TListedEntry>& entries, bool& partly) override {
        partly = false;
        const std::string path = Full(relative);
        // Without delete sharing, nobody renames or removes the folder while its files are read.
        THandleOwner folder(CreateFileW(WidePath(path).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!folder)
            return relative.empty() ? LastError(relative) : OpenFailure(relative);
        bool isFile = false;
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (!FactsOf(folder.Get(), facts, isFile, tag))
            return LastError(relative);
        // A link now where a folder was listed, or another folder under its name.
        if (!(tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (!relative.empty() && IsLink(tag)) ||
            (identity && (facts.Stamp.Device != identity->Device || facts.Stamp.Inode != identity->Inode)))
            return TStatus::Fail(TErrorKind::ChangedOnDisk, relative);
        FCurrent = std::move(folder);
        WIN32_FIND_DATAW data;
        const HANDLE find =
            FindFirstFileExW(WidePath(IncludeTrailingPathDelimiter(path) + "*").c_str(), FindExInfoBasic,
                             &data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (find == INVALID_HANDLE_VALUE)
            // A drive's root lists no "." and "..": empty, it lists nothing at all.
            return GetLastError() == ERROR_FILE_NOT_FOUND ? TStatus::Ok() : LastError(relative);
        TStatus status;
        do {
            const std::wstring_view wideName(data.cFileName);
            if (wideName == L"." || wideName == L"..")
                continue;
            TListedEntry entry{win32::Utf8(wideName), TEntryKind::Other, {}};
            if (win32::IsLinkEntry(data))
                entry.Kind = TEntryKind::Link;
            else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                entry.Kind = TEntryKind::Folder;
            else if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
                entry.Kind = TEntryKind::Other;
            else
                entry.Kind = TEntryKind::File;
            entries.push_back(std::move(entry));
        } while (FindNextFileW(find, &data));
        const DWORD ended = GetLastError();
        FindClose(find);
        if (ended != ERROR_NO_MORE_FILES) {
            partly = true;
            return TStatus::Fail(static_cast<int>(ended), relative);
        }
        // The listing gives no identity: each folder is looked at now, to be known again when it is walked.
        for (TListedEntry& entry : entries) {
            if (entry.Kind != TEntryKind::Folder)
                continue;
            const std::string sub = relative.empty() ? entry.Name : relative + "/" + entry.Name;
            const THandleOwner opened(CreateFileW(
                WidePath(Full(sub)).c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
            if (!opened)
                return OpenFailure(sub);
            bool subIsFile = false;
            const auto stamp = win32::StampOfHandle(opened.Get(), subIsFile);
            if (!stamp)
                return LastError(sub);
            entry.Identity = *stamp;
        }
        return TStatus::Ok();
    }

    std::unique_ptr<TSourceFile> OpenFile(const std::string& relative, const TListedEntry&, TFacts& facts,
                                          TStatus& status) override {
        // The name itself, never a link put in its place since the listing; what is no link but another
        // kind of reparse point (a cloud file's placeholder) is then opened as the file it shows.
        for (const DWORD how : std::initializer_list<DWORD>{FILE_FLAG_OPEN_REPARSE_POINT, 0}) {
            THandleOwner file(CreateFileW(WidePath(Full(relative)).c_str(), GENERIC_READ, ShareAll, nullptr,
                                          OPEN_EXISTING, how | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
            if (!file) {
                status = OpenFailure(relative);
                return nullptr;
            }
            bool isFile = false;
            FILE_ATTRIBUTE_TAG_INFO tag{};
            if (!FactsOf(file.Get(), facts, isFile, tag)) {
                status = LastError(relative);
                return nullptr;
            }
            if (!isFile || IsLink(tag)) {
                status = TStatus::Fail(TErrorKind::ChangedOnDisk, relative);
                return nullptr;
            }
            if (how == 0 || !(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                return std::make_unique<TWinSource>(std::move(file));
        }
        return nullptr;
    }

    TLinkEnd FollowLink(const std::string& relative, std::unique_ptr<TSourceFile>& file, TFacts& facts,
                        TStatus& status) override {
        const auto target = CanonicalPath(Full(relative));
        if (!target.IsOk())
            return target.Status.Code == static_cast<int>(ERROR_CANT_RESOLVE_FILENAME) ? TLinkEnd::Loop
                                                                                       : TLinkEnd::Nothing;
        const std::string prefix = IncludeTrailingPathDelimiter(FRoot);
        if (target.Value.size() <= prefix.size() ||
            !EqualsNoCaseAscii(target.Value.substr(0, prefix.size()), prefix))
            return TLinkEnd::Outside;
        TFileStamp stamp;
        TStatus opened;
        THandleOwner handle = win32::OpenRegularFile(target.Value, stamp, opened);
        if (!handle) {
            if (opened.Kind == TErrorKind::NotRegularFile || opened.Kind == TErrorKind::NotFound)
                return TLinkEnd::NotAFile;
            status = TStatus{opened.Kind, opened.Code, relative};
            return TLinkEnd::File;
        }
        file = SourceOf(std::move(handle), relative, facts, status);
        return TLinkEnd::File;
    }

private:
    std::string Full(const std::string& relative) const {
        return relative.empty() ? FRoot : IncludeTrailingPathDelimiter(FRoot) + relative;
    }

    std::string FRoot;
    THandleOwner FCurrent; // the folder whose entries are being stored
};

class TWinArchiveFile final : public TArchiveFile {
public:
    TWinArchiveFile(win32::TTemporary temporary, std::string target)
        : FHandle(std::move(temporary.Handle)), FTemporary(std::move(temporary.Path)),
          FTarget(std::move(target)) {
        FFailure.Path = FTarget;
    }

    bool Write(const void* data, std::size_t size) override {
        const auto* bytes = static_cast<const char*>(data);
        for (std::size_t done = 0; FFailure.IsOk() && done < size;) {
            DWORD written = 0;
            const auto want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
            if (!WriteFile(FHandle.Get(), bytes + done, want, &written, nullptr))
                FFailure = LastError(FTarget);
            else if (written == 0)
                FFailure = TStatus::Fail(static_cast<int>(ERROR_WRITE_FAULT), FTarget);
            done += written;
        }
        FWritten += FFailure.IsOk() ? size : 0;
        return FFailure.IsOk();
    }
    TStatus Flush() override { return FlushFileBuffers(FHandle.Get()) ? TStatus::Ok() : LastError(FTarget); }
    bool ReadBack(std::uint64_t offset, void* data, std::size_t count) override {
        if (const DWORD error = win32::ReadExactlyAt(FHandle.Get(), offset, data, count);
            error != ERROR_SUCCESS) {
            FFailure = TStatus::Fail(static_cast<int>(error), FTarget);
            return false;
        }
        return true;
    }
    TStatus Name() override {
        // Still shared with nobody while it is renamed: no cleanup of another writer can take it.
        if (!win32::RenameOpenFile(FHandle.Get(), FTarget)) {
            const DWORD error = GetLastError();
            return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS
                       ? TStatus::Fail(TErrorKind::Exists, FTarget)
                       : TStatus::Fail(static_cast<int>(error), FTarget);
        }
        FNamed = true;
        FHandle.Close();
        return TStatus::Ok();
    }
    void Discard() override {
        if (FHandle) {
            // Marked while it is still ours alone, so that it goes as it is closed.
            FILE_DISPOSITION_INFO gone{TRUE};
            SetFileInformationByHandle(FHandle.Get(), FileDispositionInfo, &gone, sizeof gone);
            FHandle.Close();
        }
        DeleteFileW(WidePath(FNamed ? FTarget : FTemporary).c_str());
    }
    std::string Path() const override { return FTemporary; }

private:
    THandleOwner FHandle;
    std::string FTemporary, FTarget;
    bool FNamed = false;
};

} // namespace

std::unique_ptr<TArchiveFile> CreateArchiveFile(const std::string& archivePath, TStatus& status) {
    // Any entry of the name, in any letter case, or a link to nothing: the archive is never put over it.
    if (GetFileAttributesW(WidePath(archivePath).c_str()) != INVALID_FILE_ATTRIBUTES) {
        status = TStatus::Fail(TErrorKind::Exists, archivePath);
        return nullptr;
    }
    const std::string folder = ExtractFilePath(archivePath).empty()
                                   ? std::string(".")
                                   : ExcludeTrailingPathDelimiter(ExtractFilePath(archivePath));
    const std::string base = ExtractFileName(archivePath);
    // Backups killed on their way left their temporary files, whatever their archives' names (the
    // default one changes by the second); they go before a new one is made.
    win32::RemoveDeadTemporaries(folder, base, {});
    win32::RemoveDeadTemporaries(folder, {}, ".zip");
    win32::TTemporary made = win32::CreateTemporary(folder, base, writer::TemporaryEnd);
    if (!made.Handle) {
        status = LastError(IncludeTrailingPathDelimiter(folder));
        return nullptr;
    }
    return std::make_unique<TWinArchiveFile>(std::move(made), archivePath);
}

std::unique_ptr<TSourceFile> OpenSourceFile(const std::string& path, TFacts& facts, TStatus& status) {
    TFileStamp stamp;
    THandleOwner handle = win32::OpenRegularFile(path, stamp, status);
    return handle ? SourceOf(std::move(handle), path, facts, status) : nullptr;
}

std::unique_ptr<TFolderWalker> OpenFolderWalker(const std::string& folder, TStatus& status) {
    auto root = CanonicalPath(folder);
    if (!root.IsOk()) {
        status = root.Status;
        return nullptr;
    }
    if (!DirectoryExists(root.Value)) {
        status = TStatus::Fail(static_cast<int>(ERROR_DIRECTORY), folder);
        return nullptr;
    }
    return std::make_unique<TWinWalker>(std::move(root.Value));
}

unsigned UsableCores() {
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(process)));
    return std::thread::hardware_concurrency();
}

TStatus IoError(std::string path) {
    return TStatus::Fail(static_cast<int>(ERROR_IO_DEVICE), std::move(path));
}

TStatus OutOfMemory(std::string path) {
    return TStatus::Fail(static_cast<int>(ERROR_NOT_ENOUGH_MEMORY), std::move(path));
}

} // namespace archive

std::tm LocalCalendarTime(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}

} // namespace keldrin

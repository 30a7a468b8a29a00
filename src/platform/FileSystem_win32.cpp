// Files and folders through Windows' wide-character file APIs. Windows' file systems do not tell letter
// cases apart, so a lookup "in any letter case" is Windows' own lookup; the name comes back as spelled
// on disk.
#include "platform/FileSystem.h"

#include <algorithm>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/FileIo_win32.h"
#include "platform/Sha256.h"
#include "platform/WideApi_win32.h"

namespace keldrin {

using win32::LastError;
using win32::THandleOwner;
using win32::WidePath;

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A name with Windows' wildcard characters would be read as a pattern by FindFirstFile; no file of
// Windows carries one.
bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?<>\"") != std::string_view::npos;
}

std::string Joined(std::string_view dir, std::string_view name) {
    return dir.empty() ? std::string(name) : IncludeTrailingPathDelimiter(dir) + std::string(name);
}

// The path as we spell it: without the "\\?\" form that lifts the old length limit.
std::wstring WithoutLongPathForm(std::wstring path) {
    if (path.starts_with(L"\\\\?\\UNC\\"))
        return L"\\\\" + path.substr(8);
    if (path.starts_with(L"\\\\?\\"))
        return path.substr(4);
    return path;
}

// The entry named `name` in `dir` as Windows finds it (without regard to case), or nullopt.
std::optional<WIN32_FIND_DATAW> FindEntry(const std::string& dir, std::string_view name) {
    if (name.empty() || HasWildcard(name))
        return std::nullopt;
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileExW(WidePath(Joined(dir, name)).c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FindClose(find);
    return data;
}

} // namespace

namespace win32 {

std::optional<TFileStamp> StampOfHandle(HANDLE handle, bool& isFile) {
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandle(handle, &info) ||
        !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        return std::nullopt;
    isFile = GetFileType(handle) == FILE_TYPE_DISK && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    TFileStamp stamp;
    stamp.Device = info.dwVolumeSerialNumber;
    stamp.Inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.Size =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    stamp.ModifiedNs = FileTimeNs(info.ftLastWriteTime);
    stamp.ChangedNs = FileTimeNs(basic.ChangeTime.QuadPart);
    return stamp;
}

THandleOwner OpenRegularFile(const std::string& path, TFileStamp& stamp, TStatus& status) {
    // Every sharing allowed (others may read, write, rename and delete meanwhile); backup semantics open
    // a folder too, so that it is told apart from a missing file.
    THandleOwner handle(CreateFileW(WidePath(path).c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) {
        status = LastError(path);
        return handle;
    }
    bool isFile = false;
    const auto found = StampOfHandle(handle.Get(), isFile);
    if (!found) {
        status = LastError(path);
        return {};
    }
    if (!isFile) {
        status = TStatus::Fail(TErrorKind::NotRegularFile, path);
        return {};
    }
    stamp = *found;
    return handle;
}

TStatus ReadOpenFileInto(HANDLE handle, std::uint64_t expectedSize, std::size_t maxSize, std::string& data) {
    if (expectedSize > maxSize)
        return TStatus::Fail(TErrorKind::TooLarge, {});
    data.resize(static_cast<std::size_t>(expectedSize));
    std::size_t done = 0;
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN))
        return LastError({});
    // Sized from the stamp once; a file that grew since is read on in blocks until its end.
    for (;;) {
        if (done == data.size()) {
            if (data.size() >= maxSize) {
                char probe;
                DWORD got = 0;
                if (!ReadFile(handle, &probe, 1, &got, nullptr))
                    return LastError({});
                return got == 0 ? TStatus::Ok() : TStatus::Fail(TErrorKind::TooLarge, {});
            }
            data.resize(std::min(maxSize, data.size() + 64 * 1024));
        }
        const auto want = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(handle, data.data() + done, want, &got, nullptr))
            return LastError({});
        if (got == 0) {
            data.resize(done);
            return TStatus::Ok();
        }
        done += got;
    }
}

bool ReadAt(HANDLE handle, std::uint64_t offset, void* data, std::size_t count, DWORD& got) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    got = 0;
    if (ReadFile(handle, data, static_cast<DWORD>(std::min<std::size_t>(count, 1 << 30)), &got, &at))
        return true;
    // Past the end of a file read at an offset, Windows fails the read where POSIX reads nothing.
    return GetLastError() == ERROR_HANDLE_EOF;
}

DWORD ReadExactlyAt(HANDLE handle, std::uint64_t offset, void* data, std::size_t count) {
    auto* out = static_cast<char*>(data);
    while (count > 0) {
        DWORD got = 0;
        if (!ReadAt(handle, offset, out, count, got))
            return GetLastError();
        if (got == 0)
            return ERROR_HANDLE_EOF;
        out += got;
        offset += got;
        count -= got;
    }
    return ERROR_SUCCESS;
}

std::string FullPathOfHandle(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length + 1);
    }
    return Utf8(WithoutLongPathForm(std::move(path)));
}

} // namespace win32

std::string AbsolutePath(std::string_view path) {
    // Windows itself resolves "." and ".." by the text alone: no link stands before a "..".
    const std::wstring wide = WidePath(path.empty() ? std::string_view(".") : path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return std::string(path);
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
    // A long path went to Windows in the "\\?\" form.
    return ExcludeTrailingPathDelimiter(win32::Utf8(WithoutLongPathForm(std::move(full))));
}

namespace {

bool SameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first, second;
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

// Wine gives the final path of a handle only up to 260 characters (ERROR_MORE_DATA past them). The
// file's name on its volume, after the drive the path was given on, names it as well wherever opening
// that name reaches the very same file; "" where it does not.
std::string FullPathOnDriveOf(HANDLE handle, const std::string& path) {
    const std::string absolute = AbsolutePath(path);
    if (absolute.size() < 2 || absolute[1] != ':')
        return {};
    std::vector<char> buffer(sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
    if (!GetFileInformationByHandleEx(handle, FileNameInfo, info, static_cast<DWORD>(buffer.size())))
        return {};
    std::string full = absolute.substr(0, 2) +
                       win32::Utf8(std::wstring_view(info->FileName, info->FileNameLength / sizeof(wchar_t)));
    const THandleOwner again(CreateFileW(WidePath(full).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return again && SameFile(handle, again.Get()) ? ExcludeTrailingPathDelimiter(full) : std::string();
}

} // namespace

TResult<std::string> CanonicalPath(const std::string& path) {
    THandleOwner handle(CreateFileW(WidePath(path).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle)
        return {LastError(path)};
    std::string full = win32::FullPathOfHandle(handle.Get());
    if (full.empty()) {
        const TStatus failed = LastError(path);
        full = FullPathOnDriveOf(handle.Get(), path);
        if (full.empty())
            return {failed};
    }
    return {TStatus::Ok(), std::move(full)};
}

bool DirectoryExists(const std::string& path) {
    if (path.empty())
        return false;
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    // A link's own attributes say what it was made for, not whether its target is there: opened, it is.
    THandleOwner handle(CreateFileW(WidePath(path).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    return handle && GetFileInformationByHandle(handle.Get(), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

TStatus FolderReadable(const std::string& path) {
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileExW(WidePath(Joined(path, "*")).c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return LastError(path);
    FindClose(find);
    return TStatus::Ok();
}

TStatus FileReadable(const std::string& path) {
    TFileStamp stamp;
    TStatus status;
    const THandleOwner handle = win32::OpenRegularFile(path, stamp, status);
    return handle ? TStatus::Ok() : status;
}

std::optional<TFoundFile> LocateFileNoCase(const std::string& dir, std::string_view name) {
    const auto entry = FindEntry(dir, name);
    if (!entry || (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    TFoundFile found{Joined(dir, win32::Utf8(entry->cFileName)), {}};
    TStatus status;
    // Opened for its stamp (the listing has no file number nor change time), links followed.
    if (!win32::OpenRegularFile(found.Path, found.Stamp, status)) {
        // Held open without sharing by another program: the file is there all the same, and reading or
        // writing it says that it is locked. Its stamp is what the listing gives.
        if (status.Kind != TErrorKind::Locked || (entry->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return std::nullopt;
        found.Stamp.Size = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(entry->nFileSizeHigh) << 32) | entry->nFileSizeLow);
        found.Stamp.ModifiedNs = win32::FileTimeNs(entry->ftLastWriteTime);
    }
    return found;
}

// The folder stays open without sharing its deletion, so Windows lets nobody rename or remove it while
// it is held: the lookups by its path all reach the folder that was opened.
struct TFolder::THandle {
    std::string Path;
    THandleOwner Folder;
};

TFolder::TFolder(std::unique_ptr<THandle> handle) : FHandle(std::move(handle)) {}
TFolder::~TFolder() = default;
TFolder::TFolder(TFolder&& other) noexcept = default;
TFolder& TFolder::operator=(TFolder&& other) noexcept = default;

std::optional<TFolder> TFolder::Open(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    THandleOwner folder(CreateFileW(WidePath(path).c_str(), FILE_LIST_DIRECTORY,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!folder || !GetFileInformationByHandle(folder.Get(), &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return TFolder(std::make_unique<THandle>(THandle{path, std::move(folder)}));
}

std::vector<std::string> TFolder::FolderCandidates() const {
    std::vector<std::string> names;
    const auto listing = ListFolder(FHandle->Path);
    for (const TFolderEntry& entry : listing.Value)
        if (!entry.IsFile)
            names.push_back(entry.Name);
    return names;
}

std::optional<TFolder::TReadFile> TFolder::ReadFileNoCase(std::string_view sub, std::string_view name,
                                                          std::size_t maxSize) const {
    if (name.empty() || HasWildcard(name))
        return std::nullopt;
    const std::string prefix = sub.empty() ? std::string() : std::string(sub) + PathDelim;
    TFileStamp stamp;
    TStatus status;
    // One opening finds the file in any letter case, tells its kind and stamp, and reads it; its name
    // as on disk comes from the open handle.
    const THandleOwner handle =
        win32::OpenRegularFile(Joined(FHandle->Path, prefix + std::string(name)), stamp, status);
    if (!handle)
        return std::nullopt;
    const std::string full = win32::FullPathOfHandle(handle.Get());
    const std::string spelled = full.empty() ? std::string(name) : ExtractFileName(full);
    TReadFile read{{prefix + spelled, stamp}, {}, false};
    read.Complete =
        win32::ReadOpenFileInto(handle.Get(), static_cast<std::uint64_t>(stamp.Size), maxSize, read.Bytes)
            .IsOk();
    if (!read.Complete)
        read.Bytes.clear();
    return read;
}

std::optional<TFoundFile> TFolder::LocateFileNoCase(std::string_view sub, std::string_view name) const {
    const std::string prefix = sub.empty() ? std::string() : std::string(sub) + PathDelim;
    auto found = keldrin::LocateFileNoCase(Joined(FHandle->Path, sub), name);
    if (!found)
        return std::nullopt;
    found->Path = prefix + ExtractFileName(found->Path);
    return found;
}

std::optional<std::string> FindEntryNoCase(const std::string& dir, std::string_view name) {
    const auto entry = FindEntry(dir, name);
    if (!entry)
        return std::nullopt;
    return win32::Utf8(entry->cFileName);
}

std::vector<std::string> EntriesNoCase(const std::string& dir, std::string_view name) {
    // A listing, not a lookup: a folder that tells cases apart (Wine's drives on Linux, or a folder so
    // marked on Windows 10) may hold several.
    std::vector<std::string> found;
    const auto listing = ListFolder(dir);
    for (const TFolderEntry& entry : listing.Value)
        if (EqualsNoCaseAscii(entry.Name, name))
            found.push_back(entry.Name);
    return found;
}

TResult<std::vector<TFolderEntry>> ListFolder(const std::string& dir) {
    TResult<std::vector<TFolderEntry>> result;
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileExW(WidePath(Joined(dir, "*")).c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
        result.Status = LastError(dir);
        return result;
    }
    do {
        const std::wstring_view wideName(data.cFileName);
        if (wideName == L"." || wideName == L"..")
            continue;
        TFolderEntry entry{win32::Utf8(wideName)};
        if (win32::IsLinkEntry(data)) {
            // A link: what it leads to, if anything.
            TFileStamp stamp;
            TStatus status;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                entry.IsFolder = DirectoryExists(Joined(dir, entry.Name));
            else
                entry.IsFile =
                    static_cast<bool>(win32::OpenRegularFile(Joined(dir, entry.Name), stamp, status));
        } else {
            entry.IsFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            entry.IsFile = !entry.IsFolder && !(data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE);
        }
        result.Value.push_back(std::move(entry));
    } while (FindNextFileW(find, &data));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES)
        result.Status = TStatus::Fail(static_cast<int>(error), dir);
    FindClose(find);
    return result;
}

struct TFolderLock::THandle {
    THandleOwner Mutex;
    ~THandle() {
        if (Mutex)
            ReleaseMutex(Mutex.Get());
    }
};

std::optional<TFolderLock> TFolderLock::Acquire(const std::string& folder, TStatus* why,
                                                std::chrono::milliseconds patience) {
    auto failed = [&](TStatus status) -> std::optional<TFolderLock> {
        if (why)
            *why = std::move(status);
        return std::nullopt;
    };
    // A named mutex of the session for the folder, by its full path in one letter case: Windows' own
    // lock between processes, which leaves nothing in the user's folder.
    const auto canonical = CanonicalPath(folder);
    if (!canonical.IsOk())
        return failed(canonical.Status);
    if (!DirectoryExists(folder))
        return failed(TStatus::Fail(static_cast<int>(ERROR_DIRECTORY), folder));
    const std::wstring name = win32::LockName(L"folder", canonical.Value);
    THandleOwner mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
    if (!mutex)
        return failed(LastError(folder));
    // A rename takes milliseconds; a holder past the patience is stuck, and must not hang us. A holder
    // that died leaves the mutex abandoned, which counts as free.
    const DWORD waited = WaitForSingleObject(mutex.Get(), static_cast<DWORD>(patience.count()));
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED)
        return failed(TStatus::Fail(TErrorKind::Locked, folder));
    auto handle = std::make_unique<THandle>();
    handle->Mutex = std::move(mutex);
    return TFolderLock(std::move(handle));
}

TFolderLock::TFolderLock(std::unique_ptr<THandle> handle) : FHandle(std::move(handle)) {}
TFolderLock::~TFolderLock() = default;
TFolderLock::TFolderLock(TFolderLock&& other) noexcept = default;

bool ResolvesInside(const std::string& path, const std::string& folder) {
    const auto root = CanonicalPath(folder);
    if (!root.IsOk())
        return true;
    const auto target = CanonicalPath(path);
    if (!target.IsOk())
        // A link to nothing leads where its target would be made: outside unless proven otherwise.
        return !IsSymbolicLink(path);
    const std::string prefix = IncludeTrailingPathDelimiter(root.Value);
    return target.Value.size() > prefix.size() &&
           EqualsNoCaseAscii(target.Value.substr(0, prefix.size()), prefix);
}

bool IsSymbolicLink(const std::string& path) {
    if (HasWildcard(ExtractFileName(path)))
        return false;
    WIN32_FIND_DATAW data;
    const HANDLE find =
        FindFirstFileExW(WidePath(path).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return win32::IsLinkEntry(data);
}

TStatus MakeFolder(const std::string& path) {
    return CreateDirectoryW(WidePath(path).c_str(), nullptr) ? TStatus::Ok() : LastError(path);
}

TResult<std::string> CopyFileNew(const std::string& source, const std::string& target) {
    const THandleOwner in(CreateFileW(WidePath(source).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in)
        return {LastError(source)};
    if (GetFileType(in.Get()) != FILE_TYPE_DISK)
        return {TStatus::Fail(TErrorKind::NotRegularFile, source)};
    FILETIME writtenBefore{}, writtenAfter{};
    LARGE_INTEGER sizeBefore{}, sizeAfter{};
    if (!GetFileTime(in.Get(), nullptr, nullptr, &writtenBefore) || !GetFileSizeEx(in.Get(), &sizeBefore))
        return {LastError(source)};
    THandleOwner out(CreateFileW(WidePath(target).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out)
        return {LastError(target)};
    auto fail = [&](TStatus status) {
        out.Close();
        DeleteFileW(WidePath(target).c_str());
        return TResult<std::string>{std::move(status)};
    };
    std::vector<char> buffer(256 * 1024);
    TSha256 digest;
    std::uint64_t done = 0;
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(in.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr))
            return fail(LastError(source));
        if (n == 0)
            break;
        digest.Add(buffer.data(), n);
        done += n;
        DWORD written = 0;
        if (!WriteFile(out.Get(), buffer.data(), n, &written, nullptr) || written != n)
            return fail(LastError(target));
    }
    if (!GetFileTime(in.Get(), nullptr, nullptr, &writtenAfter) || !GetFileSizeEx(in.Get(), &sizeAfter))
        return fail(LastError(source));
    if (done != static_cast<std::uint64_t>(sizeBefore.QuadPart) ||
        sizeAfter.QuadPart != sizeBefore.QuadPart || CompareFileTime(&writtenBefore, &writtenAfter) != 0)
        return fail(TStatus::Fail(TErrorKind::ChangedOnDisk, source));
    // No call flushes a whole file system here: each copy goes to the disk before it counts.
    if (!FlushFileBuffers(out.Get()))
        return fail(LastError(target));
    return {TStatus::Ok(), digest.HexDigest()};
}

TStatus CreateScratchFile(const std::string& path, std::string_view data) {
    THandleOwner file(CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_TEMPORARY, nullptr));
    if (!file)
        return LastError(path);
    for (std::size_t done = 0; done < data.size();) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file.Get(), data.data() + done, chunk, &written, nullptr) || written == 0) {
            const TStatus status = LastError(path);
            file.Close();
            DeleteFileW(WidePath(path).c_str());
            return status;
        }
        done += written;
    }
    return TStatus::Ok();
}

TStatus FlushFileSystem(const std::string&) {
    return TStatus::Ok();
}

TStatus RemoveFile(const std::string& path) {
    return DeleteFileW(WidePath(path).c_str()) ? TStatus::Ok() : LastError(path);
}

TStatus RemoveEmptyFolder(const std::string& path) {
    return RemoveDirectoryW(WidePath(path).c_str()) ? TStatus::Ok() : LastError(path);
}

TStatus RenameNoReplace(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING Windows refuses a taken name; a change of letter case alone
    // renames the entry itself.
    if (MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
        // Wine takes a change of letter case alone for a rename onto itself and keeps the old spelling:
        // the new one is then reached through a name of our own in between, and the old one comes back
        // if that second step fails.
        const std::string wanted = ExtractFileName(to);
        const auto spelled = FindEntryNoCase(ExcludeTrailingPathDelimiter(ExtractFilePath(to)), wanted);
        if (spelled && *spelled != wanted && EqualsNoCaseAscii(*spelled, wanted)) {
            const std::string between = to + ".keldrin-rename";
            if (!MoveFileExW(WidePath(from).c_str(), WidePath(between).c_str(), MOVEFILE_WRITE_THROUGH))
                return LastError(from);
            if (!MoveFileExW(WidePath(between).c_str(), WidePath(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
                const TStatus failed = LastError(to);
                MoveFileExW(WidePath(between).c_str(), WidePath(from).c_str(), MOVEFILE_WRITE_THROUGH);
                return failed;
            }
        }
        return TStatus::Ok();
    }
    const DWORD error = GetLastError();
    return TStatus::Fail(static_cast<int>(error),
                         error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? to : from);
}

namespace {

// The file's bytes through ReadFile at an offset.
class TFileBytes final : public TReadAheadBytes {
public:
    TFileBytes(THandleOwner handle, std::uint64_t size) : TReadAheadBytes(size), FHandle(std::move(handle)) {}

private:
    bool ReadExactly(std::uint64_t offset, void* buf, std::size_t count) const override {
        // An error, or the file shrank under us.
        return win32::ReadExactlyAt(FHandle.Get(), offset, buf, count) == ERROR_SUCCESS;
    }

    THandleOwner FHandle;
};

} // namespace

TResult<std::unique_ptr<TByteSource>> OpenFileBytes(const std::string& path) {
    TFileStamp stamp;
    TStatus status;
    THandleOwner handle = win32::OpenRegularFile(path, stamp, status);
    if (!handle)
        return {std::move(status)};
    return {TStatus::Ok(),
            std::make_unique<TFileBytes>(std::move(handle), static_cast<std::uint64_t>(stamp.Size))};
}

TResult<std::uint64_t> RegularFileSize(const std::string& path) {
    TFileStamp stamp;
    TStatus status;
    const THandleOwner handle = win32::OpenRegularFile(path, stamp, status);
    if (!handle)
        return {std::move(status)};
    return {TStatus::Ok(), static_cast<std::uint64_t>(stamp.Size)};
}

TStatus ReadWholeFileInto(const std::string& path, std::size_t maxSize, std::string& data) {
    TFileStamp stamp;
    TStatus status;
    const THandleOwner handle = win32::OpenRegularFile(path, stamp, status);
    if (!handle)
        return status;
    TStatus read =
        win32::ReadOpenFileInto(handle.Get(), static_cast<std::uint64_t>(stamp.Size), maxSize, data);
    read.Path = path;
    return read.IsOk() ? TStatus::Ok() : read;
}

TResult<std::string> ReadFileHead(const std::string& path, std::size_t maxSize) {
    TFileStamp stamp;
    TStatus status;
    const THandleOwner handle = win32::OpenRegularFile(path, stamp, status);
    if (!handle)
        return {std::move(status)};
    std::string data(maxSize, '\0');
    std::size_t done = 0;
    while (done < maxSize) {
        DWORD got = 0;
        const auto want = static_cast<DWORD>(std::min<std::size_t>(maxSize - done, 1 << 30));
        if (!ReadFile(handle.Get(), data.data() + done, want, &got, nullptr))
            return {LastError(path)};
        if (got == 0)
            break;
        done += got;
    }
    data.resize(done);
    return {TStatus::Ok(), std::move(data)};
}

std::string PathFromAnsi(std::string_view text) {
    // The ANSI code page of Windows, as every "A" function of Windows reads its 8-bit texts.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return win32::Utf8(wide);
}

} // namespace keldrin

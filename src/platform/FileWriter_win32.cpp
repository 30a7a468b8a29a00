// The file writer on Windows. A file that another handle holds open cannot be renamed over there, so
// the writer's lock is not a lock on the file itself: writers take a named mutex of the session for the
// file, read it with every sharing allowed, close it, write the new bytes to a temporary file beside
// it, look again that the file is still the version read, and only then rename it over the file in one
// step, keeping its attributes and creation time. (ReplaceFileW moves the old file aside first: a kill
// between its two renames left no file of the name at all.) Windows' own lock on ranges (LockFileEx)
// would be mandatory and stop the editor or a reader of the player, which our writers must not.
#include "platform/FileWriter.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <aclapi.h>

#include "platform/FileIo_win32.h"
#include "platform/FileSystem.h"
#include "platform/FileWriterShared.h"
#include "platform/WideApi_win32.h"

namespace keldrin {

using win32::CreateTemporary;
using win32::LastError;
using win32::RemoveDeadTemporaries;
using win32::RenameOpenFile;
using win32::THandleOwner;
using win32::TTemporary;
using win32::WidePath;
using writer::TApplied;
using writer::TContents;
using writer::TRequest;

namespace {

constexpr auto LockPatience = std::chrono::seconds(writer::LockPatienceSeconds);

std::string FolderOf(const std::string& path) {
    const std::string dir = ExtractFilePath(path);
    return dir.empty() ? std::string(".") : ExcludeTrailingPathDelimiter(dir);
}

// The session's mutex for writes to one file, held for the life of the object.
class TWriteLock {
public:
    TStatus Acquire(const std::string& fullPath, std::chrono::steady_clock::time_point deadline) {
        FMutex = THandleOwner(CreateMutexW(nullptr, FALSE, win32::LockName(L"write", fullPath).c_str()));
        if (!FMutex)
            return LastError(fullPath);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const DWORD waited =
            WaitForSingleObject(FMutex.Get(), static_cast<DWORD>(std::max<long long>(left.count(), 0)));
        // A writer that died leaves the mutex abandoned: the file is then as its last write left it.
        if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
            FMutex.Close();
            return TStatus::Fail(TErrorKind::Locked, fullPath);
        }
        return TStatus::Ok();
    }
    ~TWriteLock() {
        if (FMutex)
            ReleaseMutex(FMutex.Get());
    }

private:
    THandleOwner FMutex;
};

// The one spelling of a file's path that every writer locks by: its folder's full path as on disk (links
// and junctions resolved) and its name; the name's letter case does not count in the lock's name.
std::string LockPathOf(const std::string& path) {
    const auto folder = CanonicalPath(FolderOf(path));
    return folder.IsOk() ? IncludeTrailingPathDelimiter(folder.Value) + ExtractFileName(path)
                         : AbsolutePath(path);
}

bool WriteAll(HANDLE handle, std::string_view data, std::uint64_t offset) {
    while (!data.empty()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD written = 0;
        const auto want = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1 << 30));
        if (!WriteFile(handle, data.data(), want, &written, &at))
            return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        data.remove_prefix(written);
        offset += written;
    }
    return true;
}

bool WriteContentsFrom(HANDLE handle, const TContents& data, std::size_t from) {
    return data.WriteFrom(
        from, [handle](std::string_view run, std::size_t at) { return WriteAll(handle, run, at); });
}

bool SetLength(HANDLE handle, std::uint64_t size) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    return SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
}

} // namespace

// A new temporary file of ours beside the target, opened for writing and shared with nobody: while a
// writer lives, nobody can remove or rename it, so the cleanup below never takes a live one.
TTemporary win32::CreateTemporary(const std::string& folder, std::string_view base, std::string_view end) {
    static std::atomic<std::uint64_t> counter{0};
    const std::string prefix =
        IncludeTrailingPathDelimiter(folder) + "." + std::string(base) + std::string(writer::TemporaryMark);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::uint64_t seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (static_cast<std::uint64_t>(GetCurrentProcessId()) << 20) ^ (++counter * 7919);
        TTemporary made{{}, prefix + writer::TemporaryLettersFor(seed) + std::string(end)};
        made.Handle =
            THandleOwner(CreateFileW(WidePath(made.Path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                                     nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (made.Handle)
            return made;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    SetLastError(ERROR_FILE_EXISTS);
    return {};
}

namespace {

// The backups that ReplaceFileW left for a moment in this writer's earlier versions are temporary files
// of "BASE.old":
// ".BASE.old.keldrin-XXXXXX.tmp".
constexpr std::string_view BackupEnd = ".old";

} // namespace

// Temporary files of earlier writes of the same file (or, with an empty base, of any name ending in
// baseSuffix) whose writers were killed before the end. With a base, those of the folder's other files
// go too, each only where its own file's writers' lock is free at once: a live writer's temporary, closed
// for its replace, waits under that lock.
void win32::RemoveDeadTemporaries(const std::string& folder, std::string_view base,
                                  std::string_view baseSuffix) {
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileExW(WidePath(IncludeTrailingPathDelimiter(folder) + "*").c_str(),
                                         FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return;
    std::vector<std::string> names;
    do
        names.push_back(win32::Utf8(data.cFileName));
    while (FindNextFileW(find, &data));
    FindClose(find);
    const std::string backupBase = base.empty() ? std::string() : std::string(base) + std::string(BackupEnd);
    for (const std::string& name : names) {
        const bool backup = !base.empty() && writer::IsTemporaryOf(name, backupBase, {});
        const std::string path = IncludeTrailingPathDelimiter(folder) + name;
        if (!backup && !writer::IsTemporaryOf(name, base, baseSuffix)) {
            // Another file's: its backups are left to its own writers, which may have to make them the file.
            if (base.empty() || !writer::IsTemporaryOf(name, {}, {}) ||
                writer::IsTemporaryOf(name, {}, BackupEnd))
                continue;
            const std::size_t tail =
                writer::TemporaryMark.size() + writer::TemporaryLetters + writer::TemporaryEnd.size();
            TWriteLock other;
            if (other
                    .Acquire(LockPathOf(IncludeTrailingPathDelimiter(folder) +
                                        name.substr(1, name.size() - 1 - tail)),
                             std::chrono::steady_clock::now())
                    .IsOk())
                DeleteFileW(WidePath(path).c_str());
            continue;
        }
        // A backup of a writer killed inside its replace: where the file is gone, it is the file.
        if (backup) {
            const std::string target = IncludeTrailingPathDelimiter(folder) + std::string(base);
            if (GetFileAttributesW(WidePath(target).c_str()) == INVALID_FILE_ATTRIBUTES &&
                GetLastError() == ERROR_FILE_NOT_FOUND &&
                MoveFileExW(WidePath(path).c_str(), WidePath(target).c_str(), MOVEFILE_WRITE_THROUGH))
                continue;
        }
        // A live writer shares its file with nobody: the delete fails for it.
        DeleteFileW(WidePath(path).c_str());
    }
}

namespace {

// The system's security functions, from advapi32.dll when first asked for: the patcher's DLL, which
// shares this writer and keeps no journal, imports nothing but KERNEL32 and the C runtime.
struct TSecurityApi {
    decltype(&::OpenProcessToken) OpenProcessToken = nullptr;
    decltype(&::GetTokenInformation) GetTokenInformation = nullptr;
    decltype(&::GetLengthSid) GetLengthSid = nullptr;
    decltype(&::CopySid) CopySid = nullptr;
    decltype(&::EqualSid) EqualSid = nullptr;
    decltype(&::IsWellKnownSid) IsWellKnownSid = nullptr;
    decltype(&::GetAce) GetAce = nullptr;
    decltype(&::GetNamedSecurityInfoW) GetNamedSecurityInfoW = nullptr;
    decltype(&::GetSecurityInfo) GetSecurityInfo = nullptr;
    bool Loaded = false;
};
template <typename TFunction> bool Bind(HMODULE module, const char* name, TFunction& function) {
    // The address through an integer: a function's address has no standard conversion from FARPROC.
    function = reinterpret_cast<TFunction>(reinterpret_cast<std::uintptr_t>(GetProcAddress(module, name)));
    return function != nullptr;
}
const TSecurityApi& SecurityApi() {
    static const TSecurityApi api = [] {
        TSecurityApi bound;
        const HMODULE module = LoadLibraryExW(L"advapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module)
            return bound;
        bound.Loaded = Bind(module, "OpenProcessToken", bound.OpenProcessToken) &&
                       Bind(module, "GetTokenInformation", bound.GetTokenInformation) &&
                       Bind(module, "GetLengthSid", bound.GetLengthSid) &&
                       Bind(module, "CopySid", bound.CopySid) && Bind(module, "EqualSid", bound.EqualSid) &&
                       Bind(module, "IsWellKnownSid", bound.IsWellKnownSid) &&
                       Bind(module, "GetAce", bound.GetAce) &&
                       Bind(module, "GetNamedSecurityInfoW", bound.GetNamedSecurityInfoW) &&
                       Bind(module, "GetSecurityInfo", bound.GetSecurityInfo);
        return bound;
    }();
    return api;
}

// The process's user, and the owner it gives what it makes (the Administrators for an elevated program).
struct TTokenSids {
    std::vector<BYTE> User, Owner;
};
const TTokenSids& ProcessSids() {
    static const TTokenSids sids = [] {
        TTokenSids read;
        const TSecurityApi& api = SecurityApi();
        HANDLE token = nullptr;
        if (!api.Loaded || !api.OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return read;
        const THandleOwner owned(token);
        auto sidOf = [&](TOKEN_INFORMATION_CLASS kind) {
            DWORD size = 0;
            api.GetTokenInformation(token, kind, nullptr, 0, &size);
            std::vector<BYTE> buffer(size);
            if (size == 0 || !api.GetTokenInformation(token, kind, buffer.data(), size, &size))
                return std::vector<BYTE>();
            const PSID sid = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                               : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
            std::vector<BYTE> copy(api.GetLengthSid(sid));
            if (!api.CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid))
                copy.clear();
            return copy;
        };
        read.User = sidOf(TokenUser);
        read.Owner = sidOf(TokenOwner);
        return read;
    }();
    return sids;
}

bool IsUser(PSID sid) {
    const auto& user = ProcessSids().User;
    return !user.empty() && sid && SecurityApi().EqualSid(sid, const_cast<BYTE*>(user.data()));
}

// The owners and holders of write rights that a folder of the user's alone may have: the user, the
// system, the administrators (who may write anything anyway) and the stand-in for a file's creator.
bool MayWrite(PSID sid) {
    return IsUser(sid) || SecurityApi().IsWellKnownSid(sid, WinLocalSystemSid) ||
           SecurityApi().IsWellKnownSid(sid, WinBuiltinAdministratorsSid) ||
           SecurityApi().IsWellKnownSid(sid, WinCreatorOwnerSid);
}

// Whether the owner is the user, or the Administrators where the process gives them what it makes.
bool OwnedByUser(PSID owner) {
    const auto& tokenOwner = ProcessSids().Owner;
    return owner && (IsUser(owner) || (SecurityApi().IsWellKnownSid(owner, WinBuiltinAdministratorsSid) &&
                                       !tokenOwner.empty() &&
                                       SecurityApi().EqualSid(owner, const_cast<BYTE*>(tokenOwner.data()))));
}

// Whether a security descriptor's owner is the user (or the Administrators, where they own what this
// program makes) and its DACL lets nobody else write, make, delete or give rights; "" when it does, else
// why not. Write rights that only the folder's children inherit count too: a journal is such a child.
std::string NotUsersAlone(PSID owner, PACL dacl) {
    if (!OwnedByUser(owner))
        return "is not the user's own";
    if (!dacl)
        return "lets everybody write in it";
    constexpr ACCESS_MASK WriteRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE |
                                        WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL |
                                        MAXIMUM_ALLOWED;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!SecurityApi().GetAce(dacl, i, &ace))
            return "has rights that cannot be read";
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        if (header->AceType == ACCESS_ALLOWED_ACE_TYPE ||
            header->AceType == ACCESS_ALLOWED_CALLBACK_ACE_TYPE) {
            auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
            if ((allowed->Mask & WriteRights) && !MayWrite(reinterpret_cast<PSID>(&allowed->SidStart)))
                return "lets others write in it";
        } else if (header->AceType == ACCESS_ALLOWED_OBJECT_ACE_TYPE ||
                   header->AceType == ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE) {
            return "has rights of a kind a folder of the user's alone does not need";
        }
    }
    return {};
}

// The journal folder, used only where it is this user's own: a folder, not a link or junction, owned by
// the user, and written by nobody else. Another user could otherwise plant a journal that names any
// file. `why` says what is wrong (nothing when the folder is simply not there).
bool OwnJournalFolder(const std::string& folder, std::string* why = nullptr) {
    const DWORD attributes = GetFileAttributesW(WidePath(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (why && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            *why = "the journal folder " + folder + " cannot be opened (" + LastError(folder).Reason() + ")";
        return false;
    }
    std::string problem;
    if (!SecurityApi().Loaded) {
        problem = "has an owner and rights that cannot be read (the system's security functions are missing)";
    } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        problem = "is no folder of its own (a file, a link or a junction)";
    } else {
        PSID owner = nullptr;
        PACL dacl = nullptr;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        const DWORD error = SecurityApi().GetNamedSecurityInfoW(
            WidePath(folder).c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
            &owner, nullptr, &dacl, nullptr, &descriptor);
        if (error != ERROR_SUCCESS)
            problem = "has an owner and rights that cannot be read (" +
                      TStatus::Fail(static_cast<int>(error), folder).Reason() + ")";
        else
            problem = NotUsersAlone(owner, dacl);
        if (descriptor)
            LocalFree(descriptor);
    }
    if (problem.empty())
        return true;
    if (why)
        *why = "the journal folder " + folder + " " + problem + ": its journals are not replayed";
    return false;
}

// Whether an open journal is the user's own and has no other name.
bool OwnJournalFile(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!SecurityApi().Loaded || !GetFileInformationByHandle(handle, &info) || info.nNumberOfLinks != 1 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (SecurityApi().GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                      nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const bool own = OwnedByUser(owner);
    LocalFree(descriptor);
    return own;
}

} // namespace

// Gives the open file a new name in its folder without closing it, never over an existing entry: a
// file held open without sharing cannot be renamed by its path, not even by its holder.
bool win32::RenameOpenFile(HANDLE handle, const std::string& to) {
    const std::wstring name = WidePath(to);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + (name.size() + 1) * sizeof(wchar_t), 0);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), info->FileName);
    return SetFileInformationByHandle(handle, FileRenameInfo, info, static_cast<DWORD>(buffer.size()));
}

namespace {

// The rollback journal of one in-place write (see FileWriterShared.h): written whole and flushed under a
// temporary name, given a name of its own, and held open with no sharing for as long as the write lives.
class TJournal {
public:
    bool Begin(const TFileStamp& stamp, const std::string& target, std::string_view old,
               const TContents& data, std::size_t first) {
        const std::string& folder = writer::JournalFolder();
        if (folder.empty())
            return true;
        win32::MakeFolders(AbsolutePath(folder));
        if (!OwnJournalFolder(folder)) {
            SetLastError(ERROR_ACCESS_DENIED); // a journal there would never be replayed
            return false;
        }
        const auto absolute = CanonicalPath(target);
        if (!absolute.IsOk())
            return false;
        const std::string header =
            writer::JournalHeadText({stamp.Device, stamp.Inode, old.size(), data.Size(), first,
                                     writer::Checksum(old.substr(0, first)), absolute.Value});
        TTemporary made =
            CreateTemporary(folder, writer::JournalName(stamp.Device, stamp.Inode, ""), writer::TemporaryEnd);
        if (!made.Handle)
            return false;
        // The letters of the temporary's name make the journal's name its own.
        const std::string letters =
            made.Path.substr(made.Path.size() - writer::TemporaryEnd.size() - writer::TemporaryLetters,
                             writer::TemporaryLetters);
        const std::string path =
            IncludeTrailingPathDelimiter(folder) + writer::JournalName(stamp.Device, stamp.Inode, letters);
        std::uint64_t at = header.size();
        bool written =
            WriteAll(made.Handle.Get(), header, 0) && WriteAll(made.Handle.Get(), old.substr(first), at);
        at += old.size() - first;
        written = written && data.WriteFrom(first, [&](std::string_view run, std::size_t) {
            const bool ok = WriteAll(made.Handle.Get(), run, at);
            at += run.size();
            return ok;
        });
        if (!written || !FlushFileBuffers(made.Handle.Get()) || !RenameOpenFile(made.Handle.Get(), path)) {
            const DWORD error = GetLastError();
            made.Handle.Close();
            DeleteFileW(WidePath(made.Path).c_str());
            SetLastError(error);
            return false;
        }
        FHandle = std::move(made.Handle);
        FPath = path;
        return true;
    }
    // The write is complete on disk (or was undone): the journal goes.
    void End() {
        if (FPath.empty())
            return;
        FHandle.Close();
        DeleteFileW(WidePath(FPath).c_str());
        FPath.clear();
    }

private:
    THandleOwner FHandle;
    std::string FPath;
};

// Rewrites the file in place through a handle that lets nobody else write meanwhile. Only the bytes from
// the first difference on are written; on any failure the old ones are put back before the error is
// reported, and a kill on the way is undone from the journal by the next program that starts.
TStatus WriteInPlace(const std::string& target, const TFileStamp& stamp, std::string_view old,
                     const TContents& data) {
    const std::size_t first = data.FirstDifference(old);
    const std::size_t size = data.Size();
    if (first == old.size() && first == size)
        return TStatus::Ok();
    THandleOwner file(CreateFileW(WidePath(target).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return LastError(target);
    bool isFile = false;
    if (const auto now = win32::StampOfHandle(file.Get(), isFile);
        !now || !isFile || now->Inode != stamp.Inode || now->ModifiedNs != stamp.ModifiedNs ||
        now->Size != stamp.Size)
        return TStatus::Fail(TErrorKind::ChangedOnDisk, target);
    TJournal journal;
    if (!journal.Begin(stamp, target, old, data, first))
        return LastError(target);
    // Reserve the room first, so that a full disk is found while the file is still whole.
    if (size > old.size() && !SetLength(file.Get(), size)) {
        const TStatus status = LastError(target);
        if (SetLength(file.Get(), old.size()))
            journal.End();
        return status;
    }
    bool done = WriteContentsFrom(file.Get(), data, first) && SetLength(file.Get(), size) &&
                FlushFileBuffers(file.Get());
    if (!done) {
        const TStatus status = LastError(target);
        // The old bytes fit where they were, so this needs no new room.
        if (WriteAll(file.Get(), old.substr(first), first) && SetLength(file.Get(), old.size()) &&
            FlushFileBuffers(file.Get()))
            journal.End();
        return status; // a journal that stays is undone by the next start
    }
    journal.End();
    return TStatus::Ok();
}

// Writes the new bytes to a temporary file beside the target and puts it in the target's place: over
// the version `old` (which must still be there, unchanged), or as a new file where none may exist.
// Gives the status; Exists when a file appeared meanwhile, ChangedOnDisk when the old one changed.
TStatus WriteAtomic(const std::string& target, const TContents& data, const TFileStamp* old,
                    DWORD attributes = 0) {
    const std::string folder = FolderOf(target);
    const std::string base = ExtractFileName(target);
    TTemporary temp = CreateTemporary(folder, base, writer::TemporaryEnd);
    if (!temp.Handle)
        return LastError(target);
    auto fail = [&](TStatus status) {
        temp.Handle.Close();
        DeleteFileW(WidePath(temp.Path).c_str());
        return status;
    };
    if (!WriteContentsFrom(temp.Handle.Get(), data, 0) || !FlushFileBuffers(temp.Handle.Get()))
        return fail(LastError(target));
    temp.Handle.Close();
    // The file's attributes (hidden, archive, ...) go to the new one: ReplaceFileW carries them on
    // Windows, but not every implementation of it does.
    if (attributes != 0)
        SetFileAttributesW(WidePath(temp.Path).c_str(),
                           attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    if (!old) {
        // Without MOVEFILE_REPLACE_EXISTING a file that appeared meanwhile is never replaced.
        if (!MoveFileExW(WidePath(temp.Path).c_str(), WidePath(target).c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            return fail(error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS
                            ? TStatus::Fail(TErrorKind::Exists, target)
                            : TStatus::Fail(static_cast<int>(error), target));
        }
        return TStatus::Ok();
    }
    // Still the version that was read? Another program (not bound by our mutex) may have written.
    TStatus status;
    TFileStamp now;
    FILETIME created{};
    bool hasCreated = false;
    if (const THandleOwner check = win32::OpenRegularFile(target, now, status);
        !check || now.Inode != old->Inode || now.Device != old->Device || now.ModifiedNs != old->ModifiedNs ||
        now.Size != old->Size)
        return fail(TStatus::Fail(TErrorKind::ChangedOnDisk, target));
    else
        hasCreated = GetFileTime(check.Get(), &created, nullptr, nullptr);
    // One rename puts the new file in the old one's place (Windows and Wine both make it atomic): at no
    // moment is there no file of that name, whenever the writer is killed. The old file's creation time
    // goes with it, as its attributes did.
    if (hasCreated) {
        const THandleOwner times(CreateFileW(WidePath(temp.Path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (times)
            SetFileTime(times.Get(), &created, nullptr, nullptr);
    }
    // A reader that holds the file without sharing its deletion (a virus scanner, an editor) keeps the
    // replace from happening for a moment: tried again within the patience.
    const auto deadline = std::chrono::steady_clock::now() + LockPatience;
    auto pause = std::chrono::milliseconds(5);
    for (;;) {
        if (MoveFileExW(WidePath(temp.Path).c_str(), WidePath(target).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return TStatus::Ok();
        const DWORD error = GetLastError();
        const bool busy =
            error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
        if (!busy || std::chrono::steady_clock::now() >= deadline)
            return fail(TStatus::Fail(static_cast<int>(error), target));
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
}

} // namespace

namespace {
void RecoverJournalsOf(const std::string& target);
} // namespace

TStatus writer::Update(const std::string& path, const TRequest& request, std::size_t maxSize,
                       TReplaceMode mode) {
    // A link is followed, so that the link itself stays a link.
    std::string target = path;
    if (IsSymbolicLink(path))
        if (auto resolved = CanonicalPath(path); resolved.IsOk())
            target = std::move(resolved.Value);
    const auto deadline = std::chrono::steady_clock::now() + LockPatience;
    TWriteLock lock;
    if (TStatus locked = lock.Acquire(LockPathOf(target), deadline); !locked.IsOk())
        return TStatus{locked.Kind, locked.Code, path};
    // What writers killed on the way left: before the file is looked at, since a backup may be the file,
    // and a file torn by an in-place write is made whole before anybody builds on it.
    RemoveDeadTemporaries(FolderOf(target), ExtractFileName(target), {});
    RecoverJournalsOf(target);
    while (std::chrono::steady_clock::now() < deadline) {
        TApplied applied(request);
        const TContents& data = applied.Contents;
        const DWORD attributes = GetFileAttributesW(WidePath(target).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (GetLastError() != ERROR_FILE_NOT_FOUND)
                return LastError(path);
            // A new file: the move into place refuses to replace one that appears meanwhile.
            if (!applied.Apply(std::nullopt))
                return TStatus::Ok();
            TStatus written = WriteAtomic(target, data, nullptr);
            if (written.Kind == TErrorKind::Exists)
                continue;
            return written.IsOk() ? written : TStatus{written.Kind, written.Code, path};
        }
        // Opening a device can have effects of its own, so the kind is tested first.
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
            return TStatus::Fail(TErrorKind::NotRegularFile, path);
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return TStatus::Fail(static_cast<int>(ERROR_ACCESS_DENIED), path);
        TFileStamp stamp;
        TStatus status;
        THandleOwner file = win32::OpenRegularFile(target, stamp, status);
        if (!file)
            return TStatus{status.Kind, status.Code, path};
        BY_HANDLE_FILE_INFORMATION info;
        if (!GetFileInformationByHandle(file.Get(), &info))
            return LastError(path);
        // The old bytes are read only where they are needed: for the change, or to write in place.
        std::optional<std::string> old;
        if (request.NeedsOld()) {
            std::string bytes;
            if (TStatus read = win32::ReadOpenFileInto(file.Get(), static_cast<std::uint64_t>(stamp.Size),
                                                       maxSize, bytes);
                !read.IsOk())
                return TStatus{read.Kind, read.Code, path};
            old = std::move(bytes);
        }
        // Closed before the replace: Windows renames nothing over an open file.
        file.Close();
        if (request.NeedsOld() && !applied.Apply(old))
            return TStatus::Ok();
        // In place, where its other names must keep seeing the same contents or the folder takes no new
        // file; the version read is checked again there.
        auto writeInPlace = [&] {
            if (!old) {
                TResult<std::string> read = ReadWholeFile(target, maxSize);
                if (!read.IsOk())
                    return TStatus{read.Status.Kind, read.Status.Code, path};
                old = std::move(read.Value);
            }
            return WriteInPlace(target, stamp, *old, data);
        };
        const bool inPlaceAllowed = mode == TReplaceMode::AllowInPlace;
        if (inPlaceAllowed && info.nNumberOfLinks > 1)
            return writeInPlace();
        TStatus written = WriteAtomic(target, data, &stamp, attributes);
        if (written.Kind == TErrorKind::ChangedOnDisk)
            continue;
        if (inPlaceAllowed && written.Kind == TErrorKind::NoPermission)
            return writeInPlace();
        return written.IsOk() ? written : TStatus{written.Kind, written.Code, path};
    }
    return TStatus::Fail(TErrorKind::ChangedOnDisk, path);
}

namespace {

// Deals with one journal: the write it describes is undone where the file is torn, and the journal
// removed once applied or moot. With `held` (the full path of a file whose writers' lock is held), only
// a journal of that file counts. Gives true when the journal was dealt with.
bool Recover(const std::string& name, const std::string* held, std::vector<std::string>& notes) {
    const std::string folder = writer::JournalFolder();
    const std::string journalPath = IncludeTrailingPathDelimiter(folder) + name;
    THandleOwner journal(CreateFileW(WidePath(journalPath).c_str(), GENERIC_READ | DELETE | READ_CONTROL, 0,
                                     nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!journal)
        return false; // a live writer's, which shares it with nobody
    bool isFile = false;
    const auto journalStamp = win32::StampOfHandle(journal.Get(), isFile);
    if (!journalStamp || !isFile)
        return false;
    if (!OwnJournalFile(journal.Get())) {
        if (!held)
            notes.push_back(journalPath + " is not the user's own journal: it is not replayed");
        return false;
    }
    auto refuse = [&](const std::string& why) {
        journal.Close();
        const std::string aside = name + std::string(writer::RefusedJournalEnd);
        if (MoveFileExW(WidePath(journalPath).c_str(),
                        WidePath(IncludeTrailingPathDelimiter(folder) + aside).c_str(),
                        MOVEFILE_WRITE_THROUGH))
            notes.push_back(journalPath + " " + why + ": moved aside to " + aside);
        return false;
    };
    const auto journalSize = static_cast<std::uint64_t>(journalStamp->Size);
    std::string headText(std::min<std::uint64_t>(journalSize, writer::MaxJournalHeadBytes), '\0');
    DWORD got = 0;
    OVERLAPPED at{};
    if (!headText.empty() &&
        !ReadFile(journal.Get(), headText.data(), static_cast<DWORD>(headText.size()), &got, &at))
        return false;
    const auto parsed = writer::ParseJournalHead(std::string_view(headText).substr(0, got));
    if (!parsed)
        return refuse("is no journal of this program");
    const writer::TJournalHead& head = parsed->first;
    const std::uint64_t bodySize = head.OldTail() + head.NewTail();
    if (journalSize != parsed->second + bodySize)
        return refuse("is damaged (its length does not match its head)");
    if (held && !EqualsNoCaseAscii(*held, head.Path))
        return false;
    const std::string& path = head.Path;
    const std::string kept = "; its journal " + journalPath + " is kept for the next start";
    TWriteLock lock;
    if (!held && !lock.Acquire(LockPathOf(path), std::chrono::steady_clock::now() + LockPatience).IsOk()) {
        notes.push_back(path + " was cut off while written and another program holds it" + kept);
        return false;
    }
    THandleOwner file(CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (!held)
            notes.push_back(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                                ? path +
                                      " was cut off while written and is not there now (moved, or on a "
                                      "drive not connected)" +
                                      kept
                                : path + " was cut off while written and cannot be opened (" +
                                      LastError(path).Reason() + ")" + kept);
        return false;
    }
    const auto stamp = win32::StampOfHandle(file.Get(), isFile);
    if (!stamp || !isFile)
        return false;
    if (bodySize > 2 * static_cast<std::uint64_t>(stamp->Size) + writer::JournalSlackBytes)
        return refuse("is larger than " + path + " could need");
    std::string body;
    if (!win32::ReadOpenFileInto(journal.Get(), journalSize, journalSize, body).IsOk())
        return false;
    body.erase(0, parsed->second);
    const std::string_view oldTail = std::string_view(body).substr(0, head.OldTail());
    const std::string_view newTail = std::string_view(body).substr(head.OldTail());
    std::string now;
    if (!win32::ReadOpenFileInto(file.Get(), static_cast<std::uint64_t>(stamp->Size),
                                 2 * body.size() + writer::JournalSlackBytes + head.First, now)
             .IsOk())
        return false;
    std::string note;
    const writer::TJournalAction action =
        writer::JournalActionFor(now, stamp->Inode == head.Inode, head, oldTail, newTail, journalPath, note);
    if (action == writer::TJournalAction::Keep) {
        if (!held)
            notes.push_back(note);
        return false;
    }
    if (action == writer::TJournalAction::Restore) {
        // The old bytes go back where they were, and the old length: exactly the file before the write.
        if (!(WriteAll(file.Get(), oldTail, head.First) && SetLength(file.Get(), head.OldSize) &&
              FlushFileBuffers(file.Get()))) {
            notes.push_back(path + " was cut off while written and cannot be put back (" +
                            LastError(path).Reason() + ")" + kept);
            return false;
        }
        if (!held)
            notes.push_back(path + " was cut off while written: its old bytes are back");
    }
    journal.Close();
    DeleteFileW(WidePath(journalPath).c_str());
    return true;
}

std::vector<std::string> JournalNames() {
    std::vector<std::string> names;
    for (const TFolderEntry& entry : ListFolder(writer::JournalFolder()).Value)
        if (entry.IsFile && writer::IsJournalName(entry.Name))
            names.push_back(entry.Name);
    return names;
}

void RecoverJournalsOf(const std::string& target) {
    if (writer::JournalFolder().empty() || !OwnJournalFolder(writer::JournalFolder()))
        return;
    const auto absolute = CanonicalPath(target);
    if (!absolute.IsOk())
        return;
    std::vector<std::string> notes; // the start's recovery tells the user about what stays
    for (const std::string& name : JournalNames())
        Recover(name, &absolute.Value, notes);
}

} // namespace

TRecoveryReport RecoverInterruptedWrites() {
    TRecoveryReport report;
    if (writer::JournalFolder().empty())
        return report;
    if (std::string why; !OwnJournalFolder(writer::JournalFolder(), &why)) {
        if (!why.empty())
            report.Notes.push_back(why);
        return report;
    }
    // A journal killed while it was written was never named, and no byte of its file had changed yet.
    RemoveDeadTemporaries(writer::JournalFolder(), {}, writer::JournalEnd);
    for (const std::string& name : JournalNames())
        report.Dealt += Recover(name, nullptr, report.Notes);
    return report;
}

TStatus writer::CreateNew(const std::string& path, const TContents& contents) {
    // Under the writers' lock of the path too: the cleanup below must not take the temporary file that a
    // writer of the same path has closed for its replace.
    TWriteLock lock;
    if (TStatus locked = lock.Acquire(LockPathOf(path), std::chrono::steady_clock::now() + LockPatience);
        !locked.IsOk())
        return TStatus{locked.Kind, locked.Code, path};
    RemoveDeadTemporaries(FolderOf(path), ExtractFileName(path), {});
    const TStatus written = WriteAtomic(path, contents, nullptr);
    return written.IsOk() ? written : TStatus{written.Kind, written.Code, path};
}

} // namespace keldrin

// The file system: files, folders and links read, made, renamed and removed, with reasons for every failure.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileNames.h"
#include "platform/Status.h"

namespace keldrin {

class TEnvironment;

// HOME of the environment, else the user's home folder from the system's user database, else "/".
std::string UserHomeDir(const TEnvironment& environment);

// The path made absolute against the working folder, with "." components and a trailing separator
// removed ("." itself becomes the working folder). ".." stays, since a link may stand before it.
std::string AbsolutePath(std::string_view path);

// The path with every link, "." and ".." resolved, or why it cannot be (it does not exist, above all).
TResult<std::string> CanonicalPath(const std::string& path);

// Whether the path, with every link followed, lies inside the folder (with its links followed too). A
// path that does not exist yet (nor does any link on its way lead anywhere) counts as inside.
bool ResolvesInside(const std::string& path, const std::string& folder);

// True when path names an existing folder (following links); "" never does.
bool DirectoryExists(const std::string& path);
// Ok when the folder can be opened for listing, else why not (missing, not a folder, no permission).
TStatus FolderReadable(const std::string& path);
// Ok when the regular file can be opened for reading, else why not (a pipe is never waited on).
TStatus FileReadable(const std::string& path);

// What tells one version of a file from another: a file replaced, rewritten or touched has another.
struct TFileStamp {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0; // nanoseconds since 1970 on every system
    std::int64_t ChangedNs = 0;

    bool operator==(const TFileStamp&) const = default;
};

// A regular file found by a lookup without regard to letter case: its path as spelled on disk and
// the stamp of the version found.
struct TFoundFile {
    std::string Path;
    TFileStamp Stamp;
};

// Finds a regular file (links followed) named `name` inside `dir` in any letter case, as Wine does:
// the exact spelling first, then a listing of the folder. Gives the full path of the file as spelled
// on disk, or nullopt. A folder of that name never counts.
std::optional<std::string> FindFileNoCase(const std::string& dir, std::string_view name);
// The same with the file's stamp, for callers that keep what they read from it.
std::optional<TFoundFile> LocateFileNoCase(const std::string& dir, std::string_view name);

// An open folder, closed at the end of its scope. Lookups relative to it skip the path's resolution,
// and a folder renamed meanwhile is still the one opened.
class TFolder {
public:
    // nullopt when the path names no folder that can be opened.
    static std::optional<TFolder> Open(const std::string& path);
    ~TFolder();
    TFolder(TFolder&& other) noexcept;
    TFolder& operator=(TFolder&& other) noexcept;
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;

    // The names of the entries that are or may be folders (links and entries of unknown kind
    // included; files, pipes, sockets and devices left out, "." and ".." too), in listing order.
    std::vector<std::string> FolderCandidates() const;
    // LocateFileNoCase inside the entry `sub` of this folder; Path is then "sub/NAME AS ON DISK".
    std::optional<TFoundFile> LocateFileNoCase(std::string_view sub, std::string_view name) const;
    // The same, with the file's contents read in the one opening (relative to this folder, which spares
    // the walk of a whole path): Complete is false when the file is larger than maxSize or could not be
    // read to its end, and Bytes then holds nothing.
    struct TReadFile {
        TFoundFile File;
        std::string Bytes;
        bool Complete = false;
    };
    std::optional<TReadFile> ReadFileNoCase(std::string_view sub, std::string_view name,
                                            std::size_t maxSize) const;

private:
    struct THandle; // the system's handle of the open folder, closed with it; only the OS file knows it
    explicit TFolder(std::unique_ptr<THandle> handle);
    std::unique_ptr<THandle> FHandle;
};

// An exclusive lock on a folder for the life of the object, for changes inside it that must not
// interleave (two renames to names that differ only in letter case). Other programs are not bound by it.
class TFolderLock {
public:
    // nullopt when the folder cannot be opened, or another holder keeps the lock past the patience
    // (zero: only a lock that is free at once); `why` (when given) then says which. A holder that died
    // holds nothing.
    static std::optional<TFolderLock> Acquire(const std::string& folder, TStatus* why = nullptr,
                                              std::chrono::milliseconds patience = std::chrono::seconds(10));
    ~TFolderLock();
    TFolderLock(TFolderLock&& other) noexcept;
    TFolderLock& operator=(TFolderLock&&) = delete;
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

private:
    struct THandle; // the locked folder's handle; the lock goes when it is closed
    explicit TFolderLock(std::unique_ptr<THandle> handle);
    std::unique_ptr<THandle> FHandle;
};

// Finds an entry of any kind named `name` inside `dir` in any letter case (the exact spelling first);
// gives the name as spelled on disk, or nullopt.
std::optional<std::string> FindEntryNoCase(const std::string& dir, std::string_view name);

// The names in dir that equal `name` without regard to ASCII letter case (the exact one included).
// Empty when the folder cannot be read.
std::vector<std::string> EntriesNoCase(const std::string& dir, std::string_view name);

// One entry of a folder listing: its name as on disk and what it is (links followed).
struct TFolderEntry {
    std::string Name;
    bool IsFolder = false;
    bool IsFile = false; // a regular file; pipes, devices and dangling links are neither
};
// Every entry of a folder ("." and ".." left out), in listing order; why not when the folder cannot be
// listed or the listing stops on an error (a listing error is never taken for its end).
TResult<std::vector<TFolderEntry>> ListFolder(const std::string& dir);

// Whether the path itself is a symbolic link (not followed).
bool IsSymbolicLink(const std::string& path);
// Makes one folder with the usual permissions; EEXIST when anything has that name.
TStatus MakeFolder(const std::string& path);
// Removes a file (never a folder), or an empty folder. For undoing what this program made.
TStatus RemoveFile(const std::string& path);
TStatus RemoveEmptyFolder(const std::string& path);

// Copies a regular file (links followed) to a new file at `target` (never over an existing entry, never
// through a link), streamed in chunks; gives the SHA-256 of the bytes copied. The copy is not flushed
// (see FlushFileSystem). A failure, or a source that changes while it is read, leaves no target behind.
TResult<std::string> CopyFileNew(const std::string& source, const std::string& target);
// A new file for a moment's use, which the caller removes soon: never over an existing entry, never
// through a link, and not flushed (a crash may leave it short or empty).
TStatus CreateScratchFile(const std::string& path, std::string_view data);
// Puts everything written to the file system that holds `path` onto the disk (Windows flushes each file
// as it is written, so there it does nothing).
TStatus FlushFileSystem(const std::string& path);

// Renames without ever replacing an existing entry. Nothing changes on failure (EEXIST: the new
// name is taken).
TStatus RenameNoReplace(const std::string& from, const std::string& to);

// The size of a regular file (links followed); a device, pipe or folder is NotRegularFile.
TResult<std::uint64_t> RegularFileSize(const std::string& path);

// The whole file, or why it cannot be read: missing, not a regular file (a pipe is never waited on),
// larger than maxSize (TooLarge), an error while reading.
TResult<std::string> ReadWholeFile(const std::string& path, std::size_t maxSize);
// The same into `data`, whose room is reused (for readers of many files one after another); on failure
// its contents are unspecified.
TStatus ReadWholeFileInto(const std::string& path, std::size_t maxSize, std::string& data);

// Up to maxSize bytes from the start of a regular file, or why not: missing, unreadable, not a regular
// file (a pipe is never waited on).
TResult<std::string> ReadFileHead(const std::string& path, std::size_t maxSize);

// The path that a caller of an 8-bit interface (the patcher's C functions) hands over: in Windows' ANSI
// code page there, as every "A" function of Windows reads it; the bytes as they are here.
std::string PathFromAnsi(std::string_view text);

} // namespace keldrin

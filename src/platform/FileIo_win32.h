// What the Windows files of the platform layer share about open files: opening a regular one, reading it
// whole.
#pragma once

// What the Windows files of the platform layer share about open files.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/WideApi_win32.h"

namespace keldrin::win32 {

// A regular file (links followed) opened for reading, with its stamp; a folder or device is
// NotRegularFile.
THandleOwner OpenRegularFile(const std::string& path, TFileStamp& stamp, TStatus& status);
// The stamp of an open file or folder, and whether it is a regular file; nullopt when Windows says nothing.
std::optional<TFileStamp> StampOfHandle(HANDLE handle, bool& isFile);
// The whole contents from the file's start; expectedSize sizes the text once. TooLarge past maxSize.
TStatus ReadOpenFileInto(HANDLE handle, std::uint64_t expectedSize, std::size_t maxSize, std::string& data);
// One read of up to `count` bytes from `offset` of an open file; `got` is 0 at its end. false with
// GetLastError's reason on a failure.
bool ReadAt(HANDLE handle, std::uint64_t offset, void* data, std::size_t count, DWORD& got);
// Exactly `count` bytes from `offset`: ERROR_SUCCESS, or Windows' reason (ERROR_HANDLE_EOF for an end
// before them, as of a file that shrank).
DWORD ReadExactlyAt(HANDLE handle, std::uint64_t offset, void* data, std::size_t count);
// Whether a listed entry with the reparse-point attribute is a link (a symbolic link or a junction),
// which is followed or left alone as links are; other reparse points (cloud files' placeholders,
// deduplicated files) are the files and folders they show.
inline bool IsLinkEntry(const WIN32_FIND_DATAW& data) {
    return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}
// The full path of an open file as spelled on disk, without the "\\?\" form; "" when Windows cannot tell.
std::string FullPathOfHandle(HANDLE handle);
// A new temporary file of ours beside a target, ".BASE.keldrin-XXXXXX" and `end`, opened for reading,
// writing and deletion and shared with nobody: while its writer lives, nobody can remove or rename it.
// An empty Handle when it cannot be made (GetLastError says why).
struct TTemporary {
    THandleOwner Handle;
    std::string Path;
};
TTemporary CreateTemporary(const std::string& folder, std::string_view base, std::string_view end);
// Removes the temporary files of ours in folder whose writers were killed before their end: those of
// `base` (and of the folder's other files where their writers' lock is free), or with an empty base
// those of any name ending in `baseSuffix`. A live writer's file, shared with nobody, stays.
void RemoveDeadTemporaries(const std::string& folder, std::string_view base, std::string_view baseSuffix);
// Gives the open file a new name without closing it, never over an existing entry.
bool RenameOpenFile(HANDLE handle, const std::string& to);
// The name of a session-wide mutex that stands for a lock of one kind on one file or folder: the
// path in lower case, hashed, since a mutex's name takes no backslash and has a length limit.
std::wstring LockName(std::wstring_view kind, std::string_view fullPath);

} // namespace keldrin::win32

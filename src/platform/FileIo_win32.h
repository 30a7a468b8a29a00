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
// Whether a listed entry with the reparse-point attribute is a link (a symbolic link or a junction),
// which is followed or left alone as links are; other reparse points (cloud files' placeholders,
// deduplicated files) are the files and folders they show.
inline bool IsLinkEntry(const WIN32_FIND_DATAW& data) {
    return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}
// The full path of an open file as spelled on disk, without the "\\?\" form; "" when Windows cannot tell.
std::string FullPathOfHandle(HANDLE handle);
// The name of a session-wide mutex that stands for a lock of one kind on one file or folder: the
// path in lower case, hashed, since a mutex's name takes no backslash and has a length limit.
std::wstring LockName(std::wstring_view kind, std::string_view fullPath);

} // namespace keldrin::win32

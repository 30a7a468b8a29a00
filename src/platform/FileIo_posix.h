// What the POSIX files of the platform layer share about open files: reading one whole, by its descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Status.h"

namespace keldrin {

// The whole contents of an open regular file, read from its start whatever the descriptor's position;
// expectedSize is its size by fstat, by which the text is sized once. On failure the system's reason,
// or TooLarge when the file is (or grows) larger than maxSize; the status names no path.
TResult<std::string> ReadOpenFile(int fd, std::uint64_t expectedSize, std::size_t maxSize);
// The same into a buffer of the caller's, which keeps its room from one file to the next.
TStatus ReadOpenFileInto(int fd, std::uint64_t expectedSize, std::size_t maxSize, std::string& data);

// Exactly `count` bytes from `offset` of an open file: 0, or the system's reason (EIO for an end before
// them, as of a file that shrank).
int ReadExactlyAt(int fd, std::uint64_t offset, void* data, std::size_t count);

// A temporary file of ours beside a target: ".BASE.keldrin-XXXXXX.tmp", a mark no user's file carries by
// chance. It is created unnamed where the file system allows (O_TMPFILE), locked (an exclusive flock,
// held as long as Fd is open), and only then given its name, so that it is never seen unlocked; where
// unnamed files are not to be had, it is created named and locked at once.
struct TTemporaryFile {
    int Fd = -1;      // the caller owns it
    std::string Path; // "" when it could not be made (errno says why)
};
TTemporaryFile CreateLockedTemporary(const std::string& folder, std::string_view base, unsigned mode);

// Removes the temporary files of ours (see CreateLockedTemporary) in folder that writers killed before
// their rename left behind: those of `base`, or with an empty base those of any name ending in
// `baseSuffix` (all of them without one). A live writer holds an exclusive flock on its temporary file until
// the rename; a file whose lock can be taken belongs to nobody any more. Names of any other form are never
// touched.
void RemoveDeadTemporaries(const std::string& folder, std::string_view base,
                           std::string_view baseSuffix = {});

// The process's file-creation mask, read without changing it.
unsigned CurrentUmask();

} // namespace keldrin

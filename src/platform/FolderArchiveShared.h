// What the systems' sides of folder archives give the portable archiver (FolderArchive.cpp): the walk
// below a folder that never follows a link on its way, open files to store, the archive's file from its
// temporary name to its own, and the cores to deflate on. Only the platform layer includes it.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/FileSystem.h"
#include "platform/Status.h"

namespace keldrin::archive {

// What the archive keeps of a file or folder besides its bytes, and the version it was read in: a file
// whose stamp changes while it is read was changed.
struct TFacts {
    TFileStamp Stamp;
    unsigned Mode = 0; // the permission bits
    std::time_t Modified = 0;
};

// An open regular file, as the system reads it. Statuses name no path: the archiver adds it.
class TSourceFile {
public:
    virtual ~TSourceFile() = default;
    // Its version now.
    virtual TStatus Facts(TFacts& facts) const = 0;
    // Its whole contents from its start into `data`, whose room is reused; TooLarge past maxSize.
    virtual TStatus ReadWhole(std::uint64_t expectedSize, std::size_t maxSize, std::string& data) const = 0;
    // Up to `size` bytes from `offset`; `got` is 0 at the end.
    virtual TStatus ReadAt(std::uint64_t offset, void* data, std::size_t size, std::size_t& got) const = 0;
};

// The archive's file while it is made: a temporary name of ours beside the archive that no other
// writer takes and the next one's cleanup removes once its writer is gone, written, flushed, read back,
// then given the archive's name, never over an existing entry.
class TArchiveFile {
public:
    virtual ~TArchiveFile() = default;
    // Takes the bytes in order; after a failure, none. Failure() says why, of a write or of a read back.
    virtual bool Write(const void* data, std::size_t size) = 0;
    const TStatus& Failure() const { return FFailure; }
    // The bytes taken so far.
    std::uint64_t Written() const { return FWritten; }
    // Puts what was written onto the disk.
    virtual TStatus Flush() = 0;
    // Reads exactly `count` bytes of what was written from the file, for the proof; false with the
    // failure kept.
    virtual bool ReadBack(std::uint64_t offset, void* data, std::size_t count) = 0;
    // Gives it the archive's name (Exists when that is taken) and closes it; a failure leaves it unnamed.
    virtual TStatus Name() = 0;
    // Removes it, whatever its name; after Name() the archive itself.
    virtual void Discard() = 0;
    // Its temporary path.
    virtual std::string Path() const = 0;

protected:
    TStatus FFailure;
    std::uint64_t FWritten = 0;
};

// Makes the archive's temporary file beside `target` (a killed writer's temporary files there go first),
// with the permissions of a new file of the user. nullptr with the reason on a failure: Exists (with
// `target` as its path) when anything has the target's name already.
std::unique_ptr<TArchiveFile> CreateArchiveFile(const std::string& target, TStatus& status);

// Opens a regular file (links followed) to store; a folder, device or pipe is NotRegularFile.
std::unique_ptr<TSourceFile> OpenSourceFile(const std::string& path, TFacts& facts, TStatus& status);

// One entry of a folder as the walk lists it, links not followed.
enum class TEntryKind { Folder, File, Link, Other };
struct TListedEntry {
    std::string Name;
    TEntryKind Kind = TEntryKind::Other;
    TFileStamp Identity; // Device and Inode where the listing gives them
};

// Where a link leads, for the walk: a link is stored as the file it names while that lies inside the folder.
enum class TLinkEnd { Nothing, Loop, Outside, NotAFile, File };

// The system's side of the walk below one folder, the root. Paths are relative to it, with '/' between
// folders ("" is the root). Statuses name the relative path they concern; ChangedOnDisk means the
// folder changed under the walk (an entry gone, or another one, or a link, where it was listed).
class TFolderWalker {
public:
    virtual ~TFolderWalker() = default;
    // The root's full path with every link resolved, as the user's messages show it.
    virtual const std::string& Root() const = 0;
    // Opens the folder at `relative` and lists it: its facts and its entries in any order. The folder
    // must still be the one listed with `identity` (the root's is not compared). `partly` tells a
    // listing that failed on its way from one that could not start.
    virtual TStatus List(const std::string& relative, const TFileStamp* identity, TFacts& facts,
                         std::vector<TListedEntry>& entries, bool& partly) = 0;
    // Opens the file listed as `entry` at `relative`, which must still be that file.
    virtual std::unique_ptr<TSourceFile> OpenFile(const std::string& relative, const TListedEntry& entry,
                                                  TFacts& facts, TStatus& status) = 0;
    // Follows the link at `relative`; with File, `file` is the file it names, opened.
    virtual TLinkEnd FollowLink(const std::string& relative, std::unique_ptr<TSourceFile>& file,
                                TFacts& facts, TStatus& status) = 0;
};

// The walker of a folder (links on the way to it followed); nullptr with the reason when it cannot be opened.
std::unique_ptr<TFolderWalker> OpenFolderWalker(const std::string& folder, TStatus& status);

// The number of cores this process may run on (a user or a container may give it fewer than the machine has).
unsigned UsableCores();

// The system's reasons for an input or output error and for memory that ran out.
TStatus IoError(std::string path);
TStatus OutOfMemory(std::string path);

} // namespace keldrin::archive

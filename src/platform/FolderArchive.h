// Folder archives: a folder written to a zip file and read back to prove it, and the release's reproducible
// zip.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Status.h"

namespace keldrin {

struct TArchiveProgress {
    std::uint64_t Files = 0; // stored so far
    std::uint64_t Bytes = 0;
};

struct TArchiveOutcome {
    TStatus Status;                   // Ok, or why nothing was written
    std::string Detail;               // for the failures of our own: what failed, in words
    std::uint64_t Files = 0;          // files stored
    std::uint64_t Bytes = 0;          // their bytes
    std::vector<std::string> Skipped; // entries left out, each with why ("link out of the folder: a/b")

    bool IsOk() const { return Status.IsOk(); }
    // One sentence for the user; "" when done.
    std::string Message() const;
};

// Writes the folder, with every file and folder below it under the folder's own name, to a new zip
// archive at `archive`: names in UTF-8 with the zip's UTF-8 flag (names that are no UTF-8 are read in
// `legacyToUtf8`'s code page), a link stored as the file it names only while that lies inside the
// folder (a link to a folder is never entered; devices, pipes and sockets are left out and listed). The
// archive is written under a temporary name beside `archive`, read back, every entry's size and CRC
// compared with what was stored, and only then renamed to `archive`, which must not exist yet. A
// failure leaves nothing behind. `progress` is called after each file.
TArchiveOutcome WriteFolderArchive(const std::string& folder, const std::string& archive,
                                   const std::function<std::string(const std::string&)>& legacyToUtf8,
                                   const std::function<void(const TArchiveProgress&)>& progress = {});

// One entry of an archive written from a list: the name in UTF-8 with '/' between folders (a folder's
// name ends in '/'), and what it holds: the file at Source, or Bytes.
struct TArchiveItem {
    std::string Name;
    std::string Source;
    std::optional<std::string> Bytes;
};

// Writes the items, in the order given, to a new zip archive at `archive`, every entry with the time
// `stamp` and the same permissions, so that the same items give the same bytes. A file that changes
// while it is read fails the archive. Otherwise as WriteFolderArchive: temporary name, read back and
// compared, renamed only then; a failure leaves nothing behind.
TArchiveOutcome WriteListedArchive(const std::vector<TArchiveItem>& items, const std::string& archive,
                                   std::time_t stamp,
                                   const std::function<void(const TArchiveProgress&)>& progress = {});

// One entry of an archive as read: its name, whether it is a folder, its size and, when asked for, its
// bytes.
struct TArchiveEntry {
    std::string Name;
    bool Folder = false;
    std::uint64_t Size = 0;
    std::string Sha256; // of a file's bytes
    std::optional<std::string> Bytes;
};
// Reads a zip archive written here (see ZipReader.h) entry by entry in its order, each one's bytes
// checked against its CRC and size; `wantBytes` says for which names the bytes are kept (up to maxBytes
// each; a larger one fails the read). Stops early when `each` answers false.
TStatus ReadArchive(const std::string& archive, const std::function<bool(const std::string& name)>& wantBytes,
                    std::uint64_t maxBytes, const std::function<bool(TArchiveEntry&&)>& each);

// "YYYY-MM-DD HHMMSS" in the local time of this system.
std::string LocalTimeStamp(std::time_t when);
// The moment in the local time of this system.
std::tm LocalCalendarTime(std::time_t when);

} // namespace keldrin

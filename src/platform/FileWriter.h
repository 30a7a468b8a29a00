#pragma once

#include <string>
#include <string_view>

namespace keldrin {

enum class TWritableFile {
    Exists,  // a regular file that may be written
    Missing, // no such file, but its folder takes new files
    Refused, // read-only (no write bit, also for root), not a regular file, folder missing, no right
};

TWritableFile ProbeWritableFile(const std::string& path);

enum class TReplaceMode {
    AllowInPlace, // a folder that takes no new files: write into the file itself
    AtomicOnly,   // never a half-written file: fail instead
};

// Replaces the file's contents atomically: a temporary file beside it is written, flushed and renamed
// over it, with the file's mode (and, where allowed, owner) kept; a link is followed to its target.
// A file whose folder takes no new files is written in place, unless mode forbids it. False on failure, with the file as it was
// (except for a failure in the middle of an in-place write, which the platform cannot undo either).
bool ReplaceFileContents(const std::string& path, std::string_view data,
                         TReplaceMode mode = TReplaceMode::AllowInPlace);

} // namespace keldrin

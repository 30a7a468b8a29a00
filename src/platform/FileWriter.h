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

// Replaces the file's contents atomically: a temporary file beside it is written, flushed and renamed
// over it, with the file's mode (and, where allowed, owner) kept; a link is followed to its target.
// A file whose folder takes no new files is written in place. False on failure, with the file as it was
// (except for a failure in the middle of an in-place write, which the platform cannot undo either).
bool ReplaceFileContents(const std::string& path, std::string_view data);

} // namespace keldrin

// The walk of a folder tree: counts and sizes of the files that match a pattern, without following links.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileNames.h"

namespace keldrin {

struct TWalkResult {
    std::int32_t Files = 0;
    std::int64_t Bytes = 0;
    std::int32_t Marked = 0; // see WalkFolder's `marked`
};

// Counts (and with wantSizes sums) the files below dir whose names match the pattern, depth-first. The
// pattern applies at every level: a subfolder is entered only when its own name matches. Folders are never
// counted; hidden files are. A linked folder is never entered (a link to a parent would never end); a link
// to a file counts as that file. A folder that cannot be read adds nothing; a listing that stops on an
// error keeps what it found. Never fails.
// With a `marked` pattern, the same walk also gives in Marked what a walk with that pattern would
// count, as far as `pattern` lets the walk in: files matching it in folders whose names, from dir down,
// all match it.
TWalkResult WalkFolder(const std::string& dir, std::string_view pattern, bool wantSizes,
                       std::string_view marked = {});

// The size of a regular file (links followed) named `name` in any letter case inside dir; -1 when none.
std::int64_t FileSizeNoCase(const std::string& dir, std::string_view name);

} // namespace keldrin

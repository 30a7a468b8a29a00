// The file writer: every change of the user's files, under a lock, either complete or not there at all.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"

namespace keldrin {

enum class TReplaceMode {
    AllowInPlace, // a folder that takes no new files, or a file with other hard links: write into the file
    AtomicOnly,   // never a half-written file, not even after a kill: fail instead
};

// Gets the file's bytes (nullopt when it does not exist yet) and gives its new bytes, or nullopt to leave
// it as it is. May throw; nothing is written then.
using TContentChange = std::function<std::optional<std::string>(const std::optional<std::string>& old)>;

// Changes a file under an exclusive lock held from the read to the end of the write, so two writers
// (two processes, or a process and the window) never interleave and no update is lost. A link is
// followed to its target. Only a regular file is ever replaced: a device, pipe, socket or folder at the
// path is refused and left alone; so is a file without any write bit (the read-only attribute).
// The new bytes go to a temporary file beside it that is flushed and renamed over it, with mode and
// (where allowed) owner kept; leftovers of earlier writers that died are removed first. Where the folder
// takes no new files, or the file has other hard links, it is rewritten in place instead (unless mode
// forbids it): its new length is reserved first, and on any error its old bytes are put back.
// A failure always means the file holds what it held before. Files over maxSize are refused unread.
TStatus UpdateFileContents(const std::string& path, const TContentChange& change, std::size_t maxSize,
                           TReplaceMode mode = TReplaceMode::AllowInPlace);

// New contents as the old ones with the bytes [From, To) replaced by Insert (positions past the end
// count as the end).
struct TSplice {
    std::size_t From = 0;
    std::size_t To = 0;
    std::string Insert;
};
// Gets the file's bytes (nullopt when it does not exist yet) and gives the splice, or nullopt to leave
// the file as it is. May throw; nothing is written then.
using TSpliceChange = std::function<std::optional<TSplice>(const std::optional<std::string>& old)>;

// UpdateFileContents for a change of one place in a file: the new contents are never held whole, so
// a large file costs one copy in memory, not two.
TStatus UpdateFileSplice(const std::string& path, const TSpliceChange& change, std::size_t maxSize,
                         TReplaceMode mode = TReplaceMode::AllowInPlace);

// The same with the whole new contents, which need not read the old ones.
TStatus ReplaceFileContents(const std::string& path, std::string_view data,
                            TReplaceMode mode = TReplaceMode::AllowInPlace);

// Where in-place writes keep their rollback journal (the old bytes, flushed before the first byte of the
// file changes, removed when the write is complete). A program sets it once at its start, from
// XDG_STATE_HOME; "" (the default) keeps no journal.
void SetWriteJournalFolder(std::string folder);
// The journal folder of this user: XDG_STATE_HOME's keldrin (where it is an absolute path), else HOME's
// .local/state/keldrin.
class TEnvironment;
std::string UserWriteJournalFolder(const TEnvironment& environment);
// What the recovery of killed writers' work did: the journals dealt with, and what the user must hear
// (a file not found or locked, whose journal is kept for the next start; a file changed since, left
// alone; a journal that was no journal of ours, moved aside).
struct TRecoveryReport {
    int Dealt = 0;
    std::vector<std::string> Notes;
};
// Undoes every in-place write that a killed writer left unfinished: each file is made exactly what it
// was before, unless the write had completed. Only the user's own journals in the user's own folder
// count; journals of live writers are left alone; a journal goes only once it is applied or found moot.
// Every writer does the same for its file, under the file's lock, before it writes. Never fails.
TRecoveryReport RecoverInterruptedWrites();

// A new file with these bytes, written to a temporary file beside it, flushed and then given its name;
// never over an existing entry (EEXIST) and never through a link. A failure leaves no file behind.
TStatus CreateFileContents(const std::string& path, std::string_view data);

} // namespace keldrin

#pragma once

// The parts of the file writer that every system shares: the new contents as runs of bytes, what a
// request asks, the names of temporary files, and the rollback journal's text. The OS files do the
// writing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileWriter.h"

namespace keldrin::writer {

// A writer that holds a lock longer than this is stuck, not busy: a profile file is written in
// milliseconds.
inline constexpr auto LockPatienceSeconds = 10;

// New contents as up to three runs of bytes: the old bytes before a change, the change, the old bytes
// after it. A change of one value in a large file is then written without a second copy of the file.
struct TContents {
    std::array<std::string_view, 3> Runs{};

    std::size_t Size() const { return Runs[0].size() + Runs[1].size() + Runs[2].size(); }
    // The first position where `old` and these contents differ (Size() when they are equal).
    std::size_t FirstDifference(std::string_view old) const;
    // Hands the bytes from position `from` on to `write` with their positions in the file; false as
    // soon as it does.
    bool WriteFrom(std::size_t from, const std::function<bool(std::string_view, std::size_t)>& write) const;
};

// What a write is to put into the file: a whole new content, or a change of the old one.
struct TRequest {
    const TContentChange* Change = nullptr;
    const TSpliceChange* Splice = nullptr;
    std::string_view Data;

    bool NeedsOld() const { return Change || Splice; }
};

// The new contents of one attempt at a request; Apply gives false when the change leaves the file as
// it is. Keeps what the change made for as long as the contents point into it.
class TApplied {
public:
    explicit TApplied(const TRequest& request) : FRequest(request) { Contents.Runs = {request.Data, {}, {}}; }
    bool Apply(const std::optional<std::string>& old);

    TContents Contents;

private:
    const TRequest& FRequest;
    std::optional<std::string> FChanged;
    std::optional<TSplice> FSplice;
};

// The system's side of the writer (FileWriter_*.cpp): a request carried out under the writers' lock, and
// a new file put in place where none may exist yet.
TStatus Update(const std::string& path, const TRequest& request, std::size_t maxSize, TReplaceMode mode);
TStatus CreateNew(const std::string& path, const TContents& contents);

// FNV-1a over the bytes: tells a finished write from an unfinished one, not an attacker's file.
std::uint64_t Checksum(std::string_view bytes, std::uint64_t hash = 1469598103934665603ull);
std::uint64_t Checksum(const TContents& contents);

// Temporary files of ours beside a target: ".BASE.keldrin-XXXXXX.tmp", a mark no user's file carries by
// chance.
inline constexpr std::string_view TemporaryMark = ".keldrin-";
inline constexpr std::string_view TemporaryEnd = ".tmp";
inline constexpr std::size_t TemporaryLetters = 6;
// Whether `entry` is one for the given base, or for any base ending in suffix when base is empty.
bool IsTemporaryOf(std::string_view entry, std::string_view base, std::string_view suffix);
// Six letters and digits for a temporary name, different for each attempt.
std::string TemporaryLettersFor(std::uint64_t seed);

// The head of a rollback journal, as databases keep one: the file's identity and full path, its old and
// new sizes, the first changed byte and a checksum of the bytes before it (the same in both); the old
// bytes from the first changed one follow it, then the new ones. With both, every state an in-place
// write can leave is told from a file that somebody changed afterwards.
struct TJournalHead {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t OldSize = 0;
    std::uint64_t NewSize = 0;
    std::uint64_t First = 0;
    std::uint64_t PrefixHash = 0;
    std::string Path;

    std::uint64_t OldTail() const { return OldSize - First; }
    std::uint64_t NewTail() const { return NewSize - First; }
};
std::string JournalHeadText(const TJournalHead& head);
// The head and its length, from the start of a journal (the rest may be missing); nullopt for a text
// that starts no journal.
std::optional<std::pair<TJournalHead, std::size_t>> ParseJournalHead(std::string_view text);
// The most a journal's head can take: the numbers and a path of any length a system allows, in hex.
inline constexpr std::size_t MaxJournalHeadBytes = 64 * 1024;
// A journal larger than its file could need (the file's size twice, and this) is no journal of ours.
inline constexpr std::uint64_t JournalSlackBytes = 1u << 20;

// Where the file stands against the write its journal describes.
enum class TJournalState {
    Old,     // as before the write: it never began, or was undone
    New,     // the write was complete
    Torn,    // a state the write leaves on its way: the old bytes put back make it whole
    Foreign, // none of these: changed by somebody since, to be left alone
};
TJournalState JournalStateOf(std::string_view file, const TJournalHead& head, std::string_view oldTail,
                             std::string_view newTail);
// What recovery does with a journal's file as it is now (`sameFile`: the inode the journal names): the
// old bytes go back (Torn), nothing is done (Old, New), or the file is left alone and the journal kept,
// with `note` saying so (anything else).
enum class TJournalAction { Drop, Restore, Keep };
TJournalAction JournalActionFor(std::string_view file, bool sameFile, const TJournalHead& head,
                                std::string_view oldTail, std::string_view newTail,
                                const std::string& journalPath, std::string& note);

// Where in-place writes keep their journals ("" for none; SetWriteJournalFolder sets it).
std::string& JournalFolder();
// Journals are named "inplace-DEVICE-INODE-LETTERS.journal", one for each write: two writers' journals
// never take each other's name.
inline constexpr std::string_view JournalPrefix = "inplace-";
inline constexpr std::string_view JournalEnd = ".journal";
inline std::string JournalName(std::uint64_t device, std::uint64_t inode, std::string_view letters) {
    return std::string(JournalPrefix) + std::to_string(device) + "-" + std::to_string(inode) + "-" +
           std::string(letters) + std::string(JournalEnd);
}
inline bool IsJournalName(std::string_view name) {
    return name.starts_with(JournalPrefix) && name.ends_with(JournalEnd);
}
// A journal that is no journal of ours, or too large, is moved aside to this name once.
inline constexpr std::string_view RefusedJournalEnd = ".refused";

} // namespace keldrin::writer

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

// The head of a rollback journal, as databases keep one: the file's identity, its old and new sizes, the
// first changed byte, a checksum of the new contents and the file's full path; the old bytes from the
// first changed one follow it.
struct TJournalHead {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t OldSize = 0;
    std::uint64_t NewSize = 0;
    std::uint64_t First = 0;
    std::uint64_t Hash = 0;
    std::string Path;
};
std::string JournalHeadText(const TJournalHead& head);
// The head and where the old bytes start; nullopt for a text that is no whole journal.
std::optional<std::pair<TJournalHead, std::size_t>> ParseJournal(std::string_view text);
// Where in-place writes keep their journals ("" for none; SetWriteJournalFolder sets it).
std::string& JournalFolder();
inline constexpr std::string_view JournalPrefix = "inplace-";
inline std::string JournalName(std::uint64_t device, std::uint64_t inode) {
    return std::string(JournalPrefix) + std::to_string(device) + "-" + std::to_string(inode) + ".journal";
}

} // namespace keldrin::writer

// The parts of the file writer that every system shares (see FileWriterShared.h).
#include "platform/FileWriterShared.h"

#include "platform/FileNames.h"

#include <cstdint>
#include <cstdio>

namespace keldrin::writer {

// Walks the runs in order, with `at` as the file position, and compares each run only with the
// part of `old` still left. A run that goes past old's end therefore differs at that end. For
// example, runs {"ab","X","cd"} against "abYcd" give 2. When the contents are a prefix of a longer
// `old`, the result is also Size(), so a caller must compare the sizes as well.
std::size_t TContents::FirstDifference(std::string_view old) const {
    std::size_t at = 0;
    for (std::string_view run : Runs) {
        // The inner min keeps the start inside `old` once `at` has passed its end, so n is zero
        // there and the subtraction never wraps.
        const std::size_t n = std::min(run.size(), old.size() - std::min(old.size(), at));
        const auto mismatch =
            std::mismatch(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(n),
                          old.begin() + static_cast<std::ptrdiff_t>(std::min(old.size(), at)));
        const auto same = static_cast<std::size_t>(mismatch.first - run.begin());
        if (same < run.size())
            return at + same;
        at += run.size();
    }
    return at;
}

// The run that holds `from` is handed over from that byte on, later runs are handed whole and
// earlier ones not at all; the second argument is the file position of the first byte handed. For
// example, runs {"abc","","de"} with from 4 hand only "e", at position 4.
bool TContents::WriteFrom(std::size_t from,
                          const std::function<bool(std::string_view, std::size_t)>& write) const {
    std::size_t at = 0;
    for (std::string_view run : Runs) {
        // When `from` is at or past Size(), nothing is handed over and the result is true.
        if (from < at + run.size() && !write(run.substr(from > at ? from - at : 0), std::max(at, from)))
            return false;
        at += run.size();
    }
    return true;
}

// The runs set here point into FChanged, FSplice->Insert or `old`, so both this object and `old`
// must outlive any use of Contents. A request with only Data keeps the runs the constructor set
// and gives true; a later call replaces the runs.
bool TApplied::Apply(const std::optional<std::string>& old) {
    if (FRequest.Change) {
        FChanged = (*FRequest.Change)(old);
        if (!FChanged)
            return false;
        Contents.Runs = {*FChanged, {}, {}};
    } else if (FRequest.Splice) {
        FSplice = (*FRequest.Splice)(old);
        if (!FSplice)
            return false;
        const std::string_view bytes = old ? std::string_view(*old) : std::string_view();
        // A From past the end becomes the end, and To is held between from and the end, so a To
        // below From inserts without removing. For example, old "hello" with From 1, To 3 and
        // Insert "EY" gives the runs "h", "EY", "lo".
        const std::size_t from = std::min(FSplice->From, bytes.size());
        const std::size_t to = std::clamp(FSplice->To, from, bytes.size());
        Contents.Runs = {bytes.substr(0, from), FSplice->Insert, bytes.substr(to)};
    }
    return true;
}

// `hash` carries the running state, so one call can continue where another stopped.
std::uint64_t Checksum(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// Chaining the runs from the same start gives the hash the joined bytes would get, so the new
// contents are hashed without being joined.
std::uint64_t Checksum(const TContents& contents) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::string_view run : contents.Runs)
        hash = Checksum(run, hash);
    return hash;
}

// `entry` must be ".", a non-empty name, the mark, six letters or digits and the end. For example,
// ".profile.keldrin-a1B2c3.tmp" with base "profile" gives true.
bool IsTemporaryOf(std::string_view entry, std::string_view base, std::string_view suffix) {
    const std::size_t tail = TemporaryMark.size() + TemporaryLetters + TemporaryEnd.size();
    if (entry.size() <= tail + 1 || entry[0] != '.' ||
        entry.substr(entry.size() - TemporaryEnd.size()) != TemporaryEnd)
        return false;
    const std::string_view name = entry.substr(1, entry.size() - 1 - tail);
    if (entry.substr(1 + name.size(), TemporaryMark.size()) != TemporaryMark)
        return false;
    // With an empty base, a name that is only the suffix is refused: something must come before
    // it.
    if (base.empty() ? (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix)
                     : name != base)
        return false;
    for (const char c : entry.substr(1 + name.size() + TemporaryMark.size(), TemporaryLetters))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Each letter takes the seed modulo the 62 characters, then the seed is divided and mixed with a
// constant and the position. The same seed always gives the same letters, so any difference
// between attempts comes from the seeds the caller passes.
std::string TemporaryLettersFor(std::uint64_t seed) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string letters(TemporaryLetters, 'X');
    for (std::size_t i = 0; i < TemporaryLetters; ++i) {
        letters[i] = Letters[seed % 62];
        seed = seed / 62 + 0x9E3779B97F4A7C15ull * (i + 1);
    }
    return letters;
}

namespace {
constexpr std::string_view JournalMagic = "KELDRIN-JOURNAL 2\n";
}

std::string JournalHeadText(const TJournalHead& head) {
    // The path in hexadecimal: a name may hold any byte but NUL and the separator between its parts.
    std::string hexPath;
    static constexpr char Hex[] = "0123456789abcdef";
    for (const char c : head.Path)
        hexPath += {Hex[static_cast<unsigned char>(c) >> 4], Hex[static_cast<unsigned char>(c) & 15]};
    // The head is the magic line, a line of six decimal numbers (device, inode, old size, new
    // size, first changed byte, hash) and a line with the path in hex, so the path "a/b" becomes
    // "612f62".
    return std::string(JournalMagic) + std::to_string(head.Device) + " " + std::to_string(head.Inode) + " " +
           std::to_string(head.OldSize) + " " + std::to_string(head.NewSize) + " " +
           std::to_string(head.First) + " " + std::to_string(head.PrefixHash) + "\n" + hexPath + "\n";
}

// Only a bounded start of `text` is read. The second value returned is the offset just after the
// path line's newline, where the old bytes begin.
std::optional<std::pair<TJournalHead, std::size_t>> ParseJournalHead(std::string_view text) {
    text = text.substr(0, MaxJournalHeadBytes);
    const std::size_t numbersEnd = text.find('\n', JournalMagic.size());
    const std::size_t pathEnd =
        numbersEnd == std::string_view::npos ? std::string_view::npos : text.find('\n', numbersEnd + 1);
    if (text.substr(0, JournalMagic.size()) != JournalMagic || pathEnd == std::string_view::npos ||
        numbersEnd - JournalMagic.size() > 200)
        return std::nullopt;
    const std::string numbers(text.substr(JournalMagic.size(), numbersEnd - JournalMagic.size()));
    // Only digits and spaces are allowed, because %llu would otherwise take a sign.
    for (const char c : numbers)
        if (c != ' ' && (c < '0' || c > '9'))
            return std::nullopt;
    unsigned long long values[6] = {};
    if (std::sscanf(numbers.c_str(), "%llu %llu %llu %llu %llu %llu", &values[0], &values[1], &values[2],
                    &values[3], &values[4], &values[5]) != 6)
        return std::nullopt;
    TJournalHead head{values[0], values[1], values[2], values[3], values[4], values[5], {}};
    // The first changed byte may not lie past either size, and the hex path must be non-empty and
    // of even length.
    if (head.First > head.OldSize || head.First > head.NewSize || (pathEnd - numbersEnd - 1) % 2 != 0 ||
        pathEnd == numbersEnd + 1)
        return std::nullopt;
    auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    for (std::size_t at = numbersEnd + 1; at + 1 < pathEnd; at += 2) {
        const int high = hex(text[at]), low = hex(text[at + 1]);
        // A NUL byte in the path is refused, since no name can hold one.
        if (high < 0 || low < 0 || high * 16 + low == 0)
            return std::nullopt;
        head.Path += static_cast<char>(high * 16 + low);
    }
    return std::pair{std::move(head), pathEnd + 1};
}

// The bytes before First must hash to the head's value, else the file is Foreign. Old is tested
// before New, so when the two tails are equal, the answer is Old. For example, old tail "ab", new
// tail "xyz" and file tail "xb\0" give Torn.
TJournalState JournalStateOf(std::string_view file, const TJournalHead& head, std::string_view oldTail,
                             std::string_view newTail) {
    if (file.size() < head.First || Checksum(file.substr(0, head.First)) != head.PrefixHash)
        return TJournalState::Foreign;
    const std::string_view tail = file.substr(head.First);
    if (tail == oldTail)
        return TJournalState::Old;
    if (tail == newTail)
        return TJournalState::New;
    // On its way the file is between its old and new lengths, and each byte is the old one or the new
    // one at its place (or a zero where the file was lengthened before the bytes came).
    if (tail.size() < std::min(oldTail.size(), newTail.size()) ||
        tail.size() > std::max(oldTail.size(), newTail.size()))
        return TJournalState::Foreign;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const bool old = i < oldTail.size() ? tail[i] == oldTail[i] : tail[i] == '\0';
        if (!old && !(i < newTail.size() && tail[i] == newTail[i]))
            return TJournalState::Foreign;
    }
    return TJournalState::Torn;
}

TJournalAction JournalActionFor(std::string_view file, bool sameFile, const TJournalHead& head,
                                std::string_view oldTail, std::string_view newTail,
                                const std::string& journalPath, std::string& note) {
    const TJournalState state = JournalStateOf(file, head, oldTail, newTail);
    // A torn file that is not the journal's own file is kept like a foreign one. `note` is set
    // only on Keep.
    if (state == TJournalState::Foreign || (state == TJournalState::Torn && !sameFile)) {
        note = head.Path +
               " was changed after a write to it was cut off, so it is left as it is; look at it, "
               "then remove its journal " +
               journalPath;
        return TJournalAction::Keep;
    }
    // Old or New means the file already holds one whole version, so the journal is moot; only a
    // torn file needs its old bytes put back.
    return state == TJournalState::Torn ? TJournalAction::Restore : TJournalAction::Drop;
}

} // namespace keldrin::writer

namespace keldrin {

using writer::TRequest;

// A function-local static, so it is "" (no journal) until SetWriteJournalFolder sets it, and the
// whole process shares it.
std::string& writer::JournalFolder() {
    static std::string folder;
    return folder;
}

void SetWriteJournalFolder(std::string folder) {
    writer::JournalFolder() = ExcludeTrailingPathDelimiter(folder);
}

TStatus UpdateFileContents(const std::string& path, const TContentChange& change, std::size_t maxSize,
                           TReplaceMode mode) {
    // The request points at `change`, which must live until Update returns.
    return writer::Update(path, TRequest{&change, nullptr, {}}, maxSize, mode);
}

TStatus UpdateFileSplice(const std::string& path, const TSpliceChange& change, std::size_t maxSize,
                         TReplaceMode mode) {
    return writer::Update(path, TRequest{nullptr, &change, {}}, maxSize, mode);
}

TStatus CreateFileContents(const std::string& path, std::string_view data) {
    writer::TContents contents;
    contents.Runs[0] = data;
    return writer::CreateNew(path, contents);
}

TStatus ReplaceFileContents(const std::string& path, std::string_view data, TReplaceMode mode) {
    // No old bytes are read for a Data request, so SIZE_MAX sets no size limit here.
    return writer::Update(path, TRequest{nullptr, nullptr, data}, SIZE_MAX, mode);
}

} // namespace keldrin

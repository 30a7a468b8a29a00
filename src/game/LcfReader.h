// The reader of RPG Maker's game data files (LCF: RPG_RT.ldb, RPG_RT.lmt, Map*.lmu), from untrusted bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace keldrin::lcf {

// A game data file that breaks the container's rules, at a byte offset from the start of the file.
class ELcfDamaged : public std::runtime_error {
public:
    ELcfDamaged(std::size_t offset, const std::string& what) : std::runtime_error(what), FOffset(offset) {}
    std::size_t Offset() const { return FOffset; }

private:
    std::size_t FOffset;
};

// A bounded view of part of a file. Every read is checked against the view's end and raises
// ELcfDamaged with the offset in the whole file; nothing is ever read outside the view.
class TReader {
public:
    TReader(std::string_view data, std::size_t base = 0) : FData(data), FBase(base) {}

    bool AtEnd() const { return FPos >= FData.size(); }
    std::size_t Remaining() const { return FData.size() - FPos; }
    // The offset of the next byte in the whole file.
    std::size_t Offset() const { return FBase + FPos; }

    // A variable-length integer: at most 5 groups of 7 bits, read as a 32-bit two's complement value.
    std::int32_t Int() {
        // Most numbers of a game fit one byte; the reader of longer ones is out of line.
        if (FPos < FData.size() && static_cast<unsigned char>(FData[FPos]) < 0x80)
            return static_cast<unsigned char>(FData[FPos++]);
        return LongInt();
    }
    // Bytes, and a string with its length in front.
    std::string_view Bytes(std::size_t count);
    std::string_view String();
    // The next `count` bytes as a view of their own.
    TReader Sub(std::size_t count);
    [[noreturn]] void Damaged(const std::string& what) const;

private:
    std::int32_t LongInt();

    std::string_view FData;
    std::size_t FBase;
    std::size_t FPos = 0;
};

// Whether the data starts with the header string `header` (a length and its bytes); advances past it.
void ExpectHeader(TReader& reader, std::string_view header, std::string_view kind);

// A chunk list: each chunk is an id, a size and the data, handed to `chunk(id, data)` as a view of its
// own; the list ends at an id of 0 or, unless `endMarkerRequired`, at the end of the view. A size that
// reaches past the view's end is damage. (Templates: the readers call these for every chunk of a game.)
template <typename TChunkFn> void ForEachChunk(TReader& reader, bool endMarkerRequired, TChunkFn&& chunk);

// An array of records in a chunk's data: a count, then per record its id and a chunk list with its end
// marker; the data must end with the last record. `chunk(recordId, chunkId, data)` for each chunk, then
// `done(recordId)` after each record.
template <typename TChunkFn, typename TDoneFn>
void ForEachRecord(TReader reader, TChunkFn&& chunk, TDoneFn&& done);
template <typename TChunkFn> void ForEachRecord(TReader reader, TChunkFn&& chunk) {
    ForEachRecord(reader, chunk, [](std::int32_t) {});
}

// The whole view read as one integer (a chunk that holds a number).
std::int32_t IntOf(TReader reader);

namespace detail {
// The damage reports, out of line.
[[noreturn]] void ChunkDamaged(std::size_t at, std::int32_t id, std::int32_t size, std::size_t remaining);
void CheckRecordCount(std::size_t at, std::int32_t count, std::size_t remaining);
} // namespace detail

template <typename TChunkFn> void ForEachChunk(TReader& reader, bool endMarkerRequired, TChunkFn&& chunk) {
    for (;;) {
        if (reader.AtEnd()) {
            if (endMarkerRequired)
                reader.Damaged("the data ends before the end of a record: the file is cut short");
            return;
        }
        const std::size_t at = reader.Offset();
        const std::int32_t id = reader.Int();
        if (id == 0)
            return;
        const std::int32_t size = reader.Int();
        if (size < 0 || static_cast<std::size_t>(size) > reader.Remaining())
            detail::ChunkDamaged(at, id, size, reader.Remaining());
        TReader data = reader.Sub(static_cast<std::size_t>(size));
        chunk(id, data);
    }
}

template <typename TChunkFn, typename TDoneFn>
void ForEachRecord(TReader reader, TChunkFn&& chunk, TDoneFn&& done) {
    const std::size_t at = reader.Offset();
    const std::int32_t count = reader.Int();
    detail::CheckRecordCount(at, count, reader.Remaining());
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t id = reader.Int();
        ForEachChunk(reader, true, [&](std::int32_t chunkId, TReader& data) { chunk(id, chunkId, data); });
        done(id);
    }
    if (!reader.AtEnd())
        reader.Damaged("an array holds " + std::to_string(reader.Remaining()) +
                       " bytes after its last record");
}

} // namespace keldrin::lcf

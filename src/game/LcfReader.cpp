// The reader of RPG Maker's game data files (LCF: RPG_RT.ldb, RPG_RT.lmt, Map*.lmu), from untrusted bytes.
#include "game/LcfReader.h"

namespace keldrin::lcf {

// Each byte gives its low 7 bits, high bits first, and a set top bit means another byte follows:
// 0x81 0x00 reads as (1 << 7) | 0 = 128. Bits shifted above 32 fall out of `value`, so 0x8F 0xFF
// 0xFF 0xFF 0x7F reads as 0xFFFFFFFF, which is -1.
std::int32_t TReader::LongInt() {
    const std::size_t start = FPos;
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
        // A number whose last byte still has its top bit set at the view's end is damage, not a
        // read past the view.
        if (AtEnd())
            Damaged("a number runs past the end of its chunk");
        const auto byte = static_cast<std::uint8_t>(FData[FPos++]);
        value = (value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0)
            return static_cast<std::int32_t>(value);
    }
    // Damaged reports Offset(), so the position goes back first. Damaged never returns, so no
    // value is needed after it.
    FPos = start; // the damage is where the number begins
    Damaged("a number is longer than 5 bytes");
}

std::string_view TReader::Bytes(std::size_t count) {
    // Comparing against Remaining() rather than adding to FPos cannot overflow, whatever `count` a
    // damaged file gives.
    if (count > Remaining())
        Damaged("a length of " + std::to_string(count) + " bytes reaches past the end of its chunk (" +
                std::to_string(Remaining()) + " left)");
    // The result is a view of the file's own bytes; it stays valid only while those bytes live.
    const std::string_view bytes = FData.substr(FPos, count);
    FPos += count;
    return bytes;
}

std::string_view TReader::String() {
    const std::size_t at = FPos;
    // A negative length would turn into a huge size_t. It is caught here so the message names the
    // cause, with the offset put back at the length's first byte.
    const std::int32_t length = Int();
    if (length < 0) {
        FPos = at;
        Damaged("a string has a negative length");
    }
    return Bytes(static_cast<std::size_t>(length));
}

TReader TReader::Sub(std::size_t count) {
    // The base is taken before Bytes advances, so the child's offsets count from its first byte in
    // the whole file: parent base 100 at position 10 gives a child base of 110.
    const std::size_t base = Offset();
    return TReader(Bytes(count), base);
}

void TReader::Damaged(const std::string& what) const {
    throw ELcfDamaged(Offset(), what);
}

void ExpectHeader(TReader& reader, std::string_view header, std::string_view kind) {
    const std::size_t at = reader.Offset();
    std::string_view found;
    try {
        // Any damage inside the header string is reported again at the header's start, naming what
        // kind of file the data is not.
        found = reader.String();
    } catch (const ELcfDamaged&) {
        throw ELcfDamaged(at, "not " + std::string(kind) + ": the header is missing");
    }
    if (found != header)
        throw ELcfDamaged(at,
                          "not " + std::string(kind) + ": the header does not say " + std::string(header));
}

namespace detail {

void ChunkDamaged(std::size_t at, std::int32_t id, std::int32_t size, std::size_t remaining) {
    if (size < 0)
        throw ELcfDamaged(at, "chunk " + std::to_string(id) + " has a negative size");
    throw ELcfDamaged(at, "chunk " + std::to_string(id) + " of " + std::to_string(size) +
                              " bytes reaches past the end of its record (" + std::to_string(remaining) +
                              " bytes left)");
}

void CheckRecordCount(std::size_t at, std::int32_t count, std::size_t remaining) {
    // Each record takes at least two bytes (its id and its end marker): a larger count cannot be true.
    if (count < 0 || static_cast<std::size_t>(count) > remaining / 2)
        throw ELcfDamaged(at, "an array claims " + std::to_string(count) + " records in " +
                                  std::to_string(remaining) + " bytes");
}

} // namespace detail

// The reader is taken by value, so the caller's view does not move. Bytes after the first number
// are ignored.
std::int32_t IntOf(TReader reader) {
    return reader.Int();
}

} // namespace keldrin::lcf

/*
 * Reads a ZIP archive from FSource, which supplies Size and ReadAt. Open must run first: it finds
 * the end record, or the zip64 records when a field is at its maximum, and walks the central
 * directory into FEntries, requiring the local headers to rise from offset 0 and to lie before the
 * directory, whose start it keeps in FDirectory. Read then checks an entry's local header against
 * its listing, streams its bytes through ReadData (stored, or raw deflate through zlib), and
 * checks the size, the CRC, any record that follows the data, and that the next entry or the
 * directory starts right after it. Every problem comes back as a message, and an empty string
 * means success.
 */
#include "platform/ZipReader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <zlib.h>

namespace keldrin {

namespace {

constexpr std::uint32_t Max32 = 0xFFFFFFFFu;
// Each signature is the value U32 reads from the first four bytes of its record.
constexpr std::uint32_t LocalSignature = 0x04034b50, CentralSignature = 0x02014b50,
                        AfterDataSignature = 0x08074b50, EndSignature = 0x06054b50,
                        End64Signature = 0x06064b50, Locator64Signature = 0x07064b50;
// These are the byte sizes of the fixed parts of the records, before their variable-length names,
// extra fields and comments.
constexpr std::size_t LocalBytes = 30, CentralBytes = 46, EndBytes = 22, Locator64Bytes = 20, End64Bytes = 56;
// Bit 3 of the general-purpose flags says that the CRC and the sizes follow the data.
constexpr std::uint16_t SizesAfterData = 0x0008;
constexpr std::size_t PieceBytes = 256 * 1024;

// Values are little-endian: the bytes 0x34 0x12 give 0x1234.
std::uint16_t U16(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
std::uint32_t U32(const unsigned char* at) {
    return static_cast<std::uint32_t>(U16(at)) | (static_cast<std::uint32_t>(U16(at + 2)) << 16);
}
std::uint64_t U64(const unsigned char* at) {
    return static_cast<std::uint64_t>(U32(at)) | (static_cast<std::uint64_t>(U32(at + 4)) << 32);
}

// The values of the zip64 field (id 1) among the extra fields, in its order: those whose places in the
// fixed part hold the mark of "too large"; false when the field is missing or short.
bool Zip64Values(std::string_view extra, std::initializer_list<std::uint64_t*> values) {
    // Each extra field is a 4-byte head, holding its id and size, followed by size bytes of data.
    while (extra.size() >= 4) {
        const auto* head = reinterpret_cast<const unsigned char*>(extra.data());
        const std::uint16_t id = U16(head), size = U16(head + 2);
        // The size is compared with extra.size() - 4, which the loop condition keeps from
        // wrapping, rather than adding to size.
        if (size > extra.size() - 4)
            return false;
        if (id == 0x0001) {
            std::size_t at = 4;
            for (std::uint64_t* value : values) {
                // Each value needs 8 bytes within the field's data; a field of size 24 holds three
                // values.
                if (at + 8 > 4u + size)
                    return false;
                *value = U64(head + at);
                at += 8;
            }
            return true;
        }
        extra.remove_prefix(4u + size);
    }
    return false;
}

struct TInflate {
    z_stream Stream{};
    bool Ready = false;
    // Negative window bits ask zlib for raw deflate without a zlib header, which is how ZIP stores
    // it. Ready stays false if initialisation fails, and only then does the destructor skip
    // inflateEnd.
    TInflate() { Ready = inflateInit2(&Stream, -MAX_WBITS) == Z_OK; }
    ~TInflate() {
        if (Ready)
            inflateEnd(&Stream);
    }
    // A copy would call inflateEnd twice on the same stream.
    TInflate(const TInflate&) = delete;
    TInflate& operator=(const TInflate&) = delete;
};

} // namespace

std::string TZipReader::Open() {
    // Clearing first means a second Open does not add to the list of an earlier one.
    FEntries.clear();
    const std::uint64_t total = FSource.Size();
    // The archives written here carry no comment: their end record is their last 22 bytes.
    unsigned char end[EndBytes];
    // Checking total < EndBytes first keeps total - EndBytes from wrapping.
    if (total < EndBytes || !FSource.ReadAt(total - EndBytes, end, EndBytes) || U32(end) != EndSignature)
        return "the archive has no end record where it should end";
    // The disk numbers at offsets 4 and 6 and the comment length at 20 must all be 0.
    if (U16(end + 4) != 0 || U16(end + 6) != 0 || U16(end + 20) != 0)
        return "the archive's end record is not one of a single-part archive without comment";
    // Offsets 10, 12 and 16 hold the total entry count, the directory's size and the directory's
    // start.
    std::uint64_t count = U16(end + 10), size = U32(end + 12), start = U32(end + 16);
    std::uint64_t directoryEnd = total - EndBytes;
    // A field at its maximum sends the reader to the zip64 records, with the locator just before
    // the end record and the large end record just before the locator.
    if (count == 0xFFFF || size == Max32 || start == Max32) {
        unsigned char locator[Locator64Bytes], end64[End64Bytes];
        if (directoryEnd < Locator64Bytes + End64Bytes ||
            !FSource.ReadAt(directoryEnd - Locator64Bytes, locator, Locator64Bytes) ||
            U32(locator) != Locator64Signature)
            return "the archive's large end record is missing";
        const std::uint64_t at = U64(locator + 8);
        // The large end record must stand immediately before the locator. Its stored size excludes
        // its 12 bytes of signature and size field, giving 56 - 12 = 44.
        if (at != directoryEnd - Locator64Bytes - End64Bytes || !FSource.ReadAt(at, end64, End64Bytes) ||
            U32(end64) != End64Signature || U64(end64 + 4) != End64Bytes - 12)
            return "the archive's large end record is damaged";
        count = U64(end64 + 32);
        size = U64(end64 + 40);
        start = U64(end64 + 48);
        // From here on the directory ends where the large end record begins.
        directoryEnd = at;
    }
    // Testing start > directoryEnd first keeps the subtraction from wrapping.
    if (start > directoryEnd || size != directoryEnd - start)
        return "the archive's central directory does not end where its end record starts";
    FDirectory = start;
    // Each entry takes 46 bytes at least: a count past that is a lie, never room to reserve.
    if (count > size / CentralBytes)
        return "the archive's central directory is shorter than its count of entries";
    FEntries.reserve(static_cast<std::size_t>(count));
    std::uint64_t at = start;
    std::vector<unsigned char> record;
    for (std::uint64_t i = 0; i < count; ++i) {
        unsigned char fixed[CentralBytes];
        if (at + CentralBytes > directoryEnd || !FSource.ReadAt(at, fixed, CentralBytes) ||
            U32(fixed) != CentralSignature)
            return "the archive's central directory is damaged at entry " + std::to_string(i + 1);
        // Offsets 28, 30 and 32 hold the lengths of the name, the extra field and the comment that
        // follow the fixed part.
        const std::size_t nameBytes = U16(fixed + 28), extraBytes = U16(fixed + 30),
                          commentBytes = U16(fixed + 32);
        const std::size_t rest = nameBytes + extraBytes + commentBytes;
        record.resize(rest);
        if (at + CentralBytes + rest > directoryEnd ||
            !FSource.ReadAt(at + CentralBytes, record.data(), rest))
            return "the archive's central directory is damaged at entry " + std::to_string(i + 1);
        TZipListed entry;
        entry.Name.assign(reinterpret_cast<const char*>(record.data()), nameBytes);
        entry.Folder = !entry.Name.empty() && entry.Name.back() == '/';
        // The method is at offset 10, the CRC at 16, the packed size at 20, the size at 24 and the
        // local header's offset at 42.
        entry.Method = U16(fixed + 10);
        entry.Crc = U32(fixed + 16);
        entry.Packed = U32(fixed + 20);
        entry.Size = U32(fixed + 24);
        entry.Header = U32(fixed + 42);
        const std::string_view extra(reinterpret_cast<const char*>(record.data()) + nameBytes, extraBytes);
        // The zip64 field lists size, packed size and header offset in that order, which matches
        // the pointers passed.
        if (entry.Size == Max32 || entry.Packed == Max32 || entry.Header == Max32) {
            // The writer marks all three once any of them is large.
            if (entry.Size != Max32 || entry.Packed != Max32 || entry.Header != Max32 ||
                !Zip64Values(extra, {&entry.Size, &entry.Packed, &entry.Header}))
                return "the archive's large sizes of " + entry.Name + " are damaged";
        }
        // Only method 0 (stored) and method 8 (deflate) are read.
        if (entry.Method != 0 && entry.Method != 8)
            return entry.Name + " is stored in a way this reader does not know (method " +
                   std::to_string(entry.Method) + ")";
        if (entry.Folder && (entry.Size != 0 || entry.Packed != 0))
            return "the folder " + entry.Name + " holds data";
        const std::uint64_t expected = FEntries.empty() ? 0 : FEntries.back().Header;
        // For example, headers at 0, 120 and 340 pass, while a first header that is not at 0, or
        // one that falls back, fails.
        if (entry.Header < expected || entry.Header >= start || (FEntries.empty() && entry.Header != 0))
            return "the archive's entries are not in order: " + entry.Name;
        FEntries.push_back(std::move(entry));
        at += CentralBytes + rest;
    }
    if (at != directoryEnd)
        return "the archive's central directory holds more than its entries";
    // An archive with no entries must have its directory at offset 0.
    if (FEntries.empty() && start != 0)
        return "the archive holds data before its central directory that no entry names";
    return {};
}

std::string TZipReader::Read(std::size_t index, const std::function<bool(std::string_view)>& each) {
    // at throws std::out_of_range for an index past the entries.
    const TZipListed& entry = FEntries.at(index);
    const std::string& name = entry.Name;
    unsigned char fixed[LocalBytes];
    if (!FSource.ReadAt(entry.Header, fixed, LocalBytes) || U32(fixed) != LocalSignature)
        return name + " has no local header where the central directory puts it";
    // In the local header, offset 26 holds the name length and 28 the extra field's length; its
    // extra field can differ from the central one, so it is read on its own.
    const std::size_t nameBytes = U16(fixed + 26), extraBytes = U16(fixed + 28);
    std::string local(nameBytes + extraBytes, '\0');
    if (!FSource.ReadAt(entry.Header + LocalBytes, local.data(), local.size()))
        return name + "'s local header is cut short";
    if (std::string_view(local).substr(0, nameBytes) != name)
        return "the local header of " + name + " names another entry";
    const std::uint16_t flags = U16(fixed + 6);
    if (U16(fixed + 8) != entry.Method)
        return "the local header of " + name + " gives another method";
    std::uint64_t localPacked = U32(fixed + 18), localSize = U32(fixed + 22);
    // The local zip64 field gives the size before the packed size, the reverse of the central
    // fixed part's order.
    const bool large = localPacked == Max32 || localSize == Max32;
    if (large && (localPacked != Max32 || localSize != Max32 ||
                  !Zip64Values(std::string_view(local).substr(nameBytes), {&localSize, &localPacked})))
        return "the local header of " + name + " has damaged large sizes";
    // Where the sizes follow the data, the header may leave them 0; what it gives must agree.
    const bool after = (flags & SizesAfterData) != 0;
    const std::uint32_t localCrc = U32(fixed + 14);
    // With bit 3 set, a zero CRC or size passes; any other value that differs from the central
    // directory fails either way.
    if ((localCrc != entry.Crc && (!after || localCrc != 0)) ||
        (localSize != entry.Size && (!after || localSize != 0)) ||
        (localPacked != entry.Packed && (!after || localPacked != 0)))
        return "the local header of " + name + " disagrees with the central directory";

    const std::uint64_t data = entry.Header + LocalBytes + local.size();
    std::uint32_t crc = 0;
    std::uint64_t size = 0, packed = 0;
    // ReadData measures the CRC, the unpacked size and the packed bytes it consumed, and these are
    // compared with the directory below.
    if (std::string problem = ReadData(entry, data, each, crc, size, packed); !problem.empty())
        return problem;
    if (packed != entry.Packed || size != entry.Size || crc != entry.Crc)
        return name + " reads back with another size or CRC";
    std::uint64_t end = data + packed;
    if (after) {
        // The record after the data is its signature, the CRC and two sizes of 4 bytes each, or 8
        // bytes each for large entries: 16 or 24 bytes in all.
        const std::size_t recordBytes = large ? 24 : 16;
        unsigned char record[24];
        if (!FSource.ReadAt(end, record, recordBytes) || U32(record) != AfterDataSignature)
            return "the record after the data of " + name + " is missing";
        const std::uint64_t recordPacked = large ? U64(record + 8) : U32(record + 8);
        const std::uint64_t recordSize = large ? U64(record + 16) : U32(record + 12);
        if (U32(record + 4) != crc || recordPacked != packed || recordSize != size)
            return "the record after the data of " + name + " disagrees with the data";
        end += recordBytes;
    }
    // Entries lie back to back, and the last one is followed by the directory.
    const std::uint64_t next = index + 1 < FEntries.size() ? FEntries[index + 1].Header : FDirectory;
    if (end != next)
        return "the archive holds bytes no entry accounts for after " + name;
    return {};
}

std::string TZipReader::ReadData(const TZipListed& entry, std::uint64_t at,
                                 const std::function<bool(std::string_view)>& each, std::uint32_t& crc,
                                 std::uint64_t& size, std::uint64_t& packed) {
    const std::string& name = entry.Name;
    // Testing at > FDirectory first keeps FDirectory - at from wrapping.
    if (at > FDirectory || entry.Packed > FDirectory - at)
        return name + " reaches past the archive's entries";
    uLong sum = crc32(0, nullptr, 0);
    // The buffer holds at most 256 KiB and no more than the packed size; an empty entry gets an
    // empty buffer.
    std::vector<unsigned char> in(
        static_cast<std::size_t>(std::min<std::uint64_t>(entry.Packed, PieceBytes)));
    bool wanted = true;
    // Every byte still feeds the CRC and the size after each returns false, so the checks in Read
    // hold; each is simply not called again.
    auto hand = [&](const unsigned char* bytes, std::size_t n) {
        sum = crc32(sum, bytes, static_cast<uInt>(n));
        size += n;
        if (wanted && each)
            wanted = each(std::string_view(reinterpret_cast<const char*>(bytes), n));
    };
    if (entry.Method == 0) {
        while (packed < entry.Packed) {
            const auto n =
                static_cast<std::size_t>(std::min<std::uint64_t>(entry.Packed - packed, in.size()));
            if (!FSource.ReadAt(at + packed, in.data(), n))
                return name + " cannot be read back";
            packed += n;
            hand(in.data(), n);
        }
        crc = static_cast<std::uint32_t>(sum);
        return {};
    }
    TInflate inflater;
    if (!inflater.Ready)
        return name + " cannot be inflated: out of memory";
    z_stream& stream = inflater.Stream;
    std::vector<unsigned char> out(PieceBytes);
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            // All packed bytes have been consumed but zlib has not reached the stream's end.
            if (packed == entry.Packed)
                return name + "'s deflated data ends before its stream does";
            const auto n =
                static_cast<std::size_t>(std::min<std::uint64_t>(entry.Packed - packed, in.size()));
            if (!FSource.ReadAt(at + packed, in.data(), n))
                return name + " cannot be read back";
            packed += n;
            stream.next_in = in.data();
            stream.avail_in = static_cast<uInt>(n);
        }
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        // Z_BUF_ERROR only means no progress could be made this round, and the next pass supplies
        // more input.
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return name + "'s deflated data is damaged";
        const std::size_t made = out.size() - stream.avail_out;
        // More than the directory promises is damage (and never worth the memory of a caller's copy).
        if (made > entry.Size - std::min(size, entry.Size))
            return name + " inflates to more than its size";
        hand(out.data(), made);
    }
    // Input left over, or packed bytes never reached, means the deflate stream ended short of the
    // recorded packed size.
    if (stream.avail_in != 0 || packed != entry.Packed)
        return name + "'s deflated stream ends before its data does";
    crc = static_cast<std::uint32_t>(sum);
    return {};
}

} // namespace keldrin

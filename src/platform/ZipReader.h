// The reader of the zip archives this program writes, which proves them: every entry's bytes inflated
// and their CRC and size held against the central directory, the local header and the record after the data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSource.h"

namespace keldrin {

// One entry of an archive as its central directory names it.
struct TZipListed {
    std::string Name; // UTF-8 (or the bytes as they are, for names without the UTF-8 flag)
    bool Folder = false;
    std::uint16_t Method = 0; // 0 stored, 8 deflated
    std::uint32_t Crc = 0;
    std::uint64_t Packed = 0, Size = 0;
    std::uint64_t Header = 0; // where its local header starts
};

// Reads an archive laid out as the zip writer lays it out: the entries one after another from the
// first byte, each with its record after the data, then the central directory and its end, nothing
// between and nothing after. Anything else is a damaged archive, since a reader that skipped a gap would
// prove less than the whole file. Every failure is a sentence that names what is wrong.
class TZipReader {
public:
    explicit TZipReader(const TByteSource& source) : FSource(source) {}

    // Reads the central directory; "" when it is whole, else why not.
    std::string Open();
    const std::vector<TZipListed>& Entries() const { return FEntries; }

    // Reads entry `index`'s bytes, inflated, and hands them to `each` in pieces (after a false answer
    // no more, while the rest is still read and checked); "" when the entry is whole (its size, CRC and
    // both headers agree, and it ends where the next begins), else why not.
    std::string Read(std::size_t index, const std::function<bool(std::string_view)>& each);

private:
    std::string ReadData(const TZipListed& entry, std::uint64_t at,
                         const std::function<bool(std::string_view)>& each, std::uint32_t& crc,
                         std::uint64_t& size, std::uint64_t& packed);

    const TByteSource& FSource;
    std::vector<TZipListed> FEntries;
    std::uint64_t FDirectory = 0; // where the central directory starts: the entries' data ends there
};

} // namespace keldrin

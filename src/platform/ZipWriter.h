#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace keldrin {

// One entry of a zip archive as it is written: the name in UTF-8 (a folder's ends with "/"), the
// permission bits and the time of its last change.
struct TZipEntry {
    std::string Name;
    bool Folder = false;
    unsigned Mode = 0;
    std::time_t Modified = 0;
};

// A file's data made ready for the archive away from the writer (on another thread): its CRC, its size,
// and the bytes to store, deflated or as they are.
struct TZipData {
    std::uint32_t Crc = 0;
    std::uint64_t Size = 0;
    bool Deflated = false;
    std::string Stored; // empty when the data is the file's own bytes, stored as they are
};

// Whether the start of a file shrinks when deflated, as zip tools decide for media: the games' music,
// sounds and pictures are mostly compressed already, and deflating them again costs an archive most of
// its time for a gain under one per cent.
bool ZipWorthDeflating(std::string_view head);
// The CRC of the bytes and, where worth it, the bytes deflated as the archive holds them (zlib's default
// level). The same bytes always give the same result, on whichever thread.
TZipData PrepareZipData(std::string_view bytes);

// Writes a zip archive through `write`, which takes every byte in order or fails the archive; it knows
// no file and never seeks, so what is written, and where, is the caller's. The layout is the one the
// archives of earlier versions had, byte for byte: names in UTF-8, flagged so where they are more than
// ASCII; each file's CRC and packed size in a record after its data; the time in the local time of this
// system and exactly ("UT"); Unix permissions, with owner and group 0; zip64 only where sizes, offsets
// or the count need it.
class TZipWriter {
public:
    using TWrite = std::function<bool(const void* data, std::size_t size)>;
    explicit TZipWriter(TWrite write);
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    // A folder.
    bool AddFolder(const TZipEntry& entry);
    // A file whose data was prepared (`bytes` are its own, stored when the data holds nothing deflated).
    bool AddFile(const TZipEntry& entry, const TZipData& data, std::string_view bytes);

    // A file too large to hold, written as it is read: its header, its bytes in pieces (deflated here
    // when `deflate`), then its end, which gives the CRC of what was written. Fails when the bytes
    // given are not `size`.
    bool BeginFile(const TZipEntry& entry, std::uint64_t size, bool deflate);
    bool FileBytes(const void* data, std::size_t size);
    bool EndFile(std::uint32_t& crc);

    // The central directory and the archive's end.
    bool Finish();

private:
    struct TCentral {
        std::string Name;
        std::uint32_t Crc = 0;
        std::uint64_t Packed = 0, Size = 0, Offset = 0;
        std::uint16_t Method = 0, Time = 0, Date = 0;
        std::uint32_t Attributes = 0;
        std::time_t Modified = 0;
        bool Folder = false;
        bool Zip64 = false; // the local header and the record after the data hold 64-bit sizes
    };
    struct TStream;

    bool Put(std::string_view bytes);
    TCentral Start(const TZipEntry& entry, std::uint16_t method, std::uint64_t size) const;
    std::string LocalHeader(const TCentral& entry) const;
    bool EndData(const TCentral& entry);

    TWrite FWrite;
    std::uint64_t FOffset = 0;
    std::vector<TCentral> FEntries;
    std::unique_ptr<TStream> FStream; // the file being streamed
};

} // namespace keldrin

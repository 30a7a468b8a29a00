// The headers and sections of a Windows executable (PE32, PE32+), read from untrusted bytes.
#include "formats/PeFile.h"

#include <algorithm>

namespace keldrin::pe {

namespace {

constexpr std::uint16_t MagicPe32 = 0x10B;
constexpr std::uint16_t MagicPe32Plus = 0x20B;
constexpr std::uint32_t FileHeaderSize = 20;
// The optional header up to its data directories.
constexpr std::uint16_t OptionalFixed32 = 96;
constexpr std::uint16_t OptionalFixed64 = 112;
// More directories than this are never read, whatever the header claims.
constexpr std::uint32_t MaxDirectories = 16;

} // namespace

std::optional<std::uint64_t> THeaders::RvaToOffset(std::uint32_t rva, std::uint32_t size) const {
    // The end is summed in 64 bits, so rva plus size cannot wrap around.
    const std::uint64_t end = std::uint64_t{rva} + size;
    // A range inside the headers region maps to the same file offset.
    if (end <= SizeOfHeaders && end <= FileSize)
        return rva;
    for (const TSection& s : Sections) {
        // The loader copies at most VirtualSize bytes of the raw data (all of it when VirtualSize is 0).
        const std::uint64_t inFile = s.VirtualSize != 0 ? std::min(s.VirtualSize, s.RawSize) : s.RawSize;
        // The whole range [rva, rva+size) must fit in the section's in-file part. Example: with
        // VirtualAddress 0x1000 and RawOffset 0x400, rva 0x1010 maps to offset 0x410.
        if (rva < s.VirtualAddress || end > std::uint64_t{s.VirtualAddress} + inFile)
            continue;
        const std::uint64_t offset = std::uint64_t{s.RawOffset} + (rva - s.VirtualAddress);
        // The first section that holds the range decides. If its raw data runs past the file's
        // end, no later section is tried.
        if (offset + size > FileSize)
            return std::nullopt;
        return offset;
    }
    return std::nullopt;
}

std::optional<THeaders> ReadHeaders(const TByteSource& bytes) {
    THeaders h;
    h.FileSize = bytes.Size();
    std::uint8_t dos[64];
    if (!bytes.ReadAt(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z')
        return std::nullopt;
    h.PeOffset = Get32(dos + 0x3C);

    std::uint8_t fileHeader[4 + FileHeaderSize];
    if (!bytes.ReadAt(h.PeOffset, fileHeader, sizeof fileHeader) || std::memcmp(fileHeader, "PE\0\0", 4) != 0)
        return std::nullopt;
    h.Machine = Get16(fileHeader + 4);
    const std::uint16_t sectionCount = Get16(fileHeader + 6);
    h.OptionalSize = Get16(fileHeader + 20);
    h.Characteristics = Get16(fileHeader + 22);
    h.OptionalOffset = h.PeOffset + 4 + FileHeaderSize;
    // Capping the section count bounds the table read below. An optional header shorter than
    // PE32's fixed part cannot hold the fields read here.
    if (sectionCount > MaxSections || h.OptionalSize < OptionalFixed32)
        return std::nullopt;

    std::vector<std::uint8_t> opt(h.OptionalSize);
    if (!bytes.ReadAt(h.OptionalOffset, opt.data(), opt.size()))
        return std::nullopt;
    const std::uint16_t magic = Get16(opt.data());
    if (magic != MagicPe32 && magic != MagicPe32Plus)
        return std::nullopt;
    h.Is64 = magic == MagicPe32Plus;
    const std::uint16_t fixed = h.Is64 ? OptionalFixed64 : OptionalFixed32;
    // This check waits until the magic is known, because PE32+ needs 112 fixed bytes, not 96.
    if (h.OptionalSize < fixed)
        return std::nullopt;
    h.EntryPoint = Get32(opt.data() + 16);
    // ImageBase is 8 bytes wide in PE32+ and 4 in PE32, so it is read from a different offset in
    // each.
    h.ImageBase = h.Is64 ? Get64(opt.data() + 24) : Get32(opt.data() + 28);
    h.SectionAlignment = Get32(opt.data() + 32);
    h.FileAlignment = Get32(opt.data() + 36);
    h.SizeOfImage = Get32(opt.data() + 56);
    h.SizeOfHeaders = Get32(opt.data() + 60);
    h.CheckSum = Get32(opt.data() + 64);
    h.NumberOfRvaAndSizes = Get32(opt.data() + fixed - 4);
    // Example: if the header claims 16 directories but the optional header has only 40 bytes past
    // its fixed part, 5 are read.
    const std::uint32_t dirCount =
        std::min({h.NumberOfRvaAndSizes, MaxDirectories, std::uint32_t((h.OptionalSize - fixed) / 8)});
    for (std::uint32_t i = 0; i < dirCount; ++i) {
        const std::uint8_t* d = opt.data() + fixed + 8 * i;
        h.Directories.push_back({Get32(d), Get32(d + 4)});
    }

    std::vector<std::uint8_t> table(std::size_t{sectionCount} * SectionHeaderSize);
    if (!bytes.ReadAt(h.SectionTableOffset(), table.data(), table.size()))
        return std::nullopt;
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
        const std::uint8_t* p = table.data() + std::size_t{i} * SectionHeaderSize;
        TSection s;
        // The name is kept as 8 raw bytes.
        std::memcpy(s.Name.data(), p, 8);
        s.VirtualSize = Get32(p + 8);
        s.VirtualAddress = Get32(p + 12);
        s.RawSize = Get32(p + 16);
        s.RawOffset = Get32(p + 20);
        s.Characteristics = Get32(p + 36);
        h.Sections.push_back(s);
    }
    return h;
}

} // namespace keldrin::pe

// The resource directory of a Windows executable: icons, versions, string tables.
#include "formats/PeResources.h"

namespace keldrin::pe {

namespace {

// The high bit of an entry's target marks a subdirectory, and the same bit of its name field marks
// a named entry; the low 31 bits are then an offset from FBase, the start of the resource
// directory.
constexpr std::uint32_t SubdirectoryFlag = 0x80000000u;
constexpr std::uint32_t NameFlag = 0x80000000u;
// No resource name of a program comes near it.
constexpr std::size_t MaxNameUnits = 256;

} // namespace

// Fails in three steps, each with its own `failure` value: unreadable headers give NotExecutable,
// a resource directory RVA of 0 gives NoResources, and a 16-byte root header that maps outside the
// file gives Damaged. The result keeps a reference to `bytes`, so `bytes` must outlive it.
std::optional<TResources> TResources::Open(const TByteSource& bytes, TResourcesFailure& failure) {
    auto headers = ReadHeaders(bytes);
    if (!headers) {
        failure = TResourcesFailure::NotExecutable;
        return std::nullopt;
    }
    const TDataDirectory dir = headers->Directory(DirResource);
    if (dir.Rva == 0) {
        failure = TResourcesFailure::NoResources;
        return std::nullopt;
    }
    // The directory's own size field is often wrong; the tables need only the header here.
    const auto base = headers->RvaToOffset(dir.Rva, 16);
    if (!base) {
        failure = TResourcesFailure::Damaged;
        return std::nullopt;
    }
    return TResources(bytes, std::move(*headers), *base);
}

std::optional<std::vector<TResEntry>> TResources::Directory(std::uint32_t offset) const {
    std::uint8_t head[16];
    if (!FBytes.ReadAt(FBase + offset, head, sizeof head))
        return std::nullopt;
    // The named and numbered counts are summed in size_t, so there are at most 131070 entries and
    // `raw` holds at most 1048560 bytes. A short read fails the whole directory rather than
    // returning part of it. For example, 2 named and 3 numbered entries read 40 bytes from offset
    // + 16.
    const std::size_t count = std::size_t{Get16(head + 12)} + Get16(head + 14);
    std::vector<std::uint8_t> raw(count * 8);
    if (!FBytes.ReadAt(FBase + offset + 16, raw.data(), raw.size()))
        return std::nullopt;
    std::vector<TResEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t name = Get32(&raw[i * 8]);
        const std::uint32_t target = Get32(&raw[i * 8 + 4]);
        // A target of 0x80000120 becomes Subdirectory true with Offset 0x120; a name of 0x00000003
        // becomes the unnamed id 3.
        entries[i] = {name & ~NameFlag, (name & NameFlag) != 0, (target & SubdirectoryFlag) != 0,
                      target & ~SubdirectoryFlag};
    }
    return entries;
}

// Only a numbered subdirectory entry matches, so a data entry with that id is skipped. An empty
// vector, rather than nullopt, means the type is absent, which lets callers tell "no such type"
// from "unreadable tree".
std::optional<std::vector<TResEntry>> TResources::OfType(std::uint32_t type) const {
    const auto root = Directory(0);
    if (!root)
        return std::nullopt;
    for (const TResEntry& e : *root)
        if (!e.Named && e.NameOrId == type && e.Subdirectory)
            return Directory(e.Offset);
    return std::vector<TResEntry>{};
}

std::optional<std::vector<TResEntry>> TResources::OfNamedType(std::string_view name) const {
    const auto root = Directory(0);
    if (!root)
        return std::nullopt;
    // NameOf yields an optional, and comparing an empty optional with a string gives false, so an
    // unreadable name simply does not match.
    for (const TResEntry& e : *root)
        if (e.Named && e.Subdirectory && NameOf(e) == name)
            return Directory(e.Offset);
    return std::vector<TResEntry>{};
}

std::optional<std::string> TResources::NameOf(const TResEntry& entry) const {
    if (!entry.Named)
        return std::nullopt;
    std::uint8_t length[2];
    if (!FBytes.ReadAt(FBase + entry.NameOrId, length, sizeof length))
        return std::nullopt;
    // The cap keeps the read at 512 bytes or fewer; a length of 0 gives an empty name.
    const std::size_t units = Get16(length);
    if (units > MaxNameUnits)
        return std::nullopt;
    std::vector<std::uint8_t> raw(units * 2);
    if (!FBytes.ReadAt(FBase + entry.NameOrId + 2, raw.data(), raw.size()))
        return std::nullopt;
    std::string name;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint16_t unit = Get16(&raw[i * 2]);
        // Units from 0x80 up, surrogate halves included, each become a single '?'. For example,
        // the units 'A', U+00E9, 'B' read as "A?B".
        name.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return name;
}

std::optional<std::vector<std::uint8_t>> TResources::Data(const TResEntry& name,
                                                          std::uint32_t maxSize) const {
    // The name entry must lead to the language level. Only its first language is used, and that
    // entry must point at data, not at another directory.
    if (!name.Subdirectory)
        return std::nullopt;
    const auto languages = Directory(name.Offset);
    if (!languages || languages->empty() || languages->front().Subdirectory)
        return std::nullopt;
    std::uint8_t entry[16];
    if (!FBytes.ReadAt(FBase + languages->front().Offset, entry, sizeof entry))
        return std::nullopt;
    // A 16-byte data entry holds the RVA at byte 0 and the size at byte 4. Unlike the directory
    // offsets, this RVA is mapped through the headers, which check that all `size` bytes lie in
    // the file. Together with the `maxSize` test, this bounds the allocation.
    const std::uint32_t rva = Get32(entry);
    const std::uint32_t size = Get32(entry + 4);
    if (size == 0 || size > maxSize)
        return std::nullopt;
    const auto offset = FHeaders.RvaToOffset(rva, size);
    if (!offset)
        return std::nullopt;
    std::vector<std::uint8_t> data(size);
    if (!FBytes.ReadAt(*offset, data.data(), data.size()))
        return std::nullopt;
    return data;
}

} // namespace keldrin::pe

#include "formats/ExeIcons.h"

#include <cstdlib>
#include <cstring>
#include <vector>
#include <zlib.h>

#include "formats/IconImage.h"
#include "formats/PeFile.h"

namespace keldrin {

using pe::Get16;
using pe::Get32;

namespace {

constexpr std::uint32_t RtIcon = 3;
constexpr std::uint32_t RtGroupIcon = 14;
constexpr std::uint32_t SubdirectoryFlag = 0x80000000u;
constexpr std::uint32_t NameFlag = 0x80000000u;
constexpr std::size_t GroupHeaderSize = 6;
constexpr std::size_t GroupEntrySize = 14;
// The colour depth Windows asks for: that of a true-colour screen.
constexpr int ScreenDepth = 32;

struct TResEntry {
    std::uint32_t NameOrId = 0; // an id, or the name's offset when Named
    bool Named = false;
    bool Subdirectory = false;
    std::uint32_t Offset = 0; // relative to the start of the resource section
};

// The resource directory of one executable. Its tree has exactly three levels (type, name,
// language); it is walked only that deep, so a directory that points back at itself cannot loop.
class TResources {
public:
    // nullopt with `failure` set when the bytes are no executable, or have no resources to read.
    static std::optional<TResources> Open(const TByteSource& bytes, TIconFailure& failure) {
        const auto headers = pe::ReadHeaders(bytes);
        if (!headers) {
            failure = TIconFailure::NotExecutable;
            return std::nullopt;
        }
        const pe::TDataDirectory dir = headers->Directory(pe::DirResource);
        if (dir.Rva == 0) {
            failure = TIconFailure::NoIconResources;
            return std::nullopt;
        }
        // The directory's own size field is often wrong; the tables need only the header here.
        const auto base = headers->RvaToOffset(dir.Rva, 16);
        if (!base) {
            failure = TIconFailure::DamagedResources;
            return std::nullopt;
        }
        return TResources(bytes, *headers, *base);
    }

    // The entries of the directory at `offset`; nullopt when it does not lie in the file.
    std::optional<std::vector<TResEntry>> Directory(std::uint32_t offset) const {
        std::uint8_t head[16];
        if (!FBytes.ReadAt(FBase + offset, head, sizeof head))
            return std::nullopt;
        const std::size_t count = std::size_t{Get16(head + 12)} + Get16(head + 14);
        std::vector<std::uint8_t> raw(count * 8);
        if (!FBytes.ReadAt(FBase + offset + 16, raw.data(), raw.size()))
            return std::nullopt;
        std::vector<TResEntry> entries(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t name = Get32(&raw[i * 8]);
            const std::uint32_t target = Get32(&raw[i * 8 + 4]);
            entries[i] = {name & ~NameFlag, (name & NameFlag) != 0, (target & SubdirectoryFlag) != 0,
                          target & ~SubdirectoryFlag};
        }
        return entries;
    }

    // The named and numbered entries below the type `type`, in directory order (none when the type is
    // missing); nullopt when the tree does not lie in the file.
    std::optional<std::vector<TResEntry>> OfType(std::uint32_t type) const {
        const auto root = Directory(0);
        if (!root)
            return std::nullopt;
        for (const TResEntry& e : *root)
            if (!e.Named && e.NameOrId == type && e.Subdirectory)
                return Directory(e.Offset);
        return std::vector<TResEntry>{};
    }

    // The data of the first language of a name entry; nullopt when it is missing, outside the file or
    // larger than maxSize.
    std::optional<std::vector<std::uint8_t>> Data(const TResEntry& name, std::uint32_t maxSize) const {
        if (!name.Subdirectory)
            return std::nullopt;
        const auto languages = Directory(name.Offset);
        if (!languages || languages->empty() || languages->front().Subdirectory)
            return std::nullopt;
        std::uint8_t entry[16];
        if (!FBytes.ReadAt(FBase + languages->front().Offset, entry, sizeof entry))
            return std::nullopt;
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

private:
    TResources(const TByteSource& bytes, pe::THeaders headers, std::uint64_t base)
        : FBytes(bytes), FHeaders(std::move(headers)), FBase(base) {}

    const TByteSource& FBytes;
    pe::THeaders FHeaders;
    std::uint64_t FBase;
};

struct TGroupEntry {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
    std::uint16_t Id = 0;
};

std::vector<TGroupEntry> ParseGroup(const std::vector<std::uint8_t>& data) {
    if (data.size() < GroupHeaderSize || Get16(&data[0]) != 0 || Get16(&data[2]) != 1)
        return {};
    const std::size_t count = Get16(&data[4]);
    if (data.size() < GroupHeaderSize + count * GroupEntrySize)
        return {};
    std::vector<TGroupEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &data[GroupHeaderSize + i * GroupEntrySize];
        // A stored size of 0 means 256.
        entries.push_back({p[0] == 0 ? 256 : p[0], p[1] == 0 ? 256 : p[1], Get16(p + 6), Get16(p + 12)});
    }
    return entries;
}

// Windows' choice of the image for a wanted size: the smallest distance in width plus height, and
// among the images at that distance the colour depth nearest to the screen's, the first on a tie.
int PickImage(const std::vector<TGroupEntry>& entries, int wanted) {
    int bestDistance = -1;
    for (const TGroupEntry& e : entries) {
        const int d = std::abs(e.Width - wanted) + std::abs(e.Height - wanted);
        if (bestDistance < 0 || d < bestDistance)
            bestDistance = d;
    }
    int best = -1;
    int bestColour = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TGroupEntry& e = entries[i];
        if (std::abs(e.Width - wanted) + std::abs(e.Height - wanted) != bestDistance)
            continue;
        const int colour = std::abs(ScreenDepth - e.BitCount);
        if (best < 0 || colour < bestColour) {
            best = static_cast<int>(i);
            bestColour = colour;
        }
    }
    return best;
}

struct TImageShape {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
    int Colours = 0;
};

std::uint32_t GetBig32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A PNG image: the signature, a header chunk first, image data, an end chunk, and every chunk's
// length and checksum right. The pixels are left to the decoder.
std::optional<TImageShape> CheckPng(const std::vector<std::uint8_t>& d) {
    if (!IsPngImage(d))
        return std::nullopt;
    TImageShape shape;
    bool sawData = false;
    for (std::size_t at = 8, index = 0;; ++index) {
        if (d.size() - at < 12)
            return std::nullopt;
        const std::uint32_t length = GetBig32(&d[at]);
        if (length > d.size() - at - 12)
            return std::nullopt;
        const std::uint8_t* type = &d[at + 4];
        if (crc32(0, type, length + 4) != GetBig32(type + 4 + length))
            return std::nullopt;
        if (index == 0) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return std::nullopt;
            const std::uint32_t w = GetBig32(type + 4), h = GetBig32(type + 8);
            if (w == 0 || h == 0 || w > 256 || h > 256)
                return std::nullopt;
            shape = {static_cast<int>(w), static_cast<int>(h), 32, 0};
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            sawData = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return sawData ? std::optional(shape) : std::nullopt;
        }
        at += 12 + std::size_t{length};
    }
}

// A device-independent bitmap as icons carry it (colour image, palette, mask): it counts when it
// decodes, so that what is handed out can always be shown.
std::optional<TImageShape> CheckDib(const std::vector<std::uint8_t>& d) {
    const auto image = DecodeIconBitmap(d.data(), d.size());
    if (!image)
        return std::nullopt;
    const int bits = Get16(&d[14]);
    return TImageShape{image->Width, image->Height, bits, bits < 8 ? 1 << bits : 0};
}

// The image `id` as a one-image .ico file, or nullopt when it is missing or damaged.
std::optional<TIcon> ReadIconImage(const TResources& res, const std::vector<TResEntry>& images,
                                   std::uint16_t id) {
    for (const TResEntry& e : images) {
        if (e.Named || e.NameOrId != id)
            continue;
        auto data = res.Data(e, MaxIconImageBytes);
        if (!data)
            return std::nullopt;
        auto shape = CheckPng(*data);
        if (!shape)
            shape = CheckDib(*data);
        if (!shape)
            return std::nullopt;
        return MakeIcon(*data, shape->Width, shape->Height, shape->BitCount, shape->Colours);
    }
    return std::nullopt;
}

} // namespace

std::string IconFailureText(TIconFailure failure, int position) {
    switch (failure) {
    case TIconFailure::None:
        return {};
    case TIconFailure::Missing:
        return "there is no such file";
    case TIconFailure::Unreadable:
        return "it cannot be read";
    case TIconFailure::NotExecutable:
        return "it is not a Windows executable";
    case TIconFailure::NoIconResources:
        return "it has no icon resources";
    case TIconFailure::DamagedResources:
        return "its icon resources are damaged";
    case TIconFailure::NoIconAtPosition:
        return "there is no icon at position " + std::to_string(position);
    }
    return {};
}

TExtractedIcons ExtractIcons(const TByteSource& exe, int position) {
    TExtractedIcons result;
    auto fail = [&](TIconFailure failure) {
        result.Failure = failure;
        return result;
    };
    const auto res = TResources::Open(exe, result.Failure);
    if (!res)
        return result;
    const auto groups = res->OfType(RtGroupIcon);
    if (!groups)
        return fail(TIconFailure::DamagedResources);
    if (groups->empty())
        return fail(TIconFailure::NoIconResources);
    if (position < 0 || static_cast<std::size_t>(position) >= groups->size())
        return fail(TIconFailure::NoIconAtPosition);
    const auto groupData =
        res->Data((*groups)[static_cast<std::size_t>(position)], GroupHeaderSize + 0xFFFF * GroupEntrySize);
    if (!groupData)
        return fail(TIconFailure::DamagedResources);
    const auto entries = ParseGroup(*groupData);
    if (entries.empty())
        return fail(TIconFailure::DamagedResources);
    const auto images = res->OfType(RtIcon).value_or(std::vector<TResEntry>{});
    const int large = PickImage(entries, LargeIconSize);
    const int smallest = PickImage(entries, SmallIconSize);
    result.Large = ReadIconImage(*res, images, entries[static_cast<std::size_t>(large)].Id);
    result.Small = ReadIconImage(*res, images, entries[static_cast<std::size_t>(smallest)].Id);
    if (!result.Large && !result.Small)
        result.Failure = TIconFailure::DamagedResources;
    return result;
}

} // namespace keldrin

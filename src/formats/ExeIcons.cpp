// The icon of a Windows executable (its first icon group's best image), and why there is none.
#include "formats/ExeIcons.h"

#include <cstdlib>
#include <cstring>
#include <vector>
#include <zlib.h>

#include "formats/IconImage.h"
#include "formats/PeFile.h"
#include "formats/PeResources.h"

namespace keldrin {

using pe::Get16;
using pe::Get32;
using pe::RtGroupIcon;
using pe::RtIcon;
using pe::TResEntry;
using pe::TResources;

namespace {

constexpr std::size_t GroupHeaderSize = 6;
constexpr std::size_t GroupEntrySize = 14;
// The colour depth Windows asks for: that of a true-colour screen.
constexpr int ScreenDepth = 32;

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
    pe::TResourcesFailure failure{};
    const auto res = TResources::Open(exe, failure);
    if (!res)
        return fail(failure == pe::TResourcesFailure::NotExecutable ? TIconFailure::NotExecutable
                    : failure == pe::TResourcesFailure::NoResources ? TIconFailure::NoIconResources
                                                                    : TIconFailure::DamagedResources);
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

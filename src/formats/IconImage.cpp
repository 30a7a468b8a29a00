// The images of icons: .ico bitmaps (with their masks) decoded to RGBA, and icons made of them.
#include "formats/IconImage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <zlib.h>

#include "formats/PeFile.h"

namespace keldrin {

using pe::Get16;
using pe::Get32;

namespace {

// An .ico file of one image: the directory's header (6 bytes), its one entry (16), then the image.
constexpr std::size_t IcoDirectorySize = 6;
constexpr std::size_t IcoEntrySize = 16;
// A one-image .ico file's image starts 22 bytes in (6 + 16), where MakeIcon writes it and
// IconImageBytes looks for it.
constexpr std::size_t IcoHeaderSize = IcoDirectorySize + IcoEntrySize;

// Bytes per bitmap row, rounded up to whole 4-byte units: a 20-pixel row at 4 bits is 80 bits, (80
// + 31) / 32 = 3 units, 12 bytes; its 1-bit mask row is (20 + 31) / 32 = 1 unit, 4 bytes.
std::uint32_t Stride(std::uint32_t width, std::uint32_t bits) {
    return ((width * bits + 31) / 32) * 4;
}

// The 8-bit value of the bits of a pixel selected by a mask; the mask's shift and width are found once
// per image, not per pixel.
class TChannel {
public:
    // The shift is the mask's lowest set bit and FMax is the mask moved down to bit 0: 0x03E0
    // gives shift 5 and FMax 31. A zero mask keeps FMax 0, so every value reads as 0.
    explicit TChannel(std::uint32_t mask) : FMask(mask) {
        if (mask == 0)
            return;
        while (((mask >> FShift) & 1) == 0)
            ++FShift;
        FMax = mask >> FShift;
    }
    // Scales the field to 0..255 with rounding: for a 5-bit field, 31 gives (31 * 255 + 15) / 31 =
    // 255 and 16 gives (4080 + 15) / 31 = 132. An 8-bit field is taken as it is.
    std::uint8_t operator()(std::uint32_t value) const {
        if (FMax == 255)
            return static_cast<std::uint8_t>((value & FMask) >> FShift);
        if (FMax == 0)
            return 0;
        return static_cast<std::uint8_t>((std::uint64_t{(value & FMask) >> FShift} * 255 + FMax / 2) / FMax);
    }

private:
    std::uint32_t FMask;
    int FShift = 0;
    std::uint64_t FMax = 0;
};

// PNG stores its numbers most significant byte first.
void AppendBig32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The checksum covers the chunk's type and data, not its length.
void AppendChunk(std::string& out, const char* type, const std::string& data) {
    AppendBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
    AppendBig32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

// Reads a bitmap info header of at least 40 bytes; each size and offset is checked against `size`
// before any pixel is read, and any failed check gives nullopt.
std::optional<TRgbaImage> DecodeIconBitmap(const std::uint8_t* d, std::size_t size) {
    if (size < 40)
        return std::nullopt;
    const std::uint32_t headerSize = Get32(d);
    const auto width = static_cast<std::int32_t>(Get32(d + 4));
    const auto doubleHeight = static_cast<std::int32_t>(Get32(d + 8));
    const std::uint16_t bits = Get16(d + 14);
    const std::uint32_t compression = Get32(d + 16);
    const std::uint32_t used = Get32(d + 32);
    // The stored height counts the mask's rows too: 1 leaves an image of no rows.
    if (headerSize < 40 || headerSize > size || width <= 0 || width > 256 || doubleHeight < 2 ||
        doubleHeight / 2 > 256 || Get16(d + 12) != 1)
        return std::nullopt;
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(doubleHeight / 2);

    // The offset just past the header, where a 40-byte header's colour masks or else the palette
    // begin.
    std::uint64_t at = headerSize;
    std::array<std::uint32_t, 3> masks{};
    // Without bit-field compression, 16-bit pixels are 5-5-5 and 24- and 32-bit pixels are 8-8-8;
    // other depths keep zero masks.
    if (bits == 16)
        masks = {0x7C00, 0x03E0, 0x001F};
    else if (bits == 32 || bits == 24)
        masks = {0xFF0000, 0x00FF00, 0x0000FF};
    // With bit fields the three masks follow a 40-byte header and push the palette back 12 bytes;
    // a longer header holds them itself, at offset 40.
    if (compression == 3 && (bits == 16 || bits == 32)) {
        const std::uint64_t maskAt = headerSize == 40 ? at : 40;
        if (maskAt + 12 > size)
            return std::nullopt;
        for (int i = 0; i < 3; ++i)
            masks[static_cast<std::size_t>(i)] = Get32(d + maskAt + 4 * i);
        if (headerSize == 40)
            at += 12;
    } else if (compression != 0) {
        return std::nullopt;
    }
    // Alpha lives in the bits no colour uses, unless a longer header names its own mask.
    std::uint32_t alphaMask = bits == 32 ? ~(masks[0] | masks[1] | masks[2]) : 0;
    // A header of 56 bytes or more holds its own alpha mask at offset 52, which replaces the
    // unused bits.
    if (bits == 32 && compression == 3 && headerSize >= 56)
        alphaMask = Get32(d + 52);
    // An indexed image with no stated count has a full palette: 4 bits and 0 give 16 entries.
    std::uint32_t colours = 0;
    if (bits == 1 || bits == 4 || bits == 8)
        colours = used != 0 ? used : (1u << bits);
    else if (bits == 16 || bits == 24 || bits == 32)
        colours = used; // an optional table that the pixels do not use
    else
        return std::nullopt;
    if (colours > 256)
        return std::nullopt;
    const std::uint32_t colourStride = Stride(w, bits), maskStride = Stride(w, 1);
    // Summed in 64 bits so the total cannot wrap: palette, colour rows and mask rows must all lie
    // within `size`.
    if (at + std::uint64_t{colours} * 4 + std::uint64_t{colourStride} * h + std::uint64_t{maskStride} * h >
        size)
        return std::nullopt;
    const std::uint8_t* palette = d + at;
    const std::uint8_t* colourRows = palette + std::size_t{colours} * 4;
    const std::uint8_t* maskRows = colourRows + std::size_t{colourStride} * h;

    const TChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(alphaMask);
    // The image's height is half the stored one; the other half is the mask.
    TRgbaImage image{width, doubleHeight / 2, std::vector<std::uint8_t>(std::size_t{w} * h * 4)};
    bool anyAlpha = false;
    for (std::uint32_t y = 0; y < h; ++y) {
        // Row y of the output comes from stored row h - 1 - y.
        const std::uint8_t* row = colourRows + std::size_t{h - 1 - y} * colourStride; // stored bottom-up
        std::uint8_t* out = &image.Pixels[std::size_t{y} * w * 4];
        for (std::uint32_t x = 0; x < w; ++x, out += 4) {
            std::uint32_t value = 0;
            if (bits <= 8) {
                const std::uint32_t bit = x * bits;
                // Indexes are packed from the high bits down: at 4 bits, pixel 3 starts at bit 12,
                // so it is the low half of byte 1.
                const std::uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index past the palette rejects the whole image.
                if (index >= colours)
                    return std::nullopt;
                const std::uint8_t* c = palette + 4 * index;
                // Palette entries are stored blue, green, red; indexed pixels are opaque until the
                // mask is applied.
                out[0] = c[2], out[1] = c[1], out[2] = c[0], out[3] = 255;
                continue;
            }
            if (bits == 16)
                value = Get16(row + 2 * x);
            else if (bits == 24)
                value =
                    row[3 * x] | (std::uint32_t{row[3 * x + 1]} << 8) | (std::uint32_t{row[3 * x + 2]} << 16);
            else
                value = Get32(row + 4 * x);
            out[0] = red(value);
            out[1] = green(value);
            out[2] = blue(value);
            out[3] = alphaMask != 0 ? alpha(value) : 255;
            // Set only by a non-zero alpha, so an all-zero alpha channel still falls back to the
            // mask.
            anyAlpha = anyAlpha || (alphaMask != 0 && out[3] != 0);
        }
    }
    // A 32-bit image whose alpha channel is all zero is an old one that relies on the mask, as is
    // every image of fewer bits.
    if (!anyAlpha) {
        // A set mask bit, read from the high bit down, makes the pixel transparent; a clear one
        // makes it opaque.
        for (std::uint32_t y = 0; y < h; ++y) {
            const std::uint8_t* row = maskRows + std::size_t{h - 1 - y} * maskStride;
            for (std::uint32_t x = 0; x < w; ++x)
                image.Pixels[(std::size_t{y} * w + x) * 4 + 3] = (row[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
        }
    }
    return image;
}

// Each row is preceded by filter byte 0 and all rows go into one IDAT chunk.
std::string EncodePng(const TRgbaImage& image) {
    const auto w = static_cast<std::size_t>(image.Width), h = static_cast<std::size_t>(image.Height);
    std::string raw;
    raw.reserve(h * (w * 4 + 1));
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(0); // no filter
        raw.append(reinterpret_cast<const char*>(&image.Pixels[y * w * 4]), w * 4);
    }
    // compressBound gives a buffer large enough for any input; compress2 sets packedSize to the
    // bytes written.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    std::string header;
    AppendBig32(header, static_cast<std::uint32_t>(w));
    AppendBig32(header, static_cast<std::uint32_t>(h));
    // Completes the 13-byte IHDR data after width and height.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits per channel, RGBA, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", "");
    return png;
}

// The directory's reserved bytes and the entry's reserved byte stay zero from the vector's
// initialisation; the image's offset is always 22.
TIcon MakeIcon(std::span<const std::uint8_t> image, int width, int height, int bitCount, int colours) {
    std::vector<std::uint8_t> ico(IcoHeaderSize + image.size());
    std::uint8_t* p = ico.data();
    pe::Put16(p + 2, 1); // an icon, not a cursor
    pe::Put16(p + 4, 1); // one image
    p += IcoDirectorySize;
    p[0] = static_cast<std::uint8_t>(width % 256); // 256 is stored as 0
    p[1] = static_cast<std::uint8_t>(height % 256);
    // The colour count is stored modulo 256, so 256 or more colours read as 0.
    p[2] = static_cast<std::uint8_t>(colours % 256);
    pe::Put16(p + 4, 1);
    pe::Put16(p + 6, static_cast<std::uint16_t>(bitCount));
    pe::Put32(p + 8, static_cast<std::uint32_t>(image.size()));
    pe::Put32(p + 12, static_cast<std::uint32_t>(IcoHeaderSize));
    std::copy(image.begin(), image.end(), ico.begin() + IcoHeaderSize);
    return TIcon(std::move(ico), width, height);
}

// Relies on the image starting at 22 bytes, as MakeIcon lays it out; an icon with nothing after
// the header gives an empty span.
std::span<const std::uint8_t> IconImageBytes(const TIcon& icon) {
    const auto& ico = icon.IcoData();
    if (ico.size() <= IcoHeaderSize)
        return {};
    return std::span(ico).subspan(IcoHeaderSize);
}

bool IsPngImage(std::span<const std::uint8_t> image) {
    return image.size() >= 8 && std::memcmp(image.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

// A PNG image is returned byte for byte, unchecked; a bitmap is decoded and encoded as a new PNG.
std::optional<std::string> IconToPng(const TIcon& icon) {
    const auto image = IconImageBytes(icon);
    if (image.empty())
        return std::nullopt;
    if (IsPngImage(image))
        return std::string(reinterpret_cast<const char*>(image.data()), image.size());
    const auto rgba = DecodeIconBitmap(image.data(), image.size());
    if (!rgba)
        return std::nullopt;
    return EncodePng(*rgba);
}

} // namespace keldrin

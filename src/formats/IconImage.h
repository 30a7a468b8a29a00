// The images of icons: .ico bitmaps (with their masks) decoded to RGBA, and icons made of them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/Icon.h"

namespace keldrin {

// Straight (not premultiplied) RGBA pixels, rows top to bottom.
struct TRgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

// An icon holding one image (a bitmap or a PNG file, as an .ico file stores it) of the given shape.
TIcon MakeIcon(std::span<const std::uint8_t> image, int width, int height, int bitCount, int colours);
// The bytes of the icon's one image (after the .ico file's directory); empty for an empty icon.
std::span<const std::uint8_t> IconImageBytes(const TIcon& icon);
// Whether image bytes are a PNG file rather than a bitmap.
bool IsPngImage(std::span<const std::uint8_t> image);

// The icon's image as a PNG file: a PNG-compressed image as it is stored, a bitmap image decoded
// (palette, colour masks, and the transparency of its alpha channel or else its mask) and encoded.
// Nullopt for an empty icon or an image that cannot be decoded.
std::optional<std::string> IconToPng(const TIcon& icon);

// The pixels of a bitmap icon image (the part of an .ico file after its directory); nullopt for a PNG
// image or damaged data.
std::optional<TRgbaImage> DecodeIconBitmap(const std::uint8_t* data, std::size_t size);

std::string EncodePng(const TRgbaImage& image);

} // namespace keldrin

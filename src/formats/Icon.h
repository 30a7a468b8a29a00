// TIcon: Windows' icon object as one image in an .ico file's bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace keldrin {

// Stands in for Windows' icon object: one image, held as a one-image .ico file that an image
// decoder (Qt's ico plugin) reads. An empty icon has no image.
class TIcon {
public:
    TIcon() = default;
    TIcon(std::vector<std::uint8_t> icoData, int width, int height)
        : FData(std::move(icoData)), FWidth(width), FHeight(height) {}

    bool Empty() const { return FData.empty(); }
    const std::vector<std::uint8_t>& IcoData() const { return FData; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    std::vector<std::uint8_t> FData;
    int FWidth = 0;
    int FHeight = 0;
};

} // namespace keldrin

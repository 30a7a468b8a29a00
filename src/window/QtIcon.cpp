#include "window/QtIcon.h"

#include <cstring>

#include "platform/IconImage.h"

namespace keldrin {

QImage IconToImage(const TIcon& icon) {
    constexpr std::size_t header = 6 + 16;
    const auto& ico = icon.IcoData();
    if (ico.size() <= header)
        return {};
    const std::uint8_t* data = ico.data() + header;
    const std::size_t size = ico.size() - header;
    if (size >= 8 && std::memcmp(data, "\x89PNG", 4) == 0)
        return QImage::fromData(data, static_cast<int>(size), "PNG");
    const auto rgba = DecodeIconBitmap(data, size);
    if (!rgba)
        return {};
    QImage image(rgba->Width, rgba->Height, QImage::Format_RGBA8888);
    for (int y = 0; y < rgba->Height; ++y)
        std::memcpy(image.scanLine(y), &rgba->Pixels[static_cast<std::size_t>(y) * rgba->Width * 4],
                    static_cast<std::size_t>(rgba->Width) * 4);
    return image;
}

} // namespace keldrin

// Icons for Qt: an executable's icon as a QImage, masks applied as Windows applies them.
#include "window/QtIcon.h"

#include <cstring>

#include "formats/IconImage.h"

namespace keldrin {

QImage IconToImage(const TIcon& icon) {
    const auto data = IconImageBytes(icon);
    if (data.empty())
        return {};
    if (IsPngImage(data))
        return QImage::fromData(data.data(), static_cast<int>(data.size()), "PNG");
    const auto rgba = DecodeIconBitmap(data.data(), data.size());
    if (!rgba)
        return {};
    QImage image(rgba->Width, rgba->Height, QImage::Format_RGBA8888);
    for (int y = 0; y < rgba->Height; ++y)
        std::memcpy(image.scanLine(y), &rgba->Pixels[static_cast<std::size_t>(y) * rgba->Width * 4],
                    static_cast<std::size_t>(rgba->Width) * 4);
    return image;
}

} // namespace keldrin

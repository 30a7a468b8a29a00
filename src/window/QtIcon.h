// Icons for Qt: an executable's icon as a QImage, masks applied as Windows applies them.
#pragma once

#include <QImage>

#include "formats/Icon.h"

namespace keldrin {

// The icon's image for Qt; a null image for an empty icon or one that cannot be decoded. A bitmap
// image is decoded by our own reader, which, like Windows, applies the mask of a 24-bit image (Qt's
// ico plugin leaves those opaque); a PNG image goes to Qt.
QImage IconToImage(const TIcon& icon);

} // namespace keldrin

// What the window does with an icon: hand its blob to Qt's ico plugin. Qt must decode it to the very
// pixels that Qt decodes from the same image in the .ico file that went into the executable.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "formats/ExeIcons.h"
#include "formats/IconImage.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

QImage Decode(const std::vector<std::uint8_t>& data, const char* format) {
    return QImage::fromData(QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())),
                            format);
}

// Qt's decode of image `index` of an .ico file.
QImage DecodeFromIco(const std::vector<std::uint8_t>& ico, int index) {
    QByteArray bytes(reinterpret_cast<const char*>(ico.data()), qsizetype(ico.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ICO");
    EXPECT_TRUE(reader.jumpToImage(index));
    return reader.read();
}

// Equal pixels, compared premultiplied: the colour of a see-through pixel does not count, and Qt
// keeps partly see-through pixels premultiplied, which rounds their straight colour. With withAlpha
// false only the colours of opaque-by-colour pixels are compared.
void ExpectSamePixels(QImage a, QImage b, bool withAlpha = true) {
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    ASSERT_EQ(a.size(), b.size());
    const auto format = withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    a = a.convertToFormat(format);
    b = b.convertToFormat(format);
    int differences = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && differences++ == 0)
                ADD_FAILURE() << "first difference at " << x << "," << y << ": " << std::hex << a.pixel(x, y)
                              << " vs " << b.pixel(x, y);
    EXPECT_EQ(differences, 0);
}

} // namespace

TEST(IconDecode, QtDecodesTheBlobToTheImageOfTheExecutable) {
    struct TCase {
        const char* Exe;
        int Position;
        const char* Ico;
    };
    for (const TCase& c : {TCase{"icons.exe", 0, "main.ico"}, TCase{"icons64.exe", 0, "main.ico"},
                           TCase{"icons.exe", 1, "png.ico"}, TCase{"icons.exe", 2, "large-only.ico"}}) {
        const auto ico = Fixture(c.Ico);
        const auto sources = IcoImages(ico);
        const TExtractedIcons got = ExtractIcons(TMemoryBytes(Fixture(c.Exe)), c.Position);
        for (const auto* icon : {&*got.Large, &*got.Small}) {
            SCOPED_TRACE(std::string(c.Exe) + " #" + std::to_string(c.Position) + " " +
                         std::to_string(icon->Width()));
            const auto image = IcoImages(icon->IcoData()).at(0);
            int index = 0;
            while (index < int(sources.size()) && sources[std::size_t(index)].Data != image.Data)
                ++index;
            ASSERT_LT(index, int(sources.size()));
            const QImage fromBlob = Decode(icon->IcoData(), "ICO");
            EXPECT_EQ(fromBlob.width(), icon->Width());
            ExpectSamePixels(fromBlob, DecodeFromIco(ico, index));
        }
    }
}

// The PNG that `keldrin icon` writes shows what the window shows.
TEST(IconDecode, PngOutputMatchesQtsDecodeOfEveryDepth) {
    for (const char* name : {"main.ico", "large-only.ico", "png.ico"}) {
        const auto ico = Fixture(name);
        const auto images = IcoImages(ico);
        for (std::size_t i = 0; i < images.size(); ++i) {
            SCOPED_TRACE(std::string(name) + " #" + std::to_string(i));
            std::vector<std::uint8_t> blob(ico.begin(), ico.begin() + 6);
            blob[4] = 1;
            blob.insert(blob.end(), ico.begin() + 6 + 16 * std::ptrdiff_t(i),
                        ico.begin() + 6 + 16 * std::ptrdiff_t(i) + 12);
            const std::uint8_t offset[4] = {22, 0, 0, 0};
            blob.insert(blob.end(), offset, offset + 4);
            blob.insert(blob.end(), images[i].Data.begin(), images[i].Data.end());
            const auto png = IconToPng(TIcon(blob, images[i].Width, images[i].Height));
            ASSERT_TRUE(png);
            // Qt's ico plugin ignores the mask of a 24-bit image, which Windows applies (and so do
            // we); for those only the colours can be compared.
            const bool withAlpha = images[i].Bits != 24;
            ExpectSamePixels(Decode(std::vector<std::uint8_t>(png->begin(), png->end()), "PNG"),
                             DecodeFromIco(ico, int(i)), withAlpha);
        }
    }
}

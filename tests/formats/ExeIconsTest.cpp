#include "formats/ExeIcons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "formats/IconImage.h"
#include "formats/PeFile.h"
#include "project/ProjectInfos.h"
#include "TestSupport.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Where the bytes of `image` stand inside `exe`.
std::size_t Find(const std::vector<std::uint8_t>& exe, const std::vector<std::uint8_t>& image) {
    const auto at = std::search(exe.begin(), exe.end(), image.begin(), image.end());
    EXPECT_NE(at, exe.end());
    return static_cast<std::size_t>(at - exe.begin());
}

TExtractedIcons Extract(const std::vector<std::uint8_t>& exe, int position) {
    return ExtractIcons(TMemoryBytes(exe), position);
}

// A source that counts what is read from it, for the proof that a huge file is not read whole.
class TCountingBytes final : public TByteSource {
public:
    TCountingBytes(const std::vector<std::uint8_t>& head, std::uint64_t size) : FHead(head), FSize(size) {}
    std::uint64_t Size() const override { return FSize; }
    bool ReadAt(std::uint64_t offset, void* buf, std::size_t count) const override {
        if (offset > FSize || count > FSize - offset)
            return false;
        Read += count;
        auto* out = static_cast<std::uint8_t*>(buf);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = offset + i < FHead.size() ? FHead[offset + i] : 0;
        return true;
    }
    mutable std::uint64_t Read = 0;

private:
    const std::vector<std::uint8_t>& FHead;
    std::uint64_t FSize;
};

} // namespace

// Which image Windows' rule picks (nearest size, then deepest colour), and that the blob carries that
// image's bytes exactly as the .ico file that went into the executable holds them.
TEST(ExeIcons, PicksTheImageForEachSizeAndKeepsItsBytes) {
    struct TCase {
        const char* Exe;
        int Position;
        const char* Ico;
        int LargeSize, LargeBits, SmallSize, SmallBits;
    };
    const TCase cases[] = {
        {"icons.exe", 0, "main.ico", 32, 32, 16, 8},
        {"icons64.exe", 0, "main.ico", 32, 32, 16, 8},
        {"icons.exe", 1, "png.ico", 256, 32, 256, 32}, // named group first, then 2, then 5
        {"icons.exe", 2, "large-only.ico", 32, 24, 32, 24},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Exe) + " #" + std::to_string(c.Position));
        const auto exe = Fixture(c.Exe);
        const auto images = IcoImages(Fixture(c.Ico));
        const TExtractedIcons got = Extract(exe, c.Position);
        ASSERT_TRUE(got.Large && got.Small);
        EXPECT_EQ(got.Count(), 2);
        struct TWanted {
            const TIcon* Icon;
            int Size, Bits;
        };
        for (const TWanted& wanted : {TWanted{&*got.Large, c.LargeSize, c.LargeBits},
                                      TWanted{&*got.Small, c.SmallSize, c.SmallBits}}) {
            const TIcon* icon = wanted.Icon;
            const int size = wanted.Size, bits = wanted.Bits;
            EXPECT_EQ(icon->Width(), size);
            EXPECT_EQ(icon->Height(), size);
            const auto& blob = icon->IcoData();
            const auto inBlob = IcoImages(blob);
            ASSERT_EQ(inBlob.size(), 1u);
            EXPECT_EQ(inBlob[0].Bits, bits);
            const auto source = std::find_if(images.begin(), images.end(), [&](const TIcoImage& i) {
                return i.Width == size && i.Bits == bits;
            });
            ASSERT_NE(source, images.end());
            EXPECT_EQ(inBlob[0].Data, source->Data);
        }
    }
}

TEST(ExeIcons, NothingWithoutAGroupAtThePosition) {
    EXPECT_EQ(Extract(Fixture("icons.exe"), 2).Failure, TIconFailure::None);
    EXPECT_EQ(Extract(Fixture("noicon.exe"), 0).Count(), 0);
    EXPECT_EQ(Extract(Fixture("noicon.exe"), 0).Failure, TIconFailure::NoIconResources);
    EXPECT_EQ(Extract(Fixture("icons.exe"), 3).Count(), 0);
    EXPECT_EQ(Extract(Fixture("icons.exe"), 3).Failure, TIconFailure::NoIconAtPosition);
    EXPECT_EQ(Extract(Fixture("icons.exe"), -1).Failure, TIconFailure::NoIconAtPosition);
    const std::string mz = "MZ but nothing else";
    const std::vector<std::uint8_t> text(mz.begin(), mz.end());
    EXPECT_EQ(Extract(text, 0).Count(), 0);
    EXPECT_EQ(Extract(text, 0).Failure, TIconFailure::NotExecutable);
    EXPECT_EQ(Extract({}, 0).Failure, TIconFailure::NotExecutable);
}

TEST(ExeIcons, ADamagedImageIsNotObtained) {
    const auto images = IcoImages(Fixture("main.ico"));
    const auto& small = images[1]; // 16x16, 8 bits: the small pick
    const auto& large = images[4]; // 32x32, 32 bits: the large pick
    auto exe = Fixture("icons.exe");
    const std::size_t smallAt = Find(exe, small.Data), largeAt = Find(exe, large.Data);

    exe[smallAt + 12] = 2; // two colour planes: no icon bitmap has them
    TExtractedIcons got = Extract(exe, 0);
    EXPECT_FALSE(got.Small);
    ASSERT_TRUE(got.Large);
    EXPECT_EQ(got.Large->Width(), 32);

    pe::Put32(&exe[largeAt + 8], 0x7FFFFFFE); // a height far beyond the data
    EXPECT_EQ(Extract(exe, 0).Count(), 0);
    EXPECT_EQ(Extract(exe, 0).Failure, TIconFailure::DamagedResources);

    // A PNG image with one wrong bit fails its checksum.
    auto png = Fixture("icons.exe");
    png[Find(png, IcoImages(Fixture("png.ico"))[0].Data) + 40] ^= 1;
    EXPECT_EQ(Extract(png, 1).Count(), 0);
}

TEST(ExeIcons, DamagedHeadersAndTablesGiveNothingAndNeverCrash) {
    const auto good = Fixture("icons.exe");
    const auto headers = pe::ReadHeaders(TMemoryBytes(good));
    ASSERT_TRUE(headers);
    const std::size_t resource = *headers->RvaToOffset(headers->Directory(pe::DirResource).Rva, 16);

    struct TDamage {
        const char* What;
        std::size_t At;
        std::uint32_t Value;
        TIconFailure Failure;
    };
    const TDamage damages[] = {
        {"PE signature", headers->PeOffset, 0, TIconFailure::NotExecutable},
        {"PE offset past the end", 0x3C, 0xFFFFFFF0u, TIconFailure::NotExecutable},
        {"optional header magic", headers->OptionalOffset, 0x999, TIconFailure::NotExecutable},
        {"section count beyond the loader's limit", headers->PeOffset + 6, 0xFFFF,
         TIconFailure::NotExecutable},
        {"resource directory outside every section", headers->OptionalOffset + 96 + 16, 0x7FFFFFF0u,
         TIconFailure::DamagedResources},
        {"root entry count beyond the file", resource + 12, 0xFFFFFFFFu, TIconFailure::DamagedResources},
        {"type entry pointing at the root (a loop)", resource + 16 + 4, 0x80000000u,
         TIconFailure::DamagedResources},
        {"type entry pointing outside", resource + 16 + 4, 0xFFFFFFFFu, TIconFailure::DamagedResources},
    };
    for (const TDamage& d : damages) {
        SCOPED_TRACE(d.What);
        auto exe = good;
        pe::Put32(&exe[d.At], d.Value);
        EXPECT_EQ(Extract(exe, 0).Count(), 0);
        EXPECT_EQ(Extract(exe, 0).Failure, d.Failure);
    }
    // Cut anywhere: the reader must stop at the end, whatever it finds.
    for (std::size_t size = 0; size < good.size(); size += 97) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        Extract(cut, 0);
        Extract(cut, 1);
    }
}

TEST(ExeIcons, AHugeFileIsNotReadWhole) {
    const auto exe = Fixture("icons.exe");
    const TCountingBytes huge(exe, (std::uint64_t{4} << 30) + 123);
    EXPECT_EQ(ExtractIcons(huge, 1).Count(), 2);
    EXPECT_LT(huge.Read, 64u * 1024);
}

// The record's rules on top of the reader: nil without an executable, an empty icon without an image,
// and the large icon standing in for a small one that cannot be had.
TEST(ExeIcons, ProjectGetIcon) {
    TTempDir dir;
    TProjectInfos project(MakeProject(dir / "Hero"));
    EXPECT_EQ(project.GetIcon(0, true), nullptr);
    MakeDirs(dir / "Hero/RPG_RT.exe");
    EXPECT_EQ(project.GetIcon(0, true), nullptr); // a folder of that name does not count
    rmdir((dir / "Hero/RPG_RT.exe").c_str());

    auto exe = Fixture("icons.exe");
    WriteFile(dir / "Hero/rpg_rt.EXE", std::string(exe.begin(), exe.end()));
    auto icon = project.GetIcon(0, false);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 16);
    icon = project.GetIcon(0, true);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 32);
    icon = project.GetIcon(5, false);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->Empty());

    const auto small = IcoImages(Fixture("main.ico"))[1];
    exe[Find(exe, small.Data) + 12] = 2;
    WriteFile(dir / "Hero/rpg_rt.EXE", std::string(exe.begin(), exe.end()));
    icon = project.GetIcon(0, false);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 32);

    const auto noIcon = Fixture("noicon.exe");
    WriteFile(dir / "Hero/rpg_rt.EXE", std::string(noIcon.begin(), noIcon.end()));
    icon = project.GetIcon(0, true);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->Empty());
}

// POSIX's permissions; the Windows build's refusals are tested with the Windows side of the platform layer.
#ifndef _WIN32
TEST(ExeIcons, AnUnreadableExecutableGivesAnEmptyIcon) {
    TTempDir dir;
    MakeProject(dir / "Hero");
    const auto exe = Fixture("icons.exe");
    WriteFile(dir / "Hero/RPG_RT.exe", std::string(exe.begin(), exe.end()));
    chmod((dir / "Hero/RPG_RT.exe").c_str(), 0);
    chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(RunUnprivileged([&] {
                  const auto icon = TProjectInfos(dir / "Hero").GetIcon(0, true);
                  const TProjectIcon read = TProjectInfos(dir / "Hero").ReadIcon(0, true);
                  return icon && icon->Empty() && read.Failure == TIconFailure::Unreadable &&
                                 read.Status.Kind == TErrorKind::NoPermission
                             ? 0
                             : 1;
              }),
              0);
}
#endif

// The bitmap decoder behind PNG output: palette, colour masks and transparency.
TEST(ExeIcons, BitmapDecoderReadsEveryDepthOfTheFixtures) {
    for (const char* name : {"main.ico", "large-only.ico"}) {
        for (const TIcoImage& image : IcoImages(Fixture(name))) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(image.Width) + "/" +
                         std::to_string(image.Bits));
            const auto rgba = DecodeIconBitmap(image.Data.data(), image.Data.size());
            ASSERT_TRUE(rgba);
            ASSERT_EQ(rgba->Width, image.Width);
            // The generator leaves the top row and the left column see-through, and nothing else on
            // the second row.
            EXPECT_EQ(rgba->Pixels[3], 0);
            EXPECT_EQ(rgba->Pixels[(std::size_t(image.Width) * 1 + 0) * 4 + 3], 0);
            EXPECT_NE(rgba->Pixels[(std::size_t(image.Width) * 1 + 1) * 4 + 3], 0);
            auto cut = image.Data;
            cut.resize(cut.size() - 1);
            EXPECT_FALSE(DecodeIconBitmap(cut.data(), cut.size()));
        }
    }
}

// Depths the fixtures do not carry: 16 bits (5-5-5 and 5-6-5 by colour masks) and 32 bits by masks.
TEST(ExeIcons, BitmapDecoderReadsColourMasks) {
    struct TCase {
        std::uint16_t Bits;
        std::uint32_t Compression;
        std::vector<std::uint32_t> Masks;
        std::uint32_t Pixel;
        std::array<std::uint8_t, 4> Rgba;
    };
    const TCase cases[] = {
        {16, 0, {}, 0x7C00, {255, 0, 0, 255}},
        {16, 3, {0xF800, 0x07E0, 0x001F}, 0x07E0, {0, 255, 0, 255}},
        {16, 3, {0xF800, 0x07E0, 0x001F}, 0x0010, {0, 0, 132, 255}},
        {32, 3, {0x0000FF00, 0x00FF0000, 0xFF000000}, 0x123456FF, {0x56, 0x34, 0x12, 255}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pixel);
        std::vector<std::uint8_t> dib(40 + 4 * c.Masks.size() + 4 + 4); // one pixel, one mask row
        pe::Put32(&dib[0], 40);
        pe::Put32(&dib[4], 1);
        pe::Put32(&dib[8], 2);
        pe::Put16(&dib[12], 1);
        pe::Put16(&dib[14], c.Bits);
        pe::Put32(&dib[16], c.Compression);
        for (std::size_t i = 0; i < c.Masks.size(); ++i)
            pe::Put32(&dib[40 + 4 * i], c.Masks[i]);
        pe::Put32(&dib[40 + 4 * c.Masks.size()], c.Pixel);
        const auto rgba = DecodeIconBitmap(dib.data(), dib.size());
        ASSERT_TRUE(rgba);
        EXPECT_EQ(std::vector<std::uint8_t>(rgba->Pixels.begin(), rgba->Pixels.end()),
                  std::vector<std::uint8_t>(c.Rgba.begin(), c.Rgba.end()));
        // A stored height of 1 (the colour and mask rows together) leaves an image of no rows.
        pe::Put32(&dib[8], 1);
        EXPECT_FALSE(DecodeIconBitmap(dib.data(), dib.size()));
    }
}

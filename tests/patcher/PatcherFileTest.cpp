// The patcher's analysis and its library's face on real files: the same in every build.
#include "patcher/Patcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "patcher/Zorvane.h"
#include "PatcherTestSupport.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;
using namespace keldrin::zorvane;

// Patches three fixtures, each twice, and compares every byte of the patched file with the
// original. Only the ranges in changes may differ: four header fields, the 40 bytes where the new
// section header goes, and the checksum on the pass that keeps one.
TEST(Patcher, NothingElseInTheFileMoves) {
    for (const char* name : {"icons.exe", "noicon.exe", "stale.exe"}) {
        SCOPED_TRACE(name);
        auto original = Fixture(name);
        // The pass with a checksum runs first. On the second pass the stored checksum is cleared
        // before patching, and the patched file must then keep it at zero instead of filling one
        // in.
        for (const bool withCheckSum : {true, false}) {
            TPatchPlan plan;
            // The plan is analysed again on each pass, so on the second pass it is taken from the
            // file whose checksum was just zeroed.
            ASSERT_EQ(Analyse(original, plan), ZORVANE_OK);
            const pe::THeaders& h = plan.Headers;
            if (!withCheckSum)
                pe::Put32(&original[h.CheckSumOffset()], 0);
            const auto patched = Patched(original, ZORVANE_ENGLISH);
            // The byte just past the last section header, where the patch writes its new one. With
            // three sections, for example, it lies three section headers past the start of the
            // table.
            const std::size_t header = h.SectionTableOffset() + h.Sections.size() * pe::SectionHeaderSize;
            // Each pair is an offset and a length. A byte is allowed to change when it lies in
            // [offset, offset + length) of any pair.
            std::vector<std::pair<std::size_t, std::size_t>> changes = {
                {h.PeOffset + 6, 2}, {h.OptionalOffset + 16, 4}, {h.OptionalOffset + 56, 4}, {header, 40}};
            if (withCheckSum)
                changes.emplace_back(h.CheckSumOffset(), 4);
            // Only the original's length is compared, so bytes the patch appends are not checked
            // here. FAIL() ends the test at the first byte that moved, which keeps the output to
            // one message.
            for (std::size_t i = 0; i < original.size(); ++i) {
                const bool allowed = std::any_of(changes.begin(), changes.end(), [&](auto c) {
                    return i >= c.first && i < c.first + c.second;
                });
                if (!allowed && original[i] != patched[i])
                    FAIL() << "byte " << i << " changed";
            }
            // The new header's unused fields are zero, whatever stale bytes the slot held.
            EXPECT_TRUE(std::all_of(&patched[header + 24], &patched[header + 36],
                                    [](std::uint8_t b) { return b == 0; }));
            // With a checksum, the stored value must equal one recomputed over the patched bytes.
            const std::uint32_t stored = pe::Get32(&patched[h.CheckSumOffset()]);
            EXPECT_EQ(stored, withCheckSum ? PeCheckSum(patched, h.CheckSumOffset()) : 0u);
            // Whatever the patch appends, the file still ends on a FileAlignment boundary.
            EXPECT_EQ(patched.size() % h.FileAlignment, 0u);
        }
    }
}

// Every way an executable can fall short, and the number that says so.
TEST(Patcher, StatusOfExecutables) {
    // Every case but the fixtures is the good file with one change, so the status it expects comes
    // from that change alone.
    const auto good = Fixture("icons.exe");
    TPatchPlan plan;
    ASSERT_EQ(Analyse(good, plan), ZORVANE_OK);
    const pe::THeaders h = plan.Headers;
    // Copies the good bytes and applies one edit, so no case sees another's change.
    auto with = [&](auto change) {
        auto copy = good;
        change(copy);
        return copy;
    };
    // Where the new section header would go: the same place as header in the test above.
    const std::size_t slot = h.SectionTableOffset() + h.Sections.size() * pe::SectionHeaderSize;
    // The end iterator minus one drops the literal's terminating zero, so only the twelve letters
    // are matched. Index 11 of the match is the final 'A', which the LoadLibraryW case turns into
    // 'W'.
    const std::size_t loadLibraryName = static_cast<std::size_t>(
        std::search(good.begin(), good.end(), std::begin("LoadLibraryA"), std::end("LoadLibraryA") - 1) -
        good.begin());
    // The descriptor of kernel32, whose import address table the stub calls through; its names come
    // from the lookup table, so moving the address table alone leaves them readable.
    std::size_t kernel32 = 0;
    // Walks the 20-byte import descriptors from the import directory until one whose field at +16
    // is zero. A descriptor is taken when its field at +16 lies at or below the plan's
    // LoadLibraryA slot and within 4096 bytes of it. For example, a field of 0x2000 matches a slot
    // at 0x2010.
    for (std::size_t at = *h.RvaToOffset(h.Directory(pe::DirImport).Rva, 20); pe::Get32(&good[at + 16]) != 0;
         at += 20)
        if (pe::Get32(&good[at + 16]) <= plan.LoadLibraryASlot &&
            plan.LoadLibraryASlot < pe::Get32(&good[at + 16]) + 4096)
            kernel32 = at;
    // Both must hold, or the cases below that move only the address table would edit the wrong
    // bytes. The second check is that the descriptor's first field is set, which the comment above
    // relies on to keep the names readable.
    ASSERT_NE(kernel32, 0u);
    ASSERT_NE(pe::Get32(&good[kernel32]), 0u);
    struct TCase {
        const char* What;
        std::vector<std::uint8_t> File;
        std::int32_t Status;
    };
    const TCase cases[] = {
        {"a fine executable", good, ZORVANE_OK},
        {"PE32+", Fixture("icons64.exe"), ZORVANE_NOT_PE32},
        {"no PE at all", std::vector<std::uint8_t>(100, 'x'), ZORVANE_NOT_PE32},
        {"a DLL", with([&](auto& f) { f[h.PeOffset + 23] |= 0x20; }), ZORVANE_NOT_PE32},
        {"another machine", with([&](auto& f) { pe::Put16(&f[h.PeOffset + 4], 0x01C4); }), ZORVANE_NOT_PE32},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 600), ZORVANE_NOT_PE32},
        {"patched", Patched(good, ZORVANE_ENGLISH), ZORVANE_ALREADY_PATCHED},
        {"LoadLibraryW instead", with([&](auto& f) { f[loadLibraryName + 11] = 'W'; }), ZORVANE_NO_IMPORTS},
        {"no import table", with([&](auto& f) { pe::Put32(&f[h.OptionalOffset + 96 + 8], 0); }),
         ZORVANE_NO_IMPORTS},
        {"import address slots outside the image",
         with([&](auto& f) { pe::Put32(&f[kernel32 + 16], h.SizeOfImage); }), ZORVANE_NO_IMPORTS},
        {"import address slots past 4 GiB", with([&](auto& f) { pe::Put32(&f[kernel32 + 16], 0xFFFFFFFC); }),
         ZORVANE_NO_IMPORTS},
        {"a certificate", with([&](auto& f) { pe::Put32(&f[h.OptionalOffset + 96 + 4 * 8 + 4], 16); }),
         ZORVANE_EXTRA_DATA},
        {"data after the last section", with([](auto& f) { f.push_back(0); }), ZORVANE_EXTRA_DATA},
        {"a stale header where the new one goes", Fixture("stale.exe"), ZORVANE_OK},
        // RPG Maker 2000's run-time programs load the library by name: its name and a function's in the data
        {"loads harmony.dll by name", Fixture("harmony.exe"), ZORVANE_LOADS_HARMONY},
        {"names harmony.dll but none of its functions",
         [&] {
             auto f = Fixture("harmony.exe");
             const std::string_view name = "HarmonyGetVersion";
             // Assumes the name is present in the fixture. Index 7 is the first letter after the
             // seven letters of "Harmony".
             auto at = std::search(f.begin(), f.end(), name.begin(), name.end());
             at[7] = 'g'; // "Harmonyg...": no function name of the library
             return f;
         }(),
         ZORVANE_OK},
        {"imports harmony.dll", with([&](auto& f) {
             // The import descriptor's module name, "KERNEL32.dll", becomes the library's.
             const auto name = *h.RvaToOffset(pe::Get32(&f[kernel32 + 12]), 12);
             // "harmony.dll" is 11 letters; copying 12 bytes brings its terminating zero along.
             // That fills exactly the 12 letters of "KERNEL32.dll", which RvaToOffset checked lie
             // in the file.
             std::copy_n("harmony.dll", 12, f.begin() + static_cast<std::ptrdiff_t>(name));
         }),
         ZORVANE_LOADS_HARMONY},
        {"bound imports where the new header goes", with([&](auto& f) {
             // Points the directory entry at slot + 8 and gives it 24 bytes. Its data then covers
             // slot + 8 up to slot + 32, inside the room the new section header needs.
             pe::Put32(&f[h.OptionalOffset + 96 + 11 * 8], std::uint32_t(slot + 8));
             pe::Put32(&f[h.OptionalOffset + 96 + 11 * 8 + 4], 24);
         }),
         ZORVANE_NO_HEADER_ROOM},
        {"headers end at the section table",
         with([&](auto& f) { pe::Put32(&f[h.OptionalOffset + 60], std::uint32_t(slot + 20)); }),
         ZORVANE_NO_HEADER_ROOM},
        {"file alignment of 3", with([&](auto& f) { pe::Put32(&f[h.OptionalOffset + 36], 3); }),
         ZORVANE_UNSUPPORTED},
        {"no entry point", with([&](auto& f) { pe::Put32(&f[h.OptionalOffset + 16], 0); }),
         ZORVANE_UNSUPPORTED},
    };
    // Each case gets a fresh plan, and a wrong status names its case through c.What.
    for (const TCase& c : cases) {
        TPatchPlan p;
        EXPECT_EQ(Analyse(c.File, p), c.Status) << c.What;
    }
}

// The library's own face: paths in any letter case, sizes no game has, a refused second patch.
TEST(Patcher, LibraryFindsRefusesAndPatchesOnce) {
    TTempDir dir;
    MakeDirs(dir / "Game");
    const auto original = Text(Fixture("icons.exe"));
    const std::string exe = dir / "Game/rpg_rt.EXE";
    WriteFile(exe, original);
    const std::string asCalled = dir / "Game/RPG_RT.exe";

    EXPECT_EQ(GetPatchStatus((dir / "Game/missing.exe").c_str()), ZORVANE_NOT_FOUND);
    EXPECT_EQ(GetPatchStatus(nullptr), ZORVANE_NOT_FOUND);
    EXPECT_EQ(GetPatchStatus(asCalled.c_str()), ZORVANE_OK);
    EXPECT_EQ(PatchFile(asCalled.c_str(), 2), ZORVANE_BAD_LANGUAGE);
    // Larger than any game's executable, by much or by one byte: said so, and never read.
    for (const std::uint64_t size : {std::uint64_t{300} << 20, MaxExecutableBytes + 1}) {
        const std::string huge = dir / "huge.exe";
        WriteFile(huge, original);
        std::filesystem::resize_file(huge, size);
        EXPECT_EQ(GetPatchStatus(huge.c_str()), ZORVANE_TOO_LARGE) << size;
        EXPECT_EQ(PatchFile(huge.c_str(), ZORVANE_ENGLISH), ZORVANE_TOO_LARGE) << size;
        std::filesystem::remove(huge);
    }

    EXPECT_EQ(PatchFile(asCalled.c_str(), ZORVANE_GERMAN), ZORVANE_OK);
    const std::string patched = ReadFile(exe);
    EXPECT_NE(patched, original);
    EXPECT_EQ(GetPatchStatus(asCalled.c_str()), ZORVANE_ALREADY_PATCHED);
    EXPECT_EQ(PatchFile(asCalled.c_str(), ZORVANE_GERMAN), ZORVANE_ALREADY_PATCHED);
    EXPECT_EQ(ReadFile(exe), patched);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "Game"), {}), 1)
        << "a temporary file was left";
}

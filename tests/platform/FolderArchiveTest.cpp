#include "platform/FolderArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#ifndef _WIN32
#include <sched.h>
#include <unistd.h>
#endif

#include "platform/FileNames.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

TArchiveOutcome Backup(const TTempDir& dir,
                       const std::function<void(const TArchiveProgress&)>& progress = {}) {
    return WriteFolderArchive(
        dir / "Game", dir / "out.zip", [](const std::string& name) { return Cp1252().ToUtf8(name); },
        progress);
}

#ifndef _WIN32
// What a Python script prints about out.zip, which it gets as its argument: a second reader, Python's.
std::string PythonOnArchive(const TTempDir& dir, const std::string& script) {
    WriteFile(dir / "read.py", script);
    const std::string out = dir / "printed";
    const std::string command =
        "python3 '" + (dir / "read.py") + "' '" + (dir / "out.zip") + "' > '" + out + "'";
    return std::system(command.c_str()) == 0 ? ReadFile(out) : "python3 failed";
}
#endif

} // namespace

// Each of these fails the backup with its reason and leaves no archive, not even a temporary one.
TEST(FolderArchive, ABackupNeverReportsSuccessForAnArchiveThatIsNotTheFolder) {
    struct TCase {
        const char* What;
        std::function<void(const TTempDir&)> Prepare;
        std::function<void(const TTempDir&)> DuringTheWalk; // after the first file is stored
        std::string Message;
    };
    const TCase cases[] = {
        {"a folder replaced by another while walked",
         {},
         [](const TTempDir& dir) {
             std::filesystem::rename(ToPath(dir / "Game/Map"), ToPath(dir / "Game/Old"));
             MakeDirs(dir / "Game/Map");
             WriteFile(dir / "Game/Map/other.lmu", "other");
         },
         std::string(1, PathDelim) + "Game" + PathDelim + "Map changed while it was read."},
        {"a folder that goes while walked",
         {},
         [](const TTempDir& dir) { std::filesystem::remove_all(ToPath(dir / "Game/Map")); },
         std::string(1, PathDelim) + "Game" + PathDelim + "Map changed while it was read."},
        {"a file that goes while walked",
         [](const TTempDir& dir) { WriteFile(dir / "Game/notes.txt", "notes"); },
         [](const TTempDir& dir) { std::filesystem::remove(ToPath(dir / "Game/notes.txt")); },
         std::string(1, PathDelim) + "Game" + PathDelim + "notes.txt changed while it was read."},
#ifndef _WIN32
        // Names no Windows folder holds, and links, which Wine cannot make.
        {"a folder swapped for a link while walked",
         {},
         [](const TTempDir& dir) {
             std::filesystem::rename(dir / "Game/Map", dir / "Moved");
             std::filesystem::create_directory_symlink("../Moved", dir / "Game/Map");
         },
         "/Game/Map changed while it was read."},
        {"two names that convert to one",
         [](const TTempDir& dir) {
             WriteFile(dir / "Game/caf\xe9.txt", "latin-1");
             WriteFile(dir / "Game/caf\u00e9.txt", "utf-8");
         },
         {},
         "would both be stored as Game/caf\u00e9.txt."},
        {"a name a Windows extractor reads as a path",
         [](const TTempDir& dir) { WriteFile(dir / "Game/..\\..\\evil.bat", "x"); },
         {},
         "has a name with \\ or :, which Windows would read as a path."},
        {"a drive in a name",
         [](const TTempDir& dir) { WriteFile(dir / "Game/C:x", "x"); },
         {},
         "has a name with \\ or :, which Windows would read as a path."},
#endif
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TTempDir dir;
        MakeProject(dir / "Game");
        MakeDirs(dir / "Game/Map");
        WriteFile(dir / "Game/Map/Map0001.lmu", "map");
        if (c.Prepare)
            c.Prepare(dir);
        bool done = false;
        const TArchiveOutcome outcome = Backup(dir, [&](const TArchiveProgress&) {
            if (c.DuringTheWalk && !done) {
                done = true;
                c.DuringTheWalk(dir);
            }
        });
        EXPECT_FALSE(outcome.IsOk());
        EXPECT_NE(outcome.Message().find(c.Message), std::string::npos) << outcome.Message();
        for (const std::string& entry : Entries(dir.Path()))
            EXPECT_EQ(entry.find("out.zip"), std::string::npos) << entry;
    }
}

// The read-back holds every byte that matters against the rest: an archive whose file data, names or
// checksums changed by one byte, that was cut short or that grew, reads back as damaged.
TEST(FolderArchive, TheReadBackFindsADamagedArchive) {
    TTempDir dir;
    MakeProject(dir / "Game");
    WriteFile(dir / "Game/notes.txt", std::string(5000, 'n')); // deflated
    std::string noise(8000, '\0');
    std::uint32_t state = 99;
    for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    WriteFile(dir / "Game/Music.ogg", noise); // stored as it is
    ASSERT_TRUE(Backup(dir).IsOk());
    const std::string zip = ReadFile(dir / "out.zip");
    auto readsBack = [&](const std::string& bytes) {
        WriteFile(dir / "copy.zip", bytes);
        return ReadArchive(dir / "copy.zip", {}, 0, [](TArchiveEntry&&) { return true; }).IsOk();
    };
    ASSERT_TRUE(readsBack(zip));
    auto changed = [&](std::size_t at) {
        std::string bytes = zip;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        return bytes;
    };
    // Each file's data: its first, middle and last byte.
    const std::size_t stored = zip.find(noise);
    const std::size_t deflated = zip.find("Game/notes.txt") + std::string("Game/notes.txt").size() + 24;
    ASSERT_NE(stored, std::string::npos);
    for (const std::size_t at : {stored, stored + 4000, stored + 7999, deflated, deflated + 5})
        EXPECT_FALSE(readsBack(changed(at))) << "a byte of file data at " << at;
    // A name in the central directory, a CRC there, and the record after a file's data.
    const std::size_t central = zip.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    EXPECT_FALSE(readsBack(changed(zip.find("Game/Music.ogg", central) + 6))) << "a name";
    EXPECT_FALSE(readsBack(changed(central + 16))) << "a CRC";
    EXPECT_FALSE(readsBack(changed(zip.find("PK\x07\x08") + 5))) << "the record after the data";
    // Cut short anywhere, or grown.
    for (const std::size_t size : {zip.size() - 1, central + 10, stored + 100, std::size_t{10}})
        EXPECT_FALSE(readsBack(zip.substr(0, size))) << "cut at " << size;
    EXPECT_FALSE(readsBack(zip + "x"));
    EXPECT_FALSE(readsBack(""));
}

#ifndef _WIN32
TEST(FolderArchive, FoldersKeepTheirModeAndTime) {
    TTempDir dir;
    MakeProject(dir / "Game");
    MakeDirs(dir / "Game/Music");
    chmod((dir / "Game/Music").c_str(), 0750);
    const std::string times = "touch -d '2021-03-04 05:06:07' '" + (dir / "Game/Music") + "'";
    ASSERT_EQ(std::system(times.c_str()), 0);
    ASSERT_TRUE(Backup(dir).IsOk());
    const std::string listing = PythonOnArchive(
        dir, "import sys, zipfile\n"
             "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
             "    if i.is_dir(): print(i.filename, oct(i.external_attr >> 16 & 0o777), i.date_time[:3])\n");
    EXPECT_NE(listing.find("Game/Music/ 0o750 (2021, 3, 4)"), std::string::npos) << listing;
}

TEST(FolderArchive, LinksThatLeadNowhereAreNamedAsSuch) {
    TTempDir dir;
    MakeProject(dir / "Game");
    ASSERT_EQ(symlink("missing.txt", (dir / "Game/dangling").c_str()), 0);
    ASSERT_EQ(symlink("loop", (dir / "Game/loop").c_str()), 0);
    const TArchiveOutcome outcome = Backup(dir);
    ASSERT_TRUE(outcome.IsOk()) << outcome.Message();
    EXPECT_EQ(outcome.Skipped, (std::vector<std::string>{"a link to nothing: " + (dir / "Game/dangling"),
                                                         "a link loop: " + (dir / "Game/loop")}));
}

#endif

// Media that deflate cannot shrink are stored; text is deflated; both read back whole. Small and large
// files (the large one is streamed, not held in memory) decide alike.
TEST(FolderArchive, WhatCannotShrinkIsStoredAndTheRestDeflated) {
    TTempDir dir;
    std::string noise;
    std::uint32_t state = 12345;
    for (int i = 0; i < (64 << 20) + 3; ++i) { // past the size the archiver holds in memory
        state = state * 1664525u + 1013904223u;
        noise += static_cast<char>(state >> 24);
    }
    MakeDirs(dir / "Game");
    WriteFile(dir / "Game/Music.ogg", noise.substr(0, 300000));
    WriteFile(dir / "Game/Movie.avi", noise);
    WriteFile(dir / "Game/RPG_RT.ini", std::string(300000, 'x'));
    WriteFile(dir / "Game/tiny.txt", "small");
    const TArchiveOutcome written = Backup(dir);
    ASSERT_TRUE(written.IsOk()) << written.Message();
    // The methods from the central directory: 0 stored, 8 deflated.
    const std::string zip = ReadFile(dir / "out.zip");
    std::map<std::string, int> methods;
    for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos;
         at = zip.find("PK\x01\x02", at + 4)) {
        auto u16 = [&](std::size_t o) {
            return static_cast<unsigned char>(zip[at + o]) |
                   (static_cast<unsigned char>(zip[at + o + 1]) << 8);
        };
        methods[zip.substr(at + 46, static_cast<std::size_t>(u16(28)))] = u16(10);
    }
    EXPECT_EQ(methods["Game/Music.ogg"], 0);
    EXPECT_EQ(methods["Game/Movie.avi"], 0);
    EXPECT_EQ(methods["Game/RPG_RT.ini"], 8);
    EXPECT_EQ(methods["Game/tiny.txt"], 8);
    EXPECT_LT(zip.size(), noise.size() + 300000 + 300000 / 10 + 4096);
}

#ifndef _WIN32
// Files are deflated on every core the process may use, and the archive is the same byte for byte as
// one written on one core (where the writer's thread makes every file ready itself); a file too large to
// hold, written as it is read, reads back whole with the rest, checked by a second reader.
TEST(FolderArchive, OneCoreOrTwoWriteTheSameArchive) {
    TTempDir dir;
    MakeDirs(dir / "Game/Text");
    MakeDirs(dir / "Game/Music");
    std::uint32_t state = 7;
    auto noise = [&](std::size_t size) {
        std::string bytes(size, '\0');
        for (char& c : bytes) {
            state = state * 1664525u + 1013904223u;
            c = static_cast<char>(state >> 24);
        }
        return bytes;
    };
    for (int i = 0; i < 12; ++i) {
        std::string text;
        while (text.size() < 200000u + static_cast<std::size_t>(i) * 1000u)
            text += "line " + std::to_string(text.size() % 977) + " of notes " + std::to_string(i) + "\r\n";
        WriteFile(dir / ("Game/Text/Notes" + std::to_string(i) + ".txt"), text);
        WriteFile(dir / ("Game/Music/Song" + std::to_string(i) + ".ogg"), noise(150000));
    }
    // Past what is held in memory, and deflated as it is read (its start decides).
    const std::string movie = std::string(1 << 20, 'x') + noise(64 << 20);
    WriteFile(dir / "Game/Movie.txt", movie);
    WriteFile(dir / "Game/empty.txt", "");
    WriteFile(dir / "Game/caf\u00e9.txt", "caf\u00e9");
    ASSERT_TRUE(Backup(dir).IsOk());
    std::filesystem::rename(dir / "out.zip", dir / "two.zip");
    const int oneCore = RunInChild([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0)
            return 2;
        return Backup(dir).IsOk() ? 0 : 1;
    });
    ASSERT_EQ(oneCore, 0);
    EXPECT_TRUE(ReadFile(dir / "out.zip") == ReadFile(dir / "two.zip"));
    const std::string read = PythonOnArchive(
        dir,
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "print(len(z.infolist()), sum(i.file_size for i in z.infolist()),\n"
        "      z.getinfo('Game/Movie.txt').compress_type, z.getinfo('Game/caf\\u00e9.txt').flag_bits)\n");
    std::uint64_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(dir / "Game")))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    // Game/, Text/, Music/, 24 files, the movie, the empty file and the accented one: 30 entries; the
    // movie deflated; the accented name flagged as UTF-8 (0x800), its sizes after its data (8).
    EXPECT_EQ(read, "30 " + std::to_string(bytes) + " 8 2056\n");
}
#endif

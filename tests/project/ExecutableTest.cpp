/*
 * Tests how the program a game is started with is recognised. DescribeExecutableFile reads a
 * file's bytes and sorts it into a TExecutableState with a sentence for the user, and CanRun is
 * true only for a 32-bit or 64-bit Windows program. DescribeProjectExecutable looks in a project
 * folder for RPG_RT.exe in any letter case. When that is absent, it names another .exe in the
 * folder that carries the game's database name in its data.
 */
#include "project/Executable.h"

#include <gtest/gtest.h>

#include "formats/PeFile.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

TEST(Executable, EachKindOfFileSaysWhatItIs) {
    TTempDir dir;
    // Turns a named test fixture into bytes that can be written out as a file.
    auto bytes = [](const std::string& name) {
        const auto fixture = Fixture(name);
        return std::string(fixture.begin(), fixture.end());
    };
    std::string otherMachine = GameExecutable();
    const auto headers = pe::ReadHeaders(TMemoryBytes(Fixture("icons.exe")));
    ASSERT_TRUE(headers);
    // The machine field lies 4 bytes past the PE signature's offset, which is read here from the
    // icons.exe fixture. Written little-endian, 0xC4 then 0x01 make the 0x01C4 that the sentence
    // reports.
    otherMachine[headers->PeOffset + 4] = static_cast<char>(0xC4); // ARM Thumb-2: 0x01C4
    otherMachine[headers->PeOffset + 5] = 0x01;
    struct TCase {
        const char* What;
        std::string Bytes;
        TExecutableState State;
        std::string Sentence;
    };
    // The cases cover an "MZ" stub with no Windows header (DOS), CRLF batch text, an empty file
    // and an ELF header. Each gets its own state and sentence.
    const TCase cases[] = {
        {"a game's player", GameExecutable(), TExecutableState::Program, "a 32-bit Windows program"},
        {"RPG Maker 2000's own, loading harmony.dll", bytes("harmony.exe"), TExecutableState::Program,
         "a 32-bit Windows program"},
        {"a Git LFS pointer", GitLfsPointer(), TExecutableState::GitLfsPointer,
         "a Git LFS pointer, not the program; fetch the real file (git lfs pull)"},
        {"64-bit", bytes("icons64.exe"), TExecutableState::Program64,
         "a 64-bit Windows program, not the games' 32-bit run-time program"},
        {"another machine", otherMachine, TExecutableState::OtherMachine,
         "a Windows program for another processor (machine type 0x01C4)"},
        {"DOS", "MZ\x90\x00\x03\x00\x00\x00" + std::string(100, '\0'), TExecutableState::DosProgram,
         "a DOS program (or a damaged one), not a Windows program"},
        {"text", "@echo off\r\nstart RPG_RT.exe\r\n", TExecutableState::Text, "a text file, not a program"},
        {"empty", "", TExecutableState::Empty, "an empty file, not the program"},
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\x01",
                     7),
         TExecutableState::NotAProgram, "not a Windows program"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Every case is written to the same RPG_RT.exe, replacing the file before.
        WriteFile(dir / "RPG_RT.exe", c.Bytes);
        const TExecutableInfo info = DescribeExecutableFile(dir / "RPG_RT.exe");
        EXPECT_EQ(info.State, c.State);
        EXPECT_EQ(info.Sentence, c.Sentence);
        // A 64-bit program still counts as runnable, even though its sentence warns that it is not
        // the 32-bit run-time program.
        EXPECT_EQ(CanRun(info.State),
                  c.State == TExecutableState::Program || c.State == TExecutableState::Program64);
    }
}

TEST(Executable, WithoutRPG_RTAnotherPlayerIsNamed) {
    TTempDir dir;
    MakeDirs(dir / "Game");
    // In an empty folder, the sentence names only the missing file.
    EXPECT_EQ(DescribeProjectExecutable(dir / "Game").Sentence, "there is no RPG_RT.exe");
    // A renamed run-time program: a program whose data names the game's data files. Another program is
    // not taken for one.
    WriteFile(dir / "Game/Setup.exe", GameExecutable());
    // The twelve bytes hold NULs, so their length must be given or the string would stop at the
    // first one. Setup.exe, with the same program bytes but no database name, is not taken for a
    // player.
    WriteFile(dir / "Game/Hero.EXE", GameExecutable() + std::string("\0RPG_RT.ldb\0", 12));
    TExecutableInfo info = DescribeProjectExecutable(dir / "Game");
    EXPECT_EQ(info.State, TExecutableState::Missing);
    EXPECT_EQ(info.OtherPlayer, "Hero.EXE");
    EXPECT_EQ(info.Sentence,
              "there is no RPG_RT.exe; the folder holds Hero.EXE, which reads the game's data as a "
              "run-time program does");
    WriteFile(dir / "Game/player.exe", GameExecutable());
    info = DescribeProjectExecutable(dir / "Game");
    // With player.exe also present, player.exe is the one named, not Hero.EXE.
    EXPECT_EQ(info.OtherPlayer, "player.exe");
    // RPG_RT.exe in any letter case is the game's own.
    WriteFile(dir / "Game/rpg_rt.EXE", "");
    // The lower-case rpg_rt.EXE is found, and because it is empty the state is Empty, not Missing.
    EXPECT_EQ(DescribeProjectExecutable(dir / "Game").State, TExecutableState::Empty);
}

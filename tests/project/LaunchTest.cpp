#include "project/ProjectInfos.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// A player that waits for the test's go-ahead (so the test sees that the start did not wait for it),
// then records its arguments, one per line, and its working folder.
const char* const FakePlayer = R"SH(#!/bin/sh
i=0
while [ ! -e "$KELDRIN_TEST_GO" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
[ -e "$KELDRIN_TEST_GO" ] || echo "started too late" > "$KELDRIN_TEST_RECORD.late"
{ for a in "$0" "$@"; do printf '%s\n' "$a"; done; printf 'cwd=%s\n' "$(pwd)"; } > "$KELDRIN_TEST_RECORD.tmp"
mv "$KELDRIN_TEST_RECORD.tmp" "$KELDRIN_TEST_RECORD"
)SH";

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeDirs(FDir / "bin");
        WriteFile(FDir / "bin/player", FakePlayer);
        chmod((FDir / "bin/player").c_str(), 0755);
        setenv("KELDRIN_TEST_GO", (FDir / "go").c_str(), 1);
        setenv("KELDRIN_TEST_RECORD", (FDir / "record").c_str(), 1);
        unsetenv("KELDRIN_PLAYER");
    }
    // Lets the player go on and gives what it recorded ("" when it never ran).
    std::string Recorded(int waitMs = 10000) {
        WriteFile(FDir / "go", "");
        for (int i = 0; i < waitMs / 50 && !Exists(FDir / "record"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Exists(FDir / "record") ? ReadFile(FDir / "record") : std::string();
    }

    TTempDir FDir;
};

} // namespace

TEST(LaunchRequest, JoinsTheEightWordSets) {
    TTempDir dir;
    const std::string path = MakeProject(dir / "Hero");
    WriteFile(path + "/rpg_rt.EXE", "MZ");
    const TProjectInfos project(path);
    const struct {
        bool TestPlay, ShowTitle, Windowed;
        const char* Parameters;
    } cases[] = {
        {true, true, true, "TestPlay  ShowTitle Window"},     {true, true, false, "TestPlay  ShowTitle FullScreen"},
        {true, false, true, "TestPlay  HideTitle Window"},    {true, false, false, "TestPlay  HideTitle FullScreen"},
        {false, true, true, "NoTestPlay ShowTitle Window"},   {false, true, false, "NoTestPlay ShowTitle FullScreen"},
        {false, false, true, "NoTestPlay HideTitle Window"},  {false, false, false, "NoTestPlay HideTitle FullScreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Parameters);
        EXPECT_EQ(project.LaunchRequest(c.TestPlay, c.ShowTitle, c.Windowed),
                  (TShellRequest{"open", path + "/rpg_rt.EXE", c.Parameters, path, SW_SHOW}));
    }
}

TEST_F(LaunchTest, PlayerGetsTheWordsInTheProjectFolderAndOutlivesTheCall) {
    const std::string path = MakeProject(FDir / "it's \"odd\" $HOME; `touch pwned` ü");
    WriteFile(path + "/RPG_RT.exe", "MZ");
    setenv("KELDRIN_PLAYER", (FDir / "bin/player").c_str(), 1);
    TProjectInfos(path).Launch(true, false, true);
    EXPECT_FALSE(Exists(FDir / "record")); // the call came back while the player still waited
    EXPECT_EQ(Recorded(), (FDir / "bin/player") + "\nTestPlay\nHideTitle\nWindow\ncwd=" + path + "\n");
    EXPECT_FALSE(Exists(FDir / "record.late"));
    EXPECT_FALSE(Exists(path + "/pwned"));
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1); // no child of ours is left to reap
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(LaunchTest, WineFromPathGetsTheExecutableFirst) {
    const std::string path = MakeProject(FDir / "Game $x");
    WriteFile(path + "/RPG_RT.EXE", "MZ");
    std::rename((FDir / "bin/player").c_str(), (FDir / "bin/wine").c_str());
    setenv("PATH", ((FDir / "bin") + ":/usr/bin:/bin").c_str(), 1);
    TProjectInfos(path).Launch(false, true, false);
    EXPECT_EQ(Recorded(), (FDir / "bin/wine") + "\n" + path + "/RPG_RT.EXE\nNoTestPlay\nShowTitle\nFullScreen\ncwd=" +
                              path + "\n");
}

TEST_F(LaunchTest, NothingStartsWithoutExecutableOrPlayer) {
    const std::string path = MakeProject(FDir / "NoExe");
    setenv("KELDRIN_PLAYER", (FDir / "bin/player").c_str(), 1);
    TProjectInfos(path).Launch(true, true, true);
    EXPECT_EQ(Recorded(1000), ""); // a started player records within a few milliseconds of the go-ahead

    WriteFile(path + "/RPG_RT.exe", "MZ");
    setenv("KELDRIN_PLAYER", (FDir / "bin/missing-player").c_str(), 1);
    EXPECT_FALSE(ShellExecute(TProjectInfos(path).LaunchRequest(true, true, true)));
}

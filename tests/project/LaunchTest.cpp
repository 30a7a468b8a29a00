/*
 * Tests how TProjectInfos builds a shell request for a project and how it starts the player.
 * LaunchRequest gives an "open" request of the executable with three words and the project folder.
 * Launch takes its player from KELDRIN_PLAYER, split into words, or else from wine on PATH with
 * the executable as its first argument. It starts the player in the project folder without waiting
 * for it, sends its output to a log under XDG_CACHE_HOME, and reports every failure as a
 * TStartFailure with a message. A fake player script writes down what it was given, so the tests
 * read back the arguments and the working folder.
 */
#include "project/ProjectInfos.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <filesystem>
#include <optional>
#include <thread>

#include "TestSupport.h"
#include "platform/Environment.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// A player that waits for the test's go-ahead (so the test sees that the start did not wait for it),
// then records its arguments, one per line, and its working folder.
// GO and RECORD are the test's files, written into the script.
const char* const FakePlayer = R"SH(#!/bin/sh
GO='@GO@'; RECORD='@RECORD@'
i=0
while [ ! -e "$GO" ] && [ $i -lt 200 ]; do /bin/sleep 0.05; i=$((i+1)); done
[ -e "$GO" ] || echo "started too late" > "$RECORD.late"
{ for a in "$0" "$@"; do printf '%s\n' "$a"; done; printf 'cwd=%s\n' "$(pwd)"; } > "$RECORD.tmp"
/bin/mv "$RECORD.tmp" "$RECORD"
)SH";

// Replaces only the first occurrence, which is enough here: each marker appears once in the
// script.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
}

// Each test gets its own folder, holding bin/player, the fake script with the paths of its go and
// record files written in.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeDirs(FDir / "bin");
        WriteFile(FDir / "bin/player",
                  Replaced(Replaced(FakePlayer, "@GO@", FDir / "go"), "@RECORD@", FDir / "record"));
        // Gives the script its execute bits so it can be started directly.
        chmod((FDir / "bin/player").c_str(), 0755);
        // A KELDRIN_PLAYER inherited from the process would otherwise choose the player.
        FEnv.Unset("KELDRIN_PLAYER");
        FEnv.Set("XDG_CACHE_HOME", FDir / "cache"); // the start logs stay in the test's folder
    }
    // Lets the player go on and gives what it recorded ("" when it never ran).
    std::string Recorded(int waitMs = 10000) {
        // The script waits up to 200 × 0.05 s = 10 s for this file. It writes record.tmp and then
        // renames it, so "record" never appears half written.
        WriteFile(FDir / "go", "");
        // Checks every 50 ms for waitMs / 50 rounds, so the default 10000 gives 200 rounds.
        for (int i = 0; i < waitMs / 50 && !Exists(FDir / "record"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Exists(FDir / "record") ? ReadFile(FDir / "record") : std::string();
    }

    TTempDir FDir;
    // What the launches see; the process's own environment is never changed.
    TEnvironment FEnv = TEnvironment::FromProcess();
};

} // namespace

// Each of the three flags chooses one of two words, giving 2 × 2 × 2 = 8 strings, compared
// exactly, including the two spaces after "TestPlay". The executable is found in its own letter
// case, and the project folder is the working directory.
TEST(LaunchRequest, JoinsTheEightWordSets) {
    TTempDir dir;
    const std::string path = MakeProject(dir / "Hero");
    WriteFile(path + "/rpg_rt.EXE", "MZ");
    const TProjectInfos project(path);
    const struct {
        bool TestPlay, ShowTitle, Windowed;
        const char* Parameters;
    } cases[] = {
        {true, true, true, "TestPlay  ShowTitle Window"},
        {true, true, false, "TestPlay  ShowTitle FullScreen"},
        {true, false, true, "TestPlay  HideTitle Window"},
        {true, false, false, "TestPlay  HideTitle FullScreen"},
        {false, true, true, "NoTestPlay ShowTitle Window"},
        {false, true, false, "NoTestPlay ShowTitle FullScreen"},
        {false, false, true, "NoTestPlay HideTitle Window"},
        {false, false, false, "NoTestPlay HideTitle FullScreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Parameters);
        EXPECT_EQ(project.LaunchRequest(c.TestPlay, c.ShowTitle, c.Windowed),
                  (TShellRequest{"open", path + "/rpg_rt.EXE", c.Parameters, path, ShowCmdShow}));
    }
}

// The relative names "Hero/" and "." must both come back as the same absolute folder. The current
// folder is restored before the checks so a failure leaves it as it was.
TEST(LaunchRequest, PathsAreAbsoluteSinceThePlayerRunsInsideTheProject) {
    TTempDir dir;
    const std::string path = MakeProject(dir / "Hero");
    const std::string before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const TShellRequest request = TProjectInfos("Hero/").LaunchRequest(false, false, false);
    std::filesystem::current_path(path);
    const TShellRequest here = TProjectInfos(".").LaunchRequest(false, false, false);
    std::filesystem::current_path(before);
    EXPECT_EQ(request.Directory, path);
    EXPECT_EQ(request.File, path + "/RPG_RT.exe");
    EXPECT_EQ(here.Directory, path);
}

TEST_F(LaunchTest, PlayerGetsTheWordsInTheProjectFolderAndOutlivesTheCall) {
    // The folder name holds quotes, $HOME, a backtick command, a semicolon and a non-ASCII letter.
    // The record and the absent "pwned" file show these reach the player as plain text, with
    // nothing run or expanded.
    const std::string path = MakeProject(FDir / "it's \"odd\" $HOME; `touch pwned` ü");
    WriteFile(path + "/RPG_RT.exe", GameExecutable());
    FEnv.Set("KELDRIN_PLAYER", (FDir / "bin/player"));
    TProjectInfos(path).Launch(true, false, true, FEnv);
    EXPECT_FALSE(Exists(FDir / "record")); // the call came back while the player still waited
    // The first recorded line is the script's $0, the path it was started by.
    EXPECT_EQ(Recorded(), (FDir / "bin/player") + "\nTestPlay\nHideTitle\nWindow\ncwd=" + path + "\n");
    EXPECT_FALSE(Exists(FDir / "record.late"));
    EXPECT_FALSE(Exists(path + "/pwned"));
    errno = 0;
    // ECHILD from a non-blocking wait on any child shows that this process has no child left
    // behind by the launch.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1); // no child of ours is left to reap
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(LaunchTest, WineFromPathGetsTheExecutableFirst) {
    const std::string path = MakeProject(FDir / "Game $x");
    WriteFile(path + "/RPG_RT.EXE", GameExecutable());
    // The script becomes "wine", found through PATH because SetUp left KELDRIN_PLAYER unset. The
    // "$x" in the folder name must stay literal.
    std::rename((FDir / "bin/player").c_str(), (FDir / "bin/wine").c_str());
    FEnv.Set("PATH", ((FDir / "bin") + ":/usr/bin:/bin"));
    TProjectInfos(path).Launch(false, true, false, FEnv);
    EXPECT_EQ(Recorded(), (FDir / "bin/wine") + "\n" + path +
                              "/RPG_RT.EXE\nNoTestPlay\nShowTitle\nFullScreen\ncwd=" + path + "\n");
}

TEST_F(LaunchTest, ANativePlayerNeedsNoExecutableAndTakesItsOwnWords) {
    const std::string path = MakeProject(FDir / "NoExe");
    // The quoted path and "9 32" each stay one word. The player's own words come before the launch
    // words, and no RPG_RT.exe is needed.
    FEnv.Set("KELDRIN_PLAYER", ("'" + (FDir / "bin/player") + "' --encoding \"9 32\""));
    const TStartOutcome started = TProjectInfos(path).Launch(true, true, true, FEnv);
    EXPECT_TRUE(started.IsOk()) << started.Message();
    EXPECT_EQ(started.Player, FDir / "bin/player");
    EXPECT_EQ(Recorded(),
              (FDir / "bin/player") + "\n--encoding\n9 32\nTestPlay\nShowTitle\nWindow\ncwd=" + path + "\n");
}

// Per case, KELDRIN_PLAYER is set or unset and the script is made "wine" on PATH unless WineOnPath
// is false. Relative player names such as "folder" are looked for in that bin folder. "no-right"
// lacks execute bits, and "no-shebang" can be executed but cannot start without a #! line.
TEST_F(LaunchTest, EveryFailureToStartIsReportedWithItsReason) {
    const std::string path = MakeProject(FDir / "Hero");
    MakeDirs(FDir / "bin/folder");
    WriteFile(FDir / "bin/no-right", "#!/bin/sh\n");
    WriteFile(FDir / "bin/no-shebang", "echo hi\n");
    chmod((FDir / "bin/no-shebang").c_str(), 0755);
    const struct {
        const char* Player; // nullptr: wine from PATH
        bool WineOnPath, HasExe;
        TStartFailure Failure;
        const char* Says;
    } cases[] = {
        {nullptr, true, false, TStartFailure::ExecutableMissing, "RPG_RT.exe was not found"},
        {nullptr, false, true, TStartFailure::PlayerMissing, "wine is not installed"},
        {"missing-player --x", true, true, TStartFailure::PlayerMissing,
         "\"missing-player\" (KELDRIN_PLAYER) was not found"},
        {"/nowhere/player", true, true, TStartFailure::PlayerMissing, "was not found"},
        {"folder", true, true, TStartFailure::PlayerNotExecutable, "\"folder\" is not an executable program"},
        {"no-right", true, true, TStartFailure::PlayerNotExecutable, "is not an executable program"},
        {"no-shebang", true, true, TStartFailure::ExecFailed, "a script needs a #! line"},
        {"'player", true, true, TStartFailure::BadPlayerText, "quote that is not closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Says);
        if (c.Player)
            FEnv.Set("KELDRIN_PLAYER", c.Player);
        else
            FEnv.Unset("KELDRIN_PLAYER");
        std::rename((FDir / "bin/player").c_str(), (FDir / "bin/wine").c_str());
        if (!c.WineOnPath)
            std::rename((FDir / "bin/wine").c_str(), (FDir / "bin/player").c_str());
        FEnv.Set("PATH", ((FDir / "bin") + ":/usr/bin:/bin"));
        if (c.HasExe)
            WriteFile(path + "/RPG_RT.exe", GameExecutable());
        else
            std::remove((path + "/RPG_RT.exe").c_str());
        const TStartOutcome started = TProjectInfos(path).Launch(false, false, false, FEnv);
        EXPECT_EQ(started.Failure, c.Failure);
        EXPECT_NE(started.Message().find(c.Says), std::string::npos) << started.Message();
        // Turns the script back into bin/player so the next case starts from the same files.
        std::rename((FDir / "bin/wine").c_str(), (FDir / "bin/player").c_str());
    }
    // A project folder that vanished after it was listed.
    FEnv.Unset("KELDRIN_PLAYER");
    // The project is described before its folder is removed, so Launch must find the folder gone
    // on its own.
    const TProjectInfos project(path);
    std::filesystem::remove_all(path);
    EXPECT_EQ(project.Launch(false, false, false, FEnv).Failure, TStartFailure::FolderMissing);
    // A short wait of 500 ms: nothing may have started, so there is no record.
    EXPECT_EQ(Recorded(500), "");
}

// The noisy player writes one line to standard output and one to standard error. Each start gets
// its own log under cache/keldrin/start-.
TEST_F(LaunchTest, ThePlayersOutputGoesToALogNeverToTheCaller) {
    const std::string path = MakeProject(FDir / "Hero");
    WriteFile(FDir / "bin/noisy", "#!/bin/sh\necho out; echo complaint >&2\n");
    chmod((FDir / "bin/noisy").c_str(), 0755);
    FEnv.Set("KELDRIN_PLAYER", (FDir / "bin/noisy"));
    std::vector<std::string> logs;
    for (int i = 0; i < 12; ++i) {
        const TStartOutcome started = TProjectInfos(path).Launch(false, false, false, FEnv);
        ASSERT_TRUE(started.IsOk()) << started.Message();
        EXPECT_EQ(started.LogFile.rfind(FDir / "cache/keldrin/start-", 0), 0u) << started.LogFile;
        logs.push_back(started.LogFile);
    }
    // Polls up to 100 × 20 ms = 2 s, since the player runs on after Launch returns.
    for (int i = 0; i < 100 && ReadFile(logs.back()).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Only the standard error line ends up in the log, not "out".
    EXPECT_EQ(ReadFile(logs.back()), "complaint\n");
    // The newest few are kept.
    EXPECT_EQ(Entries(FDir / "cache/keldrin").size(), 10u);
}

/*
 * Drives the built keldrin program end to end. Each test lays out projects in a TTempDir, runs the
 * binary through Keldrin with an environment built from scratch, and checks the exit status, what
 * it printed and the files left behind. Keldrin captures stdout and stderr in .out and .err under
 * the home folder and reads them back once the child has exited. The tests hold the program to
 * exit 0 on success, 1 on failures and refusals, and 2 on usage errors. Tests that inject faults
 * run it under strace and are skipped where strace is absent.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/CodePage.h"

using namespace keldrin::test;

extern char** environ;

namespace {

// Status is the exit code, or -1 when the program could not be spawned or did not exit normally.
// Out and Err hold what it wrote to stdout and stderr.
struct TRun {
    int Status = -1;
    std::string Out, Err;
};

// Runs the keldrin program with the given arguments, with HOME and WINEPREFIX pointing into `home`.
TRun Keldrin(const TTempDir& home, const std::vector<std::string>& args, const std::string& locale = "C",
             const std::vector<std::string>& moreEnv = {}, const std::string& cwd = {}) {
    // Output goes to files, not pipes, so the parent need not read while it waits. Every run
    // truncates them, so they only ever hold the latest run.
    const std::string out = home / ".out", err = home / ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child before exec. Mode 0600 applies only when the
    // file is created.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The chdir happens in the child only, so the test's own working directory stays put.
    if (!cwd.empty())
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    // argv[0] is the binary's path. posix_spawn takes char* arrays, hence the const_casts on
    // strings it does not write to.
    std::vector<char*> argv{const_cast<char*>(KELDRIN_CLI)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Nothing of the test runner's environment is passed on. PATH names home/no-programs, which
    // only the launch test creates for its fake wine, so other runs find no outside program.
    // XDG_CACHE_HOME keeps caches inside home. Entries from moreEnv are appended after these
    // defaults.
    std::vector<std::string> env{"HOME=" + home.Path(), "WINEPREFIX=" + (home / "pfx"), "LC_ALL=" + locale,
                                 "PATH=" + (home / "no-programs"), "XDG_CACHE_HOME=" + (home / "cache")};
    env.insert(env.end(), moreEnv.begin(), moreEnv.end());
    std::vector<char*> envp;
    // envp points into env's strings, so env must stay alive and unchanged until the spawn has
    // happened.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    TRun run;
    // The binary is spawned by its full path, so the empty PATH does not stop it from being found.
    if (posix_spawn(&pid, KELDRIN_CLI, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Death by a signal reports -1, the same as a failed spawn.
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.Out = ReadFile(out);
    run.Err = ReadFile(err);
    return run;
}

} // namespace

// list prints one tab-separated line per project: title, folder name and full path. --json gives
// the same three fields as an array. A folder that cannot be read exits 1 with nothing on stdout
// and the reason on stderr.
TEST(Cli, ListPrintsTitleFolderAndPath) {
    TTempDir home;
    // The title comes from GameTitle. The settings text uses CRLF line ends throughout these
    // tests.
    MakeProject(home / "games/Hero", "[RPG_RT]\r\nGameTitle=Hero Quest\r\n");
    auto run = Keldrin(home, {"list", home / "games"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "Hero Quest\tHero\t" + (home / "games/Hero") + "\n");
    run = Keldrin(home, {"list", home / "games", "--json"});
    ASSERT_EQ(run.Status, 0);
    const auto json = nlohmann::json::parse(run.Out);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["title"], "Hero Quest");
    EXPECT_EQ(json[0]["folder"], "Hero");
    EXPECT_EQ(json[0]["path"], home / "games/Hero");
    run = Keldrin(home, {"list", home / "missing"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "keldrin: The projects folder cannot be read: " + (home / "missing") +
                           ": no such file or directory.\n");
}

// A folder name holding byte 0xe9 on its own is not valid UTF-8, so its exact bytes cannot travel
// in a JSON string. --json adds path_hex and folder_hex for them.
TEST(Cli, ListGivesTheExactBytesOfANameThatIsNotUtf8) {
    TTempDir home;
    MakeProject(home / "games/caf\xe9", "[RPG_RT]\r\nGameTitle=Cafe\r\n");
    const auto run = Keldrin(home, {"list", home / "games", "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto json = nlohmann::json::parse(run.Out);
    ASSERT_EQ(json.size(), 1u);
    std::string path;
    const std::string hex = json[0]["path_hex"];
    // Each pair of hex digits becomes one byte, for example "e9" becomes 0xe9. The rebuilt path
    // must name the real folder, which the Exists check on its settings file proves.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        path += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    EXPECT_EQ(path, home / "games/caf\xe9");
    EXPECT_TRUE(Exists(path + "/RPG_RT.ini"));
    EXPECT_EQ(json[0]["folder_hex"], "636166e9");
}

// RPG_RT.ini is a symbolic link to a file beside the project. Each writing command must exit 1
// naming the link, and the linked file must keep its contents.
TEST(Cli, NoWriteGoesThroughALinkOutOfTheProject) {
    TTempDir home;
    MakeDirs(home / "Game");
    WriteFile(home / "victim", "# the user's own file\n");
    // symlink resolves a relative target from the link's own folder, so ../victim reaches
    // home/victim.
    ASSERT_EQ(symlink("../victim", (home / "Game/RPG_RT.ini").c_str()), 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"rtp", home / "Game", "yes"},
          std::vector<std::string>{"set-title", home / "Game", "Pwned"},
          std::vector<std::string>{"encoding", home / "Game", "932"}}) {
        const auto run = Keldrin(home, args);
        EXPECT_EQ(run.Status, 1) << args[0];
        EXPECT_NE(run.Err.find("a link to a file outside the project folder"), std::string::npos) << run.Err;
    }
    EXPECT_EQ(ReadFile(home / "victim"), "# the user's own file\n");
    // A link that stays inside the project is followed, as Windows would.
    std::filesystem::remove(home / "Game/RPG_RT.ini");
    WriteFile(home / "Game/settings.ini", "[RPG_RT]\r\n");
    ASSERT_EQ(symlink("settings.ini", (home / "Game/RPG_RT.ini").c_str()), 0);
    // rtp no records that the game needs no run-time package, as FullPackageFlag=1. The line is
    // appended to settings.ini, the file the link names.
    EXPECT_EQ(Keldrin(home, {"rtp", home / "Game", "no"}).Status, 0);
    EXPECT_EQ(ReadFile(home / "Game/settings.ini"), "[RPG_RT]\r\nFullPackageFlag=1\r\n");
    // The executable likewise.
    WriteFile(home / "tool.exe", GameExecutable());
    // This link leaves the game folder, so patch must refuse and leave tool.exe exactly as it was
    // written.
    ASSERT_EQ(symlink("../tool.exe", (home / "Game/RPG_RT.exe").c_str()), 0);
    const auto run = Keldrin(home, {"patch", home / "Game/RPG_RT.exe"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("is a link to a file outside its folder"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(home / "tool.exe"), GameExecutable());
}

// With WINEPREFIX set, default-dir prints drive_c/Program Files (x86)/ASCII/RPG Maker inside it.
// list with no folder lists that folder.
TEST(Cli, DefaultFolderComesFromThePrefix) {
    TTempDir home;
    MakeProject(home / "pfx/drive_c/Program Files (x86)/ASCII/RPG Maker/Demo");
    auto run = Keldrin(home, {"default-dir"});
    EXPECT_EQ(run.Out, (home / "pfx/drive_c/Program Files (x86)/ASCII/RPG Maker") + "\n");
    run = Keldrin(home, {"list"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("Demo\tDemo\t"), std::string::npos);

    // Without WINEPREFIX, and with no settings in ~/.wine: the RPG Maker 2003 of Steam, under Proton.
    const std::string proton = home / ".local/share/Steam/steamapps/compatdata/362870/pfx";
    MakeDirs(proton + "/dosdevices");
    MakeDirs(proton + "/drive_c/Projects");
    ASSERT_EQ(symlink("../drive_c", (proton + "/dosdevices/c:").c_str()), 0);
    // The prefix gets a dosdevices/c: link to drive_c and a user.reg key whose ProjectBasePath is
    // C:\Projects, backslashes doubled as in wine's registry files. The expected folder is that
    // path resolved inside this prefix.
    WriteFile(proton + "/user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\Enterbrain\\\\RPG2003] 1\n"
                                    "\"ProjectBasePath\"=\"C:\\\\Projects\"\n");
    // WINEPREFIX is passed empty. --all prints each prefix found, a tab, then its projects folder;
    // here there is one line.
    run = Keldrin(home, {"default-dir", "--all"}, "C", {"WINEPREFIX="});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, proton + "\t" + proton + "/drive_c/Projects\n");
    EXPECT_EQ(Keldrin(home, {"default-dir"}, "C", {"WINEPREFIX="}).Out, proton + "/drive_c/Projects\n");
}

// info on a fresh project: the title falls back to the folder name, and FullPackageFlag=1 reads as
// rtp_required false.
TEST(Cli, InfoAndChangesReadBack) {
    TTempDir home;
    const std::string hero = MakeProject(home / "Hero", "[RPG_RT]\r\nFullPackageFlag=1\r\n");
    auto run = Keldrin(home, {"info", hero, "--json"});
    ASSERT_EQ(run.Status, 0);
    auto info = nlohmann::json::parse(run.Out);
    EXPECT_EQ(info["path"], hero);
    EXPECT_EQ(info["folder"], "Hero");
    EXPECT_EQ(info["title"], "Hero");
    EXPECT_EQ(info["rtp_required"], false);
    EXPECT_EQ(info["files"], 1);
    // The one file is the settings file: 8 + 2 + 17 + 2 = 29 bytes for "[RPG_RT]", CRLF,
    // "FullPackageFlag=1", CRLF.
    EXPECT_EQ(info["size_bytes"], 29);
    EXPECT_EQ(info["size"], "29.00 B");
    EXPECT_EQ(info["database"], "<no database found>");
    EXPECT_TRUE(info["database_bytes"].is_null());
    EXPECT_EQ(info["maps"], 0);

    // The title keeps its leading and trailing spaces; the plain info line shows them after
    // "title: ".
    EXPECT_EQ(Keldrin(home, {"set-title", hero, " New Title "}).Status, 0);
    EXPECT_EQ(Keldrin(home, {"rtp", hero, "yes"}).Status, 0);
    run = Keldrin(home, {"info", hero});
    // Only the text up to "files:" is compared, since sizes change after the writes.
    EXPECT_EQ(run.Out.substr(0, run.Out.find("files:")),
              "path: " + hero + "\nfolder: Hero\ntitle:  New Title \nrtp_required: true\n");
    EXPECT_NE(run.Out.find("database: <no database found>\ndatabase_bytes: null\nmaps: 0\n"),
              std::string::npos);

    // rename prints the project's new full path.
    run = Keldrin(home, {"rename", hero, "Renamed"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, (home / "Renamed") + "\n");
}

// The size text takes the decimal separator of the user's locale (installed by scripts/install-deps.sh).
TEST(Cli, SizeTextFollowsTheLocale) {
    TTempDir home;
    const std::string hero = MakeProject(home / "Hero", "[RPG_RT]\r\n");
    // 1536 bytes give 1536 / 1024 = 1.50 kB. de_DE writes that with a decimal comma, the C locale
    // with a point.
    WriteFile(hero + "/RPG_RT.ldb", std::string(1536, 'd'));
    TRun run = Keldrin(home, {"info", hero, "--json"}, "de_DE.UTF-8");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(nlohmann::json::parse(run.Out)["database"], "1,50 kB");
    run = Keldrin(home, {"info", hero, "--json"}, "C");
    EXPECT_EQ(nlohmann::json::parse(run.Out)["database"], "1.50 kB");
}

// Every failure or refusal here exits 1 with its reason on stderr, and nothing is changed.
TEST(Cli, FailuresAndRefusalsExitWithOne) {
    TTempDir home;
    const std::string hero = MakeProject(home / "Hero");
    MakeDirs(home / "Other");
    auto run = Keldrin(home, {"info", home / "Other"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Directory does not contain an RM2k project."), std::string::npos);
    // Renaming onto an existing sibling and a name holding a slash are both refused, and the
    // project stays in place.
    EXPECT_EQ(Keldrin(home, {"rename", hero, "Other"}).Status, 1);
    EXPECT_EQ(Keldrin(home, {"rename", hero, "a/b"}).Status, 1);
    EXPECT_TRUE(Exists(hero));
    run = Keldrin(home, {"set-title", hero, "日本"}); // no place in code page 1252
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("code page 1252"), std::string::npos);
    // With the settings file read-only, rtp no has to fail when writing it.
    chmod((hero + "/RPG_RT.ini").c_str(), 0444);
    run = Keldrin(home, {"rtp", hero, "no"});
    EXPECT_EQ(run.Status, 1);
    // The command speaks English in every locale; only the window translates.
    EXPECT_NE(run.Err.find("RPG_RT.ini cannot be written (permission denied)"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("kann nicht"), std::string::npos) << run.Err;
    // The same refusal under a German locale must still read in English.
    run = Keldrin(home, {"rtp", hero, "no"}, "de_DE.UTF-8");
    EXPECT_EQ(run.Err.find("kann nicht"), std::string::npos) << run.Err;
    // CON is refused as a folder name even on Linux.
    run = Keldrin(home, {"rename", hero, "CON"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("device name that Windows reserves"), std::string::npos) << run.Err;

    // A settings file over the reader's cap is refused unread, with the reason.
    const std::string huge = MakeProject(home / "Huge");
    // truncate extends the file to 64 MiB plus one byte without writing its data. Both a read
    // (info) and a write (set-title) must refuse it.
    ASSERT_EQ(truncate((huge + "/RPG_RT.ini").c_str(), (64 << 20) + 1), 0);
    run = Keldrin(home, {"info", huge});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("too large"), std::string::npos) << run.Err;
    run = Keldrin(home, {"set-title", huge, "x"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("too large"), std::string::npos) << run.Err;

    // The icon is never written over a pipe.
    std::filesystem::copy(std::string(KELDRIN_FIXTURES) + "/project/Sample", home / "Sample");
    // Opening a named pipe for writing blocks until a reader appears. The command must check the
    // file type first, and lstat then shows the pipe is still there and unreplaced.
    ASSERT_EQ(mkfifo((home / "out.ico").c_str(), 0666), 0);
    run = Keldrin(home, {"icon", home / "Sample", "-o", home / "out.ico"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("not a regular file"), std::string::npos) << run.Err;
    struct stat st {};
    EXPECT_TRUE(lstat((home / "out.ico").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// Under a Japanese locale, the wave dash a Linux keyboard types is replaced by its look-alike, the
// full-width tilde, before encoding. The command prints the title as it stored it, and the
// expected bytes are that title in code page 932.
TEST(Cli, JapaneseTitleFromALinuxKeyboardIsWrittenWithItsLookAlike) {
    TTempDir home;
    const std::string hero = MakeProject(home / "Hero");
    const auto run = Keldrin(home, {"set-title", hero, "ゆめ日記〜"}, "ja_JP.UTF-8");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "ゆめ日記～\n");
    EXPECT_EQ(ReadFile(hero + "/RPG_RT.ini"),
              "[RPG_RT]\r\nGameTitle=\x82\xe4\x82\xdf\x93\xfa\x8b\x4c\x81\x60\r\n");
}

// A Chinese game declares Big5 for EasyRPG Player: its title reads and writes in code page 950 whatever
// the locale says; a declaration the system does not know leaves the locale's code page in force.
TEST(Cli, TheCodePageAGameDeclaresIsUsedForItsTitle) {
    TTempDir home;
    const std::string big5 = "\xb4\xfa\xb8\xd5\xb9\x43\xc0\xb8"; // 測試遊戲
    const std::string game =
        MakeProject(home / "Game", "[RPG_RT]\r\nGameTitle=" + big5 + "\r\n[EasyRPG]\r\nEncoding=950\r\n");
    auto run = Keldrin(home, {"info", game, "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    auto info = nlohmann::json::parse(run.Out);
    EXPECT_EQ(info["title"], "測試遊戲");
    EXPECT_EQ(info["code_page"], 950);
    EXPECT_EQ(info["code_page_source"], "game");
    // set-title encodes the new title in Big5 and leaves the [EasyRPG] section as it was.
    run = Keldrin(home, {"set-title", game, "新的標題"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadFile(game + "/RPG_RT.ini"),
              "[RPG_RT]\r\nGameTitle=\xb7\x73\xaa\xba\xbc\xd0\xc3\x44\r\n[EasyRPG]\r\nEncoding=950\r\n");
    run = Keldrin(home, {"set-title", game, "한국어"}); // Big5 has no Hangul
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("code page"), std::string::npos) << run.Err;
    // After the refused Hangul title, the stored title is still the one set before.
    EXPECT_EQ(Keldrin(home, {"info", game}).Out.find("title: 新的標題\n") != std::string::npos, true);

    // Each case leaves the locale's code page 1252 in force: an unknown number, an empty value, a
    // name instead of a number, and no Encoding line at all. Under 1252 the byte 0xe9 reads as é.
    for (const char* declared : {"Encoding=99999", "Encoding=", "Encoding=big5", ""}) {
        SCOPED_TRACE(declared);
        WriteFile(game + "/RPG_RT.ini",
                  "[RPG_RT]\r\nGameTitle=Caf\xe9\r\n[EasyRPG]\r\n" + std::string(declared) + "\r\n");
        run = Keldrin(home, {"info", game, "--json"});
        info = nlohmann::json::parse(run.Out);
        EXPECT_EQ(info["title"], "Café");
        EXPECT_EQ(info["code_page"], 1252);
        EXPECT_EQ(info["code_page_source"], "locale");
    }
}

TEST(Cli, LaunchFailsWithTheReasonWhenNoPlayerCanBeStarted) {
    TTempDir home;
    const std::string hero = MakeProject(home / "Hero");
    WriteFile(hero + "/RPG_RT.exe", GameExecutable());
    // PATH names an empty folder, so no wine is found.
    const auto run = Keldrin(home, {"launch", hero, "--test-play"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("wine is not installed"), std::string::npos) << run.Err;
    // A path holding no project also exits 1.
    EXPECT_EQ(Keldrin(home, {"launch", home / "missing"}).Status, 1);
}

// The fake player writes a line and waits. When the program's output is read through a pipe to its
// end, that end must come while the player still runs, and the player's line must not be in it.
TEST(Cli, CapturedOutputEndsWhileTheGameRuns) {
    TTempDir home;
    const std::string hero = MakeProject(home / "Hero");
    const std::string player = home / "player";
    // Marks itself running, then waits (at most ten seconds) for the go-ahead with our output in hand.
    WriteFile(player, "#!/bin/sh\ntouch \"$0.running\"\necho from the game\n"
                      "i=0; while [ ! -e \"$0.go\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                      "rm \"$0.running\"\n");
    chmod(player.c_str(), 0755);
    // As `out=$(keldrin launch Hero)` reads it: through a pipe, to its end.
    const std::string command = "env XDG_CACHE_HOME='" + (home / "cache") + "' KELDRIN_PLAYER='" + player +
                                "' '" + KELDRIN_CLI + "' launch '" + hero + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    // fread returns 0 only at end of file, which needs every holder of the pipe's write end to
    // have closed it.
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    // The player may start only after the program has exited, so the test waits up to 100 times 20
    // ms for its marker.
    for (int i = 0; i < 100 && !Exists(player + ".running"); ++i)
        usleep(20000);
    EXPECT_TRUE(Exists(player + ".running")); // the output ended while the game still ran
    EXPECT_EQ(out.find("from the game"), std::string::npos);
    // Releases the player so it does not run on after the test.
    WriteFile(player + ".go", "");
}

// With the working directory in the project, "." must resolve to the real folder name, so the
// folder reads Hero. rename of "." moves the current folder beside itself.
TEST(Cli, TheCurrentFolderAsProjectGoesByItsOwnName) {
    TTempDir home;
    const std::string hero = MakeProject(home / "Hero");
    auto run = Keldrin(home, {"info", ".", "--json"}, "C", {}, hero);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto info = nlohmann::json::parse(run.Out);
    EXPECT_EQ(info["folder"], "Hero");
    EXPECT_EQ(info["title"], "Hero");
    run = Keldrin(home, {"rename", ".", "Quest"}, "C", {}, hero);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, (home / "Quest") + "\n");
    EXPECT_TRUE(Exists(home / "Quest/RPG_RT.ini"));
}

TEST(Cli, LaunchReturnsAtOnceAndTakesARelativeProjectPath) {
    TTempDir home;
    const std::string hero = MakeProject(home / "Hero");
    WriteFile(hero + "/RPG_RT.exe", GameExecutable());
    MakeDirs(home / "no-programs");
    // A wine that holds on to its output until the test lets it go, as a running game does.
    // PATH names only its folder, so sleep is called by its full path; the wait ends on its own too.
    WriteFile(home / "no-programs/wine",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" \"$(pwd)\" > \"$0.args\"\n"
              "i=0; while [ ! -e \"$0.go\" ] && [ $i -lt 100 ]; do /bin/sleep 0.05; i=$((i+1)); done\n"
              "echo late\n");
    // The fake wine prints each argument and then its working directory into wine.args, one per
    // line.
    chmod((home / "no-programs/wine").c_str(), 0755);
    // "Hero" is relative to the working directory, home.
    const auto run = Keldrin(home, {"launch", "Hero", "--window"}, "C", {}, home.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    // rfind with position 0 tests that the output starts with this text. The log file's name after
    // "start-" is not compared.
    EXPECT_EQ(
        run.Out.rfind("started with wine; its error output goes to " + (home / "cache/keldrin/start-"), 0),
        0u)
        << run.Out;
    // wine may be started after the program has returned, so the test waits up to two seconds for
    // its arguments file.
    for (int i = 0; i < 100 && !Exists(home / "no-programs/wine.args"); ++i)
        usleep(20000);
    WriteFile(home / "no-programs/wine.go", "");
    // wine gets the executable's full path, then NoTestPlay, HideTitle and Window, and runs in the
    // game folder, the last line printed by pwd.
    EXPECT_EQ(ReadFile(home / "no-programs/wine.args"),
              hero + "/RPG_RT.exe\nNoTestPlay\nHideTitle\nWindow\n" + hero + "\n");
}

// icon writes to -o in the format its extension names. A missing or broken icon exits 1 and writes
// no file.
TEST(Cli, IconWritesIcoOrPng) {
    TTempDir home;
    std::filesystem::copy(std::string(KELDRIN_FIXTURES) + "/project/Sample", home / "Sample");
    TRun r = Keldrin(home, {"icon", home / "Sample", "-o", home / "big.ico"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, (home / "big.ico") + ": 32x32\n");
    const std::string ico = ReadFile(home / "big.ico");
    // The header must agree with the 32x32 the command reported.
    EXPECT_EQ(ico.substr(0, 8), std::string("\0\0\1\0\1\0\x20\x20", 8));

    // The .PNG extension in capitals still selects PNG, and --small gives the 16x16 image.
    r = Keldrin(home, {"icon", home / "Sample", "--small", "-o", home / "small.PNG"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    const std::string png = ReadFile(home / "small.PNG");
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // In PNG, bytes 16 to 23 are the IHDR chunk's width and height, four bytes each, big-endian.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x10\0\0\0\x10", 8)); // 16 x 16

    // Position 7 holds no icon, so the command exits 1 and leaves no output file.
    r = Keldrin(home, {"icon", home / "Sample", "--position", "7", "-o", home / "none.ico"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("no icon at position 7"), std::string::npos) << r.Err;
    EXPECT_FALSE(Exists(home / "none.ico"));
    // Each executable without an icon says why it has none.
    const auto icons = Fixture("icons.exe"), noIcon = Fixture("noicon.exe");
    // The first 6000 bytes of an executable with icons cut its resources short, which reads as
    // damaged. The second executable has none at all.
    const struct {
        std::string Bytes;
        const char* Err;
    } cases[] = {
        {std::string(icons.begin(), icons.begin() + 6000),
         "RPG_RT.exe holds no icon: its icon resources are damaged."},
        {std::string(noIcon.begin(), noIcon.end()), "RPG_RT.exe holds no icon: it has no icon resources."},
    };
    for (const auto& c : cases) {
        WriteFile(home / "Sample/RPG_RT.exe", c.Bytes);
        r = Keldrin(home, {"icon", home / "Sample", "-o", home / "none.ico"});
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err, std::string("keldrin: ") + c.Err + "\n");
    }
    // Without RPG_RT.exe the command refuses and writes nothing.
    std::filesystem::remove(home / "Sample/RPG_RT.exe");
    r = Keldrin(home, {"icon", home / "Sample", "-o", home / "none.ico"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("no RPG_RT.exe"), std::string::npos) << r.Err;
    EXPECT_FALSE(Exists(home / "none.ico"));
}

// patch-status prints a number and a reason. Status 1, patchable, exits 0; already patched, the
// harmony loader and an unreadable file exit 1. patch refuses any file that is not patchable.
TEST(Cli, PatchStatusAndPatch) {
    TTempDir home;
    std::filesystem::copy(std::string(KELDRIN_FIXTURES) + "/project/Sample", home / "Sample");
    const std::string exe = home / "Sample/RPG_RT.exe";
    TRun r = Keldrin(home, {"patch-status", exe});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "1 patchable (or patched)\n");
    // An unsupported language is a usage error, exit 2.
    r = Keldrin(home, {"patch", exe, "--language", "fr"});
    EXPECT_EQ(r.Status, 2);
    r = Keldrin(home, {"patch", exe, "--language", "de"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // The German patch writes its German message text into the executable.
    EXPECT_NE(ReadFile(exe).find("harmony.dll konnte nicht geladen werden"), std::string::npos);
    r = Keldrin(home, {"patch-status", exe});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "2 already patched\n");
    // A second patch exits 1 and quotes the status line as its reason.
    r = Keldrin(home, {"patch", exe});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "keldrin: The executable couldn't be patched: 2 already patched.\n");
    r = Keldrin(home, {"patch-status", home / "Sample/RPG_RT.ini"});
    EXPECT_EQ(r.Out, "-1 not a valid 32-bit Windows executable; it is a text file, not a program\n");
    // A folder where the program should be: what it is, in a sentence that reads.
    MakeDirs(home / "Folder/RPG_RT.exe");
    r = Keldrin(home, {"patch-status", home / "Folder/RPG_RT.exe"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(r.Out.starts_with("0 the file does not exist or cannot be read; it cannot be read: "))
        << r.Out;
    // RPG Maker 2000's own run-time programs load harmony.dll themselves.
    const std::string harmony = home / "harmony.exe";
    // harmony.exe must come out of the refused patch byte for byte unchanged.
    const auto bytes = Fixture("harmony.exe");
    WriteFile(harmony, std::string(bytes.begin(), bytes.end()));
    r = Keldrin(home, {"patch-status", harmony});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "3 loads harmony.dll already; it needs no patch\n");
    r = Keldrin(home, {"patch", harmony});
    EXPECT_EQ(
        r.Err,
        "keldrin: The executable couldn't be patched: 3 loads harmony.dll already; it needs no patch.\n");
    EXPECT_EQ(ReadFile(harmony), std::string(bytes.begin(), bytes.end()));
}

// An RPG_RT.exe that is a Git LFS pointer is named as such by info, icon, launch and patch-status
// alike, each with the same sentence.
TEST(Cli, AnExecutableThatCannotWorkSaysWhatItIs) {
    TTempDir home;
    const std::string game = MakeProject(home / "Game", "[RPG_RT]\r\nGameTitle=Game\r\n");
    WriteFile(game + "/RPG_RT.exe", GitLfsPointer());
    const std::string lfs = "a Git LFS pointer, not the program; fetch the real file (git lfs pull)";
    auto r = Keldrin(home, {"info", game, "--json"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const auto info = nlohmann::json::parse(r.Out);
    EXPECT_EQ(info["executable"]["state"], "git-lfs-pointer");
    EXPECT_EQ(info["executable"]["sentence"], lfs);
    r = Keldrin(home, {"icon", game, "-o", home / "out.png"});
    EXPECT_EQ(r.Err, "keldrin: RPG_RT.exe holds no icon: it is " + lfs + ".\n");
    // wine is never asked to run it.
    r = Keldrin(home, {"launch", game});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "keldrin: The game could not be started: " + game + "/RPG_RT.exe is " + lfs + ".\n");
    r = Keldrin(home, {"patch-status", game + "/RPG_RT.exe"});
    EXPECT_EQ(r.Out, "-1 not a valid 32-bit Windows executable; it is " + lfs + "\n");

    // No RPG_RT.exe, but EasyRPG Player beside the game.
    std::filesystem::remove(game + "/RPG_RT.exe");
    // With Player.exe beside the game, info explains why RPG_RT.exe is missing.
    WriteFile(game + "/Player.exe", GameExecutable());
    r = Keldrin(home, {"info", game});
    EXPECT_NE(
        r.Out.find(
            "executable: missing (there is no RPG_RT.exe; the folder holds Player.exe, EasyRPG Player's "
            "program, which plays the game without it)\n"),
        std::string::npos)
        << r.Out;
}

// No arguments, an unknown command, a missing argument, a bad yes/no word and an extra folder all
// exit 2. --help alone exits 0.
TEST(Cli, UsageErrorsExitWithTwo) {
    TTempDir home;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"bogus"}, {"info"}, {"rtp", "x", "maybe"}, {"list", "a", "b"}}) {
        SCOPED_TRACE(args.empty() ? "" : args[0]);
        EXPECT_EQ(Keldrin(home, args).Status, 2);
    }
    EXPECT_EQ(Keldrin(home, {"--help"}).Status, 0);
    // A word that names no command is called so, by name, with the commands listed, also before --help.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"frobnicate"}, {"frobnicate", "--help"}}) {
        // The unknown word is reported even when --help follows it.
        const auto unknown = Keldrin(home, args);
        EXPECT_EQ(unknown.Status, 2);
        EXPECT_NE(
            unknown.Err.find("unknown command \"frobnicate\"; the commands are: default-dir, list, info,"),
            std::string::npos)
            << unknown.Err;
    }
    // A number out of range gets a plain word, not a 300-digit range.
    const auto run = Keldrin(home, {"icon", home.Path(), "--position", "-5", "-o", home / "x.png"});
    // -5 lies outside 0 to 65535 for --position, and the message names that range.
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("--position: Value -5 not in range 0 to 65535"), std::string::npos) << run.Err;
}

// The archive is read back by a second reader: every name (UTF-8, flagged for Windows' tools), size,
// CRC and byte; links out of the project, links to folders and pipes stay out, with a word each.
TEST(Cli, BackupWritesAZipThatASecondReaderAccepts) {
    TTempDir home;
    const std::string hero = MakeProject(home / "Hero", "[RPG_RT]\r\nGameTitle=Hero\r\n");
    // An empty folder must still appear in the archive as its own entry.
    MakeDirs(hero + "/Map/Empty");
    WriteFile(hero + "/Map/マップ.lmu", "map");
    // (i * 7919) >> 3 cut to a byte varies from byte to byte, so a wrong CRC or a misplaced byte
    // would show in the read-back.
    std::string database(200000, 'd');
    for (std::size_t i = 0; i < database.size(); ++i)
        database[i] = static_cast<char>((i * 7919) >> 3);
    WriteFile(hero + "/RPG_RT.ldb", database);
    WriteFile(home / "secret", "secret");
    // leak points outside the project and maps points to a folder; both are left out. alias.ini
    // points to a file inside, so it is stored with that file's contents.
    ASSERT_EQ(symlink("../secret", (hero + "/leak").c_str()), 0);
    ASSERT_EQ(symlink("RPG_RT.ini", (hero + "/alias.ini").c_str()), 0);
    ASSERT_EQ(symlink("Map", (hero + "/maps").c_str()), 0);
    // A named pipe, which is neither file nor folder, is left out.
    ASSERT_EQ(mkfifo((hero + "/pipe").c_str(), 0644), 0);

    // Temporary files of killed backups go, also those of other archives' names; a user's files of
    // similar names stay.
    WriteFile(home / ".hero.zip.keldrin-x7Kq2Z.tmp", "the start of an archive whose writer was killed");
    // Leftovers named after the archive with keldrin-, a random part and .tmp are removed, also
    // for another archive name. Names without those parts stay.
    WriteFile(home / ".Hero 2026-12-14 120000.zip.keldrin-a1B2c3.tmp", "a killed backup of the default name");
    WriteFile(home / ".hero.zip.x7Kq2Z", "a user's file");
    WriteFile(home / ".hero.zip.backup", "a user's file");
    // umask is process-wide and inherited by the spawned program. It is put back right after so
    // the test's later files keep their usual mode.
    const mode_t mask = umask(077);
    auto run = Keldrin(home, {"backup", hero, "-o", home / "hero.zip"});
    umask(mask);
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Both killed leftovers are gone after the backup, and the user's look-alike files remain.
    EXPECT_FALSE(Exists(home / ".hero.zip.keldrin-x7Kq2Z.tmp"));
    EXPECT_FALSE(Exists(home / ".Hero 2026-12-14 120000.zip.keldrin-a1B2c3.tmp"));
    EXPECT_TRUE(Exists(home / ".hero.zip.x7Kq2Z"));
    EXPECT_TRUE(Exists(home / ".hero.zip.backup"));
    struct stat archiveStat {};
    ASSERT_EQ(stat((home / "hero.zip").c_str(), &archiveStat), 0);
    // Under umask 077 the archive ends up 0600, which shows it was created under the umask.
    EXPECT_EQ(archiveStat.st_mode & 0777, 0600u); // a new file's mode under the umask
    // Four files go in: 26 + 200000 + 26 + 3 = 200055 bytes, and 200055 / 1024 gives 195.37 kB.
    EXPECT_EQ(run.Out, (home / "hero.zip") + ": 4 files, 195.37 kB, read back and checked\n");
    EXPECT_EQ(run.Err, "keldrin: left out a link out of the folder: " + hero +
                           "/leak\n"
                           "keldrin: left out a link to a folder or to no file: " +
                           hero +
                           "/maps\n"
                           "keldrin: left out neither a file nor a folder: " +
                           hero + "/pipe\n");
    const std::string check = home / "check.py";
    // testzip checks every CRC. Bit 0x800 of the flags is ZIP's UTF-8 name flag. The script prints
    // each entry's name, size, flag and first nine bytes.
    WriteFile(check, "import sys, zipfile\n"
                     "z = zipfile.ZipFile(sys.argv[1])\n"
                     "assert z.testzip() is None\n"
                     "for i in z.infolist():\n"
                     "    utf8 = bool(i.flag_bits & 0x800)\n"
                     "    print(i.filename, i.file_size, utf8, z.read(i)[:9] if not i.is_dir() else b'')\n");
    const std::string listing = home / "listing";
    ASSERT_EQ(
        std::system(
            ("/usr/bin/python3 '" + check + "' '" + (home / "hero.zip") + "' > '" + listing + "'").c_str()),
        0);
    // Folders end in a slash with size 0. Only the non-ASCII map name carries the UTF-8 flag, and
    // alias.ini holds the settings file's bytes.
    EXPECT_EQ(ReadFile(listing), "Hero/ 0 False b''\n"
                                 "Hero/RPG_RT.ini 26 False b'[RPG_RT]\\r'\n"
                                 "Hero/RPG_RT.ldb 200000 False b'\\x00\\xdd\\xbb\\x99wU3\\x11\\xef'\n"
                                 "Hero/alias.ini 26 False b'[RPG_RT]\\r'\n"
                                 "Hero/Map/ 0 False b''\n"
                                 "Hero/Map/マップ.lmu 3 True b'map'\n"
                                 "Hero/Map/Empty/ 0 False b''\n");

    // Never over an existing file; the default name lies beside the project.
    run = Keldrin(home, {"backup", hero, "-o", home / "hero.zip"});
    // A backup onto an existing archive exits 1 and leaves it alone.
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("hero.zip exists already"), std::string::npos) << run.Err;
    std::filesystem::remove(hero + "/pipe");
    run = Keldrin(home, {"backup", hero});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // made is the output up to the first ": ", which is the archive's path.
    const std::string made = run.Out.substr(0, run.Out.find(": "));
    // The default name is the project folder, a date and a time beside the project. Only the
    // sample's length and the "Hero 20" start are compared, so any time stamp of that form passes.
    EXPECT_EQ(made.size(), (home / "Hero 2026-12-14 134520.zip").size()) << made;
    EXPECT_EQ(made.rfind(home / "Hero 20", 0), 0u) << made;
    EXPECT_TRUE(Exists(made));
    // Two default names within one second: the second takes " (2)".
    run = Keldrin(home, {"backup", hero});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string second = run.Out.substr(0, run.Out.find(": "));
    // " (2)" before ".zip" makes the name exactly 4 characters longer. If the clock passed a
    // second between runs, the second name has a new time stamp of the same length, and only its
    // existence is checked.
    if (second.size() == made.size() + 4) { // the clock may have passed a second meanwhile
        EXPECT_EQ(second, made.substr(0, made.size() - 4) + " (2).zip");
    }
    EXPECT_TRUE(Exists(second));
}

// A folder that takes no new files, and a disk that fills up on the way: exit 1, nothing left behind.
TEST(Cli, AFailedBackupLeavesNothingBehind) {
    TTempDir home;
    chmod(home.Path().c_str(), 0777); // the unprivileged run writes its output here
    const std::string hero = MakeProject(home / "Hero");
    // Each byte is taken from the upper bits of a running value that is multiplied and offset at
    // every step.
    std::string database(300000, 'd'); // no pattern, so the archive cannot shrink it
    for (std::size_t i = 0, x = 1; i < database.size(); ++i, x = x * 1103515245 + 12345)
        database[i] = static_cast<char>(x >> 16);
    WriteFile(hero + "/RPG_RT.ldb", database);
    MakeDirs(home / "locked");
    // 0555 lets the folder be listed but takes no new files.
    chmod((home / "locked").c_str(), 0555);
    // The folder's mode only binds a user other than root, so as root the backup runs as Nobody.
    // The lambda reports through its exit code, 0 meaning the run failed as expected.
    const int locked = RunUnprivileged([&] {
        const TRun run = Keldrin(home, {"backup", hero, "-o", home / "locked/hero.zip"});
        return run.Status == 1 && run.Err.find(": permission denied.") != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(locked, 0);
    // The limits are set in a child, so the test process keeps its own file-size limit and signal
    // handling.
    const int full = RunInChild([&] {
        // Past RLIMIT_FSIZE a write raises SIGXFSZ, which would kill the program. Ignored, the
        // write fails with EFBIG instead. The ignored disposition and the limit both carry over
        // into the spawned program.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100000, 100000}; // the archive cannot grow past 100 kB
        setrlimit(RLIMIT_FSIZE, &limit);
        const TRun run = Keldrin(home, {"backup", hero, "-o", home / "full.zip"});
        return run.Status == 1 && run.Err.find("The archive was not written") != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(full, 0);
    // Only Keldrin's capture files and the two folders remain: no archive and no temporary file in
    // either place.
    EXPECT_EQ(Entries(home.Path()), (std::vector<std::string>{".err", ".out", "Hero", "locked"}));
    EXPECT_TRUE(Entries(home / "locked").empty());
}

// check reports every referenced file and where it was found. It exits 1 when any is missing or
// data is damaged, 0 when all are present, and 2 on a usage error.
TEST(Cli, CheckReportsAndExitsByWhatIsMissing) {
    TTempDir home;
    const std::string games = std::string(KELDRIN_FIXTURES) + "/games";
    std::filesystem::copy(games, home / "games", std::filesystem::copy_options::recursive);
    // The run-time package named in the environment, as the players take it.
    auto run = Keldrin(home, {"check", home / "games/Game2000"}, "C",
                       {"RPG2K_RTP_PATH=" + (home / "games/rtp2000")});
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_NE(
        run.Out.find("Run-time package: " + (home / "games/rtp2000") + " (RPG2K_RTP_PATH; English edition"),
        std::string::npos)
        << run.Out;
    // The report ends with the count of missing files.
    EXPECT_NE(run.Out.find("\nMissing: 6 files\n"), std::string::npos) << run.Out;

    // --rtp replaces the environment variable. --unused adds the files nothing refers to.
    run = Keldrin(home,
                  {"check", home / "games/Game2000", "--rtp", home / "games/rtp2000", "--json", "--unused"});
    ASSERT_EQ(run.Status, 1) << run.Err;
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json["engine"], 2000);
    EXPECT_EQ(json["missing_count"], 6);
    EXPECT_EQ(json["unused"].size(), 5u);
    bool seen = false;
    for (const auto& reference : json["references"])
        if (reference["kind"] == "FaceSet" && reference["name"] == "Faces1") {
            // Faces1 is found in the run-time package, and its reference names the actor record
            // that uses it.
            seen = true;
            EXPECT_EQ(reference["resolution"], "runtime_package");
            EXPECT_EQ(reference["path"], home / "games/rtp2000/FaceSet/Faces1.png");
            EXPECT_EQ(reference["place"]["record"], "actor");
            EXPECT_EQ(reference["place"]["id"], 1);
            EXPECT_EQ(reference["place"]["name"], "Alex");
        }
    EXPECT_TRUE(seen);

    // A game that has everything: exit 0. Here the 2003 game without its FullPackageFlag and with its two
    // missing pictures added.
    const std::string ok = home / "games/Game2003";
    // FullPackageFlag=0 lets the run-time package supply what the game lacks.
    WriteFile(ok + "/RPG_RT.ini", "[RPG_RT]\r\nFullPackageFlag=0\r\n");
    WriteFile(ok + "/Frame/frameB.png", "x");
    WriteFile(ok + "/Picture/hero.png.png", "x");
    run = Keldrin(home, {"check", ok, "--rtp", home / "games/rtp2003"});
    EXPECT_EQ(run.Status, 0) << run.Out;
    EXPECT_NE(run.Out.find("Every file the game refers to is there.\n"), std::string::npos) << run.Out;

    // Damaged data names the file and the offset, and exits 1.
    WriteFile(ok + "/Map0001.lmu", std::string("\x0A"
                                               "LcfMapUnit\x51\x09",
                                               13));
    // The map file is 13 bytes: a length byte of 10, the 10-character header, then 0x51 and 0x09.
    // The report reads chunk 81 of 9 bytes at byte 11, with nothing after it.
    run = Keldrin(home, {"check", ok, "--rtp", home / "games/rtp2003"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("  Map0001.lmu: damaged at byte 11: chunk 81 of 9 bytes reaches past the end"),
              std::string::npos)
        << run.Out;

    // check with no folder is a usage error. A package folder that does not exist, or a folder
    // holding no project, exits 1.
    EXPECT_EQ(Keldrin(home, {"check"}).Status, 2);
    EXPECT_EQ(Keldrin(home, {"check", ok, "--rtp", home / "nowhere"}).Status, 1);
    EXPECT_EQ(Keldrin(home, {"check", home / "games"}).Status, 1); // no project
}

// standalone copies the files the game takes from the run-time package into the game, then sets
// FullPackageFlag=1. Each copied file is listed.
TEST(Cli, StandaloneMakesTheGameHoldEverything) {
    TTempDir home;
    const std::string games = std::string(KELDRIN_FIXTURES) + "/games";
    std::filesystem::copy(games, home / "games", std::filesystem::copy_options::recursive);
    const std::string game = home / "games/Game2003";
    WriteFile(game + "/Frame/frameB.png", "x");
    WriteFile(game + "/Picture/hero.png.png", "x");
    const std::string ini = ReadFile(game + "/RPG_RT.ini");
    WriteFile(game + "/RPG_RT.ini", "[RPG_RT]\r\nGameTitle=Check 2003\r\nFullPackageFlag=0\r\n");
    auto run = Keldrin(home, {"standalone", game, "--rtp", home / "games/rtp2003"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(
        run.Out,
        "copying 3 files from the run-time package; if this run is cut off, running standalone again "
        "completes it\n"
        "copied Backdrop/graveyard.png\ncopied BattleCharSet/male hero a.png\ncopied System2/system2.png\n"
        "3 files, 24.00 B copied from the run-time package; FullPackageFlag=1: the game holds every file it "
        "uses\n");
    EXPECT_EQ(ReadFile(game + "/RPG_RT.ini"), "[RPG_RT]\r\nGameTitle=Check 2003\r\nFullPackageFlag=1\r\n");
    // Afterwards check passes with no --rtp, since the game holds every file itself.
    EXPECT_EQ(Keldrin(home, {"check", game}).Status, 0);

    // The 2000 game misses files everywhere: refused, nothing changed.
    const std::string other = home / "games/Game2000";
    // The refused run must leave the settings file as it was and copy no file.
    const std::string before = ReadFile(other + "/RPG_RT.ini");
    run = Keldrin(home, {"standalone", other, "--rtp", home / "games/rtp2000"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(
        run.Err.find("keldrin: The game was not made standalone, and nothing was changed: 6 files are found"),
        std::string::npos)
        << run.Err;
    EXPECT_EQ(ReadFile(other + "/RPG_RT.ini"), before);
    EXPECT_FALSE(Exists(other + "/FaceSet/Faces1.png"));
}

TEST(Cli, EncodingDeclaresTheCodePageAndTheTitleReadsInIt) {
    TTempDir home;
    // A Big5 title under a Western locale reads as mojibake until the game declares its code page.
    const std::string big5Title = *keldrin::TCodePage(950).FromUtf8("骰子勇者傳說：巨龍的寶藏與遠方的城堡");
    // The title's bytes come from the program's own code-page class, so the test holds no raw Big5
    // literal.
    const std::string game = MakeProject(home / "Game", "[RPG_RT]\r\nGameTitle=" + big5Title + "\r\n");
    // Under en_US the title is read as 1252, and info offers 950 as code_page_guess.
    auto r = Keldrin(home, {"info", game, "--json"}, "en_US.UTF-8");
    ASSERT_EQ(r.Status, 0) << r.Err;
    auto info = nlohmann::json::parse(r.Out);
    EXPECT_EQ(info["code_page"], 1252);
    ASSERT_TRUE(info.contains("code_page_guess")) << r.Out;
    EXPECT_EQ(info["code_page_guess"]["code_page"], 950);

    // encoding auto declares the guessed page in a new [EasyRPG] section and prints the title as
    // it then reads.
    r = Keldrin(home, {"encoding", game, "auto"}, "en_US.UTF-8");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "declared: 950; the title reads \"骰子勇者傳說：巨龍的寶藏與遠方的城堡\"\n");
    EXPECT_EQ(ReadFile(game + "/RPG_RT.ini"),
              "[RPG_RT]\r\nGameTitle=" + big5Title + "\r\n[EasyRPG]\r\nEncoding=950\r\n");
    info = nlohmann::json::parse(Keldrin(home, {"info", game, "--json"}, "en_US.UTF-8").Out);
    EXPECT_EQ(info["code_page"], 950);
    EXPECT_EQ(info["code_page_source"], "game");
    // Once a page is declared, info reports no guess.
    EXPECT_FALSE(info.contains("code_page_guess"));

    r = Keldrin(home, {"encoding", game, "932"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(ReadFile(game + "/RPG_RT.ini").find("Encoding=932\r\n"), std::string::npos);
    // none removes the Encoding line but keeps the [EasyRPG] header.
    r = Keldrin(home, {"encoding", game, "none"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ReadFile(game + "/RPG_RT.ini"), "[RPG_RT]\r\nGameTitle=" + big5Title + "\r\n[EasyRPG]\r\n");

    // Only the code pages of the games count; EBCDIC does not, and is reported as unused.
    for (const char* refused : {"500", "1047", "65001", "12", "x"}) {
        // Each refused value exits 1.
        r = Keldrin(home, {"encoding", game, refused});
        EXPECT_EQ(r.Status, 1) << refused;
    }
    // A declared EBCDIC page falls back to the locale, and info names the declaration it did not
    // use.
    WriteFile(game + "/RPG_RT.ini", "[RPG_RT]\r\nGameTitle=Plain\r\n[EasyRPG]\r\nEncoding=1047\r\n");
    info = nlohmann::json::parse(Keldrin(home, {"info", game, "--json"}).Out);
    EXPECT_EQ(info["code_page"], 1252);
    EXPECT_EQ(info["code_page_source"], "locale");
    EXPECT_EQ(info["code_page_declared_unused"], "1047");
    // Plain ASCII gives no guess, so auto refuses.
    r = Keldrin(home, {"encoding", game, "auto"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("There is no guess"), std::string::npos) << r.Err;
}

// Same and SAME differ only in letter case. Two processes rename the two projects to them at once,
// 30 times, so that the race gets its chances.
TEST(Cli, TwoRenamesToOneNameInAnotherLetterCaseNeverBothSucceed) {
    TTempDir home;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const std::string folder = home / ("round" + std::to_string(round));
        MakeProject(folder + "/A");
        MakeProject(folder + "/B");
        int statuses[2] = {-1, -1};
        // One rename runs from a thread and the other from a forked child, so both programs run at
        // the same time.
        std::thread first([&] { statuses[0] = Keldrin(home, {"rename", folder + "/A", "Same"}).Status; });
        statuses[1] = RunInChild([&] { return Keldrin(home, {"rename", folder + "/B", "SAME"}).Status; });
        first.join();
        // At most one may exit 0, and two entries must remain, so neither project was lost to the
        // other.
        EXPECT_NE(statuses[0] == 0 && statuses[1] == 0, true);
        EXPECT_EQ(Entries(folder).size(), 2u);
    }
}

namespace {

// keldrin under strace with a fault injected; nullopt when strace is not installed.
std::optional<TRun> KeldrinWithFault(const TTempDir& home, const std::vector<std::string>& strace,
                                     const std::vector<std::string>& args) {
    // Returns nullopt when strace is absent, so the caller can skip.
    if (access("/usr/bin/strace", X_OK) != 0)
        return std::nullopt;
    const std::string script = home / "with-fault.sh";
    // LeakSanitizer cannot work under a tracer and would fail the run: the sanitizer build checks leaks
    // everywhere else.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 exec /usr/bin/strace -f -o /dev/null";
    // Each word is wrapped in single quotes for the shell. -f follows child processes, and -o
    // /dev/null discards the trace, so only the injection takes effect.
    for (const std::string& word : strace)
        command += " '" + word + "'";
    command += " '" + std::string(KELDRIN_CLI) + "'";
    for (const std::string& word : args)
        command += " '" + word + "'";
    // The script sends the program's output to the same .out and .err that Keldrin uses.
    WriteFile(script,
              "#!/bin/sh\n" + command + " > '" + (home / ".out") + "' 2> '" + (home / ".err") + "'\n");
    TRun run;
    // system returns a wait status, so WIFEXITED and WEXITSTATUS apply as after waitpid.
    const int status = std::system(("/bin/sh '" + script + "'").c_str());
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadFile(home / ".out");
    run.Err = ReadFile(home / ".err");
    return run;
}

} // namespace

// Errors injected into the system calls of a backup: exit 1 with the reason, never a crash, never an
// archive under the final name or a temporary one left behind.
TEST(Cli, BackupFailsOnInjectedErrorsAndLeavesNothing) {
    TTempDir home;
    const std::string game = MakeProject(home / "Game", "[RPG_RT]\r\nGameTitle=Game\r\n");
    WriteFile(game + "/RPG_RT.ldb", std::string(300000, 'd'));
    // The read-back: its first read, of the archive's end record.
    const std::string trace = home / "trace";
    // A first, untraced-for-faults run logs every pread64 call, so the test can find which call
    // reads the archive back.
    const std::string traced = "ASAN_OPTIONS=detect_leaks=0 /usr/bin/strace -f -e trace=pread64 -o '" +
                               trace + "' '" + std::string(KELDRIN_CLI) + "' backup '" + game + "' -o '" +
                               (home / "probe.zip") + "' > /dev/null 2>&1";
    if (access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is not installed: scripts/install-deps.sh installs it";
    ASSERT_EQ(std::system(traced.c_str()), 0);
    // The probe archive is removed so it does not count as something left behind.
    std::filesystem::remove(home / "probe.zip");
    std::istringstream lines(ReadFile(trace));
    std::string line;
    int reads = 0, readBack = 0;
    // reads numbers the pread64 calls in order. readBack keeps the 1-based number of the first
    // whose data, as strace prints it, starts with the ZIP end record's signature.
    while (std::getline(lines, line))
        if (line.find("pread64(") != std::string::npos) {
            ++reads;
            if (!readBack && line.find("\"PK\\5\\6") != std::string::npos)
                readBack = reads;
        }
    ASSERT_GT(readBack, 0) << "no read of the archive seen";
    struct TCase {
        const char* What;
        std::vector<std::string> Strace;
        std::string Message;
    };
    // when= in strace's inject counts calls from 1, so readBack fails exactly the first read of
    // the end record. The listing case fails every getdents64.
    const TCase cases[] = {
        {"read-back EIO",
         {"-e", "trace=pread64", "-e", "inject=pread64:error=EIO:when=" + std::to_string(readBack)},
         "The archive was not written: " + (home / "out.zip") + ": input/output error"},
        {"listing EIO",
         {"-e", "trace=getdents64", "-e", "inject=getdents64:error=EIO"},
         "The archive was not written: " + game +
             ": input/output error (the folder could not be listed to its end)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto run = KeldrinWithFault(home, c.Strace, {"backup", game, "-o", home / "out.zip"});
        ASSERT_TRUE(run);
        EXPECT_EQ(run->Status, 1);
        EXPECT_NE(run->Err.find(c.Message), std::string::npos) << run->Err;
        // No entry may contain out.zip, which covers the final archive and any temporary file
        // named after it.
        for (const std::string& entry : Entries(home.Path()))
            EXPECT_EQ(entry.find("out.zip"), std::string::npos) << entry;
    }

    // A file rewritten at the same size all the while it is read (each read slowed down): read twice,
    // changed both times, the backup fails rather than store half old, half new.
    std::atomic<bool> stop{false};
    // The database is rewritten every 2 ms with a new letter, always 300000 bytes, so only its
    // contents change.
    std::thread rewriter([&] {
        for (char c = 'a'; !stop; c = c == 'z' ? 'a' : char(c + 1)) {
            WriteFile(game + "/RPG_RT.ldb", std::string(300000, c));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // delay_exit holds each preadv return for 100000 µs, so one read spans many rewrites.
    const auto run = KeldrinWithFault(home, {"-e", "trace=preadv", "-e", "inject=preadv:delay_exit=100000"},
                                      {"backup", game, "-o", home / "out.zip"});
    // The rewriter stops only after the backup has ended.
    stop = true;
    rewriter.join();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->Status, 1);
    EXPECT_NE(run->Err.find(game + "/RPG_RT.ldb changed while it was read."), std::string::npos) << run->Err;
    EXPECT_FALSE(Exists(home / "out.zip"));
}

// The in-place write (the file has another name) killed at every step of its way: the next program
// undoes what was half done, so the file is exactly the old or exactly the new contents, every time.
TEST(Cli, AnInPlaceWriteKilledAtAnyStepLeavesTheOldOrTheNewFile) {
    // Without strace, no kill can be injected.
    if (access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is not installed: scripts/install-deps.sh installs it";
    TTempDir home;
    const std::string game = home / "Game";
    const std::string old = "[RPG_RT]\r\nGameTitle=Short\r\nFullPackageFlag=1\r\n[Other]\r\nKey=Value\r\n";
    const std::string fresh =
        "[RPG_RT]\r\nGameTitle=A very long new title here\r\nFullPackageFlag=1\r\n[Other]\r\nKey=Value\r\n";
    MakeProject(game, old);
    // A hard link gives the file a second name. A write that replaced the file would leave the
    // link with the old contents, so the write must happen in place.
    ASSERT_EQ(link((game + "/RPG_RT.ini").c_str(), (home / "hardlink").c_str()), 0);
    // env -i gives each run a bare environment with HOME inside the temporary folder.
    const std::string env =
        "env -i HOME='" + home.Path() + "' LC_ALL=C PATH=/usr/bin:/bin ASAN_OPTIONS=detect_leaks=0 ";
    int killed = 0;
    // 7 calls times 6 call numbers makes 42 runs. A number past the calls made lets the run finish
    // normally.
    for (const char* call : {"pwrite64", "fsync", "ftruncate", "fallocate", "rename", "unlink", "linkat"}) {
        for (int when = 1; when <= 6; ++when) {
            SCOPED_TRACE(std::string(call) + " #" + std::to_string(when));
            WriteFile(game + "/RPG_RT.ini", old); // the same file, both names
            // strace sends SIGKILL on the given call number of that system call.
            const std::string command = env + "/usr/bin/strace -f -o /dev/null -e trace=" + call +
                                        " -e inject=" + call + ":signal=KILL:when=" + std::to_string(when) +
                                        " '" + KELDRIN_CLI + "' set-title '" + game +
                                        "' 'A very long new title here' > /dev/null 2>&1";
            const int status = std::system(command.c_str());
            // killed counts runs whose strace exited with a non-zero status.
            killed += WIFEXITED(status) && WEXITSTATUS(status) != 0;
            // The next program first undoes a half-done write.
            ASSERT_EQ(
                std::system((env + "'" + KELDRIN_CLI + "' info '" + game + "' > /dev/null 2>&1").c_str()), 0);
            // The info run above must have succeeded, and the file must now be exactly the old or
            // exactly the new text.
            const std::string now = ReadFile(game + "/RPG_RT.ini");
            EXPECT_TRUE(now == old || now == fresh) << now;
            // Both names read the same, so the write kept the file and did not replace it.
            EXPECT_EQ(ReadFile(home / "hardlink"), now);
        }
    }
    EXPECT_GT(killed, 5); // the kills did land on the way
    // The program's state folder under HOME must hold nothing after the repairs.
    EXPECT_TRUE(Entries(home / ".local/state/keldrin").empty());
}

// Two backups to one archive at once: one writes it, the other finds it there; neither ever loses its
// temporary file to the other's cleanup.
TEST(Cli, TwoBackupsToOneArchiveAtOnce) {
    TTempDir home;
    const std::string game = MakeProject(home / "Game");
    WriteFile(game + "/RPG_RT.ldb", std::string(100000, 'd'));
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::string archive = home / ("out" + std::to_string(round) + ".zip");
        TRun runs[2];
        // One backup runs from a thread and the other from a forked child, so both aim at the same
        // archive name at once.
        std::thread first([&] { runs[0] = Keldrin(home, {"backup", game, "-o", archive}); });
        const int second = RunInChild([&] { return Keldrin(home, {"backup", game, "-o", archive}).Status; });
        first.join();
        // Exactly one of the two exits 0, and the archive exists afterwards.
        EXPECT_TRUE((runs[0].Status == 0) != (second == 0)) << runs[0].Err;
        EXPECT_EQ(runs[0].Err.find("No such file"), std::string::npos) << runs[0].Err;
        EXPECT_TRUE(Exists(archive));
    }
    // No temporary file remains after all 20 rounds.
    for (const std::string& entry : Entries(home.Path()))
        EXPECT_EQ(entry.find(".tmp"), std::string::npos) << entry;
}

// Out of memory on either reader of the maps: the same clean failure, exit 1 with the map named.
TEST(Cli, AFailureOnEitherReaderThreadOfTheCheckExitsOneNamingTheFile) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizers' allocator ends the process instead of failing the allocation";
    TTempDir home;
    // The oversized map is the first or the last of 20, and the error must name that map.
    for (const int huge : {1, 20}) {
        SCOPED_TRACE(huge);
        const std::string game = MakeGameOfMaps(home / ("Game" + std::to_string(huge)), 20, huge);
        const std::string out = home / ".out", err = home / ".err";
        // fork and execve run the program under an address-space limit that the test process does
        // not take on.
        const pid_t pid = fork();
        if (pid == 0) {
            // 160u << 20 is 160 MiB for both soft and hard limits.
            const rlimit limit{160u << 20, 160u << 20};
            setrlimit(RLIMIT_AS, &limit);
            // O_CLOEXEC would close these at exec, but dup2 gives descriptors 1 and 2 without the
            // flag, so only they stay open.
            const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            dup2(outFd, 1);
            dup2(errFd, 2);
            const std::string homeEnv = "HOME=" + home.Path();
            char* argv[] = {const_cast<char*>(KELDRIN_CLI), const_cast<char*>("check"),
                            const_cast<char*>(game.c_str()), nullptr};
            char* envp[] = {const_cast<char*>(homeEnv.c_str()), const_cast<char*>("LC_ALL=C"), nullptr};
            execve(KELDRIN_CLI, argv, envp);
            // 127 reports a failed execve, and it cannot be mistaken for the expected exit 1.
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        char name[16];
        // 16 bytes hold "/Map0020.lmu", 12 characters, plus its terminating zero.
        std::snprintf(name, sizeof name, "/Map%04d.lmu", huge);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << ReadFile(err);
        EXPECT_EQ(ReadFile(err), "keldrin: " + game + name + ": out of memory\n");
    }
}

// The command's road: the check's report and exit 1 when files are missing, the three targets with
// --allow-missing, a zip that a second reader accepts (UTF-8 flag, sorted, one time stamp) and that a
// second run into another folder writes byte for byte the same; a run into the same folder refuses.
TEST(Cli, ReleaseWritesTheTargetsAndTheManifest) {
    TTempDir home;
    std::filesystem::copy(std::string(KELDRIN_FIXTURES) + "/games", home / "games",
                          std::filesystem::copy_options::recursive);
    const std::string game = home / "games/Game2000", rtp = home / "games/rtp2000";
    // Missing files stop the release with exit 1, and the output folder is not created.
    auto run = Keldrin(home, {"release", game, "--target", "all", "-o", home / "out", "--rtp", rtp});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Missing: "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("nothing was left behind"), std::string::npos) << run.Err;
    EXPECT_FALSE(Exists(home / "out"));

    // --allow-missing lets all three targets be written despite the missing files.
    run = Keldrin(home,
                  {"release", game, "--target", "all", "-o", home / "out", "--rtp", rtp, "--allow-missing"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("windows: " + (home / "out/Game2000.zip")), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("web: " + (home / "out/web/Game2000")), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("manifest: " + (home / "out/RELEASE.txt")), std::string::npos) << run.Out;
    EXPECT_TRUE(Exists(home / "out/web/Game2000/index.json"));
    EXPECT_TRUE(Exists(home / "out/easyrpg/Game2000/RPG_RT.ldb"));
    const std::string check = home / "check.py", listing = home / "listing";
    // The script checks every CRC, that names are sorted, that all entries share one time stamp,
    // and that every non-ASCII name has the UTF-8 flag.
    WriteFile(check, "import sys, zipfile\n"
                     "z = zipfile.ZipFile(sys.argv[1])\n"
                     "assert z.testzip() is None\n"
                     "names = [i.filename for i in z.infolist()]\n"
                     "assert names == sorted(names), names\n"
                     "assert len({i.date_time for i in z.infolist()}) == 1\n"
                     "assert all(i.flag_bits & 0x800 for i in z.infolist() if not i.filename.isascii())\n"
                     "print('\\n'.join(names))\n");
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + check + "' '" + (home / "out/Game2000.zip") + "' > '" +
                           listing + "'")
                              .c_str()),
              0);
    const std::string names = ReadFile(listing);
    // world.png comes from the run-time package, and unused.png, which nothing refers to, is left
    // out.
    EXPECT_NE(names.find("Game2000/ChipSet/world.png\n"), std::string::npos) << names; // from the package
    EXPECT_EQ(names.find("Game2000/CharSet/unused.png"), std::string::npos) << names;

    // A second run into another folder must write the same archive byte for byte.
    run = Keldrin(home, {"release", game, "--target", "windows", "-o", home / "again", "--rtp", rtp,
                         "--allow-missing", "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadFile(home / "again/Game2000.zip"), ReadFile(home / "out/Game2000.zip"));
    // With --json the manifest printed is the same text as RELEASE.json.
    EXPECT_EQ(run.Out, ReadFile(home / "again/RELEASE.json"));
    EXPECT_NE(run.Out.find("\"path\": \"CharSet/unused.png\", \"why\": \"nothing refers to it\""),
              std::string::npos);

    run = Keldrin(home, {"release", game, "--target", "windows", "-o", home / "again", "--rtp", rtp,
                         "--allow-missing"});
    // A run into a folder that is already there refuses with exit 1.
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("exists already"), std::string::npos) << run.Err;
    // No --target, an unknown target, and web without -o are usage errors.
    EXPECT_EQ(Keldrin(home, {"release", game, "-o", home / "x"}).Status, 2);
    EXPECT_EQ(Keldrin(home, {"release", game, "--target", "dos", "-o", home / "x"}).Status, 2);
    EXPECT_EQ(Keldrin(home, {"release", game, "--target", "web"}).Status, 2);
}

TEST(Cli, InfoNamesTheEngineAndEngineWritesThePlayersChoice) {
    TTempDir home;
    const std::string game = MakeProject(home / "Game", "[RPG_RT]\r\nGameTitle=Engines\r\n");
    WriteFile(game + "/RPG_RT.exe", GameExecutable());
    // A 1000-byte harmony.dll is reported as a replacement, with the size written with a thousands
    // separator.
    WriteFile(game + "/harmony.dll", std::string(1000, 'h'));
    auto r = Keldrin(home, {"info", game});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(
        r.Out.find("\nengine: unknown (no version resource, no start logo and no CODE section: not a build "
                   "this tool knows)\n"),
        std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("\npatches: harmony.dll (a replacement (1,000 bytes; the original has 473,600))\n"),
              std::string::npos)
        << r.Out;
    EXPECT_NE(
        r.Out.find("\nruns_on wine: no: the game needs the run-time package of RPG Maker 2000, and none was "
                   "found\n"),
        std::string::npos)
        << r.Out;

    // engine writes the choice as Engine= in the [Game] section of EasyRPG.ini, creating the file.
    r = Keldrin(home, {"engine", game, "rpg2k3e"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "EasyRPG.ini: Engine=rpg2k3e\n");
    EXPECT_EQ(ReadFile(game + "/EasyRPG.ini"), "[Game]\r\nEngine=rpg2k3e\r\n");
    const auto info = nlohmann::json::parse(Keldrin(home, {"info", game, "--json"}).Out);
    // info keeps the detected family, unknown, and reports the written choice as the override.
    EXPECT_EQ(info["engine"]["family"], "unknown");
    EXPECT_EQ(info["engine"]["override"], "rpg2k3e");
    EXPECT_EQ(info["engine"]["easyrpg"], nullptr);
    EXPECT_EQ(info["patches"][0]["name"], "harmony.dll");
    for (const char* player : {"wine", "easyrpg", "web"})
        EXPECT_TRUE(info["runs_on"].contains(player)) << player;

    // Refused with nothing written: an engine the player does not know, and auto when the program does not
    // tell; none removes the choice.
    for (const char* refused : {"rpg2k4", "auto", ""}) {
        // Each refused value exits 1 and leaves EasyRPG.ini as it was.
        r = Keldrin(home, {"engine", game, refused});
        EXPECT_EQ(r.Status, 1) << refused;
        EXPECT_EQ(ReadFile(game + "/EasyRPG.ini"), "[Game]\r\nEngine=rpg2k3e\r\n") << refused;
    }
    // none removes the Engine line but keeps the [Game] header.
    r = Keldrin(home, {"engine", game, "none"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ReadFile(game + "/EasyRPG.ini"), "[Game]\r\n");
    // A folder that does not exist exits 1.
    EXPECT_EQ(Keldrin(home, {"engine", home / "nothing", "rpg2k"}).Status, 1);
}

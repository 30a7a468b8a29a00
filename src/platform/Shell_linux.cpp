// The Linux side of the shell: the player started as a process of its own, through Wine or EasyRPG Player.
#include "platform/Shell.h"
#include "platform/Environment.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform/UniqueFd_posix.h"

extern char** environ;

namespace keldrin {

namespace {

// Start logs kept per user; older ones are removed when a new one is made.
constexpr std::size_t KeptStartLogs = 10;

// What the new process reports back through the pipe when it cannot go on.
struct TChildReport {
    int Stage; // 1: the working folder, 2: the exec
    int Error;
};

// The program as execve needs it: a name without a slash is looked up in PATH. Gives the path and 0,
// or "" and ENOENT (nowhere) or EACCES (found, but a folder or not executable).
std::string FindProgram(const std::string& name, const TEnvironment& environment, int& error) {
    auto check = [&](const std::string& path) {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0)
            return ENOENT;
        return S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0 ? 0 : EACCES;
    };
    error = ENOENT;
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos) {
        error = check(name);
        return error ? std::string() : name;
    }
    const std::string path = environment.Get("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    std::string_view dirs = path;
    while (true) {
        const auto colon = dirs.find(':');
        const std::string dir(dirs.substr(0, colon));
        const std::string candidate = IncludeTrailingPathDelimiter(dir.empty() ? "." : dir) + name;
        const int result = check(candidate);
        if (result == 0) {
            error = 0;
            return candidate;
        }
        if (result == EACCES)
            error = EACCES; // remembered, in case nothing runnable comes later
        if (colon == std::string_view::npos)
            return {};
        dirs.remove_prefix(colon + 1);
    }
}

// A new log file for one start, named by its time so that the names sort as the starts did.
std::string CreateStartLog(TUniqueFd& fd, const TEnvironment& environment) {
    const std::string folder = StartLogFolder(environment);
    for (std::size_t pos = 1; pos <= folder.size(); ++pos)
        if (pos == folder.size() || folder[pos] == '/')
            mkdir(folder.substr(0, pos).c_str(), 0700);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[48];
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::snprintf(stamp + length, sizeof stamp - length, ".%09ld", static_cast<long>(now.tv_nsec));
    const std::string base =
        IncludeTrailingPathDelimiter(folder) + "start-" + stamp + "-" + std::to_string(getpid());
    std::string path;
    for (int attempt = 0; attempt < 10 && !fd; ++attempt) {
        path = base + (attempt ? "-" + std::to_string(attempt) : std::string()) + ".log";
        fd = TUniqueFd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    }
    if (!fd)
        return {};

    std::vector<std::string> logs;
    if (const TUniqueDir listing = OpenListing(AT_FDCWD, folder.c_str())) {
        while (const dirent* entry = readdir(listing.get())) {
            const std::string_view name(entry->d_name);
            if (name.size() > 10 && name.substr(0, 6) == "start-" && name.substr(name.size() - 4) == ".log")
                logs.emplace_back(name);
        }
    }
    std::sort(logs.begin(), logs.end());
    for (std::size_t i = 0; i + KeptStartLogs < logs.size(); ++i)
        unlink((IncludeTrailingPathDelimiter(folder) + logs[i]).c_str());
    return path;
}

TStartOutcome Failed(TStartOutcome outcome, TStartFailure failure, int error, std::string path) {
    outcome.Failure = failure;
    outcome.Status = TStatus::Fail(error, std::move(path));
    return outcome;
}

} // namespace

std::string StartLogFolder(const TEnvironment& environment) {
    if (auto cache = environment.Get("XDG_CACHE_HOME"); cache && cache->front() == '/')
        return IncludeTrailingPathDelimiter(*cache) + "keldrin";
    return IncludeTrailingPathDelimiter(UserHomeDir(environment)) + ".cache/keldrin";
}

TStartOutcome StartProgram(const TShellRequest& request, const TEnvironment& environment) {
    TStartOutcome outcome;
    std::vector<std::string> args;
    bool needsFile = false;
    if (const auto player = environment.Get("KELDRIN_PLAYER")) {
        auto words = SplitCommandWords(*player);
        if (!words)
            return Failed(outcome, TStartFailure::BadPlayerText, EINVAL, {});
        if (words->empty())
            return Failed(outcome, TStartFailure::PlayerMissing, ENOENT, {});
        args = std::move(*words);
    } else {
        args = {"wine", request.File};
        needsFile = true;
    }
    outcome.Player = args.front();

    struct stat st {};
    if (stat(request.Directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Failed(outcome, TStartFailure::FolderMissing, ENOENT, request.Directory);
    if (needsFile && (stat(request.File.c_str(), &st) != 0 || !S_ISREG(st.st_mode)))
        return Failed(outcome, TStartFailure::ExecutableMissing, ENOENT, request.File);
    int error = 0;
    const std::string program = FindProgram(args.front(), environment, error);
    if (program.empty())
        return Failed(outcome,
                      error == EACCES ? TStartFailure::PlayerNotExecutable : TStartFailure::PlayerMissing,
                      error, args.front());
    for (std::string& word : ParameterWords(request.Parameters))
        args.push_back(std::move(word));

    // Everything the child needs is prepared before the fork: after it, only async-signal-safe calls.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    TUniqueFd devNull(open("/dev/null", O_RDWR | O_CLOEXEC));
    TUniqueFd log;
    outcome.LogFile = CreateStartLog(log, environment);
    const int errFd = log ? log.Get() : devNull.Get();
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return Failed(outcome, TStartFailure::SystemError, errno, {});
    TUniqueFd reportRead(report[0]), reportWrite(report[1]);

    // Two forks: the middle process ends at once and is reaped here, so the game becomes a child of
    // init, never a zombie of ours, and goes on when we end.
    const pid_t middle = fork();
    if (middle < 0)
        return Failed(outcome, TStartFailure::SystemError, errno, {});
    if (middle == 0) {
        setsid(); // a new session: closing our terminal does not end the game
        const pid_t game = fork();
        if (game == 0) {
            if (devNull) {
                dup2(devNull.Get(), STDIN_FILENO);
                dup2(devNull.Get(), STDOUT_FILENO);
            }
            if (errFd >= 0)
                dup2(errFd, STDERR_FILENO);
            // Nothing of ours reaches the game: every other descriptor closes at the exec.
            syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
            TChildReport failure{1, 0};
            if (chdir(request.Directory.c_str()) == 0) {
                execve(program.c_str(), argv.data(), environ);
                failure.Stage = 2;
            }
            failure.Error = errno;
            [[maybe_unused]] const ssize_t n = write(reportWrite.Get(), &failure, sizeof failure);
            _exit(127);
        }
        TChildReport failure{3, errno};
        if (game < 0) [[maybe_unused]]
            const ssize_t n = write(reportWrite.Get(), &failure, sizeof failure);
        _exit(game < 0 ? 1 : 0);
    }
    reportWrite.Close();
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when the exec succeeds; otherwise the new process says why.
    TChildReport failure{0, 0};
    ssize_t n = 0;
    while ((n = read(reportRead.Get(), &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof failure)) {
        if (failure.Stage == 1)
            return Failed(outcome, TStartFailure::FolderMissing, failure.Error, request.Directory);
        if (failure.Stage == 2) {
            TStartOutcome failed = Failed(outcome, TStartFailure::ExecFailed, failure.Error, program);
            if (failure.Error == ENOEXEC)
                failed.Detail = "it is not a program this system can run (a script needs a #! line)";
            return failed;
        }
        return Failed(outcome, TStartFailure::SystemError, failure.Error, {});
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Failed(outcome, TStartFailure::SystemError, ECHILD, {});
    return outcome;
}

} // namespace keldrin

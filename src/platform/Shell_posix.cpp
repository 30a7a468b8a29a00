#include "platform/Shell.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystem.h"

extern char** environ;

namespace keldrin {

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program as execve needs it: a name without a slash is looked up in PATH.
std::string FindProgram(const std::string& name) {
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto colon = dirs.find(':');
        const std::string dir(dirs.substr(0, colon));
        const std::string candidate = IncludeTrailingPathDelimiter(dir.empty() ? "." : dir) + name;
        if (IsExecutableFile(candidate))
            return candidate;
        if (colon == std::string_view::npos)
            return {};
        dirs.remove_prefix(colon + 1);
    }
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (end > pos)
            words.emplace_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

} // namespace

bool ShellExecute(const TShellRequest& request) {
    struct stat st {};
    if (stat(request.File.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;

    std::vector<std::string> args;
    std::string program;
    if (const char* player = std::getenv("KELDRIN_PLAYER"); player && *player) {
        program = FindProgram(player);
        args.push_back(player);
        if (program.empty()) {
            std::cerr << "keldrin: the player program \"" << player << "\" (KELDRIN_PLAYER) cannot be found\n";
            return false;
        }
    } else {
        program = FindProgram("wine");
        args = {"wine", request.File};
        if (program.empty()) {
            std::cerr << "keldrin: cannot start the game: wine is not installed and KELDRIN_PLAYER is not set\n";
            return false;
        }
    }
    for (std::string& word : Words(request.Parameters))
        args.push_back(std::move(word));

    // Everything the child needs is prepared before the fork: after it, only async-signal-safe calls.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);

    // Two forks: the middle process ends at once and is reaped here, so the game becomes a child of
    // init, never a zombie of ours, and goes on when we end.
    const pid_t middle = fork();
    if (middle < 0) {
        if (devNull >= 0)
            close(devNull);
        return false;
    }
    if (middle == 0) {
        setsid(); // a new session: closing our terminal does not end the game
        const pid_t game = fork();
        if (game == 0) {
            if (devNull >= 0)
                dup2(devNull, STDIN_FILENO);
            if (chdir(request.Directory.c_str()) != 0)
                _exit(127);
            execve(program.c_str(), argv.data(), environ);
            _exit(127);
        }
        _exit(game < 0 ? 1 : 0);
    }
    if (devNull >= 0)
        close(devNull);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace keldrin

// The helpers that need POSIX processes and users.
#include "TestSupport.h"

#include <cstdio>
#include <sys/resource.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace keldrin::test {

// As root, runs fn in a forked child that drops supplementary groups, then the group, then the
// user, to Nobody. setuid comes last because it gives up the right to change the others. Exit 255
// marks a failed drop, so fn returning 255 also yields -1.
int RunUnprivileged(const std::function<int()>& fn) {
    if (geteuid() != 0)
        return fn();
    const pid_t pid = fork();
    if (pid == 0) {
        constexpr uid_t Nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
            _exit(255);
        _exit(fn());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// Returns the child's exit status, or -1 when fork or waitpid fails or the child ends by a signal.
int RunInChild(const std::function<int()>& fn) {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(fn());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool LimitAddressSpace(std::size_t more) {
    std::size_t used = 0;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned long kb = 0;
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmSize: %lu kB", &kb) == 1)
                used = kb * 1024;
        std::fclose(status);
    }
    // Example: VmSize 2048 kB and more = 1000 give soft and hard limits of 2097152 + 1000 bytes.
    // An unread VmSize returns false.
    const rlimit limit{used + more, used + more};
    return used != 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

} // namespace keldrin::test

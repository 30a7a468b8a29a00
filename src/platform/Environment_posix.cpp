// The POSIX side of the environment: the process's variables.
#include "platform/Environment.h"

#include <cstring>
#include <unistd.h>

extern char** environ;

namespace keldrin {

TEnvironment TEnvironment::FromProcess() {
    TEnvironment environment;
    // Splits each entry at its first '=', so "A=b=c" gives A = "b=c". Entries without '=' are
    // skipped, and a repeated name keeps its last value.
    for (char** entry = environ; entry && *entry; ++entry)
        if (const char* equals = std::strchr(*entry, '='))
            environment.Set(std::string(*entry, static_cast<std::size_t>(equals - *entry)), equals + 1);
    return environment;
}

bool ErrorOutputIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

std::optional<std::string> UserInterfaceLanguage() {
    return std::nullopt;
}

} // namespace keldrin

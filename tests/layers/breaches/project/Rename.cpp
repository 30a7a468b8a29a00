// The system's error numbers above the platform layer: the project must switch on the portable kind.
#include <cerrno>

int Outcome(int code) {
    return code == EEXIST ? 1 : 0;
}

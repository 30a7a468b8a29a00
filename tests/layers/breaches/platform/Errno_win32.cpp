// Allowed: a Windows file of the platform layer may see the system's numbers and headers.
#include <windows.h>
#include <cerrno>

int Code() {
    return errno == ENOENT ? 2 : 0;
}

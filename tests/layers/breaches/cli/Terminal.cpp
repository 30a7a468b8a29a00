// A POSIX header in the command line: only the platform layer's OS files may call the system.
#include <unistd.h>

// A POSIX header outside the OS files.
#include <unistd.h>

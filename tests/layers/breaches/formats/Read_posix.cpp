// An OS file in the formats: they read bytes the platform layer hands them and call no system.
#include <unistd.h>

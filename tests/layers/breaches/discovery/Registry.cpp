// A Windows header outside the Windows files.
#include <windows.h>

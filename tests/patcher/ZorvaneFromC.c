/* The patcher's header as a C program sees it: it compiles as strict C89 and C99 and links the library. */
#include <stdio.h>
#include <string.h>

#include "patcher/Zorvane.h"

int main(void) {
    const int32_t status = GetPatchStatus("no such file.exe");
    if (status != ZORVANE_NOT_FOUND ||
        strcmp(ZorvaneStatusText(status), "the file does not exist or cannot be read") != 0) {
        printf("unexpected: %d\n", (int)status);
        return 1;
    }
    return PatchFile(NULL, ZORVANE_ENGLISH) == ZORVANE_NOT_FOUND ? 0 : 1;
}

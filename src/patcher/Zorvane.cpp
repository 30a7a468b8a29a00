// The exported face of the patcher: C linkage, plain types, and no exception ever leaves it (unwinding
// through a C caller's frames is undefined, whatever was thrown).
#include "patcher/Zorvane.h"

#include "patcher/Patcher.h"
#include "platform/FileSystem.h"

using namespace keldrin::zorvane;

extern "C" ZORVANE_API int32_t ZORVANE_CALL GetPatchStatus(const char* exePath) {
    try {
        return exePath ? PatchStatusOfFile(keldrin::PathFromAnsi(exePath)) : ZORVANE_NOT_FOUND;
    } catch (...) {
        return ZORVANE_NOT_FOUND;
    }
}

extern "C" ZORVANE_API int32_t ZORVANE_CALL PatchFile(const char* exePath, int32_t language) {
    try {
        return exePath ? PatchExecutableFile(keldrin::PathFromAnsi(exePath), language) : ZORVANE_NOT_FOUND;
    } catch (...) {
        return ZORVANE_WRITE_REFUSED;
    }
}

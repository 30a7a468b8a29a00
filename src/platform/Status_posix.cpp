#include "platform/Status.h"

#include <cerrno>
#include <string.h>

namespace keldrin {

std::string TStatus::Reason() const {
    switch (Code) {
    case 0:
        return {};
    case StatusNotRegularFile:
        return "not a regular file (a device, pipe, socket or folder is never replaced)";
    case StatusLocked:
        return "another program holds the file locked";
    case StatusTooLarge:
        return "the file is too large";
    case StatusChangedOnDisk:
        return "the file keeps changing on disk";
    case StatusBadName:
        return "a name that cannot be stored as it is";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EROFS:
        return "the file system is read-only";
    default:
        break;
    }
    // The English text whatever the locale: the C library's strerror follows LC_MESSAGES. In lower
    // case, as our own texts above, since it stands inside a sentence.
    if (const char* text = strerrordesc_np(Code)) {
        std::string reason(text);
        if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z' && !(reason.size() > 1 && reason[1] >= 'A' && reason[1] <= 'Z'))
            reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
        return reason;
    }
    return "error " + std::to_string(Code);
}

std::string TStatus::Text() const { return Path.empty() ? Reason() : Path + ": " + Reason(); }

} // namespace keldrin

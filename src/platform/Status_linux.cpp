// The Linux side of the status: errno values as kinds of failure.
#include "platform/Status.h"

#include <cerrno>
#include <string.h>

namespace keldrin {

TErrorKind TStatus::KindOfSystemError(int code) {
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return TErrorKind::NotFound;
    case EEXIST:
    case ENOTEMPTY:
        return TErrorKind::Exists;
    case EACCES:
    case EPERM:
    case EROFS:
        return TErrorKind::NoPermission;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // the file system (or the process's limit) takes no file this large: no room, in effect
        return TErrorKind::DiskFull;
    case EISDIR:
        return TErrorKind::NotRegularFile;
    case ENAMETOOLONG:
        return TErrorKind::NameTooLong;
    default:
        return TErrorKind::Other;
    }
}

std::string TStatus::SystemErrorText(int code) {
    switch (code) {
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
    // case, as our own texts, since it stands inside a sentence.
    if (const char* text = strerrordesc_np(code)) {
        std::string reason(text);
        if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z' &&
            !(reason.size() > 1 && reason[1] >= 'A' && reason[1] <= 'Z'))
            reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
        return reason;
    }
    return "error " + std::to_string(code);
}

} // namespace keldrin

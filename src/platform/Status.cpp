// TStatus and TResult: why an operation failed, in terms every system shares.
#include "platform/Status.h"

namespace keldrin {

// Whenever a system error number is set, its text is returned and Kind is ignored, so the switch
// below only serves failures of the program's own (Code 0). Success yields an empty string.
std::string TStatus::Reason() const {
    if (Code != 0)
        return SystemErrorText(Code);
    switch (Kind) {
    case TErrorKind::None:
        return {};
    case TErrorKind::NotFound:
        return "no such file or folder";
    case TErrorKind::Exists:
        return "the name is taken";
    case TErrorKind::NoPermission:
        return "permission denied";
    case TErrorKind::DiskFull:
        return "the disk is full";
    case TErrorKind::Locked:
        return "another program holds the file locked";
    case TErrorKind::NotRegularFile:
        return "not a regular file (a device, pipe, socket or folder is never replaced)";
    case TErrorKind::TooLarge:
        return "the file is too large";
    case TErrorKind::ChangedOnDisk:
        return "the file keeps changing on disk";
    case TErrorKind::BadName:
        return "a name that cannot be stored as it is";
    case TErrorKind::NameTooLong:
        return "the name is too long";
    // Other, or any Kind value not listed here, falls out of the switch to the generic text below.
    case TErrorKind::Other:
        break;
    }
    return "an unknown error";
}

std::string TStatus::Text() const {
    // With Path "a.txt" and Kind NotFound, this gives "a.txt: no such file or folder".
    return Path.empty() ? Reason() : Path + ": " + Reason();
}

} // namespace keldrin

// Folder archives: a folder written to a zip file and read back to prove it, and the release's reproducible
// zip.
#include "platform/FolderArchive.h"

namespace keldrin {

std::string TArchiveOutcome::Message() const {
    switch (Status.Kind) {
    case TErrorKind::None:
        return {};
    case TErrorKind::Exists:
        return "The archive was not written: " + Status.Path + " exists already.";
    case TErrorKind::ChangedOnDisk:
        return "The archive was not written: " + Status.Path + " changed while it was read.";
    case TErrorKind::BadName:
        return "The archive was not written: " + Detail + ".";
    default:
        break;
    }
    std::string text = "The archive was not written: " + Status.Text();
    if (!Detail.empty())
        text += " (" + Detail + ")";
    return text + ".";
}

std::string LocalTimeStamp(std::time_t when) {
    const std::tm local = LocalCalendarTime(when);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H%M%S", &local);
    return text;
}

} // namespace keldrin

// The Windows build has no archive library: the backup says so, and writes nothing.
#include "platform/FolderArchive.h"

namespace keldrin {

bool FolderArchivesAvailable() {
    return false;
}

TArchiveOutcome WriteFolderArchive(const std::string&, const std::string& archive,
                                   const std::function<std::string(const std::string&)>&,
                                   const std::function<void(const TArchiveProgress&)>&) {
    TArchiveOutcome outcome;
    outcome.Status = TStatus::Fail(TErrorKind::Other, archive);
    outcome.Detail = "backups are not available in this Windows build (it has no zip library)";
    return outcome;
}

std::tm LocalCalendarTime(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}

} // namespace keldrin

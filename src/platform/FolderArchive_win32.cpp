// The Windows build has no archive library: the backup and the release's zip say so, and write nothing.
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

TArchiveOutcome WriteListedArchive(const std::vector<TArchiveItem>&, const std::string& archive, std::time_t,
                                   const std::function<void(const TArchiveProgress&)>&) {
    TArchiveOutcome outcome;
    outcome.Status = TStatus::Fail(TErrorKind::Other, archive);
    outcome.Detail = "zip archives are not available in this Windows build (it has no zip library)";
    return outcome;
}

TStatus ReadArchive(const std::string& archive, const std::function<bool(const std::string&)>&, std::uint64_t,
                    const std::function<bool(TArchiveEntry&&)>&) {
    return TStatus::Fail(TErrorKind::Other, archive);
}

std::tm LocalCalendarTime(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}

} // namespace keldrin

// Why a game was not made standalone or released: the command's English sentence of each reason.
#include "game/ShipProblem.h"

#include "platform/FolderArchive.h"
#include "game/Release.h"

namespace keldrin {

TShipProblem TShipProblem::Of(TWhy why) {
    TShipProblem problem;
    problem.Why = why;
    return problem;
}

TShipProblem TShipProblem::Of(TWhy why, TStatus status) {
    TShipProblem problem = Of(why);
    problem.Status = std::move(status);
    return problem;
}

TShipProblem TShipProblem::Of(TWhy why, std::string path) {
    TShipProblem problem = Of(why);
    problem.Path = std::move(path);
    return problem;
}

std::string TShipProblem::Text() const {
    const std::string target(ReleaseTargetName(Target));
    const bool one = Count == 1;
    switch (Why) {
    case TWhy::None:
        return {};
    case TWhy::DataDamaged:
        return "the game's data is damaged or incomplete: " + Damage.Text();
    case TWhy::Unresolved: {
        std::string text = std::to_string(Count) + (one ? " file is" : " files are") +
                           " found neither in the project nor in a run-time package, so the game cannot hold "
                           "everything it uses";
        for (const TPackageRefusal& refused : Refusals)
            text += "; " + refused.Text();
        return text;
    }
    case TWhy::MissingFiles:
        return std::to_string(Count) + (one ? " file is" : " files are") +
               " found neither in the project nor in a run-time package (first: " + Path +
               "); --allow-missing releases the game without " + (one ? "it" : "them");
    case TWhy::PackageRefused:
        return Refusals.empty() ? std::string() : Refusals.front().Text();
    case TWhy::FolderIsLink:
        return Path + " is a link: files are copied only into the project's own folders";
    case TWhy::CannotMakeFolder:
        return "cannot make the folder " + Status.Text();
    case TWhy::CannotMake:
        return "cannot make " + Status.Text();
    case TWhy::CannotRead:
        return "cannot read " + Status.Text();
    case TWhy::CannotWrite:
        return "cannot write " + Status.Text();
    case TWhy::CannotList:
        return "cannot list " + Status.Text();
    case TWhy::CannotCopy:
        return "cannot copy " + Status.Text();
    case TWhy::CannotFlush:
        return "cannot flush " + Status.Text();
    case TWhy::CannotName:
        return "cannot name " + Status.Text();
    case TWhy::StillMissing:
        return "after the copies, " + Path + " is still not found in the project";
    case TWhy::FlagNotSet:
        return "FullPackageFlag could not be set: " + (Ini       ? Ini->EnglishText()
                                                       : Refusal ? std::string(Refusal->what())
                                                                 : Detail);
    case TWhy::FlagNotReadBack:
        return "FullPackageFlag does not read back as 1";
    case TWhy::ReleaseFlagNotSet:
        return "cannot set FullPackageFlag in the release's RPG_RT.ini: " +
               (Refusal ? std::string(Refusal->what()) : Detail);
    case TWhy::NoTarget:
        return "no target chosen";
    case TWhy::NoOutput:
        return "no output folder given";
    case TWhy::OutputInsideProject:
        return "the output folder lies inside the project; choose one outside it";
    case TWhy::Exists:
        return Path + " exists already; remove it or choose another output folder";
    case TWhy::Cancelled:
        return "cancelled";
    case TWhy::NoSettings:
        return "the project has no RPG_RT.ini";
    case TWhy::ReadsBackDamaged:
        return "the " + target + " release reads back damaged: " + Damage.Text();
    case TWhy::ProofMissing:
        return "the check of the " + target + " release finds " + Path + " missing";
    case TWhy::CannotMakeStage:
        return "cannot make a folder in " + Path;
    case TWhy::ChangedWhileRead:
        return Path + " changed while it was read";
    case TWhy::ChangedWhileWritten:
        return Path + " changed while the release was written";
    case TWhy::NoUnicodeLibrary:
        return "the web player's index needs ICU's library (libicu72), which this system lacks";
    case TWhy::CannotRemoveMarker:
        return "cannot remove the marker of " + Path;
    case TWhy::TargetExists:
        return Path + " exists already";
    case TWhy::ArchiveNotWritten: {
        TArchiveOutcome archive;
        archive.Status = Status;
        archive.Detail = Detail;
        return archive.Message();
    }
    case TWhy::ArchiveOutside:
        return "the archive holds " + Path + " outside the game's folder";
    case TWhy::ArchiveUnlisted:
        return "the archive holds " + Path + ", which the release does not list";
    case TWhy::ArchiveUnreadable:
        return "the archive cannot be read back: " + Status.Text();
    case TWhy::ArchiveShort:
        break;
    }
    return "the archive holds fewer files than the release lists";
}

} // namespace keldrin

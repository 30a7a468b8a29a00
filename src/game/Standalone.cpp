// Standalone: copies the files a game takes from a run-time package into the game, so it runs without one.
#include "game/Standalone.h"

#include <optional>

#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "formats/IniFile.h"
#include "project/ProjectInfos.h"

namespace keldrin {

namespace {

using TWhy = TShipProblem::TWhy;

// A file of the run-time package larger than this is no picture or sound of a game.
constexpr std::size_t MaxCopiedFileBytes = 1u << 30;

// What one run put into the project, taken out again on failure (files first, then the folders it made,
// deepest first).
class TCopies {
public:
    explicit TCopies(std::string project) : FProject(std::move(project)) {}
    ~TCopies() {
        if (!FKept)
            static_cast<void>(Undo()); // reached only when an error passes, which is reported already
    }
    TCopies(const TCopies&) = delete;
    TCopies& operator=(const TCopies&) = delete;

    // The folder path inside the project, spelled as on disk where it exists, made where it does not;
    // nullopt with Problem() set when it cannot be.
    std::optional<std::string> Folder(const std::string& relative) {
        std::string onDisk;
        std::size_t start = 0;
        while (start < relative.size()) {
            std::size_t end = relative.find(PathDelim, start);
            if (end == std::string::npos)
                end = relative.size();
            const std::string part = relative.substr(start, end - start);
            start = end + 1;
            const std::string parent =
                onDisk.empty() ? FProject : IncludeTrailingPathDelimiter(FProject) + onDisk;
            std::string name = part;
            const auto found = FindEntryNoCase(parent, part);
            // A linked folder may lead out of the project: the copies go only where the project's own
            // folders are.
            if (found && IsSymbolicLink(IncludeTrailingPathDelimiter(parent) + *found)) {
                FProblem =
                    TShipProblem::Of(TWhy::FolderIsLink, IncludeTrailingPathDelimiter(parent) + *found);
                return std::nullopt;
            }
            if (found && DirectoryExists(IncludeTrailingPathDelimiter(parent) + *found)) {
                name = *found;
            } else {
                const std::string made = IncludeTrailingPathDelimiter(parent) + part;
                if (const TStatus status = MakeFolder(made); !status.IsOk()) {
                    FProblem = TShipProblem::Of(TWhy::CannotMakeFolder, status);
                    return std::nullopt;
                }
                FFolders.push_back(made);
            }
            onDisk = onDisk.empty() ? name : onDisk + PathDelim + name;
        }
        return onDisk;
    }
    const TShipProblem& Problem() const { return FProblem; }
    void Created(const std::string& path) { FFiles.push_back(path); }
    void Keep() { FKept = true; }
    // Takes out what this run put in; gives what could not be removed, with why.
    std::vector<TStatus> Undo() {
        std::vector<TStatus> left;
        for (auto file = FFiles.rbegin(); file != FFiles.rend(); ++file)
            if (TStatus removed = RemoveFile(*file); !removed.IsOk())
                left.push_back(std::move(removed));
        for (auto folder = FFolders.rbegin(); folder != FFolders.rend(); ++folder)
            if (TStatus removed = RemoveEmptyFolder(*folder); !removed.IsOk())
                left.push_back(std::move(removed));
        FFiles.clear();
        FFolders.clear();
        return left;
    }

private:
    std::string FProject;
    std::vector<std::string> FFiles, FFolders;
    TShipProblem FProblem;
    bool FKept = false;
};

} // namespace

TStandaloneOutcome MakeStandalone(TProjectInfos& project, const TCheckOptions& options,
                                  const std::function<void(std::size_t files)>& copying) {
    TStandaloneOutcome outcome;
    outcome.Check = CheckGame(project, options);
    const TGameCheck& before = outcome.Check;
    if (!before.Data.Damages.empty()) {
        outcome.Problem = TShipProblem::Of(TWhy::DataDamaged);
        outcome.Problem.Damage = before.Data.Damages.front();
        return outcome;
    }
    std::size_t nowhere = 0;
    for (const TNamedFile& file : before.Files)
        nowhere += file.Found.How == TResolution::Missing;
    if (nowhere) {
        outcome.Problem = TShipProblem::Of(TWhy::Unresolved);
        outcome.Problem.Count = nowhere;
        outcome.Problem.Refusals = before.Refused;
        return outcome;
    }

    const std::string folder = project.GetPath();
    TCopies copies(folder);
    // A failure takes out what this run copied, and says what could not be taken out.
    auto fail = [&](TShipProblem problem) {
        outcome.Problem = std::move(problem);
        outcome.Left = copies.Undo();
        // The outcome is moved out: its check's pools are not for copying, and the run ends here.
        return std::move(outcome);
    };
    if (copying) {
        std::size_t files = 0;
        for (const TNamedFile& file : before.Files)
            files += file.Found.How == TResolution::RuntimePackage;
        copying(files);
    }
    for (const TNamedFile& file : before.Files) {
        if (file.Found.How != TResolution::RuntimePackage)
            continue;
        // Looked at again just before the copy: the package is foreign input and may have changed.
        const std::string& package = before.Packages[static_cast<std::size_t>(file.Found.Root)].Path;
        if (auto why = PackageFileRefusal(package, file.Found.Path)) {
            TShipProblem refused = TShipProblem::Of(TWhy::PackageRefused);
            refused.Refusals.push_back(std::move(*why));
            return fail(std::move(refused));
        }
        const auto source = CanonicalPath(IncludeTrailingPathDelimiter(package) + file.Found.Path);
        if (!source.IsOk())
            return fail(TShipProblem::Of(TWhy::CannotRead, source.Status));
        const auto bytes = ReadWholeFile(source.Value, MaxCopiedFileBytes);
        if (!bytes.IsOk())
            return fail(TShipProblem::Of(TWhy::CannotRead, bytes.Status));
        const auto target = copies.Folder(ExcludeTrailingPathDelimiter(ExtractFilePath(file.Found.Path)));
        if (!target)
            return fail(copies.Problem());
        const std::string relative = *target + PathDelim + ExtractFileName(file.Found.Path);
        const std::string path = IncludeTrailingPathDelimiter(folder) + relative;
        if (const TStatus written = CreateFileContents(path, bytes.Value); !written.IsOk())
            return fail(TShipProblem::Of(TWhy::CannotWrite, written));
        copies.Created(path);
        outcome.Copied.push_back(relative);
        outcome.Bytes += bytes.Value.size();
    }

    // The copies must make the game whole in the players' eyes before the flag may say so.
    outcome.Check = CheckGame(project, options);
    for (const TNamedFile& file : outcome.Check.Files)
        if (file.Found.How != TResolution::Project && file.Found.How != TResolution::None)
            return fail(
                TShipProblem::Of(TWhy::StillMissing, std::string(AssetFolder(file.Kind)) + "/" + file.Shown));
    try {
        project.SetRTPRequired(false);
    } catch (const std::exception& e) {
        TShipProblem unset = TShipProblem::Of(TWhy::FlagNotSet);
        if (const auto* ini = dynamic_cast<const EIniFileException*>(&e))
            unset.Ini = *ini;
        else if (const auto* refused = dynamic_cast<const EIniValueRefused*>(&e))
            unset.Refusal = *refused;
        else
            unset.Detail = e.what();
        return fail(std::move(unset));
    }
    if (project.GetRTPRequired())
        return fail(TShipProblem::Of(TWhy::FlagNotReadBack));
    outcome.Check.FullPackage = true;
    copies.Keep();
    outcome.Done = true;
    return outcome;
}

} // namespace keldrin

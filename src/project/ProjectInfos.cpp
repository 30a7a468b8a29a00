// TProjectInfos: one project's record (its folder, title, flag, code page, executable) and its writes.
#include "project/ProjectInfos.h"

#include <algorithm>
#include <charconv>

#include "platform/CodePage.h"
#include "platform/Environment.h"
#include "platform/ByteSource.h"
#include "formats/ExeIcons.h"
#include "platform/FileSystem.h"
#include "platform/FolderWalk.h"
#include "formats/IniFile.h"
#include "project/Executable.h"
#include "project/ProjectFiles.h"
#include "project/RM2kMain.h"

namespace keldrin {

TProjectInfos::TProjectInfos(std::string_view path) {
    SetPath(path);
}

TProjectInfos::TProjectInfos(std::string_view path, std::string_view settingsName)
    : FPath(ExcludeTrailingPathDelimiter(path)), FSettingsName(settingsName) {}

bool TProjectInfos::IsProjectFolder(const std::string& folder) {
    return FindFileNoCase(folder, ProjectSettingsFile).has_value();
}

void TProjectInfos::SetPath(std::string_view path) {
    std::string folder = ExcludeTrailingPathDelimiter(path);
    // "D:Hero" lies in the working folder of drive D, which its text does not name: made full, the
    // record's parent folder is on that drive, and a rename keeps the project there.
    if (IsDriveRelativePath(folder))
        folder = AbsolutePath(folder);
    // "." or ".." names a folder without saying its name, which the record shows and renames.
    if (const std::string last = ExtractFileName(folder); last == "." || last == "..")
        if (auto canonical = CanonicalPath(folder); canonical.IsOk())
            folder = std::move(canonical.Value);
    const auto settings = LocateFileNoCase(folder, ProjectSettingsFile);
    FPath = settings ? folder : std::string(InvalidPath);
    FSettingsName = settings ? ExtractFileName(settings->Path) : std::string(ProjectSettingsFile);
}

void TProjectInfos::CheckValid() const {
    if (FPath == InvalidPath)
        throw ERM2kInvalidPath();
}

std::string TProjectInfos::GetPath() const {
    CheckValid();
    return FPath;
}

std::string TProjectInfos::GetFolderName() const {
    CheckValid();
    // A drive's root has no name of its own: it goes by its drive ("D:"), as Explorer shows it.
    if (PathDelim == '\\' && FPath.size() == 3 && FPath[1] == ':')
        return FPath.substr(0, 2);
    return ExtractFileName(FPath);
}

std::string TProjectInfos::SettingsFileName() const {
    // The name found; the reader still finds the file when another program renamed it meanwhile.
    return IncludeTrailingPathDelimiter(FPath) + FSettingsName;
}

namespace {

// The declaration as written ("" when there is none). It is ASCII digits, which every code page reads
// alike.
std::string DeclarationText(std::string_view fileBytes) {
    // Most games declare nothing: a search of the bytes spares them a second parse of the file.
    if (!ContainsNoCaseAscii(fileBytes, ProjectEncodingSection))
        return {};
    return profile::Read(fileBytes, ProjectEncodingSection, ProjectEncodingKey, "", SystemCodePage());
}

// The code page the settings' bytes declare, when it is one games use and the system has it; null
// otherwise.
const TCodePage* DeclaredCodePage(std::string_view fileBytes) {
    const std::string declared = DeclarationText(fileBytes);
    int number = 0;
    const auto [end, error] = std::from_chars(declared.data(), declared.data() + declared.size(), number);
    if (declared.empty() || error != std::errc() || end != declared.data() + declared.size() ||
        !IsGameCodePage(number))
        return nullptr;
    return CodePageByNumber(number);
}

const TCodePage& CodePageOf(std::string_view fileBytes) {
    const TCodePage* declared = DeclaredCodePage(fileBytes);
    return declared ? *declared : SystemCodePage();
}

} // namespace

TIniFile TProjectInfos::Settings() const {
    return TIniFile(SettingsFileName(), CodePageOf);
}

std::string TProjectInfos::ReadSetting(std::string_view key, std::string_view defaultValue) const {
    return Settings().ReadString(ProjectSettingsSection, key, defaultValue);
}

TStatus TProjectInfos::SettingsReadable() const {
    return Settings().Readable();
}

void TProjectInfos::CheckWriteStaysInside() const {
    // A downloaded game may carry RPG_RT.ini as a link to any file of the user's; Windows would follow a
    // link inside the project, so those are followed, but nothing outside it is written.
    if (!ResolvesInside(SettingsFileName(), FPath))
        throw EIniFileException(SettingsFileName(), EIniFileException::TWhy::LinkOutside);
}

std::string TProjectInfos::WriteSetting(std::string_view key, std::string_view value) {
    CheckWriteStaysInside();
    return Settings().WriteString(ProjectSettingsSection, key, value);
}

TProjectCodePage TProjectInfos::GetCodePage() const {
    const auto bytes = ReadWholeFile(SettingsFileName(), profile::MaxFileBytes);
    const TCodePage* declared = bytes.IsOk() ? DeclaredCodePage(bytes.Value) : nullptr;
    if (declared)
        return {declared->Number(), true, {}};
    return {SystemCodePage().Number(), false, bytes.IsOk() ? DeclarationText(bytes.Value) : std::string()};
}

bool IsGameCodePage(int number) {
    // The ANSI and double-byte code pages of the Windows systems the games were made on. 65001 (UTF-8)
    // is not among them: the run-time programs read their texts as ANSI bytes, and no player reads a
    // game's data as UTF-8 because its settings say so.
    return number == 874 || number == 932 || number == 936 || number == 949 || number == 950 ||
           (number >= 1250 && number <= 1258);
}

void TProjectInfos::SetDeclaredCodePage(std::optional<int> number) {
    CheckWriteStaysInside();
    if (!number) {
        Settings().DeleteKey(ProjectEncodingSection, ProjectEncodingKey);
        return;
    }
    if (!IsGameCodePage(*number) || !CodePageByNumber(*number))
        throw EIniValueRefused(EIniValueRefused::TReason::UnknownCodePage, {}, *number,
                               "Code page " + std::to_string(*number) +
                                   " is not one the games use or this system knows.");
    Settings().WriteString(ProjectEncodingSection, ProjectEncodingKey, std::to_string(*number));
}

TIniFile TProjectInfos::EasyRpgSettings() const {
    // The names written here are ASCII, alike in every code page; the rest of the file stays as it is.
    const auto found = FindFileNoCase(FPath, ProjectEasyRpgFile);
    return TIniFile(found ? *found : IncludeTrailingPathDelimiter(FPath) + std::string(ProjectEasyRpgFile),
                    CodePageOf);
}

std::string TProjectInfos::GetEngineOverride() const {
    return EasyRpgSettings().ReadString(ProjectEngineSection, ProjectEngineKey, "");
}

void TProjectInfos::SetEngineOverride(std::string_view engine) {
    if (!engine.empty() && std::find(std::begin(EasyRpgEngineNames), std::end(EasyRpgEngineNames), engine) ==
                               std::end(EasyRpgEngineNames))
        throw EIniValueRefused(EIniValueRefused::TReason::UnknownEngine, std::string(engine), 0,
                               "\"" + std::string(engine) + "\" is not an engine EasyRPG Player knows.");
    TIniFile file = EasyRpgSettings();
    // The same rule as for RPG_RT.ini: a link that leads out of the project is never written.
    if (!ResolvesInside(file.FileName(), FPath))
        throw EIniFileException(file.FileName(), EIniFileException::TWhy::LinkOutside);
    if (engine.empty())
        file.DeleteKey(ProjectEngineSection, ProjectEngineKey);
    else
        file.WriteString(ProjectEngineSection, ProjectEngineKey, engine);
}

std::string TProjectInfos::TitleOf(std::string_view settingsBytes, std::string_view folderName) {
    return profile::Read(settingsBytes, ProjectSettingsSection, "GameTitle", folderName,
                         CodePageOf(settingsBytes));
}

std::string TProjectInfos::GetTitle() const {
    CheckValid();
    return ReadSetting("GameTitle", GetFolderName());
}

std::string TProjectInfos::SetTitle(std::string_view title) {
    CheckValid();
    return WriteSetting("GameTitle", title);
}

bool TProjectInfos::GetRTPRequired() const {
    CheckValid();
    return ReadSetting("FullPackageFlag", "0") == "0";
}

void TProjectInfos::SetRTPRequired(bool required) {
    WriteSetting("FullPackageFlag", required ? "0" : "1");
}

void TProjectInfos::RenameFolder(std::string_view newName) {
    TryRenameFolder(newName);
}

TRenameOutcome TProjectInfos::TryRenameFolder(std::string_view newName) {
    CheckValid();
    TRenameOutcome outcome;
    auto refuse = [&](TRenameResult result, TNameProblem problem = {}, TStatus status = {}) {
        outcome.Result = result;
        outcome.Problem = std::move(problem);
        outcome.Status = std::move(status);
        return outcome;
    };
    if (newName.empty())
        return refuse(TRenameResult::EmptyName);
    if (const auto problem = FileNameProblem(newName))
        return refuse(problem->ForbiddenCharacter ? TRenameResult::ForbiddenCharacter
                                                  : TRenameResult::ForbiddenName,
                      *problem);
    // The list leaves out hidden folders, so the project would seem to vanish.
    if (IsHiddenName(newName))
        return refuse(TRenameResult::ForbiddenName,
                      {false, "a name that begins with a dot hides the project", TNameRule::Hidden, {}});
    if (newName.size() > MaxFileNameBytes)
        return refuse(TRenameResult::TooLong);
    if (!DirectoryExists(FPath))
        return refuse(TRenameResult::ProjectGone, {}, TStatus::Fail(TErrorKind::NotFound, FPath));
    const std::string parent = ExtractFilePath(FPath).empty() ? std::string(".") : ExtractFilePath(FPath);
    const std::string current = ExtractFileName(FPath);
    // The folder itself holds the name: Linux refuses such a rename, and Windows would do nothing and
    // call it done; both systems answer alike.
    if (newName == current)
        return refuse(TRenameResult::Exists, {}, TStatus::Fail(TErrorKind::Exists, FPath));
    // Two renames in one folder at once could both find their names free ("A" to "Same", "B" to "SAME"):
    // they take turns, and each looks at the folder's names under the lock.
    // A failure of the system's, by its kind.
    auto failed = [&](const TStatus& status) {
        switch (status.Kind) {
        case TErrorKind::Exists:
            return refuse(TRenameResult::Exists, {}, status);
        case TErrorKind::NameTooLong:
            return refuse(TRenameResult::TooLong, {}, status);
        case TErrorKind::NoPermission:
            return refuse(TRenameResult::NoPermission, {}, status);
        case TErrorKind::NotFound:
            return refuse(TRenameResult::ProjectGone, {}, status);
        default:
            return refuse(TRenameResult::OtherError, {}, status);
        }
    };
    TStatus unlocked;
    const auto lock = TFolderLock::Acquire(parent, &unlocked);
    if (!lock)
        return failed(unlocked);
    // Wine's drives do not tell letter cases apart: "hero" beside "Hero" would be the same folder there.
    for (const std::string& entry : EntriesNoCase(parent, newName))
        if (entry != current)
            return refuse(TRenameResult::Exists, {},
                          TStatus::Fail(TErrorKind::Exists, ExtractFilePath(FPath) + entry));
    const std::string target = ExtractFilePath(FPath) + std::string(newName);
    const TStatus renamed = RenameNoReplace(FPath, target);
    if (!renamed.IsOk())
        return failed(renamed);
    FPath = target;
    return outcome;
}

std::string TRenameOutcome::Message() const {
    switch (Result) {
    case TRenameResult::Done:
        return {};
    case TRenameResult::Exists:
        return "A file or folder of that name already exists (letter case aside): " + Status.Path + ".";
    case TRenameResult::ForbiddenCharacter:
    case TRenameResult::ForbiddenName:
        return "The name cannot be used: " + Problem.Text + ".";
    case TRenameResult::EmptyName:
        return "The folder name is empty.";
    case TRenameResult::TooLong:
        return "The name is too long: the file system takes at most " + std::to_string(MaxFileNameBytes) +
               " bytes.";
    case TRenameResult::NoPermission:
        return "There is no permission to rename the folder: " + Status.Path + ".";
    case TRenameResult::ProjectGone:
        return "The project folder no longer exists: " + Status.Path + ".";
    case TRenameResult::OtherError:
        return "The folder could not be renamed: " + Status.Reason() + ".";
    }
    return {};
}

std::pair<std::int32_t, std::string> TProjectInfos::ScanFiles(std::string_view pattern, bool wantSize) const {
    CheckValid();
    const TWalkResult walk = WalkFolder(FPath, pattern, wantSize);
    return {walk.Files, wantSize ? FormatSize(walk.Bytes) : std::string()};
}

TProjectStatistics TProjectInfos::GetStatistics() const {
    CheckValid();
    const TWalkResult walk = WalkFolder(FPath, "*", true, ProjectMapPattern);
    return {walk.Files, walk.Bytes, walk.Marked};
}

std::int32_t TProjectInfos::GetFileCount() const {
    CheckValid();
    return ScanFiles("*", false).first;
}

std::string TProjectInfos::GetProjectSize() const {
    CheckValid();
    return ScanFiles("*").second;
}

std::int32_t TProjectInfos::GetMapCount() const {
    CheckValid();
    return ScanFiles(ProjectMapPattern, false).first;
}

std::string TProjectInfos::GetDatabaseSize() const {
    const std::int64_t size = GetDatabaseBytes();
    return size < 0 ? LoadStr(SNoDatabase) : FormatSize(size);
}

std::int64_t TProjectInfos::GetDatabaseBytes() const {
    CheckValid();
    return FileSizeNoCase(FPath, ProjectDatabaseFile);
}

std::string TProjectInfos::FormatSize(std::int64_t bytes) {
    return FormatSize(bytes, UserDecimalSeparator());
}

std::string TProjectInfos::FormatSize(std::int64_t bytes, char decimalSeparator) {
    static const int Units[] = {SUnitB, SUnitKB, SUnitMB, SUnitGB, SUnitTB};
    double value = static_cast<double>(bytes);
    int step = 0;
    while (value >= 1024.0 && step < 4) {
        value /= 1024.0;
        ++step;
    }
    // Ten significant digits first, then a third decimal of 5 or more raises the second: printf alone
    // would round an exact tie such as 1.125 to even. to_chars writes its digits whatever the process's
    // C locale says (the window's toolkit sets it from the user's), so the '.' below is always there.
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 10);
    const std::string text(digits, written.ptr);
    const auto dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    fraction.resize(3, '0');
    std::int64_t hundredths = std::stoll(whole) * 100 + (fraction[0] - '0') * 10 + (fraction[1] - '0');
    if (fraction[2] >= '5')
        ++hundredths;
    const std::int64_t cents = hundredths % 100;
    return std::to_string(hundredths / 100) + decimalSeparator + (cents < 10 ? "0" : "") +
           std::to_string(cents) + " " + LoadStr(Units[step]);
}

TShellRequest TProjectInfos::LaunchRequest(bool testPlay, bool showTitle, bool windowed) const {
    // The player reads these words; "TestPlay " keeps its blank, so test play has two before the next.
    std::string parameters = testPlay ? "TestPlay " : "NoTestPlay";
    parameters += showTitle ? " ShowTitle" : " HideTitle";
    parameters += windowed ? " Window" : " FullScreen";
    // The player runs inside the project folder, so a relative path would name the wrong file there.
    const std::string folder = AbsolutePath(FPath);
    return TShellRequest{"open", ProjectExecutablePath(folder), parameters, folder, ShowCmdShow};
}

TStartOutcome TProjectInfos::Launch(bool testPlay, bool showTitle, bool windowed,
                                    const TEnvironment& environment) const {
    const TShellRequest request = LaunchRequest(testPlay, showTitle, windowed);
    // Under wine the file must be a program: a Git LFS pointer or a text file would only make wine fail
    // where nobody sees it. Another player (KELDRIN_PLAYER) needs no RPG_RT.exe.
    if (!environment.Get("KELDRIN_PLAYER") && DirectoryExists(request.Directory)) {
        const TExecutableInfo exe = DescribeProjectExecutable(request.Directory);
        if (!CanRun(exe.State)) {
            TStartOutcome outcome;
            outcome.Failure = exe.State == TExecutableState::Missing ? TStartFailure::ExecutableMissing
                                                                     : TStartFailure::ExecutableUnusable;
            outcome.Status = TStatus::Fail(exe.State == TExecutableState::Missing ? TErrorKind::NotFound
                                                                                  : TErrorKind::Other,
                                           request.File);
            outcome.Player = "wine";
            outcome.Detail = exe.State == TExecutableState::Missing
                                 ? (exe.OtherPlayer.empty() ? "" : exe.Sentence)
                                 : exe.Sentence;
            return outcome;
        }
    }
    return StartProgram(request, environment);
}

std::unique_ptr<TIcon> TProjectInfos::GetIcon(int position, bool wantLarge) const {
    TProjectIcon read = ReadIcon(position, wantLarge);
    if (read.Failure == TIconFailure::Missing)
        return nullptr;
    // An executable that cannot be opened yields an empty icon, as for the shell.
    auto icon = std::make_unique<TIcon>();
    if (read.Icon)
        *icon = std::move(*read.Icon);
    return icon;
}

TProjectIcon TProjectInfos::ReadIcon(int position, bool wantLarge) const {
    CheckValid();
    TProjectIcon result;
    const auto exe = LocateProjectExecutable(FPath);
    if (!exe) {
        result.Failure = TIconFailure::Missing;
        return result;
    }
    auto bytes = OpenFileBytes(exe->Path);
    if (!bytes.IsOk()) {
        result.Failure =
            bytes.Status.Kind == TErrorKind::NotFound ? TIconFailure::Missing : TIconFailure::Unreadable;
        result.Status = std::move(bytes.Status);
        return result;
    }
    try {
        TExtractedIcons got = ExtractIcons(*bytes.Value, position);
        result.Failure = got.Failure;
        if (!wantLarge && got.Small)
            result.Icon = std::move(got.Small);
        else if (got.Large)
            result.Icon = std::move(got.Large);
    } catch (const std::bad_alloc&) {
        result.Failure = TIconFailure::DamagedResources;
    }
    return result;
}

} // namespace keldrin

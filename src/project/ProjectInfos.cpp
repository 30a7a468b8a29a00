#include "project/ProjectInfos.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "project/RM2kMain.h"

namespace keldrin {

namespace {

constexpr std::string_view SettingsName = "RPG_RT.ini";
constexpr std::string_view ExecutableName = "RPG_RT.exe";
constexpr std::string_view SettingsSection = "RPG_RT";

} // namespace

TProjectInfos::TProjectInfos(std::string_view path) { SetPath(path); }

void TProjectInfos::SetPath(std::string_view path) {
    const std::string folder = ExcludeTrailingPathDelimiter(path);
    FPath = FindFileNoCase(folder, SettingsName) ? folder : std::string(InvalidPath);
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
    return ExtractFileName(FPath);
}

std::string TProjectInfos::SettingsFileName() const {
    return IncludeTrailingPathDelimiter(FPath) + std::string(SettingsName);
}

std::string TProjectInfos::ReadSetting(std::string_view key, std::string_view defaultValue) const {
    return TIniFile(SettingsFileName(), SystemCodePage()).ReadString(SettingsSection, key, defaultValue);
}

void TProjectInfos::WriteSetting(std::string_view key, std::string_view value) {
    TIniFile(SettingsFileName(), SystemCodePage()).WriteString(SettingsSection, key, value);
}

std::string TProjectInfos::GetTitle() const {
    CheckValid();
    return ReadSetting("GameTitle", GetFolderName());
}

void TProjectInfos::SetTitle(std::string_view title) {
    CheckValid();
    WriteSetting("GameTitle", title);
}

bool TProjectInfos::GetRTPRequired() const {
    CheckValid();
    return ReadSetting("FullPackageFlag", "0") == "0";
}

void TProjectInfos::SetRTPRequired(bool required) { WriteSetting("FullPackageFlag", required ? "0" : "1"); }

void TProjectInfos::RenameFolder(std::string_view newName) {
    CheckValid();
    std::string name(newName);
    for (char& c : name)
        if (c == '/')
            c = '\\';
    if (name.find('\\') != std::string::npos || !IsValidFileName(name))
        return;
    const std::string target = ExtractFilePath(FPath) + name;
    if (RenameNoReplace(FPath, target))
        FPath = target;
}

TShellRequest TProjectInfos::LaunchRequest(bool testPlay, bool showTitle, bool windowed) const {
    // The player reads these words; "TestPlay " keeps its blank, so test play has two before the next.
    std::string parameters = testPlay ? "TestPlay " : "NoTestPlay";
    parameters += showTitle ? " ShowTitle" : " HideTitle";
    parameters += windowed ? " Window" : " FullScreen";
    const auto onDisk = FindFileNoCase(FPath, ExecutableName);
    return TShellRequest{"open", onDisk ? *onDisk : IncludeTrailingPathDelimiter(FPath) + std::string(ExecutableName),
                         parameters, FPath, SW_SHOW};
}

void TProjectInfos::Launch(bool testPlay, bool showTitle, bool windowed) const {
    ShellExecute(LaunchRequest(testPlay, showTitle, windowed));
}

std::unique_ptr<TIcon> TProjectInfos::GetIcon(int /*position*/, bool /*wantLarge*/) const {
    CheckValid();
    if (!FindFileNoCase(FPath, ExecutableName))
        return nullptr;
    // Reading the icon resources out of the executable is not built yet: the icon shows no image.
    return std::make_unique<TIcon>();
}

} // namespace keldrin

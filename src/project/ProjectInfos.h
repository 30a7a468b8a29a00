// TProjectInfos: one project's record (its folder, title, flag, code page, executable) and its writes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/ExeIcons.h"
#include "formats/Icon.h"
#include "formats/IniFile.h"
#include "platform/FileNames.h"
#include "platform/Shell.h"
#include "platform/Status.h"

namespace keldrin {

enum class TRenameResult {
    Done,
    Exists,             // a file or folder of that name (in any letter case) is there
    ForbiddenCharacter, // the name holds a character Windows refuses
    EmptyName,          // there is no name at all
    ForbiddenName,      // Windows refuses the name as a whole, or it would hide the project
    TooLong,            // longer than the file system takes
    NoPermission,
    ProjectGone, // the project folder no longer exists
    OtherError,  // Status says why
};

struct TRenameOutcome {
    TRenameResult Result = TRenameResult::Done;
    TNameProblem Problem; // for the forbidden names: which rule the name breaks
    TStatus Status;       // the system's reason, for the errors

    // One sentence for the user; "" when done.
    std::string Message() const;
};

// What one walk of a project folder finds.
struct TProjectStatistics {
    std::int32_t Files = 0;
    std::int64_t Bytes = 0;
    std::int32_t Maps = 0;
};

// The code page a project's settings are read and written in, and where it comes from.
struct TProjectCodePage {
    int Number = 1252;
    bool FromGame = false; // declared by the game ([EasyRPG] Encoding), else the locale's, as Wine's
    std::string Unused;    // a declaration that is no code page of the games (or unknown here), as written
};

// The code pages a game's declaration may name: 874, 932, 936, 949, 950 and 1250-1258.
bool IsGameCodePage(int number);

// An icon of the project's executable, or why there is none.
struct TProjectIcon {
    std::optional<TIcon> Icon;
    TIconFailure Failure = TIconFailure::None;
    TStatus Status; // the system's reason when the executable cannot be read
};

// One RPG Maker 2000/2003 project folder: a folder that holds RPG_RT.ini. Holds nothing but the
// folder's path and the settings file's name as found there; every query reads the disk anew.
class TProjectInfos {
public:
    static constexpr std::string_view InvalidPath = "<invalid>";

    // Never fails: a folder without RPG_RT.ini gives an invalid record.
    explicit TProjectInfos(std::string_view path);
    // A folder the caller has just found to hold its settings file under `settingsName` (in the letter
    // case on disk): not looked at again.
    TProjectInfos(std::string_view path, std::string_view settingsName);

    // Whether the folder holds RPG_RT.ini (in any letter case): the test that makes a record valid.
    static bool IsProjectFolder(const std::string& folder);

    void SetPath(std::string_view path);
    // Raises ERM2kInvalidPath on an invalid record.
    void CheckValid() const;

    // The operations below raise ERM2kInvalidPath on an invalid record, unless their comment says not.
    std::string GetPath() const;
    std::string GetFolderName() const;
    // GameTitle, or the folder name when the key is missing.
    std::string GetTitle() const;
    // The same from the settings file's bytes, read already.
    static std::string TitleOf(std::string_view settingsBytes, std::string_view folderName);
    // Raises EIniFileException when the file cannot be written and EIniValueRefused for a title the
    // file cannot hold; nothing is written then. Gives the title as GetTitle now reads it: with the code
    // page's look-alikes for characters a Linux keyboard types but the code page lacks.
    std::string SetTitle(std::string_view title);
    // The code page of RPG_RT.ini's texts: the one the game declares in [EasyRPG] Encoding when the system
    // knows it, else the locale's (missing, empty or unknown declarations count as none). No validity check.
    TProjectCodePage GetCodePage() const;
    // Writes [EasyRPG] Encoding= (or removes it for nullopt), so that the title reads in that code page.
    // Raises EIniFileException, and EIniValueRefused for a number IsGameCodePage refuses or the system
    // lacks. No validity check.
    void SetDeclaredCodePage(std::optional<int> number);
    // EasyRPG Player's engine for the game: [Game] Engine= of EasyRPG.ini in the project folder, as
    // written ("" when there is none). No validity check.
    std::string GetEngineOverride() const;
    // Writes it, making the file when it is missing and keeping its other keys, or removes the key for "".
    // Raises EIniValueRefused for a name that is not one of EasyRpgEngineNames, EIniFileException when
    // the file cannot be written or is a link out of the project folder; nothing is written then. No
    // validity check.
    void SetEngineOverride(std::string_view engine);
    // True unless FullPackageFlag is present with another value than "0".
    bool GetRTPRequired() const;
    // No validity check. Raises EIniFileException when the file cannot be written.
    void SetRTPRequired(bool required);
    // Never raises for a refused rename: the outcome shows in GetFolderName.
    void RenameFolder(std::string_view newName);
    // The same, telling why a rename was refused or failed.
    TRenameOutcome TryRenameFolder(std::string_view newName);
    // nullptr when RPG_RT.exe is missing or the extraction fails; an empty icon when it holds none at
    // that position.
    std::unique_ptr<TIcon> GetIcon(int position, bool wantLarge) const;
    // The same with the reason when there is no icon.
    TProjectIcon ReadIcon(int position, bool wantLarge) const;

    // Statistics: each call walks the project folder anew. The five raise ERM2kInvalidPath.
    // Files, total size and maps from one walk; the three getters below give one figure each.
    TProjectStatistics GetStatistics() const;
    std::int32_t GetFileCount() const;
    std::string GetProjectSize() const;
    std::int32_t GetMapCount() const;
    // The size text of RPG_RT.ldb, or "<no database found>".
    std::string GetDatabaseSize() const;
    // The size of RPG_RT.ldb in bytes, or -1 when there is none.
    std::int64_t GetDatabaseBytes() const;
    // Files matching the pattern below the project folder (the pattern applies at every level) and the
    // size text of their total. Only counts when wantSize is false (the text is then empty). Raises
    // ERM2kInvalidPath for an invalid record; a folder that cannot be read counts nothing.
    std::pair<std::int32_t, std::string> ScanFiles(std::string_view pattern, bool wantSize = true) const;
    // The size text: two decimals in the user's decimal separator, a blank and the unit (B to TB).
    static std::string FormatSize(std::int64_t bytes);
    static std::string FormatSize(std::int64_t bytes, char decimalSeparator);

    // Starts the game in the project folder with the three words of the choices and returns at once,
    // with the reason when it could not be started. The player and its log folder come from the
    // environment the caller hands in. No validity check.
    TStartOutcome Launch(bool testPlay, bool showTitle, bool windowed, const TEnvironment& environment) const;
    // What Launch asks of Windows' shell.
    TShellRequest LaunchRequest(bool testPlay, bool showTitle, bool windowed) const;

    // Section RPG_RT of RPG_RT.ini; no validity check. Reads never fail (the default comes back).
    std::string ReadSetting(std::string_view key, std::string_view defaultValue) const;
    // Ok, or why RPG_RT.ini cannot be read (its settings then read as their defaults). No validity check.
    TStatus SettingsReadable() const;
    // Raises EIniFileException or EIniValueRefused.
    std::string WriteSetting(std::string_view key, std::string_view value);

private:
    std::string SettingsFileName() const;
    // Raises EIniFileException when RPG_RT.ini is a link that leads out of the project folder.
    void CheckWriteStaysInside() const;
    TIniFile Settings() const;
    TIniFile EasyRpgSettings() const;

    std::string FPath;
    std::string FSettingsName;
};

} // namespace keldrin

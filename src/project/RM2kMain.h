// RM2kMain: the program's string table, its ids and English texts, which the translations translate.
#pragma once

#include <stdexcept>
#include <string>

namespace keldrin {

// The program's string table: ids and English texts. Fetch a text with LoadStr at each use.
enum TStringId : int {
    SInvalidPath = 65077,
    SInFolder = 65080,
    SNoDatabase = 65079,
    SUnitB = 65072,
    SUnitKB = 65073,
    SUnitMB = 65074,
    SUnitGB = 65075,
    SUnitTB = 65076,
    // The main window's texts.
    SNoProjectChosen = 65081,
    SNoDatabaseWarning = 65082,
    SNoMapsWarning = 65083,
    SNoMaps = 65084,
    SYes = 65085,
    SNo = 65086,
    SRenameCaption = 65087,
    SRenamePrompt = 65056,
    SRenameDone = 65057,
    SRenameFailed = 65058,
    SRenameUnchanged = 65059,
    SMoveCaption = 65060,
    SMovePrompt = 65061,
    SMoveDone = 65062,
    SMoveFailed = 65063,
    SMoveUnchanged = 65064,
    SPatchDone = 65065,
    SPatchFailed = 65066,
    SPatchCancelled = 65067,
    SRtpQuestion = 65068,
    SRtpDone = 65069,
    SRtpFailed = 65070,
    SRtpUnchanged = 65071,
    // Texts of our own, in the style of the ones above.
    SMoveExists = 65088,
    SMoveNoPermission = 65089,
    SMoveProjectGone = 65090,
    SMoveNameRefused = 65091, // followed by the reason
    SMoveOtherError = 65092,  // followed by the reason
    SProjectVanished = 65093, // followed by the project's path
    SNoProjectsInFolder = 65094,
    SFolderIsProject = 65095,
    SNoProjectsHint = 65096,
    SFolderIsProjectHint = 65097,
    // The check of a game's files.
    SCheckAction = 65098,
    SCheckCaption = 65099,
    SCheckRunning = 65100,
    SCheckCancelling = 65101,
    SCheckPassed = 65102,
    SCheckFailed = 65103,
    SCheckCancelled = 65104,
    SCheckError = 65105, // followed by the reason
    SCancelButton = 65106,
    SCloseButton = 65107,
    // The declared code page.
    SCodePageAction = 65108,
    SCodePageCaption = 65109,
    SCodePagePrompt = 65110,
    SCodePageNone = 65111,    // followed by the locale's code page
    SCodePageGuessed = 65112, // after a code page of the list
    SCodePageCurrent = 65113, // after a code page of the list
    SCodePageDone = 65114,    // followed by the title
    SCodePageUnchanged = 65115,
    SCodePageFailed = 65116,
    // The list and the panel as the folder changes on disk.
    SProjectRemovedEntry = 65117,
    SProjectRemoved = 65118,
    SFolderMissing = 65119,
    SFolderMissingHint = 65120,
    SFolderUnreadable = 65121,
    SBrowseCaption = 65122,
    SBrowseInstruction = 65123,
    SBrowseHint = 65124,
    SAboutAction = 65125,
    SAboutText = 65126,    // %1: the version
    SRenameReason = 65127, // followed by the reason
    SMoveEmptyName = 65128,
    SIniWriteError = 65129, // %1: the file
    SApplicationError = 65130,
    SExceptionInModule = 65131, // %1: the program, %2: the error
    // Names for screen readers.
    SAccProjectsFolder = 65132,
    SAccProjectsFolderHint = 65133,
    SAccProjects = 65134,
    SAccProjectsHint = 65135,
    SAccTitle = 65136,
    SAccIcon = 65137,
    // EasyRPG Player's engine for the game (a block of its own, apart from the numbers above).
    SEngineAction = 65200,
    SEngineCaption = 65201,
    SEnginePrompt = 65202,
    SEngineNone = 65203,           // the first entry: no choice written
    SEngineFromExecutable = 65204, // after an engine of the list
    SEngineCurrent = 65205,        // after an engine of the list
    SEngineDone = 65206,           // followed by the engine
    SEngineUnchanged = 65207,
    SEngineFailed = 65208,
    SEngineHint = 65209, // followed by the engine the executable names
};

// The text of an id; "" for an unknown id.
std::string LoadStr(int id);

// Raised when an invalid project record is asked for anything.
class ERM2kInvalidPath : public std::runtime_error {
public:
    ERM2kInvalidPath();
};

} // namespace keldrin

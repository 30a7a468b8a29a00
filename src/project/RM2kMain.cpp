// RM2kMain: the program's string table, its ids and English texts, which the translations translate.
#include "project/RM2kMain.h"

// Marks each text as a source of the window's translations (context "Strings"): Qt's lupdate reads
// the mark as QT_TRANSLATE_NOOP; the text itself stays what it is.
#define STRING_TABLE_TEXT(context, text) text

namespace keldrin {

// Maps an id to its English text by a switch on the number alone, so neither the order of the
// cases nor the gaps between ids matter. Each call copies the returned literal into a new
// std::string, so a caller can keep or change its result freely.
std::string LoadStr(int id) {
    // The parameter is a plain int, not TStringId, so any number can be passed in; a number
    // outside the enum reaches the default branch instead of being refused at compile time.
    switch (id) {
    case SInvalidPath:
        // STRING_TABLE_TEXT expands to its second argument only, so the context "Strings" never
        // reaches the running program and the literal alone becomes the returned string.
        return STRING_TABLE_TEXT("Strings", "Directory does not contain an RM2k project.");
    case SInFolder:
        return STRING_TABLE_TEXT("Strings", "In folder");
    case SNoDatabase:
        return STRING_TABLE_TEXT("Strings", "<no database found>");
    case SUnitB:
        // The five unit ids are consecutive, 65072 to 65076, in rising order of size, so adding a
        // unit's rank to SUnitB lands on its text: SUnitB + 2 is 65074, "MB".
        return STRING_TABLE_TEXT("Strings", "B");
    case SUnitKB:
        return STRING_TABLE_TEXT("Strings", "kB");
    case SUnitMB:
        return STRING_TABLE_TEXT("Strings", "MB");
    case SUnitGB:
        return STRING_TABLE_TEXT("Strings", "GB");
    case SUnitTB:
        return STRING_TABLE_TEXT("Strings", "TB");
    case SNoProjectChosen:
        return STRING_TABLE_TEXT("Strings", "<no project chosen>");
    case SNoDatabaseWarning:
        // The compiler joins adjacent literals into one string. Its lines break with a carriage
        // return and line feed, as in every multi-line text here except SExceptionInModule.
        return STRING_TABLE_TEXT("Strings",
                                 "WARNING: No database file could be found in your project.\r\n"
                                 "This means your project is corrupted or no valid RM2k project.\r\n"
                                 "(RM2k3 isn't officially supported.)");
    // This has the same shape as the database warning above, with only the first line different,
    // so a change to the shared wording belongs in both.
    case SNoMapsWarning:
        return STRING_TABLE_TEXT("Strings",
                                 "WARNING: Your project doesn't contain any map files.\r\n"
                                 "This means your project is corrupted or no valid RM2k project.\r\n"
                                 "(RM2k3 isn't officially supported.)");
    case SNoMaps:
        return STRING_TABLE_TEXT("Strings", "<no maps found>");
    case SYes:
        return STRING_TABLE_TEXT("Strings", "yes");
    case SNo:
        return STRING_TABLE_TEXT("Strings", "no");
    case SRenameCaption:
        return STRING_TABLE_TEXT("Strings", "Rename Project");
    case SRenamePrompt:
        return STRING_TABLE_TEXT("Strings", "Please enter the desired new name for your project:");
    case SRenameDone:
        return STRING_TABLE_TEXT("Strings", "Your project has successfully been renamed!");
    case SRenameFailed:
        return STRING_TABLE_TEXT("Strings", "Your project could not be renamed.");
    case SRenameUnchanged:
        return STRING_TABLE_TEXT("Strings", "Your project wasn't renamed.");
    case SMoveCaption:
        return STRING_TABLE_TEXT("Strings", "Rename Project Folder");
    case SMovePrompt:
        return STRING_TABLE_TEXT("Strings",
                                 "Please enter a new folder name for your project to be stored in:");
    case SMoveDone:
        return STRING_TABLE_TEXT("Strings", "Your project folder has successfully been renamed!");
    case SMoveFailed:
        return STRING_TABLE_TEXT("Strings", "Your project folder could not be renamed.\r\n"
                                            "Please check you haven't used any of the\r\n"
                                            "following characters in your new folder name.\r\n"
                                            "Forbidden characters are: \\ / : * ? \" < > |");
    case SMoveUnchanged:
        return STRING_TABLE_TEXT("Strings", "Your project folder wasn't renamed.");
    case SPatchDone:
        return STRING_TABLE_TEXT(
            "Strings",
            "The executable has successfully been patched.\r\nIt will require harmony.dll from now on.");
    case SPatchFailed:
        return STRING_TABLE_TEXT("Strings", "The executable couldn't be patched.");
    case SPatchCancelled:
        return STRING_TABLE_TEXT("Strings", "The executable wasn't patched.");
    case SRtpQuestion:
        return STRING_TABLE_TEXT("Strings", "Does your project require files from the RTP?\r\n"
                                            "If you say 'no' here wrongly, your game might crash!");
    case SRtpDone:
        return STRING_TABLE_TEXT("Strings", "Your project's RTP requirement has successfully been changed!");
    case SRtpFailed:
        return STRING_TABLE_TEXT("Strings", "Your project's RTP requirement could not be changed.");
    case SRtpUnchanged:
        return STRING_TABLE_TEXT("Strings", "Your project's RTP requirement wasn't changed.");
    case SMoveExists:
        return STRING_TABLE_TEXT("Strings", "Your project folder could not be renamed.\r\n"
                                            "A file or folder of that name already exists\r\n"
                                            "(letter case does not count).");
    case SMoveNoPermission:
        return STRING_TABLE_TEXT("Strings", "Your project folder could not be renamed.\r\n"
                                            "You have no permission to rename it.");
    case SMoveProjectGone:
        return STRING_TABLE_TEXT("Strings", "Your project folder could not be renamed.\r\n"
                                            "The project folder no longer exists.");
    case SMoveNameRefused:
        // The closing colon and space are part of the text, so whatever the caller appends joins
        // without a separator of its own. SMoveOtherError, SCheckError, SCodePageDone, SEngineDone
        // and SEngineHint end the same way.
        return STRING_TABLE_TEXT("Strings",
                                 "Your project folder could not be renamed.\r\nThe name cannot be used: ");
    case SMoveOtherError:
        return STRING_TABLE_TEXT("Strings", "Your project folder could not be renamed.\r\nThe reason: ");
    case SProjectVanished:
        // This ends with two line breaks, so the path that follows stands on a line of its own,
        // after an empty one.
        return STRING_TABLE_TEXT("Strings", "This project no longer exists where it was listed.\r\n"
                                            "The list of projects is read anew.\r\n\r\n");
    case SNoProjectsInFolder:
        return STRING_TABLE_TEXT("Strings", "<no projects in this folder>");
    case SFolderIsProject:
        return STRING_TABLE_TEXT("Strings", "<this folder is a project>");
    case SNoProjectsHint:
        return STRING_TABLE_TEXT("Strings", "Choose the folder that holds your project folders.");
    case SFolderIsProjectHint:
        return STRING_TABLE_TEXT("Strings", "Choose the folder that holds this project, one level up.");
    case SCheckAction:
        return STRING_TABLE_TEXT("Strings", "Check game files\u2026");
    case SCheckCaption:
        return STRING_TABLE_TEXT("Strings", "Check Game Files");
    case SCheckRunning:
        return STRING_TABLE_TEXT("Strings", "Reading the game's data and looking for every file it names...");
    case SCheckCancelling:
        return STRING_TABLE_TEXT("Strings", "Cancelling...");
    case SCheckPassed:
        return STRING_TABLE_TEXT("Strings", "Every file the game refers to is there.");
    case SCheckFailed:
        return STRING_TABLE_TEXT(
            "Strings",
            "Files are missing, or the game's data is damaged: the missing files come first below.");
    case SCheckCancelled:
        return STRING_TABLE_TEXT("Strings", "The check was cancelled before every map was read.");
    case SCheckError:
        return STRING_TABLE_TEXT("Strings", "The game's files could not be checked: ");
    case SCancelButton:
        return STRING_TABLE_TEXT("Strings", "Cancel");
    case SCloseButton:
        return STRING_TABLE_TEXT("Strings", "Close");
    case SCodePageAction:
        return STRING_TABLE_TEXT("Strings", "Code page\u2026");
    case SCodePageCaption:
        return STRING_TABLE_TEXT("Strings", "Code Page");
    case SCodePagePrompt:
        return STRING_TABLE_TEXT(
            "Strings",
            "The code page the game's texts are written in, declared for the players in RPG_RT.ini "
            "([EasyRPG] Encoding):");
    case SCodePageNone:
        // This begins a sentence that the caller completes with the locale's code page, hence the
        // trailing comma and space.
        return STRING_TABLE_TEXT("Strings", "None declared: the locale's, ");
    case SCodePageGuessed:
        // This starts with a space because it is appended straight after a code page's name.
        // SCodePageCurrent, SEngineFromExecutable and SEngineCurrent are built the same way.
        return STRING_TABLE_TEXT("Strings", " (the guess from the game's texts)");
    case SCodePageCurrent:
        return STRING_TABLE_TEXT("Strings", " (declared now)");
    case SCodePageDone:
        return STRING_TABLE_TEXT("Strings",
                                 "The game's code page has been changed.\r\nIts title now reads: ");
    case SCodePageUnchanged:
        return STRING_TABLE_TEXT("Strings", "The game's code page wasn't changed.");
    case SCodePageFailed:
        return STRING_TABLE_TEXT("Strings", "The game's code page could not be changed.");
    case SProjectRemovedEntry:
        return STRING_TABLE_TEXT("Strings", "<project removed>");
    case SProjectRemoved:
        return STRING_TABLE_TEXT("Strings", "<this project was removed: choose another one>");
    case SFolderMissing:
        return STRING_TABLE_TEXT("Strings", "<this folder does not exist>");
    case SFolderMissingHint:
        return STRING_TABLE_TEXT("Strings", "Choose a folder that exists and holds your project folders.");
    case SFolderUnreadable:
        return STRING_TABLE_TEXT("Strings", "<this folder cannot be read>");
    case SBrowseCaption:
        return STRING_TABLE_TEXT("Strings", "Choose the projects folder");
    case SBrowseInstruction:
        return STRING_TABLE_TEXT(
            "Strings",
            "Select a folder which contains one or more RPG Maker projects. Don't select the directory of "
            "the project itself!");
    case SBrowseHint:
        return STRING_TABLE_TEXT("Strings", "Click here to select a folder.");
    case SAboutAction:
        return STRING_TABLE_TEXT("Strings", "About Keldrin 2000...");
    case SAboutText:
        // The literal keeps %1 for the caller to fill with the version; a blank line, two line
        // breaks in a row, separates the version from the description.
        return STRING_TABLE_TEXT("Strings",
                                 "Keldrin 2000\r\nVersion %1\r\n\r\nProjects of RPG Maker 2000 and 2003.");
    case SRenameReason:
        return STRING_TABLE_TEXT("Strings", "\r\nThe reason: ");
    case SMoveEmptyName:
        return STRING_TABLE_TEXT("Strings",
                                 "Your project folder could not be renamed.\r\nThe name is empty.");
    case SIniWriteError:
        // The placeholder %1 is returned intact; LoadStr fills in nothing itself.
        return STRING_TABLE_TEXT("Strings", "Cannot write to %1");
    case SApplicationError:
        return STRING_TABLE_TEXT("Strings", "Application Error");
    case SExceptionInModule:
        // This text has two placeholders, %1 then %2, and its only line break is a bare \n rather
        // than the \r\n of the other texts.
        return STRING_TABLE_TEXT("Strings", "Exception in module %1.\n%2");
    case SAccProjectsFolder:
        return STRING_TABLE_TEXT("Strings", "Projects folder");
    case SAccProjectsFolderHint:
        return STRING_TABLE_TEXT(
            "Strings",
            "The folder that holds your project folders. Double-click or press the button to choose "
            "another.");
    case SAccProjects:
        return STRING_TABLE_TEXT("Strings", "Project");
    case SAccProjectsHint:
        return STRING_TABLE_TEXT("Strings", "The projects in the folder, by title and folder name.");
    case SAccTitle:
        return STRING_TABLE_TEXT("Strings", "Game title");
    case SAccIcon:
        return STRING_TABLE_TEXT("Strings", "Icon of the game");
    // The engine texts use ids from 65200 on; ids 65138 to 65199 have no case and return the empty
    // string.
    case SEngineAction:
        return STRING_TABLE_TEXT("Strings", "Engine\u2026");
    case SEngineCaption:
        return STRING_TABLE_TEXT("Strings", "Engine");
    case SEnginePrompt:
        return STRING_TABLE_TEXT("Strings", "The engine EasyRPG Player plays the game as, written into the "
                                            "game's EasyRPG.ini ([Game] Engine):");
    case SEngineNone:
        return STRING_TABLE_TEXT("Strings", "None: EasyRPG Player guesses");
    case SEngineFromExecutable:
        return STRING_TABLE_TEXT("Strings", " (what RPG_RT.exe is)");
    case SEngineCurrent:
        return STRING_TABLE_TEXT("Strings", " (chosen now)");
    case SEngineDone:
        return STRING_TABLE_TEXT("Strings", "The game's engine has been written into EasyRPG.ini: ");
    case SEngineUnchanged:
        return STRING_TABLE_TEXT("Strings", "The game's engine wasn't changed.");
    case SEngineFailed:
        return STRING_TABLE_TEXT("Strings", "The game's engine could not be written into EasyRPG.ini.");
    case SEngineHint:
        return STRING_TABLE_TEXT("Strings", "Engine: ");
    // Any id without a case yields an empty string; 65078, for example, lies between SInvalidPath
    // and SNoDatabase but has none. Nothing here reports this, so a caller sees a blank text
    // rather than an error.
    default:
        return {};
    }
}

// The message is looked up once, when the exception is built, and runtime_error keeps its own
// copy. what() therefore returns the English SInvalidPath text exactly as LoadStr gives it.
ERM2kInvalidPath::ERM2kInvalidPath() : std::runtime_error(LoadStr(SInvalidPath)) {}

} // namespace keldrin

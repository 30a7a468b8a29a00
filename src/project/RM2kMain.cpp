#include "project/RM2kMain.h"

namespace keldrin {

std::string LoadStr(int id) {
    switch (id) {
    case SInvalidPath:
        return "Directory does not contain an RM2k project.";
    case SInFolder:
        return "In folder";
    case SNoDatabase:
        return "<no database found>";
    case SUnitB:
        return "B";
    case SUnitKB:
        return "kB";
    case SUnitMB:
        return "MB";
    case SUnitGB:
        return "GB";
    case SUnitTB:
        return "TB";
    case SNoProjectChosen:
        return "<no project chosen>";
    case SNoDatabaseWarning:
        return "WARNING: No database file could be found in your project.\r\n"
               "This means your project is corrupted or no valid RM2k project.\r\n"
               "(RM2k3 isn't officially supported.)";
    case SNoMapsWarning:
        return "WARNING: Your project doesn't contain any map files.\r\n"
               "This means your project is corrupted or no valid RM2k project.\r\n"
               "(RM2k3 isn't officially supported.)";
    case SNoMaps:
        return "<no maps found>";
    case SYes:
        return "yes";
    case SNo:
        return "no";
    case SRenameCaption:
        return "Rename Project";
    case SRenamePrompt:
        return "Please enter the desired new name for your project:";
    case SRenameDone:
        return "Your project has successfully been renamed!";
    case SRenameFailed:
        return "Your project could not be renamed.";
    case SRenameUnchanged:
        return "Your project wasn't renamed.";
    case SMoveCaption:
        return "Rename Project Folder";
    case SMovePrompt:
        return "Please enter a new folder name for your project to be stored in:";
    case SMoveDone:
        return "Your project folder has successfully been renamed!";
    case SMoveFailed:
        return "Your project folder could not be renamed.\r\n"
               "Please check you haven't used any of the\r\n"
               "following characters in your new folder name.\r\n"
               "Forbidden characters are: \\ / : * ? \" < > |";
    case SMoveUnchanged:
        return "Your project folder wasn't renamed.";
    case SPatchDone:
        return "The executable has successfully been patched.\r\nIt will require harmony.dll from now on.";
    case SPatchFailed:
        return "The executable couldn't be patched.";
    case SPatchCancelled:
        return "The executable wasn't patched.";
    case SRtpQuestion:
        return "Does your project require files from the RTP?\r\n"
               "If you say 'no' here wrongly, your game might crash!";
    case SRtpDone:
        return "Your project's RTP requirement has successfully been changed!";
    case SRtpFailed:
        return "Your project's RTP requirement could not be changed.";
    case SRtpUnchanged:
        return "Your project's RTP requirement wasn't changed.";
    case SMoveExists:
        return "Your project folder could not be renamed.\r\n"
               "A file or folder of that name already exists\r\n"
               "(letter case does not count).";
    case SMoveNoPermission:
        return "Your project folder could not be renamed.\r\n"
               "You have no permission to rename it.";
    case SMoveProjectGone:
        return "Your project folder could not be renamed.\r\n"
               "The project folder no longer exists.";
    case SMoveNameRefused:
        return "Your project folder could not be renamed.\r\nThe name cannot be used: ";
    case SMoveOtherError:
        return "Your project folder could not be renamed.\r\nThe reason: ";
    case SProjectVanished:
        return "This project no longer exists where it was listed.\r\n"
               "The list of projects is read anew.\r\n\r\n";
    case SNoProjectsInFolder:
        return "<no projects in this folder>";
    case SFolderIsProject:
        return "<this folder is a project>";
    case SNoProjectsHint:
        return "Choose the folder that holds your project folders.";
    case SFolderIsProjectHint:
        return "Choose the folder that holds this project, one level up.";
    case SCheckAction:
        return "Check game files\u2026";
    case SCheckCaption:
        return "Check Game Files";
    case SCheckRunning:
        return "Reading the game's data and looking for every file it names...";
    case SCheckCancelling:
        return "Cancelling...";
    case SCheckPassed:
        return "Every file the game refers to is there.";
    case SCheckFailed:
        return "Files are missing, or the game's data is damaged: the missing files come first below.";
    case SCheckCancelled:
        return "The check was cancelled before every map was read.";
    case SCheckError:
        return "The game's files could not be checked: ";
    case SCancelButton:
        return "Cancel";
    case SCloseButton:
        return "Close";
    case SCodePageAction:
        return "Code page\u2026";
    case SCodePageCaption:
        return "Code Page";
    case SCodePagePrompt:
        return "The code page the game's texts are written in, declared for the players in RPG_RT.ini "
               "([EasyRPG] Encoding):";
    case SCodePageNone:
        return "None declared: the locale's, ";
    case SCodePageGuessed:
        return " (the guess from the game's texts)";
    case SCodePageCurrent:
        return " (declared now)";
    case SCodePageDone:
        return "The game's code page has been changed.\r\nIts title now reads: ";
    case SCodePageUnchanged:
        return "The game's code page wasn't changed.";
    case SCodePageFailed:
        return "The game's code page could not be changed.";
    case SProjectRemovedEntry:
        return "<project removed>";
    case SProjectRemoved:
        return "<this project was removed: choose another one>";
    case SFolderMissing:
        return "<this folder does not exist>";
    case SFolderMissingHint:
        return "Choose a folder that exists and holds your project folders.";
    case SFolderUnreadable:
        return "<this folder cannot be read>";
    case SBrowseCaption:
        return "Choose the projects folder";
    case SBrowseInstruction:
        return "Select a folder which contains one or more RPG Maker projects. Don't select the directory of "
               "the project itself!";
    case SBrowseHint:
        return "Click here to select a folder.";
    case SAboutAction:
        return "About Keldrin 2000...";
    case SAboutText:
        return "Keldrin 2000\r\nVersion %1\r\n\r\nProjects of RPG Maker 2000 and 2003.";
    case SRenameReason:
        return "\r\nThe reason: ";
    case SMoveEmptyName:
        return "Your project folder could not be renamed.\r\nThe name is empty.";
    case SIniWriteError:
        return "Cannot write to %1";
    case SApplicationError:
        return "Application Error";
    case SExceptionInModule:
        return "Exception in module %1.\n%2";
    case SAccProjectsFolder:
        return "Projects folder";
    case SAccProjectsFolderHint:
        return "The folder that holds your project folders. Double-click or press the button to choose "
               "another.";
    case SAccProjects:
        return "Project";
    case SAccProjectsHint:
        return "The projects in the folder, by title and folder name.";
    case SAccTitle:
        return "Game title";
    case SAccIcon:
        return "Icon of the game";
    default:
        return {};
    }
}

ERM2kInvalidPath::ERM2kInvalidPath() : std::runtime_error(LoadStr(SInvalidPath)) {}

} // namespace keldrin

// The user's folders as Windows names them (the known folders of the shell), kept apart from the file
// functions so that a program or library that needs none of them does not load the shell.
#include <shlobj.h>

#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/Shell.h"
#include "platform/WideApi_win32.h"

namespace keldrin {

namespace win32 {

std::string KnownFolder(const GUID& id) {
    wchar_t* path = nullptr;
    std::string result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        result = Utf8(path);
    CoTaskMemFree(path);
    return result;
}

std::string UserDataFolder(const TEnvironment& environment) {
    if (const auto local = environment.Get("LOCALAPPDATA"))
        return IncludeTrailingPathDelimiter(*local) + "keldrin";
    const std::string known = KnownFolder(FOLDERID_LocalAppData);
    return known.empty() ? std::string() : IncludeTrailingPathDelimiter(known) + "keldrin";
}

} // namespace win32

std::string UserHomeDir(const TEnvironment& environment) {
    if (auto home = environment.Get("USERPROFILE"))
        return *home;
    if (auto profile = win32::KnownFolder(FOLDERID_Profile); !profile.empty())
        return profile;
    return "C:\\";
}

std::string UserWriteJournalFolder(const TEnvironment& environment) {
    return win32::UserDataFolder(environment);
}

std::string StartLogFolder(const TEnvironment& environment) {
    const std::string folder = win32::UserDataFolder(environment);
    return folder.empty() ? folder : IncludeTrailingPathDelimiter(folder) + "logs";
}

} // namespace keldrin

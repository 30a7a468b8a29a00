// On Windows the editors' side is this system itself: the current user's registry, read through
// Windows' own registry functions, and paths that need no translation.
#include "platform/EditorHost.h"

#include <shlobj.h>

#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/WideApi_win32.h"

namespace keldrin {

namespace {

// A text value (REG_SZ, or REG_EXPAND_SZ left unexpanded, as the Linux side reads it) in the 32-bit
// view of the registry, where the editors, 32-bit programs, write.
std::optional<std::string> ReadString(HKEY root, std::string_view key, std::string_view name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, win32::Wide(key).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &opened) !=
        ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring valueName = win32::Wide(name);
    constexpr DWORD Flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    std::optional<std::string> result;
    DWORD bytes = 0;
    LSTATUS status = RegGetValueW(opened, nullptr, valueName.c_str(), Flags, nullptr, nullptr, &bytes);
    // The value may grow between the two calls: asked again with the new size.
    for (int attempt = 0; status == ERROR_SUCCESS && attempt < 4; ++attempt) {
        std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        status = RegGetValueW(opened, nullptr, valueName.c_str(), Flags, nullptr, text.data(), &size);
        if (status == ERROR_SUCCESS) {
            text.resize(size / sizeof(wchar_t));
            while (!text.empty() && text.back() == L'\0')
                text.pop_back();
            result = win32::Utf8(text);
        } else if (status == ERROR_MORE_DATA) {
            bytes = size;
            status = ERROR_SUCCESS;
        }
    }
    RegCloseKey(opened);
    return result;
}

class TWindowsHost final : public TEditorHost {
public:
    std::optional<std::string> ReadUserString(std::string_view key, std::string_view name) const override {
        return ReadString(HKEY_CURRENT_USER, key, name);
    }
    std::optional<std::string> ReadMachineString32(std::string_view key,
                                                   std::string_view name) const override {
        return ReadString(HKEY_LOCAL_MACHINE, key, name);
    }
    std::string ProgramFilesDir() const override {
        // The folder for 32-bit programs: "Program Files (x86)" on a 64-bit system.
        const std::string folder = win32::KnownFolder(FOLDERID_ProgramFilesX86);
        return IncludeTrailingBackslash(folder.empty() ? std::string("C:\\Program Files") : folder);
    }
    std::string NativePath(std::string_view windowsPath) const override { return std::string(windowsPath); }
};

} // namespace

std::unique_ptr<TEditorHost> OpenEditorHost(const std::string&) {
    return std::make_unique<TWindowsHost>();
}

THostPlaces FindHostPlaces(const TEnvironment& environment, std::string_view) {
    // The one host is the user's own: named by the user's profile folder, where Windows keeps the
    // user's registry. The editors bought on Steam write there too.
    return {UserHomeDir(environment), true, {}};
}

bool HostMayHoldUserKey(const std::string&, std::initializer_list<std::string_view>) {
    return true; // asking Windows' registry costs nothing worth sparing
}

} // namespace keldrin

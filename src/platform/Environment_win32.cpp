// The process's environment in UTF-8, whatever the ANSI code page.
#include "platform/Environment.h"

#include "platform/WideApi_win32.h"

namespace keldrin {

TEnvironment TEnvironment::FromProcess() {
    TEnvironment environment;
    wchar_t* block = GetEnvironmentStringsW();
    if (!block)
        return environment;
    for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1) {
        const std::wstring_view text(entry);
        // Windows keeps per-drive working folders under names that begin with '=' ("=C:"): not variables.
        const auto equals = text.find(L'=', 1);
        if (equals == std::wstring_view::npos)
            continue;
        // Windows' names are blind to letter case ("Path", "PATH"): kept in upper case, as readers ask.
        std::string name = win32::Utf8(text.substr(0, equals));
        for (auto& c : name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        environment.Set(std::move(name), win32::Utf8(text.substr(equals + 1)));
    }
    FreeEnvironmentStringsW(block);
    return environment;
}

bool ErrorOutputIsTerminal() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

std::optional<std::string> UserInterfaceLanguage() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID language = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(language, name, LOCALE_NAME_MAX_LENGTH, 0) <= 0)
        return std::nullopt;
    return win32::Utf8(name);
}

} // namespace keldrin

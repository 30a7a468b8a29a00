// TEnvironment: the values of the process environment that steer the program, read once and handed down.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace keldrin {

// The values of the process environment that steer the program: the locale (LC_ALL, LC_CTYPE, LANG),
// the editors' Wine prefix (WINEPREFIX, HOME), the player (KELDRIN_PLAYER, PATH) and the cache folder
// (XDG_CACHE_HOME). A program's owner reads them once and hands them down, so nothing below reads a
// hidden global, and a test passes its own.
class TEnvironment {
public:
    // The process's environment as it is now.
    static TEnvironment FromProcess();

    TEnvironment() = default;
    TEnvironment(std::initializer_list<std::pair<const std::string, std::string>> values) : FValues(values) {}

    // The value; nullopt when it is unset or empty (the two mean the same to every reader here).
    std::optional<std::string> Get(std::string_view name) const {
        const auto found = FValues.find(name);
        if (found == FValues.end() || found->second.empty())
            return std::nullopt;
        return found->second;
    }
    TEnvironment& Set(std::string name, std::string value) {
        FValues.insert_or_assign(std::move(name), std::move(value));
        return *this;
    }
    TEnvironment& Unset(std::string_view name) {
        if (const auto found = FValues.find(name); found != FValues.end())
            FValues.erase(found);
        return *this;
    }

private:
    std::map<std::string, std::string, std::less<>> FValues;
};

// Whether the process's error output goes to a terminal (where a line may rewrite itself).
bool ErrorOutputIsTerminal();

// The language the user chose for the desktop's menus and dialogs, as a tag such as "de-DE": on Windows
// the user interface language, which may differ from the locale of dates and numbers. nullopt where the
// locale's language is the desktop's (Linux: LANGUAGE, LC_MESSAGES, LANG, which Qt reads itself).
std::optional<std::string> UserInterfaceLanguage();

} // namespace keldrin

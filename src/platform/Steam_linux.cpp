// Steam's Proton prefixes, where RPG Maker 2003 from Steam keeps its settings under Linux.
#include "platform/Steam_linux.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string_view>

#include "platform/Environment.h"
#include "platform/FileSystem.h"

namespace keldrin {

namespace {

// Steam keeps a few kilobytes here; anything larger is no file of Steam's.
constexpr std::size_t MaxVdfBytes = 1 << 20;

// The quoted strings of a VDF text in order, with \\ and \" undone; keys and values alike.
std::vector<std::string> QuotedStrings(std::string_view text) {
    std::vector<std::string> strings;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"')
            continue;
        std::string value;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size())
                ++i;
            value += text[i];
        }
        if (i >= text.size())
            break; // cut short: a path without its end names another folder
        strings.push_back(std::move(value));
    }
    return strings;
}

bool IsAppId(std::string_view name) {
    return !name.empty() && name.size() <= 10 &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::vector<std::string> VdfLibraryPaths(std::string_view vdfText) {
    const std::vector<std::string> strings = QuotedStrings(vdfText);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i + 1 < strings.size(); ++i)
        if (EqualsNoCaseAscii(strings[i], "path") && !strings[i + 1].empty() && strings[i + 1].front() == '/')
            paths.push_back(strings[++i]);
    return paths;
}

std::vector<std::string> ProtonPrefixes(const TEnvironment& environment, std::string_view firstApp) {
    const std::string home = IncludeTrailingPathDelimiter(UserHomeDir(environment));
    const std::string roots[] = {home + ".steam/steam", home + ".local/share/Steam",
                                 home + ".var/app/com.valvesoftware.Steam/.local/share/Steam"};
    // Every library once, however many names lead to it (~/.steam/steam is usually a link).
    std::vector<std::string> libraries;
    std::set<std::string> seen;
    auto addLibrary = [&](const std::string& folder) {
        const auto canonical = CanonicalPath(folder);
        if (canonical.IsOk() && DirectoryExists(canonical.Value + "/steamapps") &&
            seen.insert(canonical.Value).second)
            libraries.push_back(canonical.Value);
    };
    for (const std::string& root : roots) {
        addLibrary(root);
        const auto vdf = ReadWholeFile(root + "/steamapps/libraryfolders.vdf", MaxVdfBytes);
        if (vdf.IsOk())
            for (const std::string& path : VdfLibraryPaths(vdf.Value))
                addLibrary(path);
    }
    struct TPrefix {
        bool First;
        unsigned long long App;
        std::string Folder;
    };
    std::vector<TPrefix> prefixes;
    for (const std::string& library : libraries) {
        const std::string compat = library + "/steamapps/compatdata";
        const auto folder = TFolder::Open(compat);
        if (!folder)
            continue;
        for (const std::string& app : folder->FolderCandidates())
            if (IsAppId(app) && DirectoryExists(compat + "/" + app + "/pfx"))
                prefixes.push_back(
                    {app == firstApp, std::strtoull(app.c_str(), nullptr, 10), compat + "/" + app + "/pfx"});
    }
    std::stable_sort(prefixes.begin(), prefixes.end(), [](const TPrefix& a, const TPrefix& b) {
        return a.First != b.First ? a.First : a.App < b.App;
    });
    std::vector<std::string> folders;
    for (TPrefix& prefix : prefixes)
        folders.push_back(std::move(prefix.Folder));
    return folders;
}

} // namespace keldrin

#include "platform/WinePrefix.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Steam_linux.h"

namespace keldrin {

namespace {

// The longest path the platform takes (in UTF-16 units; UTF-8 bytes are never fewer).
constexpr std::size_t MaxWindowsPath = 32767;


// system.reg can be many megabytes; its "#arch=" line stands near the top. Only a regular file is read,
// so a pipe in its place cannot hang us.
std::optional<std::string> ArchFromHead(const std::string& path) {
    const auto head = ReadFileHead(path, 4096);
    if (!head)
        return std::nullopt;
    std::string_view rest(*head);
    for (int i = 0; i < 20 && !rest.empty(); ++i) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.substr(0, 6) == "#arch=")
            return std::string(line.substr(6));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return std::nullopt;
}

} // namespace

std::string ExcludeTrailingBackslash(std::string windowsPath) {
    // In UTF-8 a backslash byte is never part of another character, so the double-byte rule of the
    // ANSI code pages needs no test here.
    if (!windowsPath.empty() && windowsPath.back() == '\\')
        windowsPath.pop_back();
    return windowsPath;
}

std::string IncludeTrailingBackslash(std::string_view windowsPath) {
    std::string result(windowsPath);
    if (result.empty() || result.back() != '\\')
        result += '\\';
    return result;
}

bool HoldsEditorSettings(const TEditorHost& host) {
    return host.ReadUserString("Software\\ASCII\\RPG2000", "ApplicationPath") ||
           host.ReadUserString("Software\\Enterbrain\\RPG2003", "ProjectBasePath");
}

namespace {

// A Steam user may have a prefix for each of hundreds of games, each with a user.reg of megabytes: a
// search of the raw bytes for the editors' keys spares parsing those that cannot hold their settings.
bool MightHoldEditorSettings(const std::string& location) {
    const auto text = ReadWholeFile(IncludeTrailingPathDelimiter(location) + "user.reg", MaxRegistryFileBytes);
    return text.IsOk() &&
           (ContainsNoCaseAscii(text.Value, "\\\\RPG2000]") || ContainsNoCaseAscii(text.Value, "\\\\RPG2003]"));
}

// Steam's Proton prefixes that hold the editors' settings, in the order they are preferred; only the
// first unless `all`.
std::vector<TEditorHostFound> SteamHosts(const TEnvironment& environment, bool all) {
    std::vector<TEditorHostFound> found;
    for (const std::string& prefix : ProtonPrefixes(environment)) {
        if (!MightHoldEditorSettings(prefix))
            continue;
        auto host = std::make_unique<TWinePrefix>(prefix);
        if (!HoldsEditorSettings(*host))
            continue;
        found.push_back({prefix, std::move(host)});
        if (!all)
            break;
    }
    return found;
}

} // namespace

std::vector<TEditorHostFound> EditorHostsWithSettings(const TEnvironment& environment) {
    std::vector<TEditorHostFound> found;
    const std::string home = TWinePrefix::DefaultPath(environment);
    if (auto host = std::make_unique<TWinePrefix>(home); HoldsEditorSettings(*host))
        found.push_back({home, std::move(host)});
    if (environment.Get("WINEPREFIX"))
        return found;
    for (TEditorHostFound& steam : SteamHosts(environment, true))
        found.push_back(std::move(steam));
    return found;
}

std::unique_ptr<TEditorHost> OpenEditorHost(const TEnvironment& environment) {
    auto home = std::make_unique<TWinePrefix>(TWinePrefix::DefaultPath(environment));
    // The editors bought on Steam run under Proton, in a prefix of their own.
    if (environment.Get("WINEPREFIX") || HoldsEditorSettings(*home))
        return home;
    auto steam = SteamHosts(environment, false);
    if (steam.empty())
        return home;
    return std::move(steam.front().Host);
}

std::unique_ptr<TEditorHost> OpenEditorHost(const std::string& location) {
    return std::make_unique<TWinePrefix>(location);
}

std::vector<TEditorHostFound> AllEditorHosts(const TEnvironment& environment) {
    std::vector<TEditorHostFound> found;
    const std::string home = TWinePrefix::DefaultPath(environment);
    if (DirectoryExists(home))
        found.push_back({home, std::make_unique<TWinePrefix>(home)});
    if (environment.Get("WINEPREFIX"))
        return found;
    for (const std::string& prefix : ProtonPrefixes(environment))
        found.push_back({prefix, std::make_unique<TWinePrefix>(prefix)});
    return found;
}

std::optional<std::string> TWinePrefix::ReadMachineString32(std::string_view key, std::string_view name) const {
    if (!FMachine)
        FMachine = TRegistryFile::Load(IncludeTrailingPathDelimiter(FPath) + "system.reg");
    // A 64-bit system keeps what 32-bit programs write under Software in a branch of its own.
    constexpr std::string_view Software = "Software\\";
    if (FIs64Bit && key.size() >= Software.size() && EqualsNoCaseAscii(key.substr(0, Software.size()), Software))
        return FMachine->ReadString("Software\\Wow6432Node\\" + std::string(key.substr(Software.size())), name);
    return FMachine->ReadString(key, name);
}

std::string TWinePrefix::DefaultPath(const TEnvironment& environment) {
    if (auto prefix = environment.Get("WINEPREFIX"))
        return ExcludeTrailingPathDelimiter(*prefix);
    return IncludeTrailingPathDelimiter(UserHomeDir(environment)) + ".wine";
}

TWinePrefix::TWinePrefix(std::string path)
    : FPath(std::move(path)), FUser(TRegistryFile::Load(IncludeTrailingPathDelimiter(FPath) + "user.reg")) {
    auto arch = FUser.Arch();
    if (!arch)
        arch = ArchFromHead(IncludeTrailingPathDelimiter(FPath) + "system.reg");
    FIs64Bit = !arch || *arch != "win32";
}

std::string TWinePrefix::ProgramFilesDir() const {
    return FIs64Bit ? "C:\\Program Files (x86)\\" : "C:\\Program Files\\";
}

std::string TWinePrefix::ToUnixPath(std::string_view windowsPath) const {
    if (windowsPath.size() > MaxWindowsPath)
        return {};
    std::string path(windowsPath);
    for (char& c : path)
        if (c == '/') // Wine takes both as separators
            c = '\\';
    if (path.empty())
        return path;

    char drive = 0;
    std::string rest;
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'))) {
        drive = static_cast<char>(path[0] | 0x20);
        rest = path.substr(2);
    } else if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        std::string unc = path; // a network path has no place in the prefix; keep it recognisable
        for (char& c : unc)
            if (c == '\\')
                c = '/';
        return unc;
    } else if (path[0] == '\\') {
        drive = 'c'; // rooted on the current drive, which is C: for the editors
        rest = path;
    } else {
        for (char& c : path)
            if (c == '\\')
                c = '/';
        return path;
    }

    const std::string prefix = IncludeTrailingPathDelimiter(FPath);
    const std::string link = prefix + "dosdevices/" + drive + ":";
    std::string root;
    char resolved[PATH_MAX];
    if (realpath(link.c_str(), resolved))
        root = resolved;
    else if (drive == 'c')
        root = prefix + "drive_c";
    else
        root = link;

    std::vector<std::string> parts;
    for (std::size_t pos = 0; pos <= rest.size();) {
        std::size_t end = rest.find('\\', pos);
        if (end == std::string::npos)
            end = rest.size();
        const std::string part = rest.substr(pos, end - pos);
        // Windows stops ".." at the drive's root, so a path never leaves its drive.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = end + 1;
    }
    std::string result = root;
    bool onDisk = true;
    for (const std::string& part : parts) {
        std::string spelled = part;
        if (onDisk) {
            if (auto found = FindEntryNoCase(result.empty() ? "/" : result, part))
                spelled = *found;
            else
                onDisk = false; // a missing component is kept as written, and so is all below it
        }
        result = IncludeTrailingPathDelimiter(result) + spelled;
    }
    if (!parts.empty() && rest.back() == '\\')
        result += '/';
    return result;
}

} // namespace keldrin

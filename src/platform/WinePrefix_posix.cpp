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

// The longest path Windows takes (in UTF-16 units; UTF-8 bytes are never fewer).
constexpr std::size_t MaxWindowsPath = 32767;

// system.reg can be many megabytes; its "#arch=" line stands near the top. Only a regular file is read,
// so a pipe in its place cannot hang us.
std::optional<std::string> ArchFromHead(const std::string& path) {
    const auto head = ReadFileHead(path, 4096);
    if (!head.IsOk())
        return std::nullopt;
    std::string_view rest(head.Value);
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

std::unique_ptr<TEditorHost> OpenEditorHost(const std::string& location) {
    return std::make_unique<TWinePrefix>(location);
}

THostPlaces FindHostPlaces(const TEnvironment& environment, std::string_view firstApp) {
    THostPlaces places;
    places.Default = TWinePrefix::DefaultPath(environment);
    places.OnlyDefault = environment.Get("WINEPREFIX").has_value();
    if (!places.OnlyDefault)
        places.Steam = ProtonPrefixes(environment, firstApp);
    return places;
}

bool HostMayHoldUserKey(const std::string& location, std::initializer_list<std::string_view> keys) {
    // Hundreds of prefixes are looked at one after another: one buffer serves them all, so that each
    // file is read into memory already mapped (a new one of megabytes costs a page fault per page).
    // Only a usual size of it is kept between calls.
    thread_local std::string buffer;
    struct TTrim {
        ~TTrim() {
            if (buffer.capacity() > (8u << 20))
                std::string().swap(buffer);
        }
    } trim;
    if (!ReadWholeFileInto(IncludeTrailingPathDelimiter(location) + "user.reg", MaxRegistryFileBytes, buffer)
             .IsOk())
        return false;
    const std::string_view text = buffer;
    // In user.reg a key stands as [Software\\Vendor\\Program] with each backslash doubled.
    std::vector<std::string> tails;
    for (const std::string_view key : keys) {
        const std::size_t last = key.rfind('\\');
        tails.push_back("\\\\" + std::string(key.substr(last == std::string_view::npos ? 0 : last + 1)) +
                        "]");
    }
    const std::vector<std::string_view> parts(tails.begin(), tails.end());
    return ContainsAnyNoCaseAscii(text, parts);
}

std::optional<std::string> TWinePrefix::ReadMachineString32(std::string_view key,
                                                            std::string_view name) const {
    if (!FMachine)
        FMachine = TRegistryFile::Load(IncludeTrailingPathDelimiter(FPath) + "system.reg");
    // A 64-bit system keeps what 32-bit programs write under Software in a branch of its own.
    constexpr std::string_view Software = "Software\\";
    if (FIs64Bit && key.size() >= Software.size() &&
        EqualsNoCaseAscii(key.substr(0, Software.size()), Software))
        return FMachine->ReadString("Software\\Wow6432Node\\" + std::string(key.substr(Software.size())),
                                    name);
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

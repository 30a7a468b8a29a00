// The Wine prefix: its registry of the current user, its drives, and Windows paths made paths here.
#include "platform/WinePrefix.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/Environment.h"
#include "platform/FileNames.h"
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
    const auto source = OpenFileBytes(IncludeTrailingPathDelimiter(location) + "user.reg");
    if (!source.IsOk() || source.Value->Size() > MaxRegistryFileBytes)
        return false;
    // In user.reg a key stands as [Software\\Vendor\\Program] with each backslash doubled.
    std::vector<std::string> tails;
    std::size_t longest = 0;
    for (const std::string_view key : keys) {
        const std::size_t last = key.rfind('\\');
        tails.push_back("\\\\" + std::string(key.substr(last == std::string_view::npos ? 0 : last + 1)) +
                        "]");
        longest = std::max(longest, tails.back().size());
    }
    const std::vector<std::string_view> parts(tails.begin(), tails.end());
    // Read in pieces into one buffer for all the prefixes a thread looks at (a buffer of its own for each
    // file would cost a page fault per page); each piece keeps the end of the one before, so a name that
    // straddles two pieces is found.
    constexpr std::size_t PieceBytes = 1u << 20;
    thread_local std::vector<char> buffer;
    buffer.resize(PieceBytes + longest);
    const std::uint64_t size = source.Value->Size();
    std::size_t kept = 0;
    for (std::uint64_t offset = 0; offset < size;) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(PieceBytes, size - offset));
        if (!source.Value->ReadAt(offset, buffer.data() + kept, count))
            return false;
        offset += count;
        const std::string_view text(buffer.data(), kept + count);
        if (ContainsAnyNoCaseAscii(text, parts))
            return true;
        kept = std::min(text.size(), longest > 0 ? longest - 1 : 0);
        std::memmove(buffer.data(), text.data() + text.size() - kept, kept);
    }
    return false;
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
    : FPath(std::move(path)), FUserArch(ArchFromHead(IncludeTrailingPathDelimiter(FPath) + "user.reg")) {
    auto arch = FUserArch;
    if (!arch)
        arch = ArchFromHead(IncludeTrailingPathDelimiter(FPath) + "system.reg");
    FIs64Bit = !arch || *arch != "win32";
}

namespace {

std::string KeyOf(std::string_view key) {
    std::string folded(key);
    for (char& c : folded)
        c = LowerAscii(c);
    return folded;
}

} // namespace

void TWinePrefix::ExpectUserKeys(std::initializer_list<std::string_view> keys) const {
    const std::lock_guard lock(FUserMutex);
    std::vector<std::string> wanted;
    for (const std::string_view key : keys)
        if (!FUserKeys.count(KeyOf(key)))
            wanted.emplace_back(key);
    if (wanted.empty())
        return;
    // One reading for all of them; each keeps its own view.
    const TRegistryFile read = TRegistryFile::Load(IncludeTrailingPathDelimiter(FPath) + "user.reg", wanted);
    for (const std::string& key : wanted)
        FUserKeys.emplace(KeyOf(key), read);
}

std::optional<std::string> TWinePrefix::ReadUserString(std::string_view key, std::string_view name) const {
    const std::lock_guard lock(FUserMutex);
    const std::string folded = KeyOf(key);
    auto known = FUserKeys.find(folded);
    if (known == FUserKeys.end())
        known = FUserKeys
                    .emplace(folded, TRegistryFile::Load(IncludeTrailingPathDelimiter(FPath) + "user.reg",
                                                         {std::string(key)}))
                    .first;
    return known->second.ReadString(key, name);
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

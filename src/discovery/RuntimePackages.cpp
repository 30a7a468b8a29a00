// Where the run-time packages (RTP) of RPG Maker 2000 and 2003 are installed, as a player searches them.
#include "discovery/RuntimePackages.h"

#include <set>
#include <span>

#include "discovery/EditorHosts.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

namespace keldrin {

namespace {

// The separators of a list of folders in one variable, as EasyRPG Player splits it on each system: ';'
// alone on Windows, where a ':' follows every drive letter, and ':' as well elsewhere.
#ifdef _WIN32
constexpr std::string_view FolderListSeparators = ";";
#else
constexpr std::string_view FolderListSeparators = ";:";
#endif

struct TRegistryPlace {
    std::string_view Key;
    std::string_view Value;
};

// Where the editions' installers leave the package's folder, in the order the players try them.
constexpr TRegistryPlace Rpg2000Keys[] = {
    {Rpg2000SettingsKey, "RuntimePackagePath"},
    {"Software\\KADOKAWA\\RPG2000", "RuntimePackagePath"},
    {"Software\\EasyRPG\\RTP", "path"},
};
constexpr TRegistryPlace Rpg2003Keys[] = {
    {Rpg2003SettingsKey, "RUNTIMEPACKAGEPATH"},
    {"Software\\KADOKAWA\\RPG2003", "RuntimePackagePath"},
    {"Software\\EasyRPG\\RTP", "path"},
};

class TFolders {
public:
    void Add(const std::string& path, const std::string& source) {
        if (path.empty())
            return;
        const std::string folder = ExcludeTrailingPathDelimiter(path);
        const auto canonical = CanonicalPath(folder);
        const std::string key = canonical.IsOk() ? canonical.Value : folder;
        if (FSeen.count(key))
            return;
        // A folder that is empty holds no package, as for the players.
        const auto listing = ListFolder(folder);
        if (!listing.IsOk() || listing.Value.empty())
            return;
        FSeen.insert(key);
        FFound.push_back({folder, source});
    }
    void AddList(const std::string& list, const std::string& source) {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= list.size(); ++i)
            if (i == list.size() || FolderListSeparators.find(list[i]) != std::string_view::npos) {
                Add(list.substr(start, i - start), source);
                start = i + 1;
            }
    }
    std::vector<TRuntimePackageFolder> Take() { return std::move(FFound); }

private:
    std::set<std::string> FSeen;
    std::vector<TRuntimePackageFolder> FFound;
};

} // namespace

std::vector<TRuntimePackageFolder> FindRuntimePackages(const TEnvironment& environment, bool is2003,
                                                       const std::vector<std::string>& given) {
    TFolders folders;
    for (const std::string& path : given)
        folders.Add(path, "--rtp");
    for (const TEditorHostFound& host : AllEditorHosts(environment)) {
        for (const TRegistryPlace& place : is2003 ? std::span(Rpg2003Keys) : std::span(Rpg2000Keys)) {
            if (const auto value = host.Host->ReadUserString(place.Key, place.Value))
                folders.Add(host.Host->NativePath(ExcludeTrailingBackslash(*value)),
                            "registry HKEY_CURRENT_USER\\" + std::string(place.Key) + " of " + host.Location);
            if (const auto value = host.Host->ReadMachineString32(place.Key, place.Value))
                folders.Add(host.Host->NativePath(ExcludeTrailingBackslash(*value)),
                            "registry HKEY_LOCAL_MACHINE\\" + std::string(place.Key) + " of " +
                                host.Location);
        }
    }
    const std::string engineVariable = is2003 ? "RPG2K3_RTP_PATH" : "RPG2K_RTP_PATH";
    if (const auto list = environment.Get(engineVariable))
        folders.AddList(*list, engineVariable);
    if (const auto list = environment.Get("RPG_RTP_PATH"))
        folders.AddList(*list, "RPG_RTP_PATH");
#ifndef _WIN32
    // The shared data folders of a Linux desktop; Windows has no such place.
    const std::string sub = is2003 ? "rtp/2003" : "rtp/2000";
    const std::string dataHome =
        environment.Get("XDG_DATA_HOME")
            .value_or(IncludeTrailingPathDelimiter(UserHomeDir(environment)) + ".local/share");
    folders.Add(IncludeTrailingPathDelimiter(dataHome) + sub, "XDG_DATA_HOME");
    const std::string dataDirs = environment.Get("XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share");
    std::size_t start = 0;
    for (std::size_t i = 0; i <= dataDirs.size(); ++i)
        if (i == dataDirs.size() || dataDirs[i] == ':') {
            if (i > start)
                folders.Add(IncludeTrailingPathDelimiter(dataDirs.substr(start, i - start)) + sub,
                            "XDG_DATA_DIRS");
            start = i + 1;
        }
#endif
    return folders.Take();
}

} // namespace keldrin

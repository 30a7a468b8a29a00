// The editors' hosts: the Wine prefixes (or Windows' registry) that hold the editors' settings, best first.
#include "discovery/EditorHosts.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/TwoThreads.h"

namespace keldrin {

bool HoldsEditorSettings(const TEditorHost& host) {
    host.ExpectUserKeys({Rpg2000SettingsKey, Rpg2003SettingsKey});
    return host.ReadUserString(Rpg2000SettingsKey, "ApplicationPath") ||
           host.ReadUserString(Rpg2003SettingsKey, "ProjectBasePath");
}

namespace {

bool MightHoldEditorSettings(const std::string& location) {
    return HostMayHoldUserKey(location, {Rpg2000SettingsKey, Rpg2003SettingsKey});
}

// Steam's Proton prefixes that hold the editors' settings, in the order they are preferred; only the
// first unless `all`.
std::vector<TEditorHostFound> SteamHosts(const THostPlaces& places, bool all) {
    // A Steam library can hold hundreds of prefixes, each with megabytes of user.reg: the quick look
    // at them, mostly the system copying the files, goes on two threads. The whole reading of a prefix
    // that may hold the settings stays in order, on this thread.
    constexpr std::size_t MinPrefixesForTwoThreads = 16;
    const std::vector<std::string>& prefixes = places.Steam;
    std::vector<char> mayHold(prefixes.size(), 0);
    std::vector<TEditorHostFound> found;
    for (std::size_t from = 0; from < prefixes.size();) {
        const std::size_t left = prefixes.size() - from;
        const std::size_t hit =
            from + FindFirstOnTwoThreads(left, MinPrefixesForTwoThreads, [&](std::size_t i) {
                mayHold[from + i] =
                    ForFile(prefixes[from + i], [&] { return MightHoldEditorSettings(prefixes[from + i]); })
                        ? 1
                        : 0;
                return !all && mayHold[from + i];
            });
        for (std::size_t i = from; i < std::min(hit + 1, prefixes.size()); ++i) {
            if (!mayHold[i])
                continue;
            auto host = OpenEditorHost(prefixes[i]);
            if (!HoldsEditorSettings(*host))
                continue;
            found.push_back({prefixes[i], std::move(host)});
            if (!all)
                return found;
        }
        from = hit + 1;
    }
    return found;
}

} // namespace

std::vector<TEditorHostFound> EditorHostsWithSettings(const TEnvironment& environment) {
    const THostPlaces places = FindHostPlaces(environment, RpgMaker2003AppId);
    std::vector<TEditorHostFound> found;
    if (auto host = OpenEditorHost(places.Default); HoldsEditorSettings(*host))
        found.push_back({places.Default, std::move(host)});
    for (TEditorHostFound& steam : SteamHosts(places, true))
        found.push_back(std::move(steam));
    return found;
}

std::unique_ptr<TEditorHost> OpenEditorsHost(const TEnvironment& environment) {
    const THostPlaces places = FindHostPlaces(environment, RpgMaker2003AppId);
    auto home = OpenEditorHost(places.Default);
    // The editors bought on Steam run under Proton, in a prefix of their own.
    if (places.OnlyDefault || HoldsEditorSettings(*home))
        return home;
    auto steam = SteamHosts(places, false);
    if (steam.empty())
        return home;
    return std::move(steam.front().Host);
}

std::vector<TEditorHostFound> AllEditorHosts(const TEnvironment& environment) {
    const THostPlaces places = FindHostPlaces(environment, RpgMaker2003AppId);
    std::vector<TEditorHostFound> found;
    if (DirectoryExists(places.Default))
        found.push_back({places.Default, OpenEditorHost(places.Default)});
    for (const std::string& prefix : places.Steam)
        found.push_back({prefix, OpenEditorHost(prefix)});
    return found;
}

} // namespace keldrin

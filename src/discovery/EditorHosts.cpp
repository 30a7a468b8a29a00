#include "discovery/EditorHosts.h"

#include "platform/FileSystem.h"

namespace keldrin {

bool HoldsEditorSettings(const TEditorHost& host) {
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
    std::vector<TEditorHostFound> found;
    for (const std::string& prefix : places.Steam) {
        if (!MightHoldEditorSettings(prefix))
            continue;
        auto host = OpenEditorHost(prefix);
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

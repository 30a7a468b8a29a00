// The game check: every file a game's data refers to, found in the game, in a run-time package, or missing.
#include "game/GameCheck.h"

#include <algorithm>
#include <set>
#include <thread>
#include <unordered_map>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/TwoThreads.h"
#include "game/CodePageGuess.h"
#include "project/ProjectInfos.h"

namespace keldrin {

std::string FoldName(std::string_view utf8) {
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string folded(utf8);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 0x20);
        return folded;
    }
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = NextUtf8(utf8, pos);
        if (c >= 0xFF01 && c <= 0xFF5E) // full-width ASCII, as NFKC makes it
            c -= 0xFF01 - 0x21;
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9) ||
            (c >= 0x410 && c <= 0x42F))
            c += 0x20;
        else if (c >= 0x400 && c <= 0x40F)
            c += 0x50;
        AppendUtf8(folded, c);
    }
    return folded;
}

namespace {

// A folder of a root, listed once: folded name -> the entry as on disk.
struct TFolderIndex {
    bool Listed = false;
    std::unordered_map<std::string, TFolderEntry> Entries;
    std::vector<std::vector<std::string>> Clashes; // names that differ only in letter case
    std::vector<TFolderEntry> All;
};

// A folder searched as the players search it (the project, or a run-time package): every folder listed at
// most once, names compared folded.
class TAssetRoot {
public:
    // In a run-time package (`foreign`), an entry that is neither a file nor a folder (a pipe, a device,
    // a dangling link) is found too, so that the check names it instead of calling the file missing.
    TAssetRoot(std::string path, const TCodePage& codePage, bool foreign = false)
        : FPath(std::move(path)), FCodePage(codePage), FForeign(foreign) {}

    // The name as the players see it: bytes that are not UTF-8 came from a Windows archive in the game's
    // code page.
    std::string Folded(std::string_view onDisk) const {
        return FoldName(IsValidUtf8(onDisk) ? std::string(onDisk) : FCodePage.ToUtf8(onDisk));
    }

    // The folder at a relative path as spelled on disk ("" for the root).
    const TFolderIndex& Folder(const std::string& relative) {
        TFolderIndex& index = FFolders[relative];
        if (index.Listed)
            return index;
        index.Listed = true;
        const std::string full = relative.empty() ? FPath : IncludeTrailingPathDelimiter(FPath) + relative;
        auto listing = ListFolder(full);
        std::unordered_map<std::string, std::size_t> clashAt;
        for (TFolderEntry& entry : listing.Value) {
            std::string key = Folded(entry.Name);
            const auto [at, fresh] = index.Entries.emplace(key, entry);
            if (!fresh) {
                // Where both are there, the spelling that sorts first wins, as a listing in name order would.
                auto [clash, isNew] = clashAt.emplace(key, index.Clashes.size());
                if (isNew)
                    index.Clashes.push_back({at->second.Name});
                index.Clashes[clash->second].push_back(entry.Name);
                if (entry.Name < at->second.Name)
                    at->second = entry;
            }
            index.All.push_back(std::move(entry));
        }
        // In name order, not the listing's, which differs from one file system to the next.
        for (auto& clash : index.Clashes)
            std::sort(clash.begin(), clash.end());
        std::sort(index.Clashes.begin(), index.Clashes.end());
        return index;
    }

    // Lists the root and each of its asset folders (any letter case) ahead of the lookups.
    void ListAssetFolders() {
        const TFolderIndex& top = Folder("");
        for (const TFolderEntry& entry : top.All)
            if (entry.IsFolder && AssetKindOfFolder(entry.Name))
                Folder(entry.Name);
    }

    // Follows folder components from the root; the relative path as on disk, or nullopt.
    std::optional<std::string> Descend(const std::vector<std::string>& folders) {
        std::string relative;
        for (const std::string& part : folders) {
            const TFolderIndex& index = Folder(relative);
            const auto found = index.Entries.find(FoldName(part));
            if (found == index.Entries.end() || !found->second.IsFolder)
                return std::nullopt;
            relative = relative.empty() ? found->second.Name : relative + PathDelim + found->second.Name;
        }
        return relative;
    }

    // The first name that is a file in the folder: the folded base with each extension (all lower-case
    // ASCII) in turn; its path relative to the root.
    std::optional<std::string> FindFile(const std::string& folder, const std::string& foldedBase,
                                        const std::vector<std::string_view>& extensions) {
        const TFolderIndex& index = Folder(folder);
        std::string key = foldedBase;
        for (std::string_view extension : extensions) {
            key.resize(foldedBase.size());
            key += extension;
            const auto found = index.Entries.find(key);
            if (found != index.Entries.end() &&
                (found->second.IsFile || (FForeign && !found->second.IsFolder)))
                return folder.empty() ? found->second.Name : folder + PathDelim + found->second.Name;
        }
        return std::nullopt;
    }

    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
    const TCodePage& FCodePage;
    bool FForeign = false;
    std::unordered_map<std::string, TFolderIndex> FFolders;
};

// A name of the game's data as folders and a last part, from the kind's folder: both separators split,
// ".." steps up but never above the game's folder.
struct TNamePath {
    std::vector<std::string> Folders;
    std::string Base;
};

TNamePath SplitName(TAssetKind kind, const std::string& name) {
    std::vector<std::string> parts{std::string(AssetFolder(kind))};
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/' && name[i] != '\\')
            continue;
        const std::string part = name.substr(start, i - start);
        start = i + 1;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    TNamePath path;
    if (parts.empty())
        return path;
    path.Base = parts.back();
    parts.pop_back();
    path.Folders = std::move(parts);
    return path;
}

std::optional<std::string> Lookup(TAssetRoot& root, TAssetKind kind, const TNamePath& path) {
    if (path.Base.empty())
        return std::nullopt;
    const auto folder = root.Descend(path.Folders);
    if (!folder)
        return std::nullopt;
    return root.FindFile(*folder, FoldName(path.Base), AssetExtensions(kind));
}

// The name in UTF-8 for a person, with the bytes the code page leaves undefined shown as <XX>; whether
// there were any.
std::pair<std::string, bool> ShowName(std::string_view bytes, const TCodePage& codePage) {
    std::string shown;
    bool undefined = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = std::min(codePage.CharLength(bytes, pos), bytes.size() - pos);
        if (const auto c = codePage.TryDecodeChar(bytes.substr(pos, length))) {
            AppendUtf8(shown, *c);
        } else {
            static constexpr char Hex[] = "0123456789ABCDEF";
            for (std::size_t i = 0; i < length; ++i) {
                const auto b = static_cast<unsigned char>(bytes[pos + i]);
                shown += {'<', Hex[b >> 4], Hex[b & 15], '>'};
            }
            undefined = true;
        }
        pos += length;
    }
    return {shown, undefined};
}

struct TMarker {
    TAssetKind Kind;
    std::string_view Name;
};
// Files that one edition holds under its own name (the same picture or sound in each).
constexpr TMarker JapaneseMarkers[] = {
    {TAssetKind::ChipSet, "\u57fa\u672c"},                     // 基本
    {TAssetKind::System, "\u30b7\u30b9\u30c6\u30e0"},          // システム
    {TAssetKind::Title, "\u30bf\u30a4\u30c8\u30eb1"},          // タイトル1
    {TAssetKind::Backdrop, "\u30c0\u30f3\u30b8\u30e7\u30f31"}, // ダンジョン1
    {TAssetKind::Music, "\u30d5\u30a3\u30fc\u30eb\u30c91"},    // フィールド1
    {TAssetKind::Sound, "\u304a\u305f\u3051\u3073"},           // おたけび
    {TAssetKind::Backdrop, "\u304a\u5893"},                    // お墓
    {TAssetKind::BattleCharSet, "\u52c7\u8005\u7537a"},        // 勇者男a
};
constexpr TMarker EnglishMarkers[] = {
    {TAssetKind::ChipSet, "world"},      {TAssetKind::System, "system"},
    {TAssetKind::Title, "title1"},       {TAssetKind::Backdrop, "dungeon1"},
    {TAssetKind::Music, "field1"},       {TAssetKind::Sound, "roar"},
    {TAssetKind::Backdrop, "graveyard"}, {TAssetKind::BattleCharSet, "male hero a"},
};

} // namespace

TRuntimeEdition RuntimeEditionOf(const std::string& folder, const TCodePage& codePage) {
    // The markers are UTF-8 as every name on a disk here is; the code page only decodes odd names.
    TAssetRoot root(folder, codePage);
    auto count = [&](const auto& markers) {
        int found = 0;
        for (const TMarker& marker : markers)
            found += Lookup(root, marker.Kind, SplitName(marker.Kind, std::string(marker.Name))).has_value();
        return found;
    };
    const int japanese = count(JapaneseMarkers), english = count(EnglishMarkers);
    if (japanese == 0 && english == 0)
        return TRuntimeEdition::Unknown;
    return japanese >= english ? TRuntimeEdition::Japanese : TRuntimeEdition::English;
}

std::size_t TGameCheck::MissingCount() const {
    return static_cast<std::size_t>(
        std::count_if(Files.begin(), Files.end(), [&](const TNamedFile& f) { return IsMissing(f); }));
}

std::size_t TGameCheck::RuntimeOnlyCount() const {
    return static_cast<std::size_t>(std::count_if(Files.begin(), Files.end(), [](const TNamedFile& f) {
        return f.Found.How == TResolution::RuntimePackage;
    }));
}

bool TGameCheck::Passed() const {
    return MissingCount() == 0 && Data.Damages.empty() && !Data.Cancelled;
}

std::string TPackageRefusal::Text() const {
    switch (Why) {
    case TWhy::Unfollowable:
        break;
    case TWhy::LinkOutside:
        return Path + " is a link that leads out of the run-time package (to " + Target + ")";
    case TWhy::NotRegularFile:
        return Path + " is no regular file (a device, pipe or socket)";
    case TWhy::Unreadable:
        return Path + " cannot be read: " + Status.Reason();
    }
    return Path + " cannot be followed to a file";
}

std::optional<TPackageRefusal> PackageFileRefusal(const std::string& package, const std::string& relative) {
    const std::string path = IncludeTrailingPathDelimiter(package) + relative;
    const auto root = CanonicalPath(package);
    const auto real = CanonicalPath(path);
    if (!root.IsOk() || !real.IsOk())
        return TPackageRefusal{TPackageRefusal::TWhy::Unfollowable, path, {}, {}};
    if (!real.Value.starts_with(IncludeTrailingPathDelimiter(root.Value)))
        return TPackageRefusal{TPackageRefusal::TWhy::LinkOutside, path, real.Value, {}};
    if (const auto size = RegularFileSize(real.Value); !size.IsOk())
        return TPackageRefusal{size.Status.Kind == TErrorKind::NotRegularFile
                                   ? TPackageRefusal::TWhy::NotRegularFile
                                   : TPackageRefusal::TWhy::Unreadable,
                               path,
                               {},
                               size.Status};
    return std::nullopt;
}

TCheckSettings CheckSettingsOf(const TProjectInfos& project) {
    const TProjectCodePage codePage = project.GetCodePage();
    return {codePage.Number, !project.GetRTPRequired(), codePage.FromGame};
}

TGameCheck CheckGame(const TProjectInfos& project, const TCheckOptions& options) {
    return CheckGameFolder(project.GetPath(), CheckSettingsOf(project), options);
}

TGameCheck CheckGameFolder(const std::string& folder, const TCheckSettings& settings,
                           const TCheckOptions& options) {
    TGameCheck check;
    check.Project = folder;
    // A converter of the check's own, so that its reading never waits at the lock of the process's
    // shared converters while the window or another check uses them.
    const TCodePage codePage(settings.CodePage);
    check.CodePage = codePage.Number();
    check.FullPackage = settings.FullPackage;
    // The project's asset folders are listed while the game's data is read: the lookups need them, and
    // the listing waits mostly on the system. The lister decodes odd names with a converter of its own.
    const TCodePage listerCodePage(settings.CodePage);
    TAssetRoot projectRoot(check.Project, listerCodePage);
    // Without a thread the lookups list the folders when they need them.
    THelperThread lister =
        THelperThread::Start([&] { ForFile(check.Project, [&] { projectRoot.ListAssetFolders(); }); });
    check.Data = ReadGameData(check.Project, codePage, options.Cancel, options.Progress);
    lister.Join();
    if (options.Packages)
        check.Packages = options.Packages(check.Data.Is2003);

    std::vector<TAssetRoot> packages;
    for (const TRuntimePackageFolder& package : check.Packages) {
        packages.emplace_back(package.Path, codePage, true);
        check.Editions.push_back(RuntimeEditionOf(package.Path, codePage));
    }

    // One lookup per distinct file, however many places name it.
    // Keys: the kind and the name as stored (each distinct name is kept once), or the kind and the name
    // folded (names in another letter case name the same file). Only a name not met before is decoded
    // and folded.
    std::unordered_map<std::uint64_t, std::uint32_t> byStored;
    std::unordered_map<std::string, std::uint32_t> byName;
    const std::size_t referenceCount = check.Data.References.size();
    check.FileOf.resize(referenceCount);
    std::set<std::string> undecodable;
    for (std::size_t i = 0; i < referenceCount; ++i) {
        const TAssetReference& reference = check.Data.References[i];
        const std::uint64_t key = (static_cast<std::uint64_t>(reference.Kind) << 32) | reference.Name;
        if (const auto known = byStored.find(key); known != byStored.end()) {
            check.FileOf[i] = known->second;
            continue;
        }
        const std::string_view stored = check.Data.NameOf(reference);
        const std::string decoded = codePage.ToUtf8(stored);
        const auto [at, fresh] =
            byName.emplace(static_cast<char>('A' + static_cast<int>(reference.Kind)) + FoldName(decoded),
                           static_cast<std::uint32_t>(check.Files.size()));
        byStored.emplace(key, at->second);
        check.FileOf[i] = at->second;
        if (fresh) {
            TNamedFile file;
            file.Kind = reference.Kind;
            file.Name = std::string(stored);
            bool odd = false;
            std::tie(file.Shown, odd) = ShowName(stored, codePage);
            if (odd)
                undecodable.insert(std::string(AssetFolder(reference.Kind)) + "/" + file.Shown);
            const TNamePath path = SplitName(reference.Kind, decoded);
            if (const auto inProject = Lookup(projectRoot, reference.Kind, path)) {
                file.Found = {TResolution::Project, -1, *inProject};
            } else {
                for (std::size_t p = 0; p < packages.size(); ++p)
                    if (const auto inPackage = Lookup(packages[p], reference.Kind, path)) {
                        if (auto why = PackageFileRefusal(check.Packages[p].Path, *inPackage)) {
                            check.Refused.push_back(std::move(*why));
                            continue;
                        }
                        file.Found = {TResolution::RuntimePackage, static_cast<int>(p), *inPackage};
                        break;
                    }
            }
            // "(OFF)" in another language's editor: silence, unless a file of that name exists.
            if (file.Found.How == TResolution::Missing && IsAudioKind(reference.Kind) &&
                decoded.size() >= 2 && decoded.front() == '(' && decoded.back() == ')')
                file.Found.How = TResolution::None;
            // A font the game does not hold is one of the system's, which the patched engine asks Windows
            // for.
            if (file.Found.How == TResolution::Missing && reference.Kind == TAssetKind::Font)
                file.Found.How = TResolution::None;
            check.Files.push_back(std::move(file));
        }
    }
    check.Undecodable.assign(undecodable.begin(), undecodable.end());
    // Kind, then name as the players compare names; each key folded once.
    std::vector<std::pair<std::pair<TAssetKind, std::string>, std::size_t>> order;
    order.reserve(check.Files.size());
    for (std::size_t i = 0; i < check.Files.size(); ++i)
        order.push_back({{check.Files[i].Kind, FoldName(check.Files[i].Shown)}, i});
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TNamedFile> sorted;
    std::vector<std::uint32_t> newIndex(check.Files.size());
    sorted.reserve(check.Files.size());
    for (const auto& entry : order) {
        newIndex[entry.second] = static_cast<std::uint32_t>(sorted.size());
        sorted.push_back(std::move(check.Files[entry.second]));
    }
    check.Files = std::move(sorted);
    // Each file's places in the order found, each list sized once.
    std::vector<std::uint32_t> uses(check.Files.size(), 0);
    for (std::uint32_t& file : check.FileOf) {
        file = newIndex[file];
        ++uses[file];
    }
    for (std::size_t f = 0; f < check.Files.size(); ++f)
        check.Files[f].Uses.reserve(uses[f]);
    for (std::size_t i = 0; i < referenceCount; ++i)
        check.Files[check.FileOf[i]].Uses.push_back(static_cast<std::uint32_t>(i));

    // The project's asset folders: letter-case twins, names the code page cannot write, unused files.
    std::set<std::string> used;
    for (const TNamedFile& file : check.Files)
        if (file.Found.How == TResolution::Project)
            used.insert(file.Found.Path);
    const TFolderIndex& top = projectRoot.Folder("");
    for (const auto& clash : top.Clashes)
        if (std::any_of(clash.begin(), clash.end(),
                        [](const std::string& n) { return AssetKindOfFolder(n).has_value(); }))
            check.CaseClashes.push_back({"", clash});
    for (const TFolderEntry& entry : top.All) {
        if (!entry.IsFolder || !AssetKindOfFolder(entry.Name))
            continue;
        const TFolderIndex& assets = projectRoot.Folder(entry.Name);
        for (const auto& clash : assets.Clashes)
            check.CaseClashes.push_back({entry.Name, clash});
        for (const TFolderEntry& file : assets.All) {
            if (!file.IsFile)
                continue;
            const std::string relative = entry.Name + PathDelim + file.Name;
            const bool ascii = std::all_of(file.Name.begin(), file.Name.end(),
                                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            if (!ascii && IsValidUtf8(file.Name) && !codePage.FromUtf8(file.Name))
                check.Unencodable.push_back(relative);
            if (options.WantUnused && !used.count(relative))
                check.Unused.push_back(relative);
        }
    }
    std::sort(check.Unused.begin(), check.Unused.end());
    std::sort(check.Unencodable.begin(), check.Unencodable.end());
    // Names that read as missing in the locale's code page may be there under the game's own.
    if (!settings.Declared && !check.Data.Cancelled && check.MissingCount() != 0) {
        const auto guess = GuessCodePageOfFolder(folder);
        if (guess && guess->CodePage != check.CodePage) {
            TCheckSettings guessed = settings;
            guessed.CodePage = guess->CodePage;
            guessed.Declared = true;
            TCheckOptions again = options;
            again.WantUnused = false;
            const TGameCheck other = CheckGameFolder(folder, guessed, again);
            if (!other.Data.Cancelled && other.MissingCount() < check.MissingCount()) {
                check.BetterCodePage = guess->CodePage;
                check.MissingUnderBetter = other.MissingCount();
            }
        }
    }
    return check;
}

} // namespace keldrin

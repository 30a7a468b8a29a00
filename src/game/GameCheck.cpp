#include "game/GameCheck.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <thread>
#include <unordered_map>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/TwoThreads.h"
#include "formats/JsonWriter.h"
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

std::string_view RuntimeEditionName(TRuntimeEdition edition) {
    switch (edition) {
    case TRuntimeEdition::Japanese:
        return "Japanese edition";
    case TRuntimeEdition::English:
        return "English edition (official or a fan translation)";
    case TRuntimeEdition::Unknown:
        break;
    }
    return "edition not recognised";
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

std::string PackageFileRefusal(const std::string& package, const std::string& relative) {
    const std::string path = IncludeTrailingPathDelimiter(package) + relative;
    const auto root = CanonicalPath(package);
    const auto real = CanonicalPath(path);
    if (!root.IsOk() || !real.IsOk())
        return path + " cannot be followed to a file";
    if (!real.Value.starts_with(IncludeTrailingPathDelimiter(root.Value)))
        return path + " is a link that leads out of the run-time package (to " + real.Value + ")";
    if (const auto size = RegularFileSize(real.Value); !size.IsOk())
        return path + (size.Status.Kind == TErrorKind::NotRegularFile
                           ? " is no regular file (a device, pipe or socket)"
                           : " cannot be read: " + size.Status.Reason());
    return {};
}

TCheckSettings CheckSettingsOf(const TProjectInfos& project) {
    return {project.GetCodePage().Number, !project.GetRTPRequired()};
}

TGameCheck CheckGame(const TProjectInfos& project, const TCheckOptions& options) {
    return CheckGameFolder(project.GetPath(), CheckSettingsOf(project), options);
}

TGameCheck CheckGameFolder(const std::string& folder, const TCheckSettings& settings,
                           const TCheckOptions& options) {
    TGameCheck check;
    check.Project = folder;
    // The process's converters keep state between calls; the check's own are safe beside them.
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
                        if (std::string why = PackageFileRefusal(check.Packages[p].Path, *inPackage);
                            !why.empty()) {
                            check.Refused.push_back(std::move(why));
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
    return check;
}

namespace {

constexpr std::size_t PlacesShown = 3;

void AppendFiles(std::string& out, const TGameCheck& check, const std::vector<const TNamedFile*>& files,
                 bool withPath) {
    std::optional<TAssetKind> kind;
    for (const TNamedFile* file : files) {
        if (kind != file->Kind) {
            kind = file->Kind;
            out += "  " + std::string(AssetFolder(*kind)) + ":\n";
        }
        out += "    " + file->Shown;
        if (withPath && file->Found.Root >= 0)
            out += " -> " +
                   IncludeTrailingPathDelimiter(
                       check.Packages[static_cast<std::size_t>(file->Found.Root)].Path) +
                   file->Found.Path;
        out += "\n";
        for (std::size_t i = 0; i < file->Uses.size() && i < PlacesShown; ++i)
            out += "      used at " + check.Data.Where(check.Data.References[file->Uses[i]]).Text() + "\n";
        if (file->Uses.size() > PlacesShown)
            out += "      and " + std::to_string(file->Uses.size() - PlacesShown) + " more place" +
                   (file->Uses.size() - PlacesShown == 1 ? "" : "s") + "\n";
    }
}

std::string Count(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Whether a name is written in Japanese script (kana or the common ideographs), as the names of the
// Japanese edition's files are.
bool HasJapaneseScript(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = NextUtf8(utf8, pos);
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF))
            return true;
    }
    return false;
}

// The editions hold the same pictures and sounds under their own names: a game made with one edition
// misses the other's names.
std::string EditionHint(const TGameCheck& check) {
    std::size_t japanese = 0, ascii = 0;
    for (const TNamedFile& file : check.Files) {
        if (file.Found.How != TResolution::Missing)
            continue;
        if (HasJapaneseScript(file.Shown))
            ++japanese;
        else if (std::all_of(file.Shown.begin(), file.Shown.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            ++ascii;
    }
    const bool english =
        std::count(check.Editions.begin(), check.Editions.end(), TRuntimeEdition::English) > 0;
    const bool japaneseEdition =
        std::count(check.Editions.begin(), check.Editions.end(), TRuntimeEdition::Japanese) > 0;
    if (japanese && !japaneseEdition && (english || check.Packages.empty()))
        return "The names of " + Count(japanese, "missing file are", "missing files are") +
               " in Japanese script, as in the Japanese edition of the run-time package: the game was made "
               "with "
               "that edition.\n";
    if (ascii && japaneseEdition && !english)
        return "The names of " + Count(ascii, "missing file are", "missing files are") +
               " in Latin letters, as in the English editions of the run-time package: the game may have "
               "been "
               "made with one of those.\n";
    return {};
}

} // namespace

std::string FormatCheckReport(const TGameCheck& check) {
    std::string out;
    out += check.Project + "\n";
    out += std::string("RPG Maker ") + (check.Data.Is2003 ? "2003" : "2000") + " game, code page " +
           std::to_string(check.CodePage) + ", " +
           Count(static_cast<std::size_t>(check.Data.MapsRead), "map", "maps") + " read, " +
           Count(check.Data.References.size(), "reference", "references") + " to " +
           Count(check.Files.size(), "file", "files") + "\n";
    if (check.Packages.empty())
        out += "Run-time package: none found\n";
    for (std::size_t i = 0; i < check.Packages.size(); ++i) {
        const auto found = std::count_if(check.Files.begin(), check.Files.end(), [&](const TNamedFile& f) {
            return f.Found.Root == static_cast<int>(i);
        });
        out += "Run-time package: " + check.Packages[i].Path + " (" + check.Packages[i].Source + "; " +
               std::string(RuntimeEditionName(check.Editions[i])) + "; " +
               Count(static_cast<std::size_t>(found), "file", "files") + " of the game found there)\n";
    }
    out += EditionHint(check);
    if (check.FullPackage)
        out +=
            "FullPackageFlag=1: the game must hold every file itself, so a file found only in the run-time "
            "package counts as missing.\n";
    if (check.Data.Cancelled)
        out += "The check was cancelled: not every map was read.\n";

    std::vector<const TNamedFile*> missing, runtimeOnly;
    for (const TNamedFile& file : check.Files) {
        if (check.IsMissing(file))
            missing.push_back(&file);
        else if (file.Found.How == TResolution::RuntimePackage)
            runtimeOnly.push_back(&file);
    }
    if (!check.Data.Damages.empty()) {
        out += "\nDamaged or missing game data (" + std::to_string(check.Data.Damages.size()) + "):\n";
        for (const TDataDamage& damage : check.Data.Damages)
            out += "  " + damage.Text() + "\n";
    }
    out += "\nMissing: " + Count(missing.size(), "file", "files") + "\n";
    AppendFiles(out, check, missing, check.FullPackage);
    if (!runtimeOnly.empty() && !check.FullPackage) {
        out += "\nFound only in the run-time package: " + Count(runtimeOnly.size(), "file", "files") + "\n";
        AppendFiles(out, check, runtimeOnly, true);
    }
    if (!check.Refused.empty()) {
        out += "\nNot taken from the run-time package (" + std::to_string(check.Refused.size()) + "):\n";
        for (const std::string& refused : check.Refused)
            out += "  " + refused + "\n";
    }
    if (!check.Undecodable.empty() || !check.Unencodable.empty()) {
        out += "\nNames that code page " + std::to_string(check.CodePage) + " cannot hold:\n";
        for (const std::string& name : check.Undecodable)
            out += "  named by the game: " + name + "\n";
        for (const std::string& name : check.Unencodable)
            out += "  in the project: " + name + "\n";
    }
    if (!check.CaseClashes.empty()) {
        out += "\nEntries that differ only in letter case (Windows keeps one of them):\n";
        for (const TCaseClash& clash : check.CaseClashes) {
            out += "  ";
            for (std::size_t i = 0; i < clash.Names.size(); ++i)
                out += (i ? " and " : "") + (clash.Folder.empty() ? "" : clash.Folder + "/") + clash.Names[i];
            out += "\n";
        }
    }
    if (!check.Unused.empty()) {
        out += "\nUnused: " + Count(check.Unused.size(), "file", "files") + " that nothing refers to\n";
        for (const std::string& name : check.Unused)
            out += "  " + name + "\n";
    }
    out += "\n";
    if (check.Passed())
        out += "Every file the game refers to is there.\n";
    else
        out += "The game will not run everywhere: " + Count(missing.size(), "file is", "files are") +
               " missing" +
               (check.Data.Damages.empty()
                    ? ""
                    : ", " + Count(check.Data.Damages.size(), "data file is", "data files are") +
                          " damaged or missing") +
               ".\n";
    return out;
}

} // namespace keldrin

namespace keldrin {

std::string_view ResolutionName(TResolution how) {
    switch (how) {
    case TResolution::None:
        return "none";
    case TResolution::Project:
        return "project";
    case TResolution::RuntimePackage:
        return "runtime_package";
    case TResolution::Missing:
        break;
    }
    return "missing";
}

namespace {

std::string Quoted(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

void WriteStrings(TJsonWriter& json, const std::vector<std::string>& texts) {
    json.BeginArray();
    for (const std::string& text : texts)
        json.String(text);
    json.EndArray();
}

} // namespace

void WriteCheckJson(const TGameCheck& check, std::ostream& out) {
    TJsonWriter json(out);
    json.BeginObject();
    json.Key("project").String(check.Project);
    json.Key("engine").Int(check.Data.Is2003 ? 2003 : 2000);
    json.Key("code_page").Int(check.CodePage);
    json.Key("full_package").Bool(check.FullPackage);
    json.Key("maps_read").Int(check.Data.MapsRead);
    json.Key("cancelled").Bool(check.Data.Cancelled);
    json.Key("runtime_packages").BeginArray();
    for (std::size_t i = 0; i < check.Packages.size(); ++i) {
        json.BeginObject();
        json.Key("path").String(check.Packages[i].Path);
        json.Key("source").String(check.Packages[i].Source);
        json.Key("edition").String(RuntimeEditionName(check.Editions[i]));
        json.EndObject();
    }
    json.EndArray();
    json.Key("damaged").BeginArray();
    for (const TDataDamage& damage : check.Data.Damages) {
        json.BeginObject();
        json.Key("file").String(damage.File);
        if (damage.Missing)
            json.Key("offset").Null();
        else
            json.Key("offset").Int(static_cast<std::int64_t>(damage.Offset));
        json.Key("message").String(damage.Text());
        json.EndObject();
    }
    json.EndArray();
    json.Key("refused").BeginArray();
    for (const std::string& refused : check.Refused)
        json.String(refused);
    json.EndArray();
    // Each file's resolution and path, escaped once for all the references to it.
    std::vector<std::string> resolution(check.Files.size()), path(check.Files.size());
    for (std::size_t f = 0; f < check.Files.size(); ++f) {
        const TResolved& found = check.Files[f].Found;
        resolution[f] = Quoted(ResolutionName(found.How));
        if (found.How == TResolution::Project)
            path[f] = Quoted(IncludeTrailingPathDelimiter(check.Project) + found.Path);
        else if (found.How == TResolution::RuntimePackage)
            path[f] = Quoted(
                IncludeTrailingPathDelimiter(check.Packages[static_cast<std::size_t>(found.Root)].Path) +
                found.Path);
        else
            path[f] = "null";
    }
    json.Key("files").BeginArray();
    for (std::size_t f = 0; f < check.Files.size(); ++f) {
        const TNamedFile& file = check.Files[f];
        json.BeginObject();
        json.Key("kind").String(AssetFolder(file.Kind));
        json.Key("name").String(file.Shown);
        json.Key("name_bytes").String(HexText(file.Name));
        json.Key("resolution").Raw(resolution[f]);
        json.Key("missing").Bool(check.IsMissing(file));
        json.Key("path").Raw(path[f]);
        json.Key("uses").Int(static_cast<std::int64_t>(file.Uses.size()));
        json.EndObject();
    }
    json.EndArray();
    // Each distinct name is decoded and escaped once.
    const TCodePage& codePage = *CodePageByNumber(check.CodePage);
    std::vector<std::pair<std::string, std::string>> names(check.Data.Names.Size());
    TUsePlace place;
    std::string text;
    json.Key("references").BeginArray();
    for (std::size_t i = 0; i < check.Data.References.size(); ++i) {
        const TAssetReference& reference = check.Data.References[i];
        auto& [name, hex] = names[reference.Name];
        if (hex.empty()) {
            name = Quoted(codePage.ToUtf8(check.Data.NameOf(reference)));
            hex = Quoted(HexText(check.Data.NameOf(reference)));
        }
        check.Data.Where(reference, place);
        json.BeginObject();
        json.Key("kind").String(AssetFolder(reference.Kind));
        json.Key("name").Raw(name);
        json.Key("name_bytes").Raw(hex);
        json.Key("resolution").Raw(resolution[check.FileOf[i]]);
        json.Key("path").Raw(path[check.FileOf[i]]);
        json.Key("place").BeginObject();
        json.Key("file").String(place.File);
        json.Key("record").String(place.Record);
        json.Key("id").Int(place.Id);
        json.Key("name").String(place.Name);
        if (place.EventId != 0) {
            json.Key("event").Int(place.EventId);
            json.Key("event_name").String(place.EventName);
        }
        if (place.Page != 0)
            json.Key("page").Int(place.Page);
        if (place.Command != 0)
            json.Key("command").Int(place.Command);
        json.Key("field").String(place.Field);
        place.Text(text);
        json.Key("text").String(text);
        json.EndObject();
        json.EndObject();
    }
    json.EndArray();
    json.Key("unused");
    WriteStrings(json, check.Unused);
    json.Key("case_clashes").BeginArray();
    for (const TCaseClash& clash : check.CaseClashes) {
        json.BeginArray();
        for (const std::string& name : clash.Names)
            json.String(clash.Folder.empty() ? name : clash.Folder + "/" + name);
        json.EndArray();
    }
    json.EndArray();
    json.Key("undecodable_names");
    WriteStrings(json, check.Undecodable);
    json.Key("unencodable_names");
    WriteStrings(json, check.Unencodable);
    json.Key("missing_count").Int(static_cast<std::int64_t>(check.MissingCount()));
    json.Key("passed").Bool(check.Passed());
    json.EndObject();
    json.Line();
}

} // namespace keldrin

// The release of a game: a zip for Windows, a folder for EasyRPG's web player or EasyRPG Player, proven
// complete.
#include "game/Release.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "formats/JsonWriter.h"
#include "platform/ByteSource.h"
#include "platform/CodePage.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/FolderArchive.h"
#include "formats/IniFile.h"
#include "platform/Sha256.h"
#include "platform/UnicodeText.h"
#include "project/ProjectInfos.h"

namespace keldrin {

namespace {

using TWhy = TShipProblem::TWhy;

// Each char goes through LowerAscii, so names in other code pages keep their non-ASCII bytes as
// they are.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}

// The size test comes first, so substr never gets a start beyond the text.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Gives the part from the last dot with the dot, or "" when there is none: "a.b.png" gives ".png",
// and ".bak" gives ".bak".
std::string Extension(std::string_view lowerName) {
    const std::size_t dot = lowerName.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(lowerName.substr(dot));
}

// An empty folder gives the bare name, so paths built up from "" get no leading slash.
std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// Why a file never goes into a release, or "" when nothing speaks against it.
std::string NeverShipped(const std::string& name) {
    // The first matching rule gives the reason: "Save01.lsd" is a save game. A stage folder
    // ".Game.keldrin-abc123.tmp" counts as a temporary file, not as hidden, because the hidden
    // test comes last. The ".keldrin-" test looks at the name's own letter case.
    const std::string lower = Lower(name);
    if (lower.rfind("save", 0) == 0 && EndsWith(lower, ".lsd"))
        return "a save game";
    for (std::string_view end : {".bak", ".old", ".r3proj"})
        if (EndsWith(lower, end))
            return "a backup or a leftover of the editor";
    if (lower == "thumbs.db" || lower == "desktop.ini")
        return "a file the system made";
    if (name.find(".keldrin-") != std::string::npos && EndsWith(lower, ".tmp"))
        return "a temporary file of this tool";
    if (!name.empty() && name.front() == '.')
        return "hidden";
    return {};
}

// Sound fonts (.sf2, .soundfont) and the ExFont image count as fonts here, so they ship from the
// top folder like the fonts.
bool IsFont(const std::string& lower) {
    for (std::string_view end : {".ttf", ".ttc", ".otf", ".fon", ".fnt", ".sf2", ".soundfont"})
        if (EndsWith(lower, end))
            return true;
    return lower == "exfont.png" || lower == "exfont.bmp";
}

// The release's files and what was left out, in the making.
class TReleaseSet {
public:
    // Only a reference to the code page is kept, so the converter must outlive the set.
    TReleaseSet(const TCodePage& codePage) : FCodePage(codePage) {}

    // A path of the project as UTF-8 (names that are no UTF-8 came from Windows in the game's code page),
    // with each folder spelled as the release spells it already (the project's spelling first).
    std::string ReleasePath(const std::string& relative) {
        // Splits on '/' and '\\'. Each folder part is looked up by its folded path in FFolders,
        // and the file part is kept as spelled. After "CharSet/a.png", the path "charset/b.png"
        // comes out as "CharSet/b.png".
        std::string path, folded;
        std::size_t start = 0;
        while (start <= relative.size()) {
            std::size_t end = relative.find_first_of("/\\", start);
            const bool last = end == std::string::npos;
            if (last)
                end = relative.size();
            std::string part = relative.substr(start, end - start);
            // Conversion goes part by part, so a path mixing UTF-8 folders with code-page names
            // still converts.
            if (!IsValidUtf8(part))
                part = FCodePage.ToUtf8(part);
            if (last) {
                path = Join(path, part);
                break;
            }
            folded = Join(folded, FoldName(part));
            // emplace keeps an entry that is already there, so the first spelling seen wins. Its
            // value is built on the already-respelled parent.
            const auto [at, fresh] = FFolders.emplace(folded, Join(path, part));
            path = at->second;
            start = end + 1;
        }
        return path;
    }

    // False when the release holds a file of that name already (letter case aside).
    bool Add(const std::string& relative, std::string source, TReleaseSource from) {
        TReleaseFile file;
        file.Path = ReleasePath(relative);
        // The fold of the whole release path is the key, so "Hero.png" and "hero.PNG" cannot both
        // ship: the first one added keeps the place.
        if (!FNames.insert(FoldName(file.Path)).second)
            return false;
        file.Source = std::move(source);
        file.From = from;
        FFiles.push_back(std::move(file));
        return true;
    }
    void LeaveOut(const std::string& relative, std::string why) {
        // Left-out paths are not respelled; they are shown as given, converted to UTF-8 as a
        // whole.
        std::string shown = relative;
        if (!IsValidUtf8(shown))
            shown = FCodePage.ToUtf8(shown);
        FLeftOut.push_back({std::move(shown), std::move(why)});
    }

    std::vector<TReleaseFile>& Files() { return FFiles; }
    std::vector<TLeftOut>& LeftOut() { return FLeftOut; }

private:
    const TCodePage& FCodePage;
    std::map<std::string, std::string> FFolders; // folded folder path -> its spelling in the release
    std::set<std::string> FNames;
    std::vector<TReleaseFile> FFiles;
    std::vector<TLeftOut> FLeftOut;
};

// Whether the path (which need not exist yet), with every link on its way followed, lies in the folder.
bool LiesInside(const std::string& path, const std::string& folder) {
    // A root that cannot be made canonical makes every path count as outside.
    const auto root = CanonicalPath(folder);
    if (!root.IsOk())
        return false;
    // Climbs from the path to the nearest ancestor that exists and resolves, then adds back the
    // missing tail as written: for "/out/new/x" where only "/out" exists, the result is
    // canonical("/out") + "new/x".
    std::string existing = ExcludeTrailingPathDelimiter(AbsolutePath(path)), rest;
    for (;;) {
        if (const auto canonical = CanonicalPath(existing); canonical.IsOk()) {
            const std::string full = IncludeTrailingPathDelimiter(canonical.Value) + rest;
            // The trailing delimiter on both sides stops "/games/Hero2" from counting as inside
            // "/games/Hero".
            return IncludeTrailingPathDelimiter(full).rfind(IncludeTrailingPathDelimiter(root.Value), 0) == 0;
        }
        const std::string parent = ExcludeTrailingPathDelimiter(ExtractFilePath(existing));
        // The top was reached with nothing on the way that resolves, so nothing proves the path
        // inside.
        if (parent.empty() || parent == existing)
            return false;
        rest = ExtractFileName(existing) + (rest.empty() ? "" : std::string(1, PathDelim) + rest);
        existing = parent;
    }
}

// Files below a folder of the project, relative to the project; hidden entries and leftovers listed
// as left out.
void CollectFolder(const std::string& project, const std::string& relative, std::vector<std::string>& files,
                   TReleaseSet& set, int depth = 0) {
    const auto listing = ListFolder(Join(project, relative));
    // A folder that cannot be listed, or one nested more than 32 levels down, adds nothing and is
    // not listed as left out.
    if (!listing.IsOk() || depth > 32)
        return;
    for (const TFolderEntry& entry : listing.Value) {
        const std::string path = Join(relative, entry.Name);
        if (const std::string why = NeverShipped(entry.Name); !why.empty()) {
            // The leftovers are named with a trailing '/' for folders, so the list tells folders
            // from files.
            set.LeaveOut(entry.IsFolder ? path + "/" : path, why);
        } else if (IsSymbolicLink(Join(project, path)) &&
                   (entry.IsFolder || !LiesInside(Join(project, path), project))) {
            // Nothing from outside the project through a link; a linked folder could even lead back up.
            set.LeaveOut(entry.IsFolder ? path + "/" : path, "a link to a folder or out of the project");
        } else if (entry.IsFolder) {
            CollectFolder(project, path, files, set, depth + 1);
        } else if (entry.IsFile) {
            files.push_back(path);
        }
    }
}

// What this run put on the disk, taken away again unless kept: files first, then folders, the deepest
// first.
class TWritten {
public:
    // Every early return of a release run leaves through here, so the output written so far is
    // taken away unless Keep was called.
    ~TWritten() {
        if (!FKept)
            Undo();
    }
    void File(std::string path) { FEntries.push_back({std::move(path), false}); }
    void Folder(std::string path) { FEntries.push_back({std::move(path), true}); }
    // A folder renamed: the entries below it now lie below its new name.
    void Renamed(const std::string& from, const std::string& to) {
        for (auto& entry : FEntries)
            if (entry.first == from || entry.first.rfind(from + "/", 0) == 0)
                entry.first = to + entry.first.substr(from.size());
    }
    void Keep() { FKept = true; }
    void Undo() {
        // Files go before folders, and among folders the longer paths go first, so a folder's
        // contents are gone before the folder is tried.
        std::sort(FEntries.begin(), FEntries.end(), [](const auto& a, const auto& b) {
            if (a.second != b.second)
                return !a.second; // files first
            return a.first.size() > b.first.size();
        });
        for (const auto& [path, folder] : FEntries)
            folder ? RemoveEmptyFolder(path) : RemoveFile(path);
        FEntries.clear();
    }

private:
    std::vector<std::pair<std::string, bool>> FEntries;
    bool FKept = false;
};

std::string Sha256Of(std::string_view bytes) {
    TSha256 digest;
    digest.Add(bytes);
    return digest.HexDigest();
}

// A file's SHA-256, read in chunks.
TResult<std::string> Sha256OfFile(const std::string& path, std::uint64_t& size) {
    // The size is taken from the opened source and all of it is read in 1 MiB pieces: 2.5 MiB is
    // read as 1, 1 and 0.5. A read that falls short counts as the file having changed on disk.
    auto source = OpenFileBytes(path);
    if (!source.IsOk())
        return {source.Status};
    TSha256 digest;
    size = source.Value->Size();
    std::vector<char> buffer(1u << 20);
    for (std::uint64_t offset = 0; offset < size;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - offset));
        if (!source.Value->ReadAt(offset, buffer.data(), n))
            return {TStatus::Fail(TErrorKind::ChangedOnDisk, path)};
        digest.Add(buffer.data(), n);
        offset += n;
    }
    return {TStatus::Ok(), digest.HexDigest()};
}

// A stage is a folder ".NAME.keldrin-XXXXXX.tmp" beside its target, locked for as long as its run lives
// and holding this marker: a run that is killed leaves it, and the next release into the folder tells it
// from anything of the user's by the name, the marker and the free lock.
constexpr std::string_view StageLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view StageMarker = ".keldrin-release-stage";
constexpr std::string_view StageMarkerText = "A folder of a keldrin release being written.\n";

bool IsStageName(const std::string& name) {
    // tail = 9 + 6 + 4 = 19 characters. A name must be longer than 20, so a dot, at least one
    // character of the target's name and the tail all fit: ".Game.keldrin-a1b2c3.tmp" has 24.
    constexpr std::string_view mark = ".keldrin-", end = ".tmp";
    const std::size_t tail = mark.size() + 6 + end.size();
    if (name.size() <= tail + 1 || name.front() != '.' || !EndsWith(name, end) ||
        name.compare(name.size() - tail, mark.size(), mark) != 0)
        return false;
    // The first character outside StageLetters, searched from the six random ones, must be the dot
    // of ".tmp". Capitals or punctuation among the six make it no stage.
    return name.find_first_not_of(StageLetters, name.size() - 6 - end.size()) == name.size() - end.size();
}

// A stage's folder and its lock.
struct TStage {
    std::string Path;
    std::optional<TFolderLock> Lock;
};

// A new stage beside the target, for a target written in full before it is named; its marker goes
// before the target is named (RemoveStageMarker).
std::optional<TStage> MakeStage(const std::string& parent, const std::string& name, TWritten& written) {
    // Six of 36 characters make a name; a name already taken fails with Exists and is tried again,
    // up to 16 times. Any other failure to make the folder ends the tries.
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string letters;
        for (int i = 0; i < 6; ++i)
            letters += StageLetters[random() % StageLetters.size()];
        const std::string path = Join(parent, "." + name + ".keldrin-" + letters + ".tmp");
        const TStatus made = MakeFolder(path);
        if (made.IsOk()) {
            // The folder is recorded before the lock and the marker, so a stage whose locking or
            // marking fails is still removed on undo.
            written.Folder(path);
            // Locked before it is marked: a marked stage whose lock is free is a dead run's.
            TStage stage{path, TFolderLock::Acquire(path)};
            const std::string marker = Join(path, std::string(StageMarker));
            if (!stage.Lock || !CreateFileContents(marker, StageMarkerText).IsOk())
                return std::nullopt;
            written.File(marker);
            return stage;
        }
        if (made.Kind != TErrorKind::Exists)
            return std::nullopt;
    }
    return std::nullopt;
}

bool RemoveStageMarker(const TStage& stage) {
    return RemoveFile(Join(stage.Path, std::string(StageMarker))).IsOk();
}

// Takes away a dead run's stage: only what a release writes there (files and folders), never a link
// nor what one leads to; a stage that holds anything else stays.
void RemoveStageTree(const std::string& folder, int depth = 0) {
    const auto listing = ListFolder(folder);
    // Nothing deeper than 64 levels is removed, and those levels keep the folders above them in
    // place.
    if (!listing.IsOk() || depth > 64)
        return;
    // What will not go stays, with the stage around it, for the next release to try again.
    for (const TFolderEntry& entry : listing.Value) {
        const std::string path = Join(folder, entry.Name);
        // A link is neither followed nor removed, so the folder holding it stays as well.
        if (IsSymbolicLink(path))
            continue;
        if (entry.IsFolder) {
            RemoveStageTree(path, depth + 1);
        } else if (entry.IsFile) {
            [[maybe_unused]] const TStatus removed = RemoveFile(path);
        }
    }
    // The result is not needed: a folder that still holds something fails to go and stays.
    [[maybe_unused]] const TStatus removed = RemoveEmptyFolder(folder);
}

// The stages that killed releases left in `parent`: folders of a stage's name, not links, that hold
// the marker and whose lock nobody holds.
void RemoveDeadStages(const std::string& parent) {
    const auto listing = ListFolder(parent);
    if (!listing.IsOk())
        return;
    for (const TFolderEntry& entry : listing.Value) {
        const std::string stage = Join(parent, entry.Name);
        if (!entry.IsFolder || !IsStageName(entry.Name) || IsSymbolicLink(stage))
            continue;
        const std::string marker = Join(stage, std::string(StageMarker));
        // One byte more than the marker's text is read, so a longer file does not compare equal.
        const auto text = ReadFileHead(marker, StageMarkerText.size() + 1);
        if (!text.IsOk() || text.Value != StageMarkerText || IsSymbolicLink(marker))
            continue;
        // With no wait, a lock that a live run holds fails at once and its stage is skipped. A
        // lock that is had is held while the tree is removed and let go at the end of the if.
        if (const auto lock = TFolderLock::Acquire(stage, nullptr, std::chrono::milliseconds(0)))
            RemoveStageTree(stage);
    }
}

// Makes the folder unless it is there; false when it cannot be had.
bool EnsureFolder(const std::string& path, TWritten& written, TShipProblem& problem) {
    // An existing folder is not recorded, so undo never removes a folder this run did not make.
    if (DirectoryExists(path))
        return true;
    if (const TStatus made = MakeFolder(path); !made.IsOk()) {
        problem = TShipProblem::Of(TWhy::CannotMakeFolder, made);
        return false;
    }
    written.Folder(path);
    return true;
}

std::string JsonString(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

std::string SourceName(TReleaseSource from) {
    // Made, and any value outside the listed cases, reach the return after the switch.
    switch (from) {
    case TReleaseSource::Project:
        return "project";
    case TReleaseSource::RuntimePackage:
        return "run-time package";
    case TReleaseSource::Made:
        break;
    }
    return "made by the release";
}

// The newest change of the files read: the time every entry of the archive carries.
std::time_t NewestChange(const std::vector<TReleaseFile>& files, const std::string& ini) {
    // Files that cannot be located add nothing. The times are whole seconds from ModifiedNs.
    std::int64_t newest = 0;
    auto look = [&](const std::string& path) {
        if (const auto found = LocateFileNoCase(ExtractFilePath(path), ExtractFileName(path)))
            newest = std::max(newest, found->Stamp.ModifiedNs / 1000000000);
    };
    for (const TReleaseFile& file : files)
        look(file.Source);
    look(ini);
    // Zip time stamps start in 1980.
    return static_cast<std::time_t>(std::max<std::int64_t>(newest, 315532800 + 86400));
}

// Run drives the work: it validates the options, checks the game, then calls Collect, Checksums,
// the zip and folder writers and finally writes the manifest. FWritten dies with the releaser, so
// any failed step leaves nothing behind.
class TReleaser {
public:
    TReleaser(std::string folder, const TCheckSettings& settings, const TReleaseOptions& options,
              TReleaseOutcome& outcome)
        : FFolder(std::move(folder)), FSettings(settings), FOptions(options), FOutcome(outcome) {}

    bool Run();

private:
    // Every step returns Fail(...), so the first problem found is the one reported and the run
    // stops there.
    bool Fail(TShipProblem problem) {
        FOutcome.Problem = std::move(problem);
        return false;
    }
    bool Fail(TShipProblem::TWhy why) { return Fail(TShipProblem::Of(why)); }
    bool Fail(TShipProblem::TWhy why, TStatus status) {
        return Fail(TShipProblem::Of(why, std::move(status)));
    }
    bool Fail(TShipProblem::TWhy why, std::string path) {
        return Fail(TShipProblem::Of(why, std::move(path)));
    }
    // Only polled between files and at the steps' starts; a copy under way is not interrupted.
    bool Cancelled() const { return FOptions.Check.Cancel && FOptions.Check.Cancel->load(); }
    void Progress(std::string step, std::uint64_t done, std::uint64_t total) {
        if (FOptions.Progress)
            FOptions.Progress({std::move(step), done, total});
    }

    bool Collect();
    bool Checksums();
    bool WriteFolderTarget(unsigned target);
    bool WriteZipTarget();
    // Checks a written game folder with no run-time package (or with the project's, when their files
    // stay out); false with the problem set when anything is missing that the project did not miss.
    bool Prove(const std::string& folder, unsigned target);

    std::string FFolder; // the project folder
    TCheckSettings FSettings;
    const TReleaseOptions& FOptions;
    TReleaseOutcome& FOutcome;
    // Found during Collect; the release gets its own copy of the bytes (FIniRelease) with
    // FullPackageFlag set.
    std::string FIni;        // the project's RPG_RT.ini
    std::string FIniRelease; // the release's
    std::unique_ptr<TCodePage> FCodePage;
    TWritten FWritten;
    // Set after the checksums from the newest file; used as every zip entry's time and as the web
    // index's date.
    std::time_t FStamp = 0;
};

// Builds FOutcome.Files, LeftOut and Missing, and the release's settings bytes.
bool TReleaser::Collect() {
    const TGameCheck& check = FOutcome.Check;
    TReleaseSet set(*FCodePage);
    // The game's own files at the top: data, settings, the executable and what it loads, fonts.
    std::set<std::string> maps;
    {
        // This reading of the map tree only gives the list of maps. Its damages are dropped with
        // `scratch`, since Run refused damaged data before Collect.
        TGameData scratch;
        if (const auto tree = FindFileNoCase(FFolder, "RPG_RT.lmt")) {
            if (const auto bytes = ReadWholeFile(*tree, MaxGameDataFileBytes); bytes.IsOk())
                for (const TMapEntry& map : ReadMapTreeBytes(bytes.Value, "RPG_RT.lmt", *FCodePage, scratch))
                    maps.insert(Lower(MapFileName(map.Id)));
        }
    }
    std::set<std::string> used;
    // Only files the check found in the project go into `used`, with backslashes made forward so
    // they compare with CollectFolder's paths.
    for (const TNamedFile& file : check.Files)
        if (file.Found.How == TResolution::Project) {
            std::string path = file.Found.Path;
            std::replace(path.begin(), path.end(), '\\', '/');
            used.insert(path);
        }
    const auto top = ListFolder(FFolder);
    if (!top.IsOk())
        return Fail(TWhy::CannotList, top.Status);
    std::vector<TFolderEntry> entries = top.Value;
    // Byte order of the names makes the first spelling ReleasePath keeps, and so the release, the
    // same from run to run.
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
    const bool includeUnused = FOptions.IncludeUnused;
    for (const TFolderEntry& entry : entries) {
        const std::string lower = Lower(entry.Name);
        const std::string path = Join(FFolder, entry.Name);
        if (const std::string why = NeverShipped(entry.Name); !why.empty()) {
            set.LeaveOut(entry.IsFolder ? entry.Name + "/" : entry.Name, why);
            continue;
        }
        if (entry.IsFile && IsSymbolicLink(path) && !LiesInside(path, FFolder)) {
            set.LeaveOut(entry.Name, "a link to a folder or out of the project");
            continue;
        }
        if (entry.IsFile) {
            const std::string extension = Extension(lower);
            // Maps are taken only when the map tree lists them, compared lower case. An unlisted
            // .lmu is left out even with IncludeUnused, because its branch comes before that one.
            const bool game = lower == "rpg_rt.ldb" || lower == "rpg_rt.lmt" || lower == "rpg_rt.exe" ||
                              lower == "easyrpg.ini" || extension == ".dll" || IsFont(lower) ||
                              maps.count(lower);
            if (lower == "rpg_rt.ini") {
                // RPG_RT.ini is not added as it is; it ships later as a made file with its flag
                // set.
                FIni = path;
            } else if (game) {
                set.Add(entry.Name, path, TReleaseSource::Project);
            } else if (extension == ".lmu") {
                set.LeaveOut(entry.Name, "a map the map tree does not list");
            } else if (includeUnused) {
                set.Add(entry.Name, path, TReleaseSource::Project);
            } else {
                set.LeaveOut(entry.Name, "not used by the game");
            }
            continue;
        }
        // What is left is a link to a folder or an entry that is neither file nor folder.
        if (!entry.IsFolder || IsSymbolicLink(path)) {
            set.LeaveOut(entry.IsFolder ? entry.Name + "/" : entry.Name,
                         entry.IsFolder ? "a link to a folder or out of the project"
                                        : "neither a file nor a folder");
            continue;
        }
        std::vector<std::string> files;
        CollectFolder(FFolder, entry.Name, files, set);
        std::sort(files.begin(), files.end());
        // A folder counts as an asset folder when its name matches a kind's folder in any letter
        // case; only there do files depend on being used.
        const bool assets = AssetKindOfFolder(entry.Name).has_value();
        // Plug-in folders (DynPlugins and the like) and font folders go whole.
        const bool whole = lower == "dynplugins" || lower == "font" || lower == "fonts" ||
                           std::any_of(files.begin(), files.end(),
                                       [](const std::string& f) { return EndsWith(Lower(f), ".dll"); });
        // An empty folder with no use is not listed as left out.
        if (!assets && !whole && !includeUnused) {
            if (!files.empty())
                set.LeaveOut(entry.Name + "/", "not used by the game (" + std::to_string(files.size()) +
                                                   (files.size() == 1 ? " file)" : " files)"));
            continue;
        }
        for (const std::string& file : files) {
            if (!assets || whole || used.count(file) || includeUnused)
                set.Add(file, Join(FFolder, file), TReleaseSource::Project);
            else
                set.LeaveOut(file, "nothing refers to it");
        }
    }
    // A game folder without RPG_RT.ini cannot be released.
    if (FIni.empty())
        return Fail(TWhy::NoSettings);
    // Files only a run-time package has.
    bool allInside = true;
    // A second pass over the check's files: the missing ones are recorded as "Folder/name", and
    // files the run-time package resolves are either left out or copied from their package.
    for (const TNamedFile& file : check.Files) {
        if (file.Found.How == TResolution::Missing) {
            FOutcome.Missing.push_back(std::string(AssetFolder(file.Kind)) + "/" + file.Shown);
            continue;
        }
        if (file.Found.How != TResolution::RuntimePackage)
            continue;
        std::string relative = file.Found.Path;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        if (FOptions.WithoutPackageFiles) {
            allInside = false;
            set.LeaveOut(relative, "in the run-time package, which the players install");
            continue;
        }
        // Found.Root indexes the check's packages. Add refuses a name already present, so a
        // project file of the same name keeps its place.
        const std::string& package = check.Packages[static_cast<std::size_t>(file.Found.Root)].Path;
        set.Add(relative, Join(package, relative), TReleaseSource::RuntimePackage);
    }
    // FullPackageFlag is 1 only when no file of the package was left out.
    FOutcome.FullPackage = allInside;
    // After the move ReleasePath still works, since it needs only FFolders, which stays.
    FOutcome.Files = std::move(set.Files());
    FOutcome.LeftOut = std::move(set.LeftOut());
    std::sort(FOutcome.LeftOut.begin(), FOutcome.LeftOut.end(),
              [](const TLeftOut& a, const TLeftOut& b) { return a.Path < b.Path; });

    // The release's settings: FullPackageFlag says whether the players need the package.
    const auto iniBytes = ReadWholeFile(FIni, profile::MaxFileBytes);
    if (!iniBytes.IsOk())
        return Fail(TWhy::CannotRead, iniBytes.Status);
    try {
        const auto changed =
            profile::Write(iniBytes.Value, "RPG_RT", "FullPackageFlag", allInside ? "1" : "0", *FCodePage);
        // An empty result means the file already held that value, and its bytes are used
        // unchanged.
        FIniRelease = changed ? *changed : iniBytes.Value;
    } catch (const std::exception& e) {
        TShipProblem unset = TShipProblem::Of(TWhy::ReleaseFlagNotSet);
        // A refusal keeps its details for the report; any other exception gives only its message.
        if (const auto* refused = dynamic_cast<const EIniValueRefused*>(&e))
            unset.Refusal = *refused;
        else
            unset.Detail = e.what();
        return Fail(std::move(unset));
    }
    TReleaseFile ini;
    ini.Path = set.ReleasePath(ExtractFileName(FIni));
    ini.From = TReleaseSource::Made;
    ini.Source = FIni;
    ini.Bytes = FIniRelease;
    ini.Size = FIniRelease.size();
    // Size and hash come from the bytes in memory here, which is why Checksums skips made files.
    ini.Sha256 = Sha256Of(FIniRelease);
    FOutcome.Files.push_back(std::move(ini));
    // Sorted by release path: this order is used by the manifest, the writing and the web index.
    std::sort(FOutcome.Files.begin(), FOutcome.Files.end(),
              [](const TReleaseFile& a, const TReleaseFile& b) { return a.Path < b.Path; });
    return true;
}

bool TReleaser::Checksums() {
    std::uint64_t done = 0;
    for (TReleaseFile& file : FOutcome.Files) {
        if (Cancelled())
            return Fail(TWhy::Cancelled);
        if (file.From == TReleaseSource::Made)
            continue;
        // Sha256OfFile also fills file.Size. Progress has no known total, so 0 is given as the
        // total.
        const auto digest = Sha256OfFile(file.Source, file.Size);
        if (!digest.IsOk())
            return Fail(TWhy::CannotRead, digest.Status);
        file.Sha256 = digest.Value;
        done += file.Size;
        Progress("checksums", done, 0);
    }
    return true;
}

// Runs the whole check again on the written copy, with settings read back from the release's own
// ini bytes, so the flag written is the flag proven.
bool TReleaser::Prove(const std::string& folder, unsigned target) {
    TCheckOptions options;
    if (FOptions.WithoutPackageFiles) {
        const std::vector<TRuntimePackageFolder> packages = FOutcome.Check.Packages;
        // The lambda holds its own copy of the packages and ignores its argument.
        options.Packages = [packages](bool) { return packages; };
    }
    options.Cancel = FOptions.Check.Cancel;
    TCheckSettings settings;
    settings.CodePage = FOutcome.Check.CodePage;
    settings.FullPackage = profile::Read(FIniRelease, "RPG_RT", "FullPackageFlag", "0", *FCodePage) == "1";
    Progress("check", 0, 0);
    const TGameCheck proof = CheckGameFolder(folder, settings, options);
    if (proof.Data.Cancelled)
        return Fail(TWhy::Cancelled);
    if (!proof.Data.Damages.empty()) {
        TShipProblem damaged = TShipProblem::Of(TWhy::ReadsBackDamaged);
        damaged.Target = target;
        damaged.Damage = proof.Data.Damages.front();
        return Fail(std::move(damaged));
    }
    // A name the project already missed may be missing from the copy too; any other missing name
    // fails. If the project missed "Picture/x", the copy may miss it; a missing "CharSet/hero"
    // fails.
    const std::set<std::string> allowed(FOutcome.Missing.begin(), FOutcome.Missing.end());
    for (const TNamedFile& file : proof.Files)
        if (const std::string name = std::string(AssetFolder(file.Kind)) + "/" + file.Shown;
            proof.IsMissing(file) && !allowed.count(name)) {
            TShipProblem missing = TShipProblem::Of(TWhy::ProofMissing, name);
            missing.Target = target;
            return Fail(std::move(missing));
        }
    return true;
}

// For the web target and an output "/out", the game goes to "/out/web/Game". Everything is written
// into a stage beside it, proven, unmarked, flushed and only then named.
bool TReleaser::WriteFolderTarget(unsigned target) {
    const std::string name(ReleaseTargetName(target));
    const std::string parent = Join(FOptions.Output, name);
    const std::string final = Join(parent, FOutcome.Folder);
    if (!EnsureFolder(parent, FWritten, FOutcome.Problem))
        return false;
    const auto staged = MakeStage(parent, FOutcome.Folder, FWritten);
    if (!staged)
        return Fail(TWhy::CannotMakeStage, parent);
    const std::string* stage = &staged->Path;
    TReleaseTargetWritten written{target, final};
    std::uint64_t total = 0;
    for (const TReleaseFile& file : FOutcome.Files)
        total += file.Size;
    // Creates every folder on the file's path inside the stage, then writes the file. A copy's
    // hash, which CopyFileNew returns, must equal the one Checksums took, or the source changed
    // between the two readings.
    auto put = [&](const TReleaseFile& file) {
        if (Cancelled())
            return Fail(TWhy::Cancelled);
        // Its folders first.
        for (std::size_t slash = file.Path.find('/'); slash != std::string::npos;
             slash = file.Path.find('/', slash + 1))
            if (!EnsureFolder(Join(*stage, file.Path.substr(0, slash)), FWritten, FOutcome.Problem))
                return false;
        const std::string path = Join(*stage, file.Path);
        // Made files, and any file whose bytes are in memory, are written from those bytes rather
        // than copied.
        if (file.From == TReleaseSource::Made || !file.Bytes.empty()) {
            if (const TStatus made = CreateFileContents(path, file.Bytes); !made.IsOk())
                return Fail(TWhy::CannotWrite, made);
            FWritten.File(path);
        } else {
            const auto copied = CopyFileNew(file.Source, path);
            if (!copied.IsOk())
                return copied.Status.Kind == TErrorKind::ChangedOnDisk
                           ? Fail(TWhy::ChangedWhileRead, file.Source)
                           : Fail(TWhy::CannotCopy, copied.Status);
            // The copy is recorded before its hash is compared, so a copy with a wrong hash is
            // removed on undo.
            FWritten.File(path);
            if (copied.Value != file.Sha256)
                return Fail(TWhy::ChangedWhileWritten, file.Source);
        }
        ++written.Files;
        written.Bytes += file.Size;
        Progress(name, written.Bytes, total);
        return true;
    };
    for (const TReleaseFile& file : FOutcome.Files)
        if (!put(file))
            return false;
    std::vector<TReleaseFile> extra;
    if (target == ReleaseWeb) {
        std::vector<std::string> paths;
        for (const TReleaseFile& file : FOutcome.Files)
            paths.push_back(file.Path);
        // The date comes from FStamp in local time. Sixteen chars hold "YYYY-MM-DD" and its
        // terminator.
        const std::tm day = LocalCalendarTime(FStamp);
        char date[16];
        std::strftime(date, sizeof date, "%Y-%m-%d", &day);
        const auto index = WebIndexJson(paths, date);
        // WebIndexJson gives nothing only when names cannot be folded to NFKC lower case.
        if (!index)
            return Fail(TWhy::NoUnicodeLibrary);
        TReleaseFile file;
        file.Path = "index.json";
        file.From = TReleaseSource::Made;
        file.Bytes = *index;
        extra.push_back(std::move(file));
    }
    for (TReleaseFile& file : extra) {
        // A file of the game with the index's name stays the game's (the player then reads no index).
        if (std::any_of(FOutcome.Files.begin(), FOutcome.Files.end(),
                        [&](const TReleaseFile& f) { return Lower(f.Path) == Lower(file.Path); }))
            continue;
        // Made here, after `total` was summed, so only the byte count written grows.
        file.Size = file.Bytes.size();
        if (!put(file))
            return false;
    }
    if (!Prove(*stage, target))
        return false;
    // The marker goes before the rename, so the named folder never carries a stage's marker; if it
    // cannot go, nothing is named.
    if (!RemoveStageMarker(*staged))
        return Fail(TWhy::CannotRemoveMarker, *stage);
    // The flush comes before the rename, so the folder appears under its name only with its
    // contents on disk.
    if (const TStatus flushed = FlushFileSystem(*stage); !flushed.IsOk())
        return Fail(TWhy::CannotFlush, flushed);
    if (const TStatus renamed = RenameNoReplace(*stage, final); !renamed.IsOk())
        return renamed.Kind == TErrorKind::Exists ? Fail(TWhy::TargetExists, final)
                                                  : Fail(TWhy::CannotName, renamed);
    // The records now point at the named folder, so a later failure, of the next target or the
    // manifest, takes it away too.
    FWritten.Renamed(*stage, final);
    FOutcome.Targets.push_back(written);
    return true;
}

bool TReleaser::WriteZipTarget() {
    const std::string archive = Join(FOptions.Output, FOutcome.Folder + ".zip");
    std::vector<TArchiveItem> items;
    // Every ancestor of each file becomes a folder entry ending in '/': "Game/CharSet/a.png" adds
    // "Game/" and "Game/CharSet/".
    std::set<std::string> folders{FOutcome.Folder + "/"};
    std::uint64_t total = 0;
    for (const TReleaseFile& file : FOutcome.Files) {
        const std::string name = FOutcome.Folder + "/" + file.Path;
        for (std::size_t slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1))
            folders.insert(name.substr(0, slash + 1));
        TArchiveItem item;
        item.Name = name;
        if (file.From == TReleaseSource::Made)
            item.Bytes = file.Bytes;
        else
            item.Source = file.Source;
        items.push_back(std::move(item));
        total += file.Size;
    }
    for (const std::string& folder : folders)
        items.push_back({folder, {}, std::nullopt});
    // Sorting by name puts each folder entry before what lies in it, since a folder's name is a
    // prefix of its contents' names.
    std::sort(items.begin(), items.end(),
              [](const TArchiveItem& a, const TArchiveItem& b) { return a.Name < b.Name; });
    const TArchiveOutcome written = WriteListedArchive(
        items, archive, FStamp, [&](const TArchiveProgress& p) { Progress("windows", p.Bytes, total); });
    if (!written.IsOk()) {
        TShipProblem unwritten = TShipProblem::Of(TWhy::ArchiveNotWritten, written.Status);
        unwritten.Detail = written.Detail;
        return Fail(std::move(unwritten));
    }
    // Recorded only once written, so a failed proof later removes the archive.
    FWritten.File(archive);

    // The proof: the archive read back, every file's checksum compared with the manifest's, and the
    // game's check on its data files and the names of the rest.
    const auto staged = MakeStage(FOptions.Output, FOutcome.Folder + ".zip", FWritten);
    if (!staged)
        return Fail(TWhy::CannotMakeStage, FOptions.Output);
    const std::string* stage = &staged->Path;
    // Keys are the archive names, so every file entry read back can be matched to its manifest
    // entry and hash.
    std::map<std::string, const TReleaseFile*> expected;
    for (const TReleaseFile& file : FOutcome.Files)
        expected[FOutcome.Folder + "/" + file.Path] = &file;
    TShipProblem problem;
    std::size_t seen = 0;
    TWritten scratch; // removed whatever happens
    const std::string prefix = FOutcome.Folder + "/";
    // Only files directly in the game folder whose names end in .ldb, .lmt, .lmu or .ini, in any
    // letter case, are read back with their bytes; the check needs nothing else's contents.
    auto isData = [&](const std::string& name) {
        const std::string lower = Lower(name);
        return lower.find('/', prefix.size()) == std::string::npos &&
               (EndsWith(lower, ".ldb") || EndsWith(lower, ".lmt") || EndsWith(lower, ".lmu") ||
                EndsWith(lower, ".ini"));
    };
    const TStatus read = ReadArchive(archive, isData, MaxGameDataFileBytes, [&](TArchiveEntry&& entry) {
        if (entry.Name.rfind(prefix, 0) != 0) {
            problem = TShipProblem::Of(TWhy::ArchiveOutside, entry.Name);
            return false;
        }
        // entry.Folder is subtracted as a count, so a folder entry loses its trailing '/':
        // "Game/CharSet/" becomes "Game/CharSet".
        const std::string path = Join(*stage, entry.Name.substr(0, entry.Name.size() - entry.Folder));
        if (entry.Folder) {
            const TStatus made = MakeFolder(path);
            if (made.IsOk())
                scratch.Folder(path);
            else
                problem = TShipProblem::Of(TWhy::CannotMake, made);
            return made.IsOk();
        }
        // Folder entries were handled above; a file entry must be one the release listed.
        const auto file = expected.find(entry.Name);
        if (file == expected.end()) {
            problem = TShipProblem::Of(TWhy::ArchiveUnlisted, entry.Name);
            return false;
        }
        // `seen` counts the listed files met, so an archive lacking one fails the comparison with
        // expected.size() below.
        ++seen;
        if (entry.Sha256 != file->second->Sha256) {
            problem = TShipProblem::Of(TWhy::ChangedWhileWritten, file->second->Source);
            return false;
        }
        // The check needs the data files' bytes and the other files' names only.
        const TStatus made = CreateScratchFile(path, entry.Bytes ? *entry.Bytes : std::string());
        if (made.IsOk())
            scratch.File(path);
        else
            problem = TShipProblem::Of(TWhy::CannotWrite, made);
        return made.IsOk();
    });
    if (!read.IsOk())
        return Fail(TWhy::ArchiveUnreadable, read);
    if (problem)
        return Fail(std::move(problem));
    if (seen != expected.size())
        return Fail(TWhy::ArchiveShort);
    // The copy read back lies below `Game/` in the stage, as the archive holds it.
    if (!Prove(Join(*stage, FOutcome.Folder), ReleaseWindows))
        return false;
    // The scratch copies go first, so the stage can be removed as an empty folder.
    scratch.Undo();
    // The zip is in place and proven: an empty stage that will not go holds nothing of the user's, and
    // failing the release for it would take the finished zip away again (a stage that keeps its marker
    // goes with the next release).
    if (RemoveStageMarker(*staged)) {
        [[maybe_unused]] const TStatus removed = RemoveEmptyFolder(*stage);
    }
    // The counts are the archive writer's, not the release list's.
    FOutcome.Targets.push_back({ReleaseWindows, archive, written.Files, written.Bytes});
    return true;
}

bool TReleaser::Run() {
    // At least one target is needed, and no bits outside ReleaseAll.
    if (FOptions.Targets == 0 || (FOptions.Targets & ~unsigned{ReleaseAll}))
        return Fail(TWhy::NoTarget);
    if (FOptions.Output.empty())
        return Fail(TWhy::NoOutput);
    // Without the trailing delimiter, ExtractFileName gives the game folder's name: "/games/Hero/"
    // gives "Hero".
    FFolder = ExcludeTrailingPathDelimiter(FFolder);
    // A converter of its own: the release may run on a thread of its own.
    FCodePage = std::make_unique<TCodePage>(FSettings.CodePage);
    FOutcome.Folder = ExtractFileName(FFolder);
    if (!IsValidUtf8(FOutcome.Folder))
        FOutcome.Folder = FCodePage->ToUtf8(FOutcome.Folder);
    // An output inside the project would end up in the project's own listing and so in later
    // releases.
    if (LiesInside(FOptions.Output, FFolder))
        return Fail(TWhy::OutputInsideProject);

    // Nothing is written where something of the name is already: the user removes an old release.
    const std::string manifest =
        Join(FOptions.Output, FOptions.JsonManifest ? "RELEASE.json" : "RELEASE.txt");
    std::vector<std::string> planned{manifest};
    if (FOptions.Targets & ReleaseWindows)
        planned.push_back(Join(FOptions.Output, FOutcome.Folder + ".zip"));
    if (FOptions.Targets & ReleaseWeb)
        planned.push_back(Join(FOptions.Output, "web/" + FOutcome.Folder));
    if (FOptions.Targets & ReleaseEasyRpg)
        planned.push_back(Join(FOptions.Output, "easyrpg/" + FOutcome.Folder));
    // Each planned name is looked for in any letter case; a link of that name counts as taken as
    // well.
    for (const std::string& path : planned)
        if (!FindEntryNoCase(ExtractFilePath(path), ExtractFileName(path)).has_value() &&
            !IsSymbolicLink(path))
            continue;
        else
            return Fail(TWhy::Exists, path);

    TCheckOptions checkOptions = FOptions.Check;
    checkOptions.WantUnused = true;
    Progress("check", 0, 0);
    FOutcome.Check = CheckGameFolder(FFolder, FSettings, checkOptions);
    const TGameCheck& check = FOutcome.Check;
    // A cancel during the check, or just after it, ends the run before anything is written.
    if (check.Data.Cancelled || Cancelled())
        return Fail(TWhy::Cancelled);
    if (!check.Data.Damages.empty()) {
        TShipProblem damaged = TShipProblem::Of(TWhy::DataDamaged);
        damaged.Damage = check.Data.Damages.front();
        return Fail(std::move(damaged));
    }
    if (!Collect())
        return false;
    // Collect fills Missing, so this test has to come after it.
    if (!FOutcome.Missing.empty() && !FOptions.AllowMissing) {
        TShipProblem missing = TShipProblem::Of(TWhy::MissingFiles, FOutcome.Missing.front());
        missing.Count = FOutcome.Missing.size();
        return Fail(std::move(missing));
    }
    if (!Checksums())
        return false;
    // Taken after Checksums, so the stamp covers the files as they were hashed.
    FStamp = NewestChange(FOutcome.Files, FIni);

    if (!EnsureFolder(FOptions.Output, FWritten, FOutcome.Problem))
        return false;
    // What killed releases into this folder left half written.
    for (const std::string& parent :
         {FOptions.Output, Join(FOptions.Output, "web"), Join(FOptions.Output, "easyrpg")})
        RemoveDeadStages(parent);
    // The zip first, then the folders. A failure at any target returns at once, and FWritten then
    // takes away the targets already written.
    if ((FOptions.Targets & ReleaseWindows) && !WriteZipTarget())
        return false;
    for (const unsigned target : {ReleaseWeb, ReleaseEasyRpg})
        if ((FOptions.Targets & target) && !WriteFolderTarget(target))
            return false;
    FOutcome.Manifest = manifest;
    const std::string text =
        FOptions.JsonManifest ? ReleaseManifestJson(FOutcome) : FormatReleaseManifest(FOutcome);
    // The manifest is written last and with CreateFileContents, so it exists only once every
    // target is proven; Keep follows it.
    if (const TStatus made = CreateFileContents(manifest, text); !made.IsOk())
        return Fail(TWhy::CannotWrite, made);
    FWritten.Keep();
    FOutcome.Done = true;
    return true;
}

// One level of the web player's index: files and folders by key.
struct TIndexFolder {
    std::string Name;
    std::map<std::string, std::string> Files;
    std::map<std::string, TIndexFolder> Folders;
};

// The values are gathered in a sorted map first, so the keys come out in order. Folders are filled
// after files, so a folder replaces a file of the same key. "_dirname" is set last and replaces
// any entry of that key.
bool AppendIndex(std::string& out, const TIndexFolder& folder, bool top) {
    // Keys in order, as one object: a key met as a file and as a folder keeps the folder, the later one
    // in the player's tool's walk.
    std::map<std::string, std::string> values;
    for (const auto& [key, name] : folder.Files)
        values[key] = JsonString(name);
    for (const auto& [key, sub] : folder.Folders) {
        std::string nested;
        AppendIndex(nested, sub, false);
        values[key] = nested;
    }
    if (!top)
        values["_dirname"] = JsonString(folder.Name);
    out += '{';
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first)
            out += ',';
        first = false;
        out += JsonString(key) + ":" + value;
    }
    out += '}';
    return true;
}

} // namespace

std::uint64_t TReleaseOutcome::Bytes() const {
    std::uint64_t bytes = 0;
    for (const TReleaseFile& file : Files)
        bytes += file.Size;
    return bytes;
}

// A value with more than one bit set, or none, gives "all".
std::string_view ReleaseTargetName(unsigned target) {
    switch (target) {
    case ReleaseWindows:
        return "windows";
    case ReleaseWeb:
        return "web";
    case ReleaseEasyRpg:
        return "easyrpg";
    default:
        return "all";
    }
}

// Keys are NFKC lower case. Below the top folder the extension is dropped except for .ini and .po:
// "CharSet/Hero.PNG" has the key "hero". At the top, "RPG_RT.ldb" keeps "rpg_rt.ldb", but
// "ExFont.png" becomes "exfont".
std::optional<std::string> WebIndexKey(const std::string& name, bool top) {
    auto key = LowerCaseNfkc(name);
    if (!key)
        return std::nullopt;
    const std::size_t dot = key->rfind('.');
    const std::string base = dot == std::string::npos ? *key : key->substr(0, dot);
    if (top || EndsWith(*key, ".ini") || EndsWith(*key, ".po"))
        return base == "exfont" ? std::string("exfont") : *key;
    return base;
}

// Each path is walked part by part: folders are keyed lower case and the last spelling seen
// becomes Name, and the last part is filed under its key. Files arrive in path order, so of
// "Hero.bmp" and "Hero.png" the later one, png, keeps the key "hero".
std::optional<std::string> WebIndexJson(const std::vector<std::string>& paths, const std::string& date) {
    // The player's tool looks four levels deep: the game's folder and three below it.
    constexpr int Levels = 4;
    TIndexFolder root;
    for (const std::string& path : paths) {
        TIndexFolder* at = &root;
        std::size_t start = 0;
        int level = 1;
        for (;;) {
            const std::size_t slash = path.find('/', start);
            const std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // A part of that name ends the walk, so it never enters the index, whether file or
            // folder.
            if (part == "_dirname")
                break; // the key the index keeps for itself
            if (slash == std::string::npos) {
                const auto key = WebIndexKey(part, at == &root);
                if (!key)
                    return std::nullopt;
                at->Files[*key] = part;
                break;
            }
            // "a/b/c/d.png" reaches level 4 and is indexed; "a/b/c/d/e.png" reaches 5 at "d" and
            // is dropped from the index, though it still ships.
            if (++level > Levels)
                break;
            const auto key = LowerCaseNfkc(part);
            if (!key)
                return std::nullopt;
            at = &at->Folders[*key];
            at->Name = part;
            start = slash + 1;
        }
    }
    std::string out = "{\"cache\":";
    AppendIndex(out, root, true);
    // The result is {"cache":{...},"metadata":{"date":...,"version":2}}.
    out += ",\"metadata\":{\"date\":" + JsonString(date) + ",\"version\":2}}";
    return out;
}

std::string FormatReleaseManifest(const TReleaseOutcome& outcome) {
    std::string out = "Release of " + outcome.Folder + "\n\nTargets\n";
    for (const TReleaseTargetWritten& target : outcome.Targets) {
        out += "  " + std::string(ReleaseTargetName(target.Target)) + ": " + target.Path + " (" +
               std::to_string(target.Files) + " files, " + std::to_string(target.Bytes) + " bytes)\n";
        // The web target holds only the game, so the manifest tells what must be put beside it.
        if (target.Target == ReleaseWeb)
            out += "    add EasyRPG Player's web program files (index.html, easyrpg-player.js, "
                   "easyrpg-player.wasm) beside the game's folder as its web player expects; they are not "
                   "part of the release\n";
    }
    out += "  each checked again after it was written, with no run-time package" +
           std::string(outcome.FullPackage ? "" : " but the project's") + ": nothing missing" +
           (outcome.Missing.empty() ? "" : " but the files listed as missing") + "\n";
    out += "  FullPackageFlag=" + std::string(outcome.FullPackage ? "1" : "0") + "\n";
    out += "\nShipped: " + std::to_string(outcome.Files.size()) + " files, " +
           std::to_string(outcome.Bytes()) + " bytes (SHA-256, size, file, from)\n";
    for (const TReleaseFile& file : outcome.Files) {
        out +=
            file.Sha256 + "  " + std::to_string(file.Size) + "  " + file.Path + "  " + SourceName(file.From);
        // Only package files show where they came from, since their sources lie outside the
        // project.
        if (file.From == TReleaseSource::RuntimePackage)
            out += " " + file.Source;
        out += "\n";
    }
    if (!outcome.Missing.empty()) {
        out += "\nMissing (released without them): " + std::to_string(outcome.Missing.size()) + "\n";
        for (const std::string& name : outcome.Missing)
            out += "  " + name + "\n";
    }
    out += "\nLeft out: " + std::to_string(outcome.LeftOut.size()) + "\n";
    for (const TLeftOut& left : outcome.LeftOut)
        out += "  " + left.Path + "  (" + left.Why + ")\n";
    return out;
}

std::string ReleaseManifestJson(const TReleaseOutcome& outcome) {
    std::string out = "{\n  \"folder\": " + JsonString(outcome.Folder) + ",\n  \"targets\": [";
    for (std::size_t i = 0; i < outcome.Targets.size(); ++i) {
        const TReleaseTargetWritten& target = outcome.Targets[i];
        out += std::string(i ? "," : "") +
               "\n    {\"target\": " + JsonString(ReleaseTargetName(target.Target)) +
               ", \"path\": " + JsonString(target.Path) + ", \"files\": " + std::to_string(target.Files) +
               ", \"bytes\": " + std::to_string(target.Bytes) + "}";
    }
    out += "\n  ],\n  \"full_package\": " + std::string(outcome.FullPackage ? "true" : "false") +
           ",\n  \"files\": [";
    for (std::size_t i = 0; i < outcome.Files.size(); ++i) {
        const TReleaseFile& file = outcome.Files[i];
        out += std::string(i ? "," : "") + "\n    {\"path\": " + JsonString(file.Path) +
               ", \"size\": " + std::to_string(file.Size) + ", \"sha256\": " + JsonString(file.Sha256) +
               ", \"from\": " + JsonString(SourceName(file.From)) +
               ", \"source\": " + JsonString(file.Source) + "}";
    }
    out += "\n  ],\n  \"missing\": [";
    for (std::size_t i = 0; i < outcome.Missing.size(); ++i)
        out += std::string(i ? ", " : "") + JsonString(outcome.Missing[i]);
    out += "],\n  \"left_out\": [";
    for (std::size_t i = 0; i < outcome.LeftOut.size(); ++i)
        out += std::string(i ? "," : "") + "\n    {\"path\": " + JsonString(outcome.LeftOut[i].Path) +
               ", \"why\": " + JsonString(outcome.LeftOut[i].Why) + "}";
    out += "\n  ]\n}\n";
    return out;
}

TReleaseOutcome MakeRelease(const TProjectInfos& project, const TReleaseOptions& options) {
    return MakeFolderRelease(project.GetPath(), CheckSettingsOf(project), options);
}

// Run leaves Done false on failure. The releaser's FWritten removes all output once it goes out of
// scope here, so the targets it had recorded are cleared as well.
TReleaseOutcome MakeFolderRelease(const std::string& folder, const TCheckSettings& settings,
                                  const TReleaseOptions& options) {
    TReleaseOutcome outcome;
    TReleaser releaser(folder, settings, options, outcome);
    if (!releaser.Run()) {
        outcome.Done = false;
        outcome.Targets.clear();
    }
    return outcome;
}

} // namespace keldrin

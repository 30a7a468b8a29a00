// The check's report in its two views, built side by side from one result: the text for a person and
// the JSON for scripts. The words of both live here; the record and field words come from the reader.
#include "game/GameCheck.h"

#include <algorithm>
#include <ostream>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "formats/JsonWriter.h"

namespace keldrin {

// Unknown, and any value outside the enum, falls through to the last return. The same words feed
// the text report and the JSON "edition" field.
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

namespace {

// This caps how many use sites each file lists in the text report; the remaining uses are summed
// in one line.
constexpr std::size_t PlacesShown = 3;

// A folder heading is written whenever a file's kind differs from the previous file's. Files are
// therefore grouped only if `files` is already ordered by kind; otherwise a kind gets several
// headings. The optional starts empty, so the first file always gets a heading. The " -> " path is
// added only when withPath is set and Found.Root names a package.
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
        // With 5 uses, three "used at" lines are written, then "and 2 more places"; with 4 uses
        // the last line is "and 1 more place".
        for (std::size_t i = 0; i < file->Uses.size() && i < PlacesShown; ++i)
            out += "      used at " + check.Data.Where(check.Data.References[file->Uses[i]]).Text() + "\n";
        if (file->Uses.size() > PlacesShown)
            out += "      and " + std::to_string(file->Uses.size() - PlacesShown) + " more place" +
                   (file->Uses.size() - PlacesShown == 1 ? "" : "s") + "\n";
    }
}

// Only exactly 1 takes the singular: "1 map", but "0 maps" and "2 maps".
std::string Count(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Whether a name is written in Japanese script (kana or the common ideographs), as the names of the
// Japanese edition's files are.
bool HasJapaneseScript(std::string_view utf8) {
    // NextUtf8 advances `pos` itself. The ranges are hiragana and katakana (0x3040–0x30FF) and the
    // CJK unified ideographs (0x4E00–0x9FFF), so half-width katakana do not count.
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
    // Only missing files are counted. A name with Japanese script counts as Japanese; otherwise an
    // all-ASCII name counts as Latin. A name with other non-ASCII text, such as accented letters,
    // counts as neither.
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
    // The Japanese hint is tested first, and at most one hint is returned. Example: 3
    // Japanese-named files are missing, with one English package and no Japanese one, which gives
    // "The names of 3 missing files are in Japanese script...". When neither test holds, the empty
    // string adds nothing to the report.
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
    // The number that resolves is the difference between the two counts. For example, 10 missing
    // names with 2 still missing under the better code page read "8 missing names resolve".
    if (check.BetterCodePage != 0)
        out += "Declare code page " + std::to_string(check.BetterCodePage) + ": keldrin encoding \"" +
               check.Project + "\" " + std::to_string(check.BetterCodePage) + " (" +
               Count(check.MissingCount() - check.MissingUnderBetter, "missing name resolves",
                     "missing names resolve") +
               " under it; the game declares none, and code page " + std::to_string(check.CodePage) +
               " is this system's)\n";
    out += check.Project + "\n";
    // Names that mean silence (or a system font) name no file: they are not counted.
    std::size_t files = 0, references = 0;
    // The reference count sums the uses of the counted files only.
    for (const TNamedFile& file : check.Files)
        if (file.Found.How != TResolution::None) {
            ++files;
            references += file.Uses.size();
        }
    out += std::string("RPG Maker ") + (check.Data.Is2003 ? "2003" : "2000") + " game, code page " +
           std::to_string(check.CodePage) + ", " +
           Count(static_cast<std::size_t>(check.Data.MapsRead), "map", "maps") + " read, " +
           Count(references, "reference", "references") + " to " + Count(files, "file", "files") + "\n";
    if (check.Packages.empty())
        out += "Run-time package: none found\n";
    // Each package shows how many files were resolved to its index. Editions is indexed in step
    // with Packages, so it needs an entry for every package.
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
    // IsMissing is tested first, so a run-time-package file that counts as missing (as under
    // FullPackage) is listed only once, among the missing.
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
    // Under FullPackage, missing files show their path, so a file found only in a package still
    // shows where it was found; the separate run-time-only section is then left out.
    AppendFiles(out, check, missing, check.FullPackage);
    if (!runtimeOnly.empty() && !check.FullPackage) {
        out += "\nFound only in the run-time package: " + Count(runtimeOnly.size(), "file", "files") + "\n";
        AppendFiles(out, check, runtimeOnly, true);
    }
    if (!check.Refused.empty()) {
        out += "\nNot taken from the run-time package (" + std::to_string(check.Refused.size()) + "):\n";
        for (const TPackageRefusal& refused : check.Refused)
            out += "  " + refused.Text() + "\n";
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
            // Names are joined with " and ", each prefixed with the folder and "/" unless the
            // folder is empty. For example, folder "Picture" with "a.png" and "A.png" gives
            // "Picture/a.png and Picture/A.png".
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
    // Passed() decides the verdict. The failure line always counts the missing files and adds the
    // damaged data files only when there are any.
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

// These are the JSON values of "resolution"; Missing, and any value outside the enum, reads
// "missing".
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

// The result is written through Raw(), so it must be a complete JSON value, like the "null" it
// alternates with below; it is therefore never empty.
std::string Quoted(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

// This writes only the array; the caller writes the key first.
void WriteStrings(TJsonWriter& json, const std::vector<std::string>& texts) {
    json.BeginArray();
    for (const std::string& text : texts)
        json.String(text);
    json.EndArray();
}

} // namespace

// One object is written, followed by Line(). "code_page_hint" appears only when a better code page
// was found, and a place's event, page and command fields appear only when nonzero.
void WriteCheckJson(const TGameCheck& check, std::ostream& out) {
    TJsonWriter json(out);
    json.BeginObject();
    json.Key("project").String(check.Project);
    json.Key("engine").Int(check.Data.Is2003 ? 2003 : 2000);
    json.Key("code_page").Int(check.CodePage);
    // Names missing under the locale's code page that resolve under the guessed one.
    if (check.BetterCodePage != 0) {
        json.Key("code_page_hint").BeginObject();
        json.Key("code_page").Int(check.BetterCodePage);
        json.Key("missing_under_it").Int(static_cast<std::int64_t>(check.MissingUnderBetter));
        json.EndObject();
    }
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
        // A missing data file has no byte position, so its offset is null rather than a number.
        if (damage.Missing)
            json.Key("offset").Null();
        else
            json.Key("offset").Int(static_cast<std::int64_t>(damage.Offset));
        json.Key("message").String(damage.Text());
        json.EndObject();
    }
    json.EndArray();
    json.Key("refused").BeginArray();
    for (const TPackageRefusal& refused : check.Refused)
        json.String(refused.Text());
    json.EndArray();
    // Each file's resolution and path, escaped once for all the references to it.
    std::vector<std::string> resolution(check.Files.size()), path(check.Files.size());
    // References reach these through check.FileOf[i], so FileOf needs an entry for every
    // reference. Files resolved as None or Missing get a null path.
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
        // "name" is the decoded text; "name_bytes" keeps the stored bytes in hex, so names that do
        // not decode can still be matched.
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
    // The cache is indexed by reference.Name. An empty `hex` marks an unfilled slot, since a
    // filled one holds at least the two quote marks.
    std::vector<std::pair<std::string, std::string>> names(check.Data.Names.Size());
    // `place` and `text` are declared once and refilled for each reference by Where() and Text().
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
        // The first call closes "place", the second closes the reference object.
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
    // The closing summary repeats the counts the text report's verdict is based on.
    json.Key("missing_count").Int(static_cast<std::int64_t>(check.MissingCount()));
    json.Key("passed").Bool(check.Passed());
    json.EndObject();
    json.Line();
}

} // namespace keldrin

// The game's data as the check needs it: the files each database record and event refers to, and where.
#include "game/GameData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <functional>
#include <span>
#include <thread>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/TwoThreads.h"
#include "game/LcfReader.h"

namespace keldrin {

using lcf::ELcfDamaged;
using lcf::ForEachChunk;
using lcf::ForEachRecord;
using lcf::IntOf;
using lcf::TReader;

namespace {

constexpr std::array<std::string_view, AssetKindCount> Folders = {
    "Backdrop", "Battle", "Battle2",  "BattleCharSet", "BattleWeapon", "CharSet",  "ChipSet",
    "FaceSet",  "Frame",  "GameOver", "Monster",       "Music",        "Panorama", "Picture",
    "Sound",    "System", "System2",  "Title",         "Movie",        "Font",
};

} // namespace

std::string_view AssetFolder(TAssetKind kind) {
    return Folders[static_cast<std::size_t>(kind)];
}

std::optional<TAssetKind> AssetKindOfFolder(std::string_view folder) {
    for (std::size_t i = 0; i < Folders.size(); ++i)
        if (EqualsNoCaseAscii(Folders[i], folder))
            return static_cast<TAssetKind>(i);
    return std::nullopt;
}

bool IsAudioKind(TAssetKind kind) {
    return kind == TAssetKind::Music || kind == TAssetKind::Sound;
}

const std::vector<std::string_view>& AssetExtensions(TAssetKind kind) {
    // The players' order: the first that exists is taken.
    static const std::vector<std::string_view> Images = {".bmp", ".png", ".xyz"};
    static const std::vector<std::string_view> Music = {".opus", ".oga",  ".ogg", ".wav",
                                                        ".mid",  ".midi", ".mp3", ".wma"};
    static const std::vector<std::string_view> Sound = {".opus", ".oga", ".ogg", ".wav", ".mp3", ".wma"};
    // Whether the editors store a movie's extension is not known: the name as it stands comes first.
    static const std::vector<std::string_view> Movie = {"", ".avi", ".mpg"};
    static const std::vector<std::string_view> Font = {".fon", ".fnt", ".bdf",   ".ttf",
                                                       ".ttc", ".otf", ".woff2", ".woff"};
    switch (kind) {
    case TAssetKind::Font:
        return Font;
    case TAssetKind::Music:
        return Music;
    case TAssetKind::Sound:
        return Sound;
    case TAssetKind::Movie:
        return Movie;
    default:
        return Images;
    }
}

std::string MapFileName(std::int32_t id) {
    char name[32];
    std::snprintf(name, sizeof name, "Map%04d.lmu", static_cast<int>(id));
    return name;
}

std::string TUsePlace::Text() const {
    std::string text;
    Text(text);
    return text;
}

void TUsePlace::Text(std::string& text) const {
    text.assign(File).push_back(':');
    auto number = [&](std::int32_t value) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text.append(digits, static_cast<std::size_t>(end - digits));
    };
    auto next = [&] { text += text.back() == ':' ? " " : ", "; };
    auto named = [&](std::string_view what, std::int32_t id, std::string_view name) {
        next();
        text.append(what).push_back(' ');
        number(id);
        if (!name.empty())
            text.append(" \"").append(name).push_back('"');
    };
    if (!Record.empty()) {
        if (Id != 0 || Record == "map") {
            named(Record, Id, Name);
        } else {
            next();
            text += Record;
        }
    }
    if (EventId != 0)
        named("event", EventId, EventName);
    if (Page != 0) {
        next();
        text += "page ";
        number(Page);
    }
    if (Command != 0) {
        next();
        text += "command ";
        number(Command);
        text.append(" (").append(Field).push_back(')');
    } else if (!Field.empty()) {
        next();
        text += Field;
    }
}

std::uint32_t TTextPool::Add(std::string_view text) {
    // Blocks of 64 KiB; a longer text gets a block of its own, so the free room of the last stays.
    constexpr std::size_t BlockBytes = 64 * 1024;
    const char* at = nullptr;
    if (text.size() > BlockBytes / 4) {
        FBlocks.push_back(std::make_unique<char[]>(text.size()));
        at = FBlocks.back().get();
    } else {
        if (text.size() > FLeft) {
            FBlocks.push_back(std::make_unique<char[]>(BlockBytes));
            FFree = FBlocks.back().get();
            FLeft = BlockBytes;
        }
        at = FFree;
        FFree += text.size();
        FLeft -= text.size();
    }
    std::copy(text.begin(), text.end(), const_cast<char*>(at));
    FTexts.emplace_back(at, text.size());
    return static_cast<std::uint32_t>(FTexts.size() - 1);
}

std::uint32_t TGameData::NameIndex(std::string_view name) {
    if (const auto known = FNameIndex.find(name); known != FNameIndex.end())
        return known->second;
    const std::uint32_t index = Names.Add(name);
    FNameIndex.emplace(Names[index], index);
    return index;
}

std::uint16_t TGameData::WordIndex(std::string_view word) {
    if (word.empty())
        return 0;
    if (const auto known = FWordIndex.find(word); known != FWordIndex.end())
        return known->second;
    // The words are the program's own, a few dozen: the table never fills.
    if (Words.size() > 0xFFFF)
        return 0;
    Words.push_back(word);
    const auto index = static_cast<std::uint16_t>(Words.size() - 1);
    FWordIndex.emplace(word, index);
    return index;
}

void TGameData::DoneReading() {
    std::unordered_map<std::string_view, std::uint32_t>().swap(FNameIndex);
}

TUsePlace TGameData::Where(const TAssetReference& reference) const {
    TUsePlace place;
    Where(reference, place);
    return place;
}

void TGameData::Where(const TAssetReference& reference, TUsePlace& place) const {
    const TPlaceContext& context = Contexts.at(reference.Context);
    place.File = Texts[context.File];
    place.Record = Words[context.Record];
    place.Id = context.Id;
    place.Name = Texts[context.Name];
    place.EventId = context.EventId;
    place.EventName = Texts[context.EventName];
    place.Page = context.Page;
    place.Command = reference.Command;
    place.Field = Words[reference.Field];
}

void TGameData::Append(TGameData&& other) {
    MapsRead += other.MapsRead;
    Commands.Maniacs += other.Commands.Maniacs;
    Commands.DynRpg += other.Commands.DynRpg;
    Commands.Rpg2003 += other.Commands.Rpg2003;
    Cancelled = Cancelled || other.Cancelled;
    const auto contexts = static_cast<std::uint32_t>(Contexts.size());
    std::vector<std::uint32_t> texts(other.Texts.Size()), names(other.Names.Size());
    std::vector<std::uint16_t> words(other.Words.size());
    for (std::uint32_t i = 0; i < texts.size(); ++i)
        texts[i] = Texts.Add(other.Texts[i]);
    for (std::uint32_t i = 0; i < names.size(); ++i)
        names[i] = NameIndex(other.Names[i]);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = WordIndex(other.Words[i]);
    for (TPlaceContext context : other.Contexts) {
        context.File = texts[context.File];
        context.Name = texts[context.Name];
        context.EventName = texts[context.EventName];
        context.Record = words[context.Record];
        Contexts.push_back(context);
    }
    for (TAssetReference reference : other.References) {
        reference.Name = names[reference.Name];
        reference.Context += contexts;
        reference.Field = words[reference.Field];
        References.push_back(reference);
    }
    Damages.insert(Damages.end(), std::make_move_iterator(other.Damages.begin()),
                   std::make_move_iterator(other.Damages.end()));
    other = TGameData();
}

std::string TDataDamage::Text() const {
    if (Missing)
        return File + ": " + What;
    return File + ": damaged at byte " + std::to_string(Offset) + ": " + What;
}

namespace {

// Gathers the references of one file, with the place being read.
class TCollector {
public:
    TCollector(TGameData& data, const TCodePage& codePage, TUsePlace place)
        : FData(data), FCodePage(codePage), FPlace(std::move(place)) {}

    // The context being read, to be changed: the next reference starts a new one.
    TUsePlace& Place() {
        FFresh = true;
        return FPlace;
    }
    const TUsePlace& CurrentPlace() const { return FPlace; }
    // The command being read (0: none).
    void SetCommand(std::int32_t command) { FCommand = command; }
    std::string Decode(std::string_view bytes) const { return FCodePage.ToUtf8(bytes); }

    // Most events name no file: their names are decoded only for those that do.
    void SetEventName(std::string_view raw) {
        FPlace.EventName.clear();
        FEventName = raw;
        FFresh = true;
    }

    // A name that is empty means "nothing" for every kind.
    void Add(TAssetKind kind, std::string_view name, std::string_view field) {
        if (name.empty())
            return;
        if (!FEventName.empty()) {
            FPlace.EventName = Decode(FEventName);
            FEventName = {};
        }
        if (FFresh || !FHasContext) {
            FData.Contexts.push_back(Compact(FPlace));
            FFresh = false;
            FHasContext = true;
        }
        TAssetReference reference;
        reference.Name = FData.NameIndex(name);
        reference.Context = static_cast<std::uint32_t>(FData.Contexts.size() - 1);
        reference.Command = FCommand;
        reference.Field = FData.WordIndex(field);
        reference.Kind = kind;
        FData.References.push_back(reference);
    }

    // A sound or music record: an absent name is "(OFF)", silence.
    void AddAudio(TAssetKind kind, TReader record, std::string_view field) {
        ForEachChunk(record, false, [&](std::int32_t id, TReader& chunk) {
            if (id == 0x01) {
                const std::string_view name = chunk.Bytes(chunk.Remaining());
                if (name != "(OFF)")
                    Add(kind, name, field);
            }
        });
    }

    TGameData& Data() { return FData; }

private:
    // The place as kept: each text is added once while it stays the same from one context to the next.
    TPlaceContext Compact(const TUsePlace& place) {
        auto text = [&](const std::string& now, std::string& last, std::uint32_t& index) {
            if (!FHasContext || now != last) {
                index = FData.Texts.Add(now);
                last = now;
            }
            return index;
        };
        TPlaceContext context;
        context.File = text(place.File, FLastFile, FFileText);
        context.Name = text(place.Name, FLastName, FNameText);
        context.EventName = text(place.EventName, FLastEventName, FEventNameText);
        context.Id = place.Id;
        context.EventId = place.EventId;
        context.Page = place.Page;
        context.Record = FData.WordIndex(place.Record);
        return context;
    }

    TGameData& FData;
    const TCodePage& FCodePage;
    TUsePlace FPlace;
    bool FFresh = true;
    bool FHasContext = false; // a context of this file was kept
    std::string FLastFile, FLastName, FLastEventName;
    std::uint32_t FFileText = 0, FNameText = 0, FEventNameText = 0;
    std::int32_t FCommand = 0;
    std::string_view FEventName; // not yet decoded
};

std::string_view Whole(TReader& chunk) {
    return chunk.Bytes(chunk.Remaining());
}

// A move route's byte stream: codes, with arguments for four of them. `inCommand`: packed into the
// parameters of "set move route", else an event page's own route.
void ReadMoveRoute(TReader stream, TCollector& out, bool inCommand) {
    while (!stream.AtEnd()) {
        const std::int32_t code = stream.Int();
        switch (code) {
        case 32: // switch on, off
        case 33:
            stream.Int();
            break;
        case 34: { // change graphic
            const std::string_view name = stream.String();
            stream.Int();
            out.Add(TAssetKind::CharSet, name,
                    inCommand ? "set move route: change graphic" : "move route: change graphic");
            break;
        }
        case 35: { // play sound effect
            const std::string_view name = stream.String();
            stream.Int();
            stream.Int();
            stream.Int();
            if (name != "(OFF)")
                out.Add(TAssetKind::Sound, name,
                        inCommand ? "set move route: play sound effect" : "move route: play sound effect");
            break;
        }
        default:
            break;
        }
    }
}

struct TCommandName {
    std::int32_t Code;
    TAssetKind Kind;
    std::string_view Field;
};

// The event commands that name a file in their string.
constexpr TCommandName NamingCommands[] = {
    {10130, TAssetKind::FaceSet, "show face graphic"},
    {10630, TAssetKind::CharSet, "change actor graphic"},
    {10640, TAssetKind::FaceSet, "change actor face"},
    {10650, TAssetKind::CharSet, "change vehicle graphic"},
    {10660, TAssetKind::Music, "change system BGM"},
    {10670, TAssetKind::Sound, "change system sound"},
    {10680, TAssetKind::System, "change system graphic"},
    {11110, TAssetKind::Picture, "show picture"},
    {11510, TAssetKind::Music, "play BGM"},
    {11550, TAssetKind::Sound, "play sound effect"},
    {11560, TAssetKind::Movie, "play movie"},
    {11720, TAssetKind::Panorama, "change panorama"},
    {13210, TAssetKind::Backdrop, "change battle backdrop"},
};

// The Maniacs Patch's codes, and those RPG Maker 2003 added (call common event, force flee, combos,
// classes, battle commands; the load menu, quitting, the battle mode, the full screen, the video options).
constexpr std::int32_t FirstManiacsCode = 3001, LastManiacsCode = 3999;
constexpr bool IsRpg2003Code(std::int32_t code) {
    return (code >= 1005 && code <= 1009) || (code >= 5001 && code <= 5005);
}
constexpr std::int32_t CommentCode = 12410;
constexpr std::int32_t ManiacsStringPicture = 3007;

// The Maniacs Patch's string picture: its string holds parts each led by a byte that says how to take
// it (1 as written, 2 and 3 from a variable): the text, the System graphic and the font.
void ReadStringPicture(std::string_view text, TCollector& out) {
    std::string_view parts[4];
    char modes[4] = {};
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size() && count < 4;) {
        if (text[pos] < 1 || text[pos] > 3) {
            ++pos;
            continue;
        }
        const std::size_t next = text.find_first_of(std::string_view("\x01\x02\x03", 3), pos + 1);
        modes[count] = text[pos];
        parts[count++] = text.substr(pos + 1, next == std::string_view::npos ? next : next - pos - 1);
        pos = next == std::string_view::npos ? text.size() : next;
    }
    if (count >= 2 && modes[1] == 1)
        out.Add(TAssetKind::System, parts[1], "string picture: system graphic");
    if (count >= 3 && modes[2] == 1)
        out.Add(TAssetKind::Font, parts[2], "string picture: font");
}

void CountEngineCommand(std::int32_t code, std::string_view text, TEngineCommands& commands) {
    if (code >= FirstManiacsCode && code <= LastManiacsCode)
        ++commands.Maniacs;
    else if (IsRpg2003Code(code))
        ++commands.Rpg2003;
    else if (code == CommentCode && !text.empty() && text.front() == '@')
        ++commands.DynRpg;
}

// An event command list: code, indent, string, parameters, up to the command of code 0.
void ReadCommands(TReader list, TCollector& out) {
    // The place names the command only while its list is read, also when damage ends the reading.
    struct TEndCommand {
        TCollector& Out;
        ~TEndCommand() { Out.SetCommand(0); }
    } endCommand{out};
    std::int32_t index = 0;
    std::string moveBytes;
    while (!list.AtEnd()) {
        const std::int32_t code = list.Int();
        list.Int(); // indent
        const std::string_view text = list.String();
        const std::size_t countAt = list.Offset();
        const std::int32_t count = list.Int();
        // Each parameter takes at least one byte.
        if (count < 0 || static_cast<std::size_t>(count) > list.Remaining())
            throw ELcfDamaged(countAt, "an event command claims " + std::to_string(count) +
                                           " parameters in " + std::to_string(list.Remaining()) + " bytes");
        if (code == 0)
            break;
        ++index;
        out.SetCommand(index);
        CountEngineCommand(code, text, out.Data().Commands);
        // Only the parameters that decide about a name are kept.
        std::int32_t param2 = 0;
        moveBytes.clear();
        bool moveRouteUsable = code == 11330;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t value = list.Int();
            if (i == 2)
                param2 = value;
            if (code == 11330 && i >= 4) {
                if (value < 0 || value > 255)
                    moveRouteUsable = false; // not the packed form: a patched engine's own
                else
                    moveBytes.push_back(static_cast<char>(value));
            }
        }
        if (code == ManiacsStringPicture) {
            ReadStringPicture(text, out);
        } else if (code == 10710) {
            if (param2 == 1)
                out.Add(TAssetKind::Backdrop, text, "start battle");
        } else if (code == 11330) {
            // The packed bytes are not the file's: damage in them says nothing about the file.
            if (moveRouteUsable) {
                try {
                    ReadMoveRoute(TReader(moveBytes), out, true);
                } catch (const ELcfDamaged&) {
                }
            }
        } else {
            for (const TCommandName& naming : NamingCommands)
                if (naming.Code == code) {
                    // Music and sound commands name "(OFF)" for silence.
                    if (!(IsAudioKind(naming.Kind) && text == "(OFF)"))
                        out.Add(naming.Kind, text, naming.Field);
                    break;
                }
        }
    }
}

// Records whose name is chunk 0x01: the place names them while their chunks are read.
void StartRecord(TCollector& out, std::string_view record, std::int32_t id) {
    if (const TUsePlace& now = out.CurrentPlace(); now.Record != record || now.Id != id) {
        TUsePlace& place = out.Place();
        place.Record = record;
        place.Id = id;
        place.Name.clear();
        place.Page = 0;
        place.Command = 0;
    }
}

// How a database field names its file: the chunk is the name, or a sound or music record holding it.
enum class TFieldForm : std::uint8_t { Name, Audio };

// A database field that names a file and needs nothing else of its record.
struct TDatabaseField {
    std::int32_t Record; // the database's top-level chunk of the record kind
    std::int32_t Chunk;
    TAssetKind Kind;
    TFieldForm Form;
    std::string_view Field;
};

constexpr TDatabaseField DatabaseFields[] = {
    {0x0B, 0x03, TAssetKind::CharSet, TFieldForm::Name, "walking graphic"},
    {0x0B, 0x0F, TAssetKind::FaceSet, TFieldForm::Name, "face"},
    {0x0C, 0x10, TAssetKind::Sound, TFieldForm::Audio, "sound effect"},
    {0x0E, 0x02, TAssetKind::Monster, TFieldForm::Name, "battle graphic"},
    {0x10, 0x0F, TAssetKind::Sound, TFieldForm::Audio, "footstep sound"},
    {0x14, 0x02, TAssetKind::ChipSet, TFieldForm::Name, "tileset graphic"},
    {0x16, 0x0B, TAssetKind::CharSet, TFieldForm::Name, "boat graphic"},
    {0x16, 0x0C, TAssetKind::CharSet, TFieldForm::Name, "ship graphic"},
    {0x16, 0x0D, TAssetKind::CharSet, TFieldForm::Name, "airship graphic"},
    {0x16, 0x11, TAssetKind::Title, TFieldForm::Name, "title screen"},
    {0x16, 0x12, TAssetKind::GameOver, TFieldForm::Name, "game over screen"},
    {0x16, 0x13, TAssetKind::System, TFieldForm::Name, "system graphic"},
    {0x16, 0x14, TAssetKind::System2, TFieldForm::Name, "battle system graphic"},
    {0x16, 0x1F, TAssetKind::Music, TFieldForm::Audio, "title music"},
    {0x16, 0x20, TAssetKind::Music, TFieldForm::Audio, "battle music"},
    {0x16, 0x21, TAssetKind::Music, TFieldForm::Audio, "victory music"},
    {0x16, 0x22, TAssetKind::Music, TFieldForm::Audio, "inn music"},
    {0x16, 0x23, TAssetKind::Music, TFieldForm::Audio, "boat music"},
    {0x16, 0x24, TAssetKind::Music, TFieldForm::Audio, "ship music"},
    {0x16, 0x25, TAssetKind::Music, TFieldForm::Audio, "airship music"},
    {0x16, 0x26, TAssetKind::Music, TFieldForm::Audio, "game over music"},
    {0x16, 0x29, TAssetKind::Sound, TFieldForm::Audio, "cursor sound"},
    {0x16, 0x2A, TAssetKind::Sound, TFieldForm::Audio, "decision sound"},
    {0x16, 0x2B, TAssetKind::Sound, TFieldForm::Audio, "cancel sound"},
    {0x16, 0x2C, TAssetKind::Sound, TFieldForm::Audio, "buzzer sound"},
    {0x16, 0x2D, TAssetKind::Sound, TFieldForm::Audio, "battle start sound"},
    {0x16, 0x2E, TAssetKind::Sound, TFieldForm::Audio, "escape sound"},
    {0x16, 0x2F, TAssetKind::Sound, TFieldForm::Audio, "monster attack sound"},
    {0x16, 0x30, TAssetKind::Sound, TFieldForm::Audio, "monster hurt sound"},
    {0x16, 0x31, TAssetKind::Sound, TFieldForm::Audio, "actor hurt sound"},
    {0x16, 0x32, TAssetKind::Sound, TFieldForm::Audio, "evasion sound"},
    {0x16, 0x33, TAssetKind::Sound, TFieldForm::Audio, "monster defeated sound"},
    {0x16, 0x34, TAssetKind::Sound, TFieldForm::Audio, "item use sound"},
    // 0x16's 0x54, the editor's battle-test backdrop, is no file the game loads.
};

// The record kinds read for their files: an array of records named by their chunk 0x01, or the one
// record of the system settings.
struct TDatabaseRecord {
    std::int32_t Chunk;
    std::string_view Name;
    bool Single = false;
};

constexpr TDatabaseRecord DatabaseRecords[] = {
    {0x0B, "actor"},        {0x0C, "skill"},
    {0x0E, "monster"},      {0x0F, "troop"},
    {0x10, "terrain"},      {0x13, "battle animation"},
    {0x14, "chipset"},      {0x16, "system", true},
    {0x19, "common event"}, {0x20, "battler animation"},
};

// What a record's fields that depend on each other leave for its end.
struct TRecordRest {
    std::string Name, Second, Third; // a terrain's backdrop and frames, an animation's sheet, the frame
    std::int32_t Choice = 0, Flag = 0;
};

// The fields that are more than a name: event commands, nested arrays, and names that another field
// switches on or off.
void ReadOtherField(std::int32_t top, std::int32_t id, TReader& data, TCollector& out, TRecordRest& rest) {
    switch (top) {
    case 0x0F: // troop: its battle event pages
        if (id != 0x0B)
            return;
        ForEachRecord(data, [&](std::int32_t page, std::int32_t pageChunk, TReader& pageData) {
            if (out.CurrentPlace().Page != page)
                out.Place().Page = page;
            if (pageChunk == 0x0C)
                ReadCommands(pageData, out);
        });
        out.Place().Page = 0;
        break;
    case 0x10: // terrain: 2003's show either the backdrop or frames, decided at the record's end
        if (id == 0x04)
            rest.Name = Whole(data);
        else if (id == 0x11)
            rest.Choice = IntOf(data);
        else if (id == 0x15)
            rest.Second = Whole(data);
        else if (id == 0x1E)
            rest.Flag = IntOf(data);
        else if (id == 0x1F)
            rest.Third = Whole(data);
        break;
    case 0x13: // battle animation: the sheet's folder depends on the "large" flag
        if (id == 0x02)
            rest.Name = Whole(data);
        else if (id == 0x03)
            rest.Flag = IntOf(data) != 0;
        else if (id == 0x06)
            ForEachRecord(data, [&](std::int32_t, std::int32_t timingChunk, TReader& timing) {
                if (timingChunk == 0x02)
                    out.AddAudio(TAssetKind::Sound, timing, "timing sound effect");
            });
        break;
    case 0x16: // system: the engine, and the screen frame with its switch
        if (id == 0x0A && IntOf(data) == 2003)
            out.Data().Is2003 = true;
        else if (id == 0x63)
            rest.Flag = IntOf(data) != 0;
        else if (id == 0x64)
            rest.Name = Whole(data);
        break;
    case 0x19: // common event
        if (id == 0x16)
            ReadCommands(data, out);
        break;
    case 0x20: // battler animation
        if (id == 0x0A) {
            // A pose is a sheet (kind 0) or a battle animation, which names its own file.
            std::string sheet;
            std::int32_t kind = 0;
            ForEachRecord(
                data,
                [&](std::int32_t, std::int32_t poseChunk, TReader& pose) {
                    if (poseChunk == 0x02)
                        sheet = Whole(pose);
                    else if (poseChunk == 0x04)
                        kind = IntOf(pose);
                },
                [&](std::int32_t) {
                    if (kind == 0)
                        out.Add(TAssetKind::BattleCharSet, sheet, "pose");
                    sheet.clear();
                    kind = 0;
                });
        } else if (id == 0x0B) {
            ForEachRecord(data, [&](std::int32_t, std::int32_t weaponChunk, TReader& weapon) {
                if (weaponChunk == 0x02)
                    out.Add(TAssetKind::BattleWeapon, Whole(weapon), "weapon animation");
            });
        }
        break;
    default:
        break;
    }
}

// The names a record's end decides about (the editor keeps the names of switched-off options).
void EndRecord(std::int32_t top, TCollector& out, TRecordRest& rest) {
    if (top == 0x10) {
        if (rest.Choice == 1) {
            out.Add(TAssetKind::Frame, rest.Second, "frame A");
            if (rest.Flag)
                out.Add(TAssetKind::Frame, rest.Third, "frame B");
        } else {
            out.Add(TAssetKind::Backdrop, rest.Name, "battle backdrop");
        }
    } else if (top == 0x13) {
        out.Add(rest.Flag ? TAssetKind::Battle2 : TAssetKind::Battle, rest.Name, "animation sheet");
    } else if (top == 0x16 && rest.Flag) {
        out.Add(TAssetKind::Frame, rest.Name, "screen frame");
    }
    rest = TRecordRest();
}

void ReadDatabaseChunk(std::int32_t top, TReader& chunk, TCollector& out) {
    const auto record = std::find_if(std::begin(DatabaseRecords), std::end(DatabaseRecords),
                                     [&](const TDatabaseRecord& r) { return r.Chunk == top; });
    if (record == std::end(DatabaseRecords))
        return; // unknown or nameless: skipped by its size
    // The table keeps each kind's fields together.
    const auto first = std::find_if(std::begin(DatabaseFields), std::end(DatabaseFields),
                                    [&](const TDatabaseField& f) { return f.Record == top; });
    const std::span<const TDatabaseField> fields(
        first, std::find_if(first, std::end(DatabaseFields),
                            [&](const TDatabaseField& f) { return f.Record != top; }));
    TRecordRest rest;
    auto field = [&](std::int32_t id, TReader& data) {
        for (const TDatabaseField& f : fields)
            if (f.Chunk == id) {
                if (f.Form == TFieldForm::Audio)
                    out.AddAudio(f.Kind, data, f.Field);
                else
                    out.Add(f.Kind, Whole(data), f.Field);
                return;
            }
        ReadOtherField(top, id, data, out, rest);
    };
    if (record->Single) {
        StartRecord(out, record->Name, 0);
        ForEachChunk(chunk, false, field);
        EndRecord(top, out, rest);
        return;
    }
    // A record's name comes first in its chunks, so it is known when its files are.
    ForEachRecord(
        chunk,
        [&](std::int32_t id, std::int32_t chunkId, TReader& data) {
            StartRecord(out, record->Name, id);
            if (chunkId == 0x01)
                out.Place().Name = out.Decode(Whole(data));
            else
                field(chunkId, data);
        },
        [&](std::int32_t) { EndRecord(top, out, rest); });
}

TUsePlace PlaceIn(const std::string& file) {
    TUsePlace place;
    place.File = file;
    return place;
}

// Runs a reader of one file; damage ends that file's reading and is recorded.
template <typename Fn> void Guarded(const std::string& file, TGameData& data, Fn&& read) {
    try {
        read();
    } catch (const ELcfDamaged& e) {
        data.Damages.push_back({file, e.Offset(), e.what()});
    }
}

} // namespace

void ReadDatabaseBytes(std::string_view bytes, const std::string& file, const TCodePage& codePage,
                       TGameData& data) {
    Guarded(file, data, [&] {
        TCollector out(data, codePage, PlaceIn(file));
        TReader reader(bytes);
        lcf::ExpectHeader(reader, "LcfDataBase", "a database");
        bool system = false;
        // The top level has no end marker: it runs to the end of the file.
        ForEachChunk(reader, false, [&](std::int32_t id, TReader& chunk) {
            system = system || id == 0x16;
            ReadDatabaseChunk(id, chunk, out);
        });
        // Every database holds the system settings; without them the file was cut short.
        if (!system)
            throw ELcfDamaged(bytes.size(), "the system settings are missing: the file is cut short");
    });
}

std::vector<TMapEntry> ReadMapTreeBytes(std::string_view bytes, const std::string& file,
                                        const TCodePage& codePage, TGameData& data) {
    std::vector<TMapEntry> maps;
    Guarded(file, data, [&] {
        TCollector out(data, codePage, PlaceIn(file));
        TReader reader(bytes);
        lcf::ExpectHeader(reader, "LcfMapTree", "a map tree");
        // The map records run to the order list that follows them, so the array has no size of its
        // own: its records are read one by one from the file.
        const std::size_t countAt = reader.Offset();
        const std::int32_t count = reader.Int();
        if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / 2)
            throw ELcfDamaged(countAt, "the map tree claims " + std::to_string(count) + " maps in " +
                                           std::to_string(reader.Remaining()) + " bytes");
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t id = reader.Int();
            StartRecord(out, "map", id);
            std::int32_t type = 0, musicRule = 0, backdropRule = 0;
            std::string backdrop;
            std::optional<TReader> music;
            ForEachChunk(reader, true, [&](std::int32_t chunkId, TReader& chunk) {
                switch (chunkId) {
                case 0x01:
                    out.Place().Name = out.Decode(Whole(chunk));
                    break;
                case 0x04:
                    type = IntOf(chunk);
                    break;
                case 0x0B:
                    musicRule = IntOf(chunk);
                    break;
                case 0x0C:
                    music = chunk;
                    break;
                case 0x15:
                    backdropRule = IntOf(chunk);
                    break;
                case 0x16:
                    backdrop = Whole(chunk);
                    break;
                default:
                    break;
                }
            });
            // The editor keeps a music and a backdrop also when the rule no longer uses them.
            if (musicRule == 2 && music)
                out.AddAudio(TAssetKind::Music, *music, "music");
            if (backdropRule == 2)
                out.Add(TAssetKind::Backdrop, backdrop, "battle backdrop");
            if (type == 1)
                maps.push_back({id, out.CurrentPlace().Name});
        }
        // The display order, the selected map and the start positions: nothing named, but all required.
        const std::size_t orderAt = reader.Offset();
        const std::int32_t order = reader.Int();
        if (order < 0 || static_cast<std::size_t>(order) > reader.Remaining())
            throw ELcfDamaged(orderAt, "the map tree's order claims " + std::to_string(order) + " entries");
        for (std::int32_t i = 0; i < order; ++i)
            reader.Int();
        reader.Int();
        ForEachChunk(reader, true, [](std::int32_t, TReader&) {});
    });
    return maps;
}

void ReadMapBytes(std::string_view bytes, const std::string& file, const TMapEntry& map,
                  const TCodePage& codePage, TGameData& data) {
    Guarded(file, data, [&] {
        TUsePlace place = PlaceIn(file);
        place.Record = "map";
        place.Id = map.Id;
        place.Name = map.Name;
        TCollector out(data, codePage, place);
        TReader reader(bytes);
        lcf::ExpectHeader(reader, "LcfMapUnit", "a map");
        bool panoramaOn = false;
        std::string panorama;
        // Every map ends with the end marker: a file without it was cut short.
        ForEachChunk(reader, true, [&](std::int32_t id, TReader& chunk) {
            if (id == 0x1F)
                panoramaOn = IntOf(chunk) != 0;
            else if (id == 0x20)
                panorama = Whole(chunk);
            else if (id == 0x51) {
                ForEachRecord(chunk, [&](std::int32_t eventId, std::int32_t eventChunk, TReader& eventData) {
                    if (out.CurrentPlace().EventId != eventId) {
                        out.Place().EventId = eventId;
                        out.SetEventName({});
                    }
                    if (eventChunk == 0x01) {
                        out.SetEventName(Whole(eventData));
                    } else if (eventChunk == 0x05) {
                        ForEachRecord(eventData, [&](std::int32_t page, std::int32_t pageChunk,
                                                     TReader& pageData) {
                            if (out.CurrentPlace().Page != page)
                                out.Place().Page = page;
                            if (pageChunk == 0x15) {
                                out.Add(TAssetKind::CharSet, Whole(pageData), "page graphic");
                            } else if (pageChunk == 0x29) {
                                ForEachChunk(pageData, false, [&](std::int32_t routeChunk, TReader& route) {
                                    if (routeChunk == 0x0C)
                                        ReadMoveRoute(route, out, false);
                                });
                            } else if (pageChunk == 0x34) {
                                ReadCommands(pageData, out);
                            }
                        });
                        out.Place().Page = 0;
                    }
                });
                out.Place().EventId = 0;
                out.SetEventName({});
            }
        });
        if (panoramaOn)
            out.Add(TAssetKind::Panorama, panorama, "panorama");
    });
}

std::string DatabaseTexts(std::string_view bytes) {
    std::string texts;
    auto add = [&](std::string_view text) {
        if (!text.empty())
            texts.append(text).push_back('\n');
    };
    try {
        TReader reader(bytes);
        lcf::ExpectHeader(reader, "LcfDataBase", "a database");
        ForEachChunk(reader, false, [&](std::int32_t top, TReader& chunk) {
            if (top == 0x15) { // the terms: every chunk a text
                ForEachChunk(chunk, false, [&](std::int32_t, TReader& term) { add(Whole(term)); });
            } else if ((top >= 0x0B && top <= 0x14) || top == 0x17 || top == 0x18 || top == 0x19 ||
                       top == 0x1E || top == 0x20) {
                // Chunk 0x02 is a text (title, description, file name) only in these; elsewhere it is a
                // number or a list (a troop's members), whose bytes would read as text of no code page.
                const bool secondIsText =
                    top == 0x0B || top == 0x0C || top == 0x0D || top == 0x0E || top == 0x13 || top == 0x14;
                ForEachRecord(chunk, [&](std::int32_t, std::int32_t id, TReader& data) {
                    if (id == 0x01 || (id == 0x02 && secondIsText))
                        add(Whole(data));
                    else if (top == 0x19 && id == 0x16) {
                        // The messages of common events (codes 10110 and 20110, show message and its lines).
                        while (!data.AtEnd()) {
                            const std::int32_t code = data.Int();
                            data.Int();
                            const std::string_view text = data.String();
                            const std::int32_t count = data.Int();
                            if (count < 0 || static_cast<std::size_t>(count) > data.Remaining())
                                break;
                            for (std::int32_t i = 0; i < count; ++i)
                                data.Int();
                            if (code == 10110 || code == 20110)
                                add(text);
                        }
                    }
                });
            }
        });
    } catch (const ELcfDamaged&) {
    }
    return texts;
}

namespace {

// One data file of the project, read whole into the reader's buffer: no data file holds anything worth
// streaming, and each is let go before the next is read. False when it is missing or unreadable.
bool ReadDataFile(const std::string& folder, std::string_view name, std::string& onDisk, std::string& buffer,
                  TGameData& data) {
    // The usual spelling is opened straight away (one open and one fstat); only where it is not a file
    // is the folder looked through for another spelling.
    onDisk = std::string(name);
    TStatus read =
        ReadWholeFileInto(IncludeTrailingPathDelimiter(folder) + onDisk, MaxGameDataFileBytes, buffer);
    if (read.Kind == TErrorKind::NotFound || read.Kind == TErrorKind::NotRegularFile) {
        const auto found = FindFileNoCase(folder, name);
        if (!found) {
            data.Damages.push_back({onDisk, 0, "the file is missing", true});
            return false;
        }
        onDisk = ExtractFileName(*found);
        read = ReadWholeFileInto(*found, MaxGameDataFileBytes, buffer);
    }
    if (!read.IsOk()) {
        data.Damages.push_back({onDisk, 0, "cannot be read: " + read.Reason(), true});
        return false;
    }
    return true;
}

} // namespace

TGameData ReadGameData(const std::string& folder, const TCodePage& codePage, const std::atomic<bool>* cancel,
                       const TDataProgress& progress) {
    TGameData data;
    std::string name, bytes;
    // An error that is no damage of the game (out of memory) ends the reading, naming the file.
    auto inFolder = [&](std::string_view file) {
        return IncludeTrailingPathDelimiter(folder) + std::string(file);
    };
    ForFile(inFolder("RPG_RT.ldb"), [&] {
        if (ReadDataFile(folder, "RPG_RT.ldb", name, bytes, data))
            ReadDatabaseBytes(bytes, name, codePage, data);
    });
    std::vector<TMapEntry> maps;
    ForFile(inFolder("RPG_RT.lmt"), [&] {
        if (ReadDataFile(folder, "RPG_RT.lmt", name, bytes, data))
            maps = ReadMapTreeBytes(bytes, name, codePage, data);
    });
    // The maps are most of the work and independent of each other: two readers take one half each, with
    // converters of their own, and their findings are put together in the tree's order.
    std::atomic<bool> cancelled{false};
    const auto listed = static_cast<std::int32_t>(maps.size());
    std::atomic<std::int32_t> done{0};
    if (progress)
        progress(0, listed);
    auto reader = [&](const TCodePage& converter, std::size_t from, std::size_t to, TGameData& into,
                      std::stop_token stop) {
        std::string found, buffer;
        for (std::size_t i = from; i < to; ++i) {
            if ((cancel && cancel->load(std::memory_order_relaxed)) || stop.stop_requested()) {
                cancelled = true;
                return;
            }
            const std::string file = MapFileName(maps[i].Id);
            ForFile(inFolder(file), [&] {
                if (ReadDataFile(folder, file, found, buffer, into)) {
                    ReadMapBytes(buffer, found, maps[i], converter, into);
                    ++into.MapsRead;
                }
            });
            if (progress)
                progress(++done, listed);
        }
    };
    constexpr std::size_t MapsWorthAThread = 16;
    std::size_t half = maps.size();
    TGameData secondHalf;
    std::optional<TCodePage> secondConverter;
    THelperThread second; // after what it uses, so that it ends first
    if (maps.size() >= MapsWorthAThread && std::thread::hardware_concurrency() > 1) {
        try {
            secondConverter.emplace(codePage.Number());
            second = THelperThread::Start([&](std::stop_token stop) {
                reader(*secondConverter, maps.size() / 2, maps.size(), secondHalf, stop);
            });
            if (second.Running())
                half = maps.size() / 2;
        } catch (const std::exception&) {
            // no converter of its own: one reader does all
        }
    }
    reader(codePage, 0, half, data, {});
    second.Join();
    data.Append(std::move(secondHalf));
    data.Cancelled = data.Cancelled || cancelled;
    data.DoneReading();
    return data;
}

} // namespace keldrin

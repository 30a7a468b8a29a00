// The game's data as the check needs it: the files each database record and event refers to, and where.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace keldrin {

class TCodePage;

// The kinds of file a game refers to, one per asset folder of the game and of the run-time package.
enum class TAssetKind : std::uint8_t {
    Backdrop,
    Battle,
    Battle2,
    BattleCharSet,
    BattleWeapon,
    CharSet,
    ChipSet,
    FaceSet,
    Frame,
    GameOver,
    Monster,
    Music,
    Panorama,
    Picture,
    Sound,
    System,
    System2,
    Title,
    Movie,
    Font, // the Maniacs Patch's string pictures name fonts
};
inline constexpr int AssetKindCount = 20;

// The folder of a kind, as the editors name it ("CharSet").
std::string_view AssetFolder(TAssetKind kind);
// The kind whose folder has this name in any letter case.
std::optional<TAssetKind> AssetKindOfFolder(std::string_view folder);
// The extensions the players try, in their order (".bmp", ".png", ".xyz" for images).
const std::vector<std::string_view>& AssetExtensions(TAssetKind kind);
// Music and sound: a name in parentheses means silence when no file of that name exists.
bool IsAudioKind(TAssetKind kind);

// Where a game's data names a file: the data file, the record (database, map, event), the page and the
// event command, and what the field means.
struct TUsePlace {
    std::string File;         // the data file as on disk: "RPG_RT.ldb", "Map0001.lmu"
    std::string_view Record;  // "actor", "common event", "troop", "map", "system", ... (texts of the program)
    std::int32_t Id = 0;      // the record's id, or the map's
    std::string Name;         // the record's or the map's name, in UTF-8
    std::int32_t EventId = 0; // an event of a map (0: none)
    std::string EventName;
    std::int32_t Page = 0;    // an event's or a troop's page, from 1 (0: none)
    std::int32_t Command = 0; // an event command, from 1 (0: none)
    // "face", "show picture", "move route: change graphic", ... (texts of the program)
    std::string_view Field;

    // One line: Map0001.lmu: map 1 "Town", event 3 "Guard", page 1, command 5 (show picture)
    std::string Text() const;
    // The same into `out`, in place of what it held.
    void Text(std::string& out) const;
};

// One place where the game names a file, kept compact (a game names files hundreds of thousands of
// times): the name is an index into the data's Names (the bytes stored, in the game's code page, each
// distinct name once), the place is its context (file, record, event, page: shared by the references made
// there, see TGameData::Where) with the command and the field (an index into the data's Words).
struct TAssetReference {
    std::uint32_t Name = 0;    // into TGameData::Names
    std::uint32_t Context = 0; // into TGameData::Contexts
    std::int32_t Command = 0;
    std::uint16_t Field = 0; // into TGameData::Words
    TAssetKind Kind = TAssetKind::Backdrop;
};

// A context as kept: its texts as indexes into the data's Texts, its record's word into Words.
struct TPlaceContext {
    std::uint32_t File = 0;
    std::uint32_t Name = 0;
    std::uint32_t EventName = 0;
    std::int32_t Id = 0;
    std::int32_t EventId = 0;
    std::int32_t Page = 0;
    std::uint16_t Record = 0;
};

// Texts kept in blocks that never move, each given an index as it is added: a view of one stays valid
// while the pool lives, however many are added after it.
class TTextPool {
public:
    std::uint32_t Add(std::string_view text);
    std::string_view operator[](std::uint32_t index) const { return FTexts[index]; }
    std::size_t Size() const { return FTexts.size(); }

private:
    std::vector<std::unique_ptr<char[]>> FBlocks;
    char* FFree = nullptr;
    std::size_t FLeft = 0;
    std::deque<std::string_view> FTexts;
};

// A data file that could not be read to its end: what was read before the damage counts.
struct TDataDamage {
    std::string File;
    std::uint64_t Offset = 0;
    std::string What;
    bool Missing = false; // the file is not there at all (or cannot be opened); Offset means nothing then

    std::string Text() const;
};

// Event commands that only some engines run, counted where the data is read.
struct TEngineCommands {
    std::int32_t Maniacs = 0; // the Maniacs Patch's commands (codes 3001 and up)
    std::int32_t DynRpg = 0;  // comments starting with '@': DynRPG plug-in calls
    std::int32_t Rpg2003 = 0; // commands of RPG Maker 2003 only (classes, battle commands, menus)
};

struct TGameData {
    bool Is2003 = false;
    TEngineCommands Commands;
    std::int32_t MapsRead = 0;
    // Kept in blocks: a list of millions grows without copying itself.
    std::deque<TAssetReference> References;
    std::deque<TPlaceContext> Contexts;
    TTextPool Names; // the names references hold, each once
    TTextPool Texts; // the texts of the contexts (file, record and event names), in UTF-8
    // The program's words for records and fields ("actor", "show picture"); index 0 is "".
    std::vector<std::string_view> Words{std::string_view()};

    std::string_view NameOf(const TAssetReference& reference) const { return Names[reference.Name]; }
    std::string_view FieldOf(const TAssetReference& reference) const { return Words[reference.Field]; }
    // The whole place of a reference.
    TUsePlace Where(const TAssetReference& reference) const;
    // The same into `place`, whose texts' room is reused.
    void Where(const TAssetReference& reference, TUsePlace& place) const;
    // Appends another's findings after these.
    void Append(TGameData&& other);
    std::vector<TDataDamage> Damages;
    bool Cancelled = false;

    // For the readers: the index of a name (added when new), and of a word.
    std::uint32_t NameIndex(std::string_view name);
    std::uint16_t WordIndex(std::string_view word);
    // Lets go of what only the reading needs.
    void DoneReading();

private:
    std::unordered_map<std::string_view, std::uint32_t> FNameIndex;
    std::unordered_map<std::string_view, std::uint16_t> FWordIndex;
};

// Largest data file read; a bigger one is reported as damaged, since no editor writes one.
inline constexpr std::size_t MaxGameDataFileBytes = 256u << 20;

// Collects the references of one data file's bytes into `data`. On damage, what was found before it
// stays and one TDataDamage names the file and the offset. Strings of names are decoded in `codePage`.
void ReadDatabaseBytes(std::string_view bytes, const std::string& file, const TCodePage& codePage,
                       TGameData& data);
// The map tree also gives the maps (type 1 records) with their names, in tree order.
struct TMapEntry {
    std::int32_t Id = 0;
    std::string Name;
};
std::vector<TMapEntry> ReadMapTreeBytes(std::string_view bytes, const std::string& file,
                                        const TCodePage& codePage, TGameData& data);
void ReadMapBytes(std::string_view bytes, const std::string& file, const TMapEntry& map,
                  const TCodePage& codePage, TGameData& data);

// The texts of a database as the bytes stored, one per line: names and descriptions of its records,
// the terms, and the messages of its common events. Damage ends the collection; what was read stays.
std::string DatabaseTexts(std::string_view bytes);

// The map file name of a map id: Map0001.lmu.
std::string MapFileName(std::int32_t id);

// How far a reading of the game's data is: maps read (or given up as damaged) of the maps the tree
// lists. Called from the reading's threads, possibly two at once; it must not block them long.
using TDataProgress = std::function<void(std::int32_t mapsDone, std::int32_t mapsListed)>;

// Reads the database, the map tree and every map the tree lists, one file at a time, from the project
// folder (names found in any letter case). A missing or damaged file is recorded and the rest still
// read. `cancel`, when set during the work, ends it early with Cancelled set; `progress` hears of each
// map done (and once with 0 when the tree is read).
TGameData ReadGameData(const std::string& folder, const TCodePage& codePage,
                       const std::atomic<bool>* cancel = nullptr, const TDataProgress& progress = {});

} // namespace keldrin

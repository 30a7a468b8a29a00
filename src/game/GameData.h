#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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
};
inline constexpr int AssetKindCount = 19;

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
};

// One place where the game names a file. The name is kept as the bytes stored, in the game's code page.
// The place is its context (file, record, event, page: shared by the references made there, see
// TGameData::Where) with the command and the field.
struct TAssetReference {
    TAssetKind Kind = TAssetKind::Backdrop;
    std::string Name;
    std::uint32_t Context = 0; // into TGameData::Contexts
    std::int32_t Command = 0;
    std::string_view Field;
};

// A data file that could not be read to its end: what was read before the damage counts.
struct TDataDamage {
    std::string File;
    std::uint64_t Offset = 0;
    std::string What;
    bool Missing = false; // the file is not there at all (or cannot be opened); Offset means nothing then

    std::string Text() const;
};

struct TGameData {
    bool Is2003 = false;
    std::int32_t MapsRead = 0;
    std::vector<TAssetReference> References;
    std::vector<TUsePlace> Contexts; // without command and field

    // The whole place of a reference.
    TUsePlace Where(const TAssetReference& reference) const;
    // Appends another's findings after these.
    void Append(TGameData&& other);
    std::vector<TDataDamage> Damages;
    bool Cancelled = false;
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

// Feeds arbitrary bytes to the readers of the game's database, map tree and maps: every input ends in a
// result or in one recorded damage, never in a read outside the input, a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/CodePage.h"
#include "game/GameData.h"

using namespace keldrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TCodePage cp1252(1252), cp932(932);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TCodePage& cp = size && (data[0] & 1) ? cp932 : cp1252;
    TGameData game;
    ReadDatabaseBytes(bytes, "RPG_RT.ldb", cp, game);
    ReadMapTreeBytes(bytes, "RPG_RT.lmt", cp, game);
    ReadMapBytes(bytes, "Map0001.lmu", {1, "Map"}, cp, game);
    // Each reader records at most one damage, and a reference never holds more bytes than the input.
    if (game.Damages.size() > 3)
        std::abort();
    for (const TAssetReference& reference : game.References)
        if (game.NameOf(reference).size() > size)
            std::abort();
    return 0;
}

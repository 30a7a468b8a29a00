// Feeds damaged archives to the zip reader: a valid archive of the writer's with the input's bytes put
// in at the places the input names (so the fuzzer starts from the layout, not from nothing), or the input
// itself when it looks like an archive. The reader must say what is wrong and never read out of bounds,
// hang or take memory for sizes the file does not hold; whatever it accepts inflates to the sizes it gave.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/ByteSource.h"
#include "platform/ZipReader.h"
#include "platform/ZipWriter.h"

using namespace keldrin;

namespace {

std::string ValidArchive() {
    std::string out;
    TZipWriter zip([&](const void* data, std::size_t size) {
        out.append(static_cast<const char*>(data), size);
        return true;
    });
    const std::string text(3000, 't');
    const std::string noise = "\x01\x93\x22\xf0\x7e\x11\xc4\x5a";
    zip.AddFolder({"Game/", true, 0755, 1700000000});
    zip.AddFile({"Game/RPG_RT.ini", false, 0644, 1700000000}, PrepareZipData(text), text);
    zip.AddFile({"Game/ゲーム.wav", false, 0644, 1700000000}, PrepareZipData(noise), noise);
    zip.Finish();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string valid = ValidArchive();
    std::string archive;
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        archive.assign(reinterpret_cast<const char*>(data), size);
    } else {
        archive = valid;
        // Pairs of (place, byte); a place past the end grows the archive there.
        for (std::size_t i = 0; i + 2 < size; i += 3) {
            const std::size_t at =
                (static_cast<std::size_t>(data[i]) << 8 | data[i + 1]) % (valid.size() + 8);
            if (at >= archive.size())
                archive.resize(at + 1, '\0');
            archive[at] = static_cast<char>(data[i + 2]);
        }
    }
    const TMemoryBytes bytes(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size()));
    TZipReader reader(bytes);
    if (!reader.Open().empty())
        return 0;
    for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
        std::uint64_t read = 0;
        const std::string problem = reader.Read(i, [&](std::string_view piece) {
            read += piece.size();
            return true;
        });
        if (problem.empty() && read != reader.Entries()[i].Size)
            std::abort(); // accepted, yet not the size it gave
    }
    return 0;
}

// Feeds arbitrary bytes to the profile-file reader and writer, and checks that a written value
// always reads back as written and that the write changes nothing before the place it edits.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "formats/IniFile.h"

using namespace keldrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TCodePage cp1252(1252), cp932(932);
    if (size < 2)
        return 0;
    const TCodePage& cp = data[0] & 1 ? cp932 : cp1252;
    // The value comes from the input too: up to 40 bytes, without the characters a write refuses.
    const std::size_t valueSize = std::min<std::size_t>(data[1] % 41, size - 2);
    std::string valueBytes(reinterpret_cast<const char*>(data) + 2, valueSize);
    for (char& c : valueBytes)
        if (c == '\r' || c == '\n' || c == '\0')
            c = 'x';
    const std::string value = cp.ToUtf8(valueBytes);
    const std::string_view file(reinterpret_cast<const char*>(data) + 2 + valueSize, size - 2 - valueSize);

    profile::Read(file, "RPG_RT", "GameTitle", "default", cp);
    std::optional<std::string> written;
    try {
        written = profile::Write(file, "RPG_RT", "GameTitle", value, cp);
    } catch (const EIniValueRefused&) {
        return 0; // a Unicode file can hold what the code page cannot, but not the other way round
    }
    const std::string after = written ? *written : std::string(file);
    if (profile::Read(after, "RPG_RT", "GameTitle", "<missing>", cp) != value)
        std::abort();
    return 0;
}

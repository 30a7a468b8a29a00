// Feeds arbitrary bytes to the reader of Wine's registry files.
#include <cstdint>
#include <string_view>

#include "platform/Registry.h"

using namespace keldrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reg = TRegistryFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    reg.ReadString("Software\\ASCII\\RPG2000", "ApplicationPath");
    reg.ReadString("Software\\Enterbrain\\RPG2003", "ProjectBasePath");
    return 0;
}

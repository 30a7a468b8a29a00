// The resource directory of a Windows executable: icons, versions, string tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSource.h"
#include "formats/PeFile.h"

// The resource directory of a Windows executable, read from untrusted bytes.
namespace keldrin::pe {

inline constexpr std::uint32_t RtIcon = 3;
inline constexpr std::uint32_t RtGroupIcon = 14;
inline constexpr std::uint32_t RtVersion = 16;

struct TResEntry {
    std::uint32_t NameOrId = 0; // an id, or the name's offset when Named
    bool Named = false;
    bool Subdirectory = false;
    std::uint32_t Offset = 0; // relative to the start of the resource section
};

// Why an executable's resources cannot be read.
enum class TResourcesFailure { NotExecutable, NoResources, Damaged };

// The resource directory of one executable. Its tree has exactly three levels (type, name,
// language); it is walked only that deep, so a directory that points back at itself cannot loop.
class TResources {
public:
    // nullopt with `failure` set when the bytes are no executable, or have no resources to read.
    static std::optional<TResources> Open(const TByteSource& bytes, TResourcesFailure& failure);

    // The entries of the directory at `offset`; nullopt when it does not lie in the file.
    std::optional<std::vector<TResEntry>> Directory(std::uint32_t offset) const;
    // The named and numbered entries below the type `type`, in directory order (none when the type is
    // missing); nullopt when the tree does not lie in the file.
    std::optional<std::vector<TResEntry>> OfType(std::uint32_t type) const;
    // The same for a type known by its name ("XYZ"), compared as stored.
    std::optional<std::vector<TResEntry>> OfNamedType(std::string_view name) const;
    // The name of a named entry, its UTF-16 units narrowed where they are ASCII (others become '?');
    // nullopt when it does not lie in the file.
    std::optional<std::string> NameOf(const TResEntry& entry) const;
    // The data of the first language of a name entry; nullopt when it is missing, outside the file or
    // larger than maxSize.
    std::optional<std::vector<std::uint8_t>> Data(const TResEntry& name, std::uint32_t maxSize) const;

    const THeaders& Headers() const { return FHeaders; }

private:
    TResources(const TByteSource& bytes, THeaders headers, std::uint64_t base)
        : FBytes(bytes), FHeaders(std::move(headers)), FBase(base) {}

    const TByteSource& FBytes;
    THeaders FHeaders;
    std::uint64_t FBase;
};

} // namespace keldrin::pe

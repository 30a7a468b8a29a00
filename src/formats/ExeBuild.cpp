// The build facts of a Windows executable: its version resource, its sections and the marks of patches.
#include "formats/ExeBuild.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "formats/PeResources.h"

namespace keldrin {

namespace {

// No version resource of a program comes near it.
constexpr std::uint32_t MaxVersionBytes = 64u << 10;
constexpr std::uint8_t FixedInfoSignature[] = {0xBD, 0x04, 0xEF, 0xFE};

// A text as UTF-16 units in little-endian order, as the version strings are stored.
std::vector<std::uint8_t> Utf16(std::string_view ascii) {
    std::vector<std::uint8_t> units;
    for (const char c : ascii) {
        units.push_back(static_cast<std::uint8_t>(c));
        units.push_back(0);
    }
    return units;
}

std::vector<std::uint8_t>::const_iterator Find(const std::vector<std::uint8_t>& data,
                                               std::string_view ascii) {
    const auto needle = Utf16(ascii);
    // UTF-16 units start at even offsets of the resource.
    for (auto at = std::search(data.begin(), data.end(), needle.begin(), needle.end()); at != data.end();
         at = std::search(at + 1, data.end(), needle.begin(), needle.end()))
        if ((at - data.begin()) % 2 == 0)
            return at;
    return data.end();
}

void ReadVersion(const std::vector<std::uint8_t>& data, TExeBuildFacts& facts) {
    // The fixed part stands after the resource's key, aligned to four bytes; its signature finds it.
    const auto signature =
        std::search(data.begin(), data.end(), std::begin(FixedInfoSignature), std::end(FixedInfoSignature));
    // Signature, structure version, file version, product version: the product version is what the
    // players compare.
    if (signature != data.end() && data.end() - signature >= 24) {
        const std::uint8_t* p = &*signature;
        const std::uint32_t high = pe::Get32(p + 16), low = pe::Get32(p + 20);
        facts.Version = std::array<std::uint16_t, 4>{
            static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high),
            static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low)};
    }
    facts.EasyRpgPlayer = Find(data, std::string_view("EasyRPG Player\0", 15)) != data.end();
    const auto maniacs = Find(data, "Maniacs");
    facts.ManiacsText = maniacs != data.end();
    const auto versioned = Find(data, "Maniacs, v");
    if (versioned != data.end()) {
        for (auto at = versioned + 20; data.end() - at >= 2 && at[1] == 0 && at[0] >= '0' && at[0] <= '9';
             at += 2)
            facts.ManiacsVersion.push_back(static_cast<char>(at[0]));
    }
}

std::string SectionName(const pe::TSection& section) {
    const auto end = std::find(section.Name.begin(), section.Name.end(), '\0');
    return std::string(section.Name.begin(), end);
}

} // namespace

TExeBuildFacts ReadExeBuildFacts(const TByteSource& bytes) {
    TExeBuildFacts facts;
    facts.FileSize = bytes.Size();
    const auto headers = pe::ReadHeaders(bytes);
    if (!headers)
        return facts;
    facts.Pe = true;
    for (const pe::TSection& section : headers->Sections) {
        const std::string name = SectionName(section);
        // Some run-time programs give a raw size larger than the virtual one: the larger counts.
        const std::uint32_t size = std::max(section.VirtualSize, section.RawSize);
        if (name == "CODE")
            facts.CodeSize = size;
        else if (name == "CHERRY")
            facts.CherrySize = size;
        else if (name == "GEEP")
            facts.GeepSize = size;
        else if (name == "UPX0")
            facts.Upx = true;
    }
    pe::TResourcesFailure failure{};
    const auto resources = pe::TResources::Open(bytes, failure);
    if (!resources)
        return facts;
    const auto root = resources->Directory(0);
    if (!root)
        return facts;
    facts.Resources = true;
    if (const auto logos = resources->OfNamedType("XYZ"))
        facts.Logos = static_cast<int>(logos->size());
    if (const auto versions = resources->OfType(pe::RtVersion); versions && !versions->empty())
        if (const auto data = resources->Data(versions->front(), MaxVersionBytes))
            ReadVersion(*data, facts);
    return facts;
}

} // namespace keldrin

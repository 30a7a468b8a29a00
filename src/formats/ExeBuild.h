// The build facts of a Windows executable: its version resource, its sections and the marks of patches.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ByteSource.h"

namespace keldrin {

// What the headers and resources of a Windows executable tell about the build of the program: the
// facts only, read from untrusted bytes; which engine they mean is the game layer's business.
struct TExeBuildFacts {
    bool Pe = false;                                     // the headers read as a PE file
    bool Resources = false;                              // it has a resource directory that lies in the file
    std::optional<std::array<std::uint16_t, 4>> Version; // the version resource's product version
    int Logos = 0;                // resources of the type named "XYZ" (the run-time programs' start logos)
    std::uint32_t CodeSize = 0;   // the section named "CODE" (the larger of its two sizes), 0 without one
    std::uint32_t CherrySize = 0; // "CHERRY"
    std::uint32_t GeepSize = 0;   // "GEEP"
    bool Upx = false;             // a section named "UPX0": packed, so the sizes say nothing
    std::string ManiacsVersion;   // the number after "Maniacs, v" in the version strings ("230831")
    bool ManiacsText = false;     // "Maniacs" in the version strings at all
    bool EasyRpgPlayer = false;   // "EasyRPG Player" in the version strings
    std::uint64_t FileSize = 0;
};

// Never fails: bytes that are no PE file give Pe false, damaged resources give Resources false.
TExeBuildFacts ReadExeBuildFacts(const TByteSource& bytes);

} // namespace keldrin

// The patcher: adds the section to RPG_RT.exe that makes it load harmony.dll, and tells whether a file has
// it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PeFile.h"

namespace keldrin::zorvane {

// The name of the section the patch adds; a file that has it counts as patched.
inline constexpr char SectionName[8] = {'.', 'z', 'o', 'r', 'v', 'a', 'n', 'e'};
// Reading a whole executable is fine for a game's player (about 1 MiB); far larger files are refused.
inline constexpr std::uint64_t MaxExecutableBytes = 256u << 20;

// The one message the patched game shows, in the code page of the Windows it runs on: plain ASCII,
// so that it reads right on every one.
struct TMessage {
    std::string_view Title;
    std::string_view Text;
};
TMessage MessageFor(std::int32_t language);

// What a patch needs to know of an executable that can be patched.
struct TPatchPlan {
    pe::THeaders Headers;
    std::uint32_t LoadLibraryASlot = 0;   // RVA of the import address table entry
    std::uint32_t GetProcAddressSlot = 0; // RVA of the import address table entry
};

// One of the ZORVANE_ results; ZORVANE_OK fills plan.
std::int32_t Analyse(std::span<const std::uint8_t> file, TPatchPlan& plan);

// The position-independent stub that becomes the entry point: it is placed at `stubRva` and jumps to
// the original entry point once harmony.dll has loaded.
std::vector<std::uint8_t> BuildStub(const TPatchPlan& plan, std::uint32_t stubRva, std::int32_t language);

// The patched file. `file` must have passed Analyse with `plan`.
std::vector<std::uint8_t> ApplyPatch(std::span<const std::uint8_t> file, const TPatchPlan& plan,
                                     std::int32_t language);

// The checksum the Windows loader checks for drivers and system files: 16-bit sums with the carry
// folded in, the stored checksum counted as zero, plus the file's length.
std::uint32_t PeCheckSum(std::span<const std::uint8_t> file, std::uint64_t checkSumOffset);

// The two functions of the library on C++ terms.
std::int32_t PatchStatusOfFile(const std::string& path);
std::int32_t PatchExecutableFile(const std::string& path, std::int32_t language);

} // namespace keldrin::zorvane

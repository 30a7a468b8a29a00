// The headers and sections of a Windows executable (PE32, PE32+), read from untrusted bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ByteSource.h"

// The headers of a Windows executable (PE32 and PE32+), read from untrusted bytes: every offset, size
// and count is checked against the file before it is used.
namespace keldrin::pe {

inline constexpr std::uint16_t MachineI386 = 0x014C;
inline constexpr std::uint16_t MachineAmd64 = 0x8664;
inline constexpr std::uint16_t FileIsDll = 0x2000;
inline constexpr std::uint16_t FileIsExecutable = 0x0002;

enum TDirectory : std::size_t {
    DirImport = 1,
    DirResource = 2,
    DirSecurity = 4,
    DirBaseReloc = 5,
    DirBoundImport = 11,
    DirImportAddressTable = 12,
};

struct TDataDirectory {
    std::uint32_t Rva = 0;
    std::uint32_t Size = 0;
};

struct TSection {
    std::array<char, 8> Name{};
    std::uint32_t VirtualSize = 0;
    std::uint32_t VirtualAddress = 0;
    std::uint32_t RawSize = 0;
    std::uint32_t RawOffset = 0;
    std::uint32_t Characteristics = 0;
};

inline constexpr std::size_t SectionHeaderSize = 40;
inline constexpr std::size_t MaxSections = 96; // the Windows loader's own limit

struct THeaders {
    // Offsets in the file are 64-bit: a stored 32-bit offset plus the headers' sizes can pass 4 GiB.
    std::uint64_t PeOffset = 0; // where "PE\0\0" stands
    std::uint16_t Machine = 0;
    std::uint16_t Characteristics = 0;
    std::uint64_t OptionalOffset = 0;
    std::uint16_t OptionalSize = 0;
    bool Is64 = false;
    std::uint32_t EntryPoint = 0;
    std::uint64_t ImageBase = 0;
    std::uint32_t SectionAlignment = 0;
    std::uint32_t FileAlignment = 0;
    std::uint32_t SizeOfImage = 0;
    std::uint32_t SizeOfHeaders = 0;
    std::uint32_t CheckSum = 0;
    std::uint32_t NumberOfRvaAndSizes = 0; // as stored; Directories holds at most 16
    std::vector<TDataDirectory> Directories;
    std::vector<TSection> Sections;
    std::uint64_t FileSize = 0;

    std::uint64_t SectionTableOffset() const { return OptionalOffset + OptionalSize; }
    std::uint64_t CheckSumOffset() const { return OptionalOffset + 64; }
    TDataDirectory Directory(std::size_t index) const {
        return index < Directories.size() ? Directories[index] : TDataDirectory{};
    }
    // The file offset of the `size` bytes at `rva`, when all of them lie in the file: inside the
    // headers, or inside the raw data of one section (the part the loader copies from the file).
    std::optional<std::uint64_t> RvaToOffset(std::uint32_t rva, std::uint32_t size) const;
};

// Nullopt unless the bytes start with a well-formed DOS stub, PE signature, file header, optional
// header (PE32 or PE32+) and section table, all inside the file.
std::optional<THeaders> ReadHeaders(const TByteSource& bytes);

// Little-endian fields of a byte buffer; the caller has checked the bounds.
inline std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t Get64(const std::uint8_t* p) {
    return Get32(p) | (static_cast<std::uint64_t>(Get32(p + 4)) << 32);
}
inline void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace keldrin::pe

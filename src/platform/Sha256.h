// SHA-256, for the checksums a release lists beside its files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keldrin {

// SHA-256 over bytes given piece by piece, for the checksums a release lists beside its files.
class TSha256 {
public:
    TSha256();
    void Add(const void* data, std::size_t size);
    void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }
    // The digest as 64 lower-case hex digits; the object is spent afterwards.
    std::string HexDigest();

private:
    void Block(const unsigned char* block);

    std::array<std::uint32_t, 8> FState;
    std::array<unsigned char, 64> FPending{};
    std::size_t FPendingSize = 0;
    std::uint64_t FTotal = 0;
};

} // namespace keldrin

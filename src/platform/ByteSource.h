// TByteSource: random access to the bytes of a file or a buffer, for readers of untrusted formats.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Status.h"

namespace keldrin {

// Random access to the bytes of a file or a buffer, for readers of untrusted formats that must not
// take a whole file into memory.
class TByteSource {
public:
    virtual ~TByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies exactly `count` bytes from `offset`; false (and nothing promised about buf) when any of
    // them lies outside the source or cannot be read.
    virtual bool ReadAt(std::uint64_t offset, void* buf, std::size_t count) const = 0;
};

class TMemoryBytes final : public TByteSource {
public:
    explicit TMemoryBytes(std::span<const std::uint8_t> data) : FData(data) {}
    std::uint64_t Size() const override { return FData.size(); }
    bool ReadAt(std::uint64_t offset, void* buf, std::size_t count) const override {
        if (offset > FData.size() || count > FData.size() - offset)
            return false;
        if (count != 0)
            std::memcpy(buf, FData.data() + offset, count);
        return true;
    }

private:
    std::span<const std::uint8_t> FData;
};

// A source that reads a block ahead on each miss: readers of executables ask for many small pieces, mostly
// near each other (headers, then the resource tree and its data), so a small file costs one read and a
// large one a few, instead of a call per piece. The system's read is the subclass's.
class TReadAheadBytes : public TByteSource {
public:
    explicit TReadAheadBytes(std::uint64_t size) : FSize(size) {}
    std::uint64_t Size() const final { return FSize; }
    bool ReadAt(std::uint64_t offset, void* buf, std::size_t count) const final;

protected:
    // Exactly `count` bytes from `offset`; false on an error or an end earlier than the size.
    virtual bool ReadExactly(std::uint64_t offset, void* buf, std::size_t count) const = 0;

private:
    static constexpr std::size_t ReadAheadBytes = 64 * 1024;
    std::uint64_t FSize;
    mutable std::vector<char> FBlock;
    mutable std::uint64_t FBlockStart = 0;
};

// A regular file opened for reading (links followed), or why it cannot be opened (missing, no
// permission, not a regular file). Never blocks on a pipe or device that carries the name.
TResult<std::unique_ptr<TByteSource>> OpenFileBytes(const std::string& path);

} // namespace keldrin

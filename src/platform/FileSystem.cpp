// The parts of the file functions that every system shares.
#include "platform/FileSystem.h"

#include <algorithm>

#include "platform/ByteSource.h"
#include "platform/FolderWalk.h"

namespace keldrin {

// Serves reads from one cached block that begins at the last missed offset, so nearby small reads
// after a miss cost no further read of the source.
bool TReadAheadBytes::ReadAt(std::uint64_t offset, void* buf, std::size_t count) const {
    // Written as a subtraction so offset plus count cannot overflow: with FSize 100 and offset 90,
    // a count of 20 exceeds 10 and is refused.
    if (offset > FSize || count > FSize - offset)
        return false;
    if (count == 0)
        return true;
    if (offset < FBlockStart || offset + count > FBlockStart + FBlock.size()) {
        if (count > ReadAheadBytes)
            return ReadExactly(offset, buf, count);
        // The block stops at the end of the data: with FSize 100 and offset 90 it holds 10 bytes.
        const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(ReadAheadBytes, FSize - offset));
        FBlock.resize(length);
        FBlockStart = offset;
        if (!ReadExactly(offset, FBlock.data(), length)) {
            // Emptied so that bytes from a failed fill are never served later.
            FBlock.clear();
            return false;
        }
    }
    std::memcpy(buf, FBlock.data() + (offset - FBlockStart), count);
    return true;
}

TResult<std::string> ReadWholeFile(const std::string& path, std::size_t maxSize) {
    TResult<std::string> result;
    result.Status = ReadWholeFileInto(path, maxSize, result.Value);
    // ReadWholeFileInto leaves the text unspecified on failure, so a failed result holds nothing.
    if (!result.IsOk())
        result.Value.clear();
    return result;
}

std::optional<std::string> FindFileNoCase(const std::string& dir, std::string_view name) {
    auto found = LocateFileNoCase(dir, name);
    if (!found)
        return std::nullopt;
    return std::move(found->Path);
}

std::int64_t FileSizeNoCase(const std::string& dir, std::string_view name) {
    const auto found = LocateFileNoCase(dir, name);
    // -1 when no regular file of that name is found.
    return found ? found->Stamp.Size : -1;
}

} // namespace keldrin

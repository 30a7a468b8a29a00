#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keldrin {

// The whole contents of an open regular file, read from its start whatever the descriptor's position;
// expectedSize is its size by fstat, by which the text is sized once. nullopt with error set to the
// errno, or to StatusTooLarge when the file is (or grows) larger than maxSize.
std::optional<std::string> ReadOpenFile(int fd, std::uint64_t expectedSize, std::size_t maxSize, int& error);
// The same into a buffer of the caller's, which keeps its room from one file to the next.
bool ReadOpenFileInto(int fd, std::uint64_t expectedSize, std::size_t maxSize, std::string& data, int& error);

// Removes the temporary files ".BASE.XXXXXX" in folder that writers killed before their rename left
// behind. A live writer holds an exclusive flock on its temporary file until the rename; a file whose
// lock can be taken belongs to nobody any more.
void RemoveDeadTemporaries(const std::string& folder, std::string_view base);

} // namespace keldrin

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace keldrin {

// The whole contents of an open regular file, read from its start whatever the descriptor's position;
// expectedSize is its size by fstat, by which the text is sized once. nullopt with error set to the
// errno, or to StatusTooLarge when the file is (or grows) larger than maxSize.
std::optional<std::string> ReadOpenFile(int fd, std::uint64_t expectedSize, std::size_t maxSize, int& error);

} // namespace keldrin

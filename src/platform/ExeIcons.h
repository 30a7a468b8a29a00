#pragma once

#include <optional>

#include "platform/ByteSource.h"
#include "platform/Icon.h"

namespace keldrin {

// What the extraction of one icon group gives: the image that suits a large icon (32x32) and the one
// that suits a small icon (16x16). A missing or damaged image counts as not obtained.
struct TExtractedIcons {
    std::optional<TIcon> Large;
    std::optional<TIcon> Small;
    int Count() const { return (Large ? 1 : 0) + (Small ? 1 : 0); }
};

inline constexpr int LargeIconSize = 32;
inline constexpr int SmallIconSize = 16;
// No single icon image of a game is anywhere near this; a larger one is refused unread.
inline constexpr std::uint32_t MaxIconImageBytes = 4u << 20;

// Stands in for the shell's icon extraction: the icon group at `position` (0 for the first, counted
// in the order of the resource directory) of a PE32 or PE32+ executable. Anything that is not such
// an executable, or has no group at that position, gives nothing.
TExtractedIcons ExtractIcons(const TByteSource& exe, int position);

// The number of icon groups that ExtractIcons can reach.
int CountIconGroups(const TByteSource& exe);

} // namespace keldrin

// The icon of a Windows executable (its first icon group's best image), and why there is none.
#pragma once

#include <optional>
#include <string>

#include "platform/ByteSource.h"
#include "formats/Icon.h"

namespace keldrin {

// Why an executable gave no icon.
enum class TIconFailure {
    None,             // an icon was had
    Missing,          // there is no executable
    Unreadable,       // it cannot be read (the status says why)
    NotExecutable,    // not a Windows executable
    NoIconResources,  // an executable without icons
    DamagedResources, // its resources, or the images of the group, lie outside the file or do not decode
    NoIconAtPosition, // it has icons, but fewer groups than the position asks for
};

// The reason in words for the user, as the end of "RPG_RT.exe holds no icon: ..." ("" for None).
std::string IconFailureText(TIconFailure failure, int position);

// What the extraction of one icon group gives: the image that suits a large icon (32x32) and the one
// that suits a small icon (16x16). A missing or damaged image counts as not obtained; with neither,
// Failure says why.
struct TExtractedIcons {
    std::optional<TIcon> Large;
    std::optional<TIcon> Small;
    TIconFailure Failure = TIconFailure::None;
    int Count() const { return (Large ? 1 : 0) + (Small ? 1 : 0); }
};

inline constexpr int LargeIconSize = 32;
inline constexpr int SmallIconSize = 16;
// No single icon image of a game is anywhere near this; a larger one is refused unread.
inline constexpr std::uint32_t MaxIconImageBytes = 4u << 20;

// Stands in for the shell's icon extraction: the icon group at `position` (0 for the first, counted
// in the order of the resource directory) of a PE32 or PE32+ executable. Anything that is not such
// an executable, or has no group at that position, gives no image, and Failure says which it was.
TExtractedIcons ExtractIcons(const TByteSource& exe, int position);

} // namespace keldrin

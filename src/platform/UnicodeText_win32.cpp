// The Windows side of Unicode text, through LCMapStringEx and NormalizeString.
#include "platform/UnicodeText.h"

#include "platform/CodePage.h"
#include "platform/WideApi_win32.h"

namespace keldrin {

// Windows' own case mapping of the invariant locale and its NFKC: the same keys as ICU's for every name
// a game holds (ICU's special cases, such as the dotted capital I, do not occur in them).
std::optional<std::string> LowerCaseNfkc(std::string_view utf8) {
    if (!IsValidUtf8(utf8))
        return std::nullopt;
    const std::wstring wide = win32::Wide(utf8);
    if (wide.empty())
        return std::string();
    const int lowerLength = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, wide.data(),
                                          static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr, 0);
    if (lowerLength <= 0)
        return std::nullopt;
    std::wstring lower(static_cast<std::size_t>(lowerLength), L'\0');
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, wide.data(), static_cast<int>(wide.size()),
                  lower.data(), lowerLength, nullptr, nullptr, 0);
    int room = NormalizeString(NormalizationKC, lower.data(), lowerLength, nullptr, 0);
    for (int attempt = 0; room > 0 && attempt < 3; ++attempt) {
        std::wstring normal(static_cast<std::size_t>(room), L'\0');
        const int length = NormalizeString(NormalizationKC, lower.data(), lowerLength, normal.data(), room);
        if (length > 0) {
            normal.resize(static_cast<std::size_t>(length));
            return win32::Utf8(normal);
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return std::nullopt;
        room = -length;
    }
    return std::nullopt;
}

} // namespace keldrin

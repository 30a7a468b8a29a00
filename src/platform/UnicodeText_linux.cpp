// The Linux side of Unicode text, through ICU loaded when first needed.
#include "platform/UnicodeText.h"

#include "platform/SymbolBinder_posix.h"

#include <climits>
#include <cstdint>
#include <dlfcn.h>
#include <type_traits>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/uversion.h>
#include <vector>

namespace keldrin {

namespace {

#define KELDRIN_ICU_TEXT(x) #x
#define KELDRIN_ICU_NAME(x) KELDRIN_ICU_TEXT(x)

// ICU is loaded when a first key is asked for: most commands never need it, and it would slow every
// start of the command-line program. Its functions carry the library's version in their names (the
// headers' macros give those names).
struct TIcu {
    decltype(&::u_strFromUTF8) FromUtf8 = nullptr;
    decltype(&::u_strToUTF8) ToUtf8 = nullptr;
    decltype(&::u_strToLower) ToLower = nullptr;
    decltype(&::unorm2_getNFKCInstance) Nfkc = nullptr;
    decltype(&::unorm2_normalize) Normalize = nullptr;
};

const TIcu* LoadIcu() {
    static const std::optional<TIcu> loaded = []() -> std::optional<TIcu> {
        void* handle =
            dlopen("libicuuc.so." KELDRIN_ICU_NAME(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return std::nullopt;
        TIcu icu;
        TSymbolBinder binder(handle);
        binder.Bind(icu.FromUtf8, KELDRIN_ICU_NAME(u_strFromUTF8));
        binder.Bind(icu.ToUtf8, KELDRIN_ICU_NAME(u_strToUTF8));
        binder.Bind(icu.ToLower, KELDRIN_ICU_NAME(u_strToLower));
        binder.Bind(icu.Nfkc, KELDRIN_ICU_NAME(unorm2_getNFKCInstance));
        binder.Bind(icu.Normalize, KELDRIN_ICU_NAME(unorm2_normalize));
        return binder.Complete() ? std::optional<TIcu>(icu) : std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

// Calls an ICU function that writes into a buffer, once more with a larger buffer when it asks for one.
template <typename TChar, typename TCall>
std::optional<std::vector<TChar>> Grown(std::size_t guess, TCall call) {
    std::vector<TChar> out(guess + 1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = call(out.data(), static_cast<int32_t>(out.size()), &error);
        if (error == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
            out.resize(static_cast<std::size_t>(length) + 1);
            continue;
        }
        if (U_FAILURE(error))
            return std::nullopt;
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> LowerCaseNfkc(std::string_view utf8) {
    const TIcu* icu = LoadIcu();
    if (!icu)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfkc = icu->Nfkc(&status);
    if (U_FAILURE(status) || utf8.size() > INT32_MAX / 4)
        return std::nullopt;
    const auto wide = Grown<UChar>(utf8.size(), [&](UChar* out, int32_t room, UErrorCode* error) {
        int32_t length = 0;
        icu->FromUtf8(out, room, &length, utf8.data(), static_cast<int32_t>(utf8.size()), error);
        return length;
    });
    if (!wide)
        return std::nullopt;
    const auto lower = Grown<UChar>(wide->size(), [&](UChar* out, int32_t room, UErrorCode* error) {
        return icu->ToLower(out, room, wide->data(), static_cast<int32_t>(wide->size()), "", error);
    });
    if (!lower)
        return std::nullopt;
    const auto normal = Grown<UChar>(lower->size() * 2, [&](UChar* out, int32_t room, UErrorCode* error) {
        return icu->Normalize(nfkc, lower->data(), static_cast<int32_t>(lower->size()), out, room, error);
    });
    if (!normal)
        return std::nullopt;
    const auto bytes = Grown<char>(normal->size() * 3, [&](char* out, int32_t room, UErrorCode* error) {
        int32_t length = 0;
        icu->ToUtf8(out, room, &length, normal->data(), static_cast<int32_t>(normal->size()), error);
        return length;
    });
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

} // namespace keldrin

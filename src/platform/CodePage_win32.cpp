// The code page's conversions through Windows' own tables, and the user's settings as Windows keeps them.
#include "platform/CodePage.h"

#include <stdexcept>

#include "platform/Environment.h"
#include "platform/WideApi_win32.h"

namespace keldrin {

int AnsiCodePage(const TEnvironment&) {
    // Windows decides it from the system's language for programs that are not Unicode (as the games
    // and the editors are), whatever this process's environment says.
    return static_cast<int>(GetACP());
}

const TCodePage& SystemCodePage() {
    static const TCodePage codePage(AnsiCodePage(TEnvironment::FromProcess()));
    return codePage;
}

char UserDecimalSeparator() {
    static const char separator = [] {
        wchar_t text[8] = {};
        const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, 8);
        return length == 2 && text[0] < 0x80 ? static_cast<char>(text[0]) : '.';
    }();
    return separator;
}

TCodePage::TCodePage(int codePage) : FNumber(codePage), FToUnicode(nullptr), FFromUnicode(nullptr) {
    if (codePage <= 0 || !IsValidCodePage(static_cast<UINT>(codePage)))
        throw std::runtime_error("Code page " + std::to_string(codePage) + " is not installed");
}

TCodePage::~TCodePage() = default;

std::optional<char32_t> TCodePage::SystemDecode(std::string_view bytes) const {
    // A lead byte without its trail byte is no character; Wine's MultiByteToWideChar gives nothing for it
    // without a word, where Windows reports the bytes as invalid.
    if (bytes.size() == 1 && IsDBCSLeadByteEx(static_cast<UINT>(FNumber), static_cast<BYTE>(bytes[0])))
        return std::nullopt;
    wchar_t out[4];
    const int length = MultiByteToWideChar(static_cast<UINT>(FNumber), MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), out, 4);
    if (length == 1 && (out[0] < 0xD800 || out[0] > 0xDFFF)) {
        // Windows gives the bytes its tables leave undefined a stand-in: the C1 control of the same
        // number, or a character of the Private Use Area. They count as undefined here, as in the Linux
        // build; the portable layer maps them to the same stand-ins itself.
        const auto first = static_cast<unsigned char>(bytes[0]);
        if ((bytes.size() == 1 && first >= 0x80 && first <= 0x9F && out[0] == first) ||
            (out[0] >= 0xE000 && out[0] <= 0xF8FF))
            return std::nullopt;
        return out[0];
    }
    if (length == 2 && out[0] >= 0xD800 && out[0] <= 0xDBFF && out[1] >= 0xDC00 && out[1] <= 0xDFFF)
        return 0x10000 + ((static_cast<char32_t>(out[0]) - 0xD800) << 10) + (out[1] - 0xDC00);
    return std::nullopt;
}

std::optional<std::string> TCodePage::SystemEncode(char32_t c) const {
    wchar_t in[2];
    int inLength = 1;
    if (c >= 0x10000) {
        in[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        in[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        inLength = 2;
    } else {
        in[0] = static_cast<wchar_t>(c);
    }
    char out[16];
    BOOL usedDefault = FALSE;
    // No best fit: a character the code page lacks must be refused, never written as a look-alike.
    const int length = WideCharToMultiByte(static_cast<UINT>(FNumber), WC_NO_BEST_FIT_CHARS, in, inLength,
                                           out, sizeof out, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    return std::string(out, static_cast<std::size_t>(length));
}

} // namespace keldrin

// The code page's conversions through iconv, and the user's locale as the C library sees it.
#include "platform/CodePage.h"
#include "platform/Environment.h"

#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <stdexcept>

namespace keldrin {

namespace {

bool IsInstalled(const char* name) {
    locale_t loc = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr))
        return false;
    freelocale(loc);
    return true;
}

std::string IconvName(int codePage) {
    return "CP" + std::to_string(codePage);
}

} // namespace

int AnsiCodePage(const TEnvironment& environment) {
    // Wine follows glibc's choice for LC_CTYPE when that locale is installed; otherwise glibc falls
    // back to "C" for the other variables and only LC_ALL is still looked at.
    auto chosen = environment.Get("LC_ALL");
    if (!chosen)
        chosen = environment.Get("LC_CTYPE");
    if (!chosen)
        chosen = environment.Get("LANG");
    if (chosen && !IsInstalled(chosen->c_str()))
        chosen = environment.Get("LC_ALL");
    return chosen ? CodePageForLocale(*chosen) : 1252;
}

const TCodePage& SystemCodePage() {
    static const TCodePage codePage(AnsiCodePage(TEnvironment::FromProcess()));
    return codePage;
}

char UserDecimalSeparator() {
    // Read from the environment as the C library would set it, whatever the process's own locale is.
    static const char separator = [] {
        locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
        if (loc == static_cast<locale_t>(nullptr))
            return '.';
        const char* radix = nl_langinfo_l(RADIXCHAR, loc);
        const char result = radix && radix[0] && !radix[1] ? radix[0] : '.';
        freelocale(loc);
        return result;
    }();
    return separator;
}

TCodePage::TCodePage(int codePage) : FNumber(codePage) {
    const std::string name = IconvName(codePage);
    iconv_t to = iconv_open("UTF-32LE", name.c_str());
    iconv_t from = iconv_open(name.c_str(), "UTF-32LE");
    if (to == reinterpret_cast<iconv_t>(-1) || from == reinterpret_cast<iconv_t>(-1)) {
        if (to != reinterpret_cast<iconv_t>(-1))
            iconv_close(to);
        if (from != reinterpret_cast<iconv_t>(-1))
            iconv_close(from);
        throw std::runtime_error("Code page " + std::to_string(codePage) + " is not supported by iconv");
    }
    FToUnicode = to;
    FFromUnicode = from;
}

TCodePage::~TCodePage() {
    iconv_close(static_cast<iconv_t>(FToUnicode));
    iconv_close(static_cast<iconv_t>(FFromUnicode));
}

std::optional<char32_t> TCodePage::SystemDecode(std::string_view bytes) const {
    const std::lock_guard lock(FConverting);
    iconv_t cd = static_cast<iconv_t>(FToUnicode);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2];
    std::memcpy(in, bytes.data(), bytes.size());
    char* inPtr = in;
    std::size_t inLeft = bytes.size();
    char out[8];
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    // A stateful converter (CP1255 and CP1258 hold back a base letter for a combining mark that may
    // follow) gives the letter only when flushed.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    if (outLeft != 4)
        return std::nullopt;
    const auto* u = reinterpret_cast<unsigned char*>(out);
    return static_cast<char32_t>(u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<unsigned>(u[3]) << 24));
}

std::optional<std::string> TCodePage::SystemEncode(char32_t c) const {
    const std::lock_guard lock(FConverting);
    iconv_t cd = static_cast<iconv_t>(FFromUnicode);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                           static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 24)};
    char* inPtr = reinterpret_cast<char*>(in);
    std::size_t inLeft = 4;
    char out[16];
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    // Flush a stateful converter (CP1258 holds back a base letter for a combining mark).
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    return std::string(out, sizeof out - outLeft);
}

} // namespace keldrin

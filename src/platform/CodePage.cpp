// Windows' code pages (932, 936, 949, 950, 1250 to 1258): their converters to and from UTF-8, and the user's
// ANSI code page.
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace keldrin {

namespace {

struct TLocaleCodePage {
    const char* Prefix; // language, or language_COUNTRY, or language@modifier
    int CodePage;
};

constexpr std::array<TLocaleCodePage, 34> LocaleTable{{
    {"sr@latin", 1250}, {"zh_CN", 936}, {"zh_SG", 936},  {"zh_TW", 950}, {"zh_HK", 950}, {"zh_MO", 950},
    {"ja", 932},        {"ko", 949},    {"ru", 1251},    {"uk", 1251},   {"be", 1251},   {"bg", 1251},
    {"sr", 1251},       {"pl", 1250},   {"cs", 1250},    {"sk", 1250},   {"hu", 1250},   {"hr", 1250},
    {"sl", 1250},       {"ro", 1250},   {"el", 1253},    {"tr", 1254},   {"he", 1255},   {"ar", 1256},
    {"fa", 1256},       {"lt", 1257},   {"lv", 1257},    {"et", 1257},   {"vi", 1258},   {"th", 874},
    {"zh", 936},        {"C", 1252},    {"POSIX", 1252}, {"en", 1252},
}};

std::string_view LanguagePart(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

std::string_view CountryPart(std::string_view locale) { // "ll_CC" without charset or modifier
    return locale.substr(0, locale.find_first_of(".@"));
}

std::string_view Modifier(std::string_view locale) {
    const auto at = locale.find('@');
    return at == std::string_view::npos ? std::string_view{} : locale.substr(at);
}

constexpr char32_t StrayBase = 0xF700;

// The characters Windows gives the single bytes that its code pages leave undefined above 0x9F (private
// use: MultiByteToWideChar, read under Wine: tests/fixtures/codepages/windows-sbcs.txt, and the bytes the
// double-byte code pages never lead with), and one that glibc's table of 1255 lacks. Bytes that no
// table defines take StrayBase + byte.
struct TPrivateUse {
    int CodePage;
    unsigned char Byte;
    char32_t Code;
};
constexpr TPrivateUse WindowsPrivateUse[] = {
    {874, 0xDB, 0xF8C1},  {874, 0xDC, 0xF8C2},  {874, 0xDD, 0xF8C3},  {874, 0xDE, 0xF8C4},
    {874, 0xFC, 0xF8C5},  {874, 0xFD, 0xF8C6},  {874, 0xFE, 0xF8C7},  {874, 0xFF, 0xF8C8},
    {1253, 0xAA, 0xF8F9}, {1253, 0xD2, 0xF8FA}, {1253, 0xFF, 0xF8FB}, {1255, 0xD9, 0xF88D},
    {1255, 0xDA, 0xF88E}, {1255, 0xDB, 0xF88F}, {1255, 0xDC, 0xF890}, {1255, 0xDD, 0xF891},
    {1255, 0xDE, 0xF892}, {1255, 0xDF, 0xF893}, {1255, 0xFB, 0xF894}, {1255, 0xFC, 0xF895},
    {1255, 0xFF, 0xF896}, {1257, 0xA1, 0xF8FC}, {1257, 0xA5, 0xF8FD}, {932, 0xA0, 0xF8F0},
    {932, 0xFD, 0xF8F1},  {932, 0xFE, 0xF8F2},  {932, 0xFF, 0xF8F3},  {936, 0xFF, 0xF8F5},
    {949, 0xFF, 0xF8F7},  {950, 0xFF, 0xF8F8},  {1255, 0xCA, 0x05BA}, // HEBREW POINT HOLAM HASER FOR VAV: in
                                                                      // Windows' table, not in glibc's
};

char32_t StrayCharacter(int codePage, unsigned char byte) {
    for (const TPrivateUse& entry : WindowsPrivateUse)
        if (entry.CodePage == codePage && entry.Byte == byte)
            return entry.Code;
    return StrayBase + byte;
}

} // namespace

int CodePageForLocale(std::string_view locale) {
    const std::string lang(LanguagePart(locale));
    const std::string country(CountryPart(locale));
    const std::string modifier(Modifier(locale));
    // Most specific first: "sr_RS@latin", "sr@latin", "zh_TW", "zh".
    for (const std::string& key : {country + modifier, lang + modifier, country, lang})
        for (const auto& entry : LocaleTable)
            if (key == entry.Prefix)
                return entry.CodePage;
    return 1252;
}

bool TCodePage::IsLeadByte(unsigned char b) const {
    switch (FNumber) {
    case 932:
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950:
        return b >= 0x81 && b <= 0xFE;
    default:
        return false;
    }
}

std::size_t TCodePage::CharLength(std::string_view text, std::size_t pos) const {
    return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

std::optional<char32_t> TCodePage::TryDecodeChar(std::string_view bytes) const {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80)
        return first;
    return SystemDecode(bytes.substr(0, std::min<std::size_t>(bytes.size(), 2)));
}

char32_t TCodePage::DecodeChar(std::string_view bytes) const {
    if (const auto c = TryDecodeChar(bytes))
        return *c;
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 2)
        return DecodeChar(bytes.substr(0, 1));
    return first <= 0x9F ? char32_t{first} : StrayCharacter(FNumber, first);
}

std::size_t TCodePage::DecodeAt(std::string_view text, std::size_t pos, char32_t& c) const {
    std::size_t len = CharLength(text, pos);
    if (len == 2 && !TryDecodeChar(text.substr(pos, 2)))
        len = 1;
    c = DecodeChar(text.substr(pos, len));
    return len;
}

std::string TCodePage::WithLookAlikes(std::string_view utf8) const {
    if (FNumber != 932)
        return std::string(utf8);
    // Unicode's mapping tables and Microsoft's differ for these; Linux input methods follow the former.
    static constexpr std::pair<char32_t, char32_t> LookAlikes[] = {
        {0x301C, 0xFF5E}, // WAVE DASH -> FULLWIDTH TILDE
        {0x2212, 0xFF0D}, // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
        {0x2016, 0x2225}, // DOUBLE VERTICAL LINE -> PARALLEL TO
        {0x00A2, 0xFFE0}, // CENT SIGN -> FULLWIDTH CENT SIGN
        {0x00A3, 0xFFE1}, // POUND SIGN -> FULLWIDTH POUND SIGN
        {0x00AC, 0xFFE2}, // NOT SIGN -> FULLWIDTH NOT SIGN
        {0x2014, 0x2015}, // EM DASH -> HORIZONTAL BAR
    };
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        char32_t c = NextUtf8(utf8, pos);
        const auto* hit =
            std::find_if(std::begin(LookAlikes), std::end(LookAlikes), [c](auto m) { return m.first == c; });
        if (hit == std::end(LookAlikes)) {
            out.append(
                utf8.substr(start, pos - start)); // malformed bytes pass unchanged for the caller to refuse
            continue;
        }
        AppendUtf8(out, hit->second);
    }
    return out;
}

std::string TCodePage::ToUtf8(std::string_view ansi) const {
    std::string out;
    out.reserve(ansi.size());
    for (std::size_t pos = 0; pos < ansi.size();) {
        // Every ANSI code page holds ASCII as it is, and most texts of the games are ASCII.
        std::size_t run = pos;
        while (run < ansi.size() && static_cast<unsigned char>(ansi[run]) < 0x80)
            ++run;
        out.append(ansi.substr(pos, run - pos));
        if ((pos = run) == ansi.size())
            break;
        char32_t c = 0;
        pos += DecodeAt(ansi, pos, c);
        AppendUtf8(out, c);
    }
    return out;
}

std::optional<std::string> TCodePage::EncodeChar(char32_t c) const {
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    // Only an exact round trip counts: the system may give a best-fit look-alike.
    if (const auto bytes = SystemEncode(c);
        bytes && !bytes->empty() && DecodeChar(*bytes) == c && bytes->size() == CharLength(*bytes, 0))
        return bytes;
    // The reverse of the stray-byte mapping in DecodeChar.
    if (c <= 0x9F && DecodeChar(std::string(1, static_cast<char>(c))) == c)
        return std::string(1, static_cast<char>(c));
    if (c >= StrayBase + 0xA0 && c <= StrayBase + 0xFF) {
        const std::string byte(1, static_cast<char>(c - StrayBase));
        if (DecodeChar(byte) == c)
            return byte;
    }
    for (const TPrivateUse& entry : WindowsPrivateUse)
        if (entry.CodePage == FNumber && entry.Code == c)
            return std::string(1, static_cast<char>(entry.Byte));
    return std::nullopt;
}

std::optional<std::string> TCodePage::FromUtf8(std::string_view utf8) const {
    if (!IsValidUtf8(utf8))
        return std::nullopt;
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = NextUtf8(utf8, pos);
        const auto bytes = EncodeChar(c);
        if (!bytes)
            return std::nullopt;
        out += *bytes;
    }
    return out;
}

const TCodePage* CodePageByNumber(int number) {
    static std::mutex lock;
    static std::map<int, std::unique_ptr<TCodePage>> made; // null: the system has none
    if (number <= 0 || number > 65535)
        return nullptr;
    const std::lock_guard guard(lock);
    auto [at, fresh] = made.try_emplace(number);
    if (fresh) {
        try {
            at->second = std::make_unique<TCodePage>(number);
        } catch (const std::runtime_error&) {
        }
    }
    return at->second.get();
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t NextUtf8(std::string_view text, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    std::size_t len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + len > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += len;
    return c;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t before = pos;
        if (NextUtf8(text, pos) == 0xFFFD && !(pos - before == 3 && text.substr(before, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

} // namespace keldrin

/*
 * Reads and writes single values in profile files given as raw bytes, keeping the file's encoding
 * and every byte outside the edited span. Decode finds a byte-order mark (or falls back to the
 * ANSI code page) and yields characters paired with their byte offsets. ParseLines sorts each line
 * into blank, section or key, and Find locates the first matching section and key in it. ReadFrom
 * returns the value cut to the read buffer size, and Write encodes the new text and splices it
 * into the original bytes at those offsets. TIniFile resolves the file name's letter case, reads
 * files of at most 64 MiB, and writes only when the bytes change.
 */
#include "platform/IniFile.h"

#include <vector>

#include "platform/FileSystem.h"
#include "platform/FileWriter.h"

namespace keldrin {

EIniFileException::EIniFileException(const std::string& fileName)
    : std::runtime_error("In " + fileName + " kann nicht geschrieben werden") {}

namespace profile {

namespace {

enum class TEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The file as characters, each with the byte offset where it starts, so that a write can splice
// bytes without touching anything else.
struct TDecoded {
    // Stays Ansi unless one of the three byte-order marks checked in Decode begins the bytes.
    TEncoding Encoding = TEncoding::Ansi;
    std::u32string Text;
    // For example, the ANSI bytes "a=1" give offsets 0,1,2,3. The extra last entry lets a
    // character's byte length be taken as the next offset minus its own.
    std::vector<std::size_t> Offsets; // one per character, plus the end of the file
};

struct TLine {
    enum TKind { Blank, Section, Key };
    TKind Kind = Blank;
    // Next equals End only on a last line that has no terminator.
    std::size_t Begin = 0, End = 0, Next = 0; // content [Begin, End), terminator [End, Next)
    std::size_t NameBegin = 0, NameEnd = 0;   // trimmed name of the section or key
    bool HasEquals = false;
    std::size_t ValueBegin = 0, ValueEnd = 0; // trimmed value
};

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\v' || c == U'\f' || c == 0x1A;
}

// Only A to Z are folded, so names that differ only in the case of non-ASCII letters never match.
char32_t LowerAscii(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

bool IsQuote(char32_t c) { return c == U'"' || c == U'\''; }

std::u32string ToU32(std::string_view utf8) {
    std::u32string out;
    for (std::size_t pos = 0; pos < utf8.size();)
        out += NextUtf8(utf8, pos);
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

std::u32string_view Trim(std::u32string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::u32string_view TrimEnd(std::u32string_view s) {
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Strips only a matching pair. "'x'" gives x, while "\"x'" and a lone quote stay as they are.
std::u32string_view Unquote(std::u32string_view s) {
    if (s.size() >= 2 && IsQuote(s.front()) && s.front() == s.back())
        return s.substr(1, s.size() - 2);
    return s;
}

bool NamesEqual(std::u32string_view a, std::u32string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

TDecoded Decode(std::string_view bytes, const TCodePage& codePage) {
    TDecoded d;
    std::size_t pos = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        d.Encoding = TEncoding::Utf8;
        pos = 3;
    } else if (bytes.substr(0, 2) == "\xFF\xFE") {
        d.Encoding = TEncoding::Utf16LE;
        pos = 2;
    } else if (bytes.substr(0, 2) == "\xFE\xFF") {
        d.Encoding = TEncoding::Utf16BE;
        pos = 2;
    }
    // Every character takes at least one byte, so neither vector grows past these reservations.
    d.Text.reserve(bytes.size());
    d.Offsets.reserve(bytes.size() + 1);
    const bool bigEndian = d.Encoding == TEncoding::Utf16BE;
    // Callers check that p + 1 is inside the bytes before calling.
    auto unitAt = [&](std::size_t p) -> char32_t {
        const auto b0 = static_cast<unsigned char>(bytes[p]);
        const auto b1 = static_cast<unsigned char>(bytes[p + 1]);
        return bigEndian ? char32_t((b0 << 8) | b1) : char32_t((b1 << 8) | b0);
    };
    while (pos < bytes.size()) {
        d.Offsets.push_back(pos);
        char32_t c = 0;
        switch (d.Encoding) {
        case TEncoding::Ansi:
            // DecodeAt returns how many bytes the character took. NextUtf8 below advances pos
            // itself.
            pos += codePage.DecodeAt(bytes, pos, c);
            break;
        case TEncoding::Utf8:
            c = NextUtf8(bytes, pos);
            break;
        case TEncoding::Utf16LE:
        case TEncoding::Utf16BE:
            if (pos + 1 >= bytes.size()) { // an odd last byte is no character
                d.Offsets.pop_back();
                d.Offsets.push_back(pos); // text appended goes before it, keeping the units aligned
                return d;
            }
            c = unitAt(pos);
            pos += 2;
            // A high surrogate pairs only with a following low one. For example, D83D DE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            if (c >= 0xD800 && c <= 0xDBFF && pos + 1 < bytes.size()) {
                const char32_t low = unitAt(pos);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    pos += 2;
                }
            }
            // A surrogate left unpaired becomes U+FFFD.
            if (c >= 0xD800 && c <= 0xDFFF)
                c = 0xFFFD;
            break;
        }
        d.Text += c;
    }
    d.Offsets.push_back(bytes.size());
    return d;
}

std::vector<TLine> ParseLines(std::u32string_view text) {
    std::vector<TLine> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        TLine line;
        line.Begin = pos;
        while (pos < text.size() && text[pos] != U'\n' && text[pos] != U'\r')
            ++pos;
        line.End = pos;
        if (pos < text.size())
            pos += (text[pos] == U'\r' && pos + 1 < text.size() && text[pos + 1] == U'\n') ? 2 : 1;
        line.Next = pos;

        // A NUL ends the name or value it stands in: nothing after it on the line counts.
        std::size_t end = line.Begin;
        while (end < line.End && text[end] != 0)
            ++end;
        std::size_t b = line.Begin;
        while (b < end && IsBlank(text[b]))
            ++b;
        std::size_t e = end;
        while (e > b && IsBlank(text[e - 1]))
            --e;
        if (b == e) {
            lines.push_back(line);
            continue;
        }
        // A "[" with no later "]" falls through, so "[abc" becomes a key named "[abc". With
        // "[a]b]" the name is "a]b", because the last "]" closes it.
        if (text[b] == U'[') {
            std::size_t close = e;
            while (close > b + 1 && text[close - 1] != U']')
                --close;
            if (close > b + 1) { // the name stands between "[" and the last "]"
                const auto name = Trim(text.substr(b + 1, close - 1 - (b + 1)));
                line.Kind = TLine::Section;
                line.NameBegin = static_cast<std::size_t>(name.data() - text.data());
                line.NameEnd = line.NameBegin + name.size();
                lines.push_back(line);
                continue;
            }
        }
        // A line with no "=" is still a key, whose name is the whole trimmed content and whose
        // HasEquals stays false.
        line.Kind = TLine::Key;
        std::size_t eq = b;
        while (eq < e && text[eq] != U'=')
            ++eq;
        const auto name = Trim(text.substr(b, eq - b));
        line.NameBegin = static_cast<std::size_t>(name.data() - text.data());
        line.NameEnd = line.NameBegin + name.size();
        if (eq < e) {
            line.HasEquals = true;
            std::size_t vb = eq + 1;
            while (vb < e && IsBlank(text[vb]))
                ++vb;
            // With "=" as the last character, ValueBegin equals ValueEnd and the value is empty.
            line.ValueBegin = vb;
            line.ValueEnd = e;
        }
        lines.push_back(line);
    }
    return lines;
}

struct TLookup {
    std::optional<std::size_t> SectionLine; // index into the lines
    std::optional<std::size_t> KeyLine;
    // Only key lines move LastLineOfSection, so blank lines after the last key are skipped. For a
    // section with no keys it stays on the section line.
    std::size_t LastLineOfSection = 0; // the last non-blank line of the section
};

// Only the first section of the name is searched, and within it the first key of the name wins.
TLookup Find(std::u32string_view text, const std::vector<TLine>& lines, std::u32string_view section,
             std::u32string_view key) {
    TLookup found;
    // Keys before the first section never match, since SectionLine is still unset there.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TLine& line = lines[i];
        const auto name = text.substr(line.NameBegin, line.NameEnd - line.NameBegin);
        if (line.Kind == TLine::Section) {
            if (found.SectionLine)
                break;
            if (NamesEqual(name, section)) {
                found.SectionLine = i;
                found.LastLineOfSection = i;
            }
        } else if (line.Kind == TLine::Key && found.SectionLine) {
            found.LastLineOfSection = i;
            if (!found.KeyLine && NamesEqual(name, key))
                found.KeyLine = i;
        }
    }
    return found;
}

// Takes characters while their bytes in the ANSI code page fit into the read buffer, never
// splitting a character.
std::u32string_view CutToBuffer(std::u32string_view value, const std::size_t* offsets, const TCodePage& codePage) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::size_t len = 1;
        if (offsets) {
            len = offsets[i + 1] - offsets[i];
        } else if (value[i] >= 0x80) {
            const auto encoded = codePage.EncodeChar(value[i]);
            len = encoded ? encoded->size() : 1; // the platform writes "?" for such a character
        }
        if (bytes + len > MaxValueBytes)
            return value.substr(0, i);
        bytes += len;
    }
    return value;
}

// Only trailing blanks go before unquoting, so "  'x'  " stays "  'x'": its first character is a
// space, not a quote.
std::string DefaultValue(std::string_view defaultValue, const TCodePage& codePage) {
    const std::u32string def = ToU32(defaultValue);
    return ToUtf8(CutToBuffer(Unquote(TrimEnd(def)), nullptr, codePage));
}

// The text is assumed to be valid UTF-8. Write checks this for the value before calling.
std::string Encode(std::string_view utf8, TEncoding encoding, const TCodePage& codePage) {
    switch (encoding) {
    case TEncoding::Ansi: {
        auto bytes = codePage.FromUtf8(utf8);
        // A stray lead byte next to a double-byte character would pair up with it on the next read.
        if (!bytes || codePage.ToUtf8(*bytes) != utf8)
            throw EIniValueRefused("\"" + std::string(utf8) + "\" cannot be written in code page " +
                                   std::to_string(codePage.Number()) + ".");
        return *bytes;
    }
    case TEncoding::Utf8:
        return std::string(utf8);
    case TEncoding::Utf16LE:
    case TEncoding::Utf16BE: {
        std::string out;
        // Emits the unit's two bytes in the file's byte order.
        auto put = [&](char32_t unit) {
            const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
            out += encoding == TEncoding::Utf16LE ? lo : hi;
            out += encoding == TEncoding::Utf16LE ? hi : lo;
        };
        for (std::size_t pos = 0; pos < utf8.size();) {
            const char32_t c = NextUtf8(utf8, pos);
            // Characters above the BMP become a surrogate pair, so 0x1F600 is written as D83D then
            // DE00.
            if (c >= 0x10000) {
                put(0xD800 + ((c - 0x10000) >> 10));
                put(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                put(c);
            }
        }
        return out;
    }
    }
    return {};
}

// A key line without "=" counts as absent, and so does a key outside the first matching section.
// Both return the default and set *found to false.
std::string ReadFrom(const TDecoded& d, const std::vector<TLine>& lines, std::string_view section,
                     std::string_view key, std::string_view defaultValue, const TCodePage& codePage,
                     bool* found) {
    const std::u32string wantedSection = ToU32(section), wantedKey = ToU32(key);
    const TLookup hit = Find(d.Text, lines, Trim(wantedSection), Trim(wantedKey));
    if (!hit.KeyLine || !lines[*hit.KeyLine].HasEquals) {
        if (found)
            *found = false;
        return DefaultValue(defaultValue, codePage);
    }
    if (found)
        *found = true;
    const TLine& line = lines[*hit.KeyLine];
    const std::u32string_view text(d.Text);
    const auto raw = text.substr(line.ValueBegin, line.ValueEnd - line.ValueBegin);
    const auto value = Unquote(raw);
    const std::size_t first = static_cast<std::size_t>(value.data() - text.data());
    // Real byte offsets exist only for ANSI files. For UTF-8 and UTF-16 files the limit is
    // measured in code page bytes instead.
    const std::size_t* offsets = d.Encoding == TEncoding::Ansi ? d.Offsets.data() + first : nullptr;
    return ToUtf8(CutToBuffer(value, offsets, codePage));
}

} // namespace

// Empty bytes, as for a missing file, give the default value after trimming, unquoting and
// cutting.
std::string Read(std::string_view fileBytes, std::string_view section, std::string_view key,
                 std::string_view defaultValue, const TCodePage& codePage) {
    const TDecoded d = Decode(fileBytes, codePage);
    return ReadFrom(d, ParseLines(d.Text), section, key, defaultValue, codePage, nullptr);
}

// Returns nullopt when the key already holds exactly this value. Otherwise it returns the whole
// new file contents.
std::optional<std::string> Write(std::string_view fileBytes, std::string_view section, std::string_view key,
                                 std::string_view value, const TCodePage& codePage) {
    // Either character would end the line or the value, so the value would not read back.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw EIniValueRefused("A line break or NUL character cannot be written into a profile file.");
    if (!IsValidUtf8(value))
        throw EIniValueRefused("The value is not valid text.");
    const TDecoded d = Decode(fileBytes, codePage);
    const std::vector<TLine> lines = ParseLines(d.Text);
    bool present = false;
    // The stored value is compared after cutting to the buffer size, so a longer value never
    // compares equal and is always rewritten.
    if (ReadFrom(d, lines, section, key, {}, codePage, &present) == value && present)
        return std::nullopt;

    // A value whose edges the reader would strip goes inside quotes, so that it reads back as written.
    const std::u32string chars = ToU32(value);
    // " a" is stored as "\" a\"". "'x'" is stored as "\"'x'\"", so the reader's unquoting returns
    // 'x'.
    const bool quote = !chars.empty() && (IsBlank(chars.front()) || IsBlank(chars.back()) ||
                                          (chars.size() >= 2 && IsQuote(chars.front()) && chars.front() == chars.back()));
    const std::string stored = quote ? "\"" + std::string(value) + "\"" : std::string(value);
    const std::string storedBytes = Encode(stored, d.Encoding, codePage);

    // CR LF is used only when no line of the file has a terminator. Otherwise the first
    // terminator's exact bytes are copied, so the new line matches the file's style.
    std::string eol = Encode("\r\n", d.Encoding, codePage);
    for (const TLine& line : lines)
        if (line.Next > line.End) {
            eol = std::string(fileBytes.substr(d.Offsets[line.End], d.Offsets[line.Next] - d.Offsets[line.End]));
            break;
        }

    const std::u32string wantedSection = ToU32(section), wantedKey = ToU32(key);
    const auto trimmedSection = ToUtf8(Trim(wantedSection)), trimmedKey = ToUtf8(Trim(wantedKey));
    const TLookup hit = Find(d.Text, lines, Trim(wantedSection), Trim(wantedKey));
    std::size_t from = 0, to = 0; // the bytes that are replaced
    std::string insert;
    if (hit.KeyLine) {
        const TLine& line = lines[*hit.KeyLine];
        if (line.HasEquals) {
            from = d.Offsets[line.ValueBegin];
            insert = storedBytes;
        } else {
            // Everything from the end of the name to the end of the line is replaced, including
            // anything after a NUL.
            from = d.Offsets[line.NameEnd];
            insert = Encode("=", d.Encoding, codePage) + storedBytes;
        }
        to = d.Offsets[line.End];
    } else if (hit.SectionLine) {
        // Inserts the key just before the terminator of the section's last key line (or of the
        // section line), so it follows directly after that line.
        from = to = d.Offsets[lines[hit.LastLineOfSection].End];
        insert = eol + Encode(trimmedKey + "=", d.Encoding, codePage) + storedBytes;
    } else {
        from = to = d.Offsets.back();
        // An empty file counts as ending with a break, so the new section starts at byte offset 0
        // (after any byte-order mark) with no blank line before it.
        const bool endsWithBreak = d.Text.empty() || d.Text.back() == U'\n' || d.Text.back() == U'\r';
        insert = (endsWithBreak ? "" : eol) + Encode("[" + trimmedSection + "]", d.Encoding, codePage) + eol +
                 Encode(trimmedKey + "=", d.Encoding, codePage) + storedBytes + eol;
    }
    std::string result;
    result.reserve(fileBytes.size() + insert.size());
    // Bytes before from and from to onward are copied unchanged.
    result.append(fileBytes.substr(0, from)).append(insert).append(fileBytes.substr(to));
    return result;
}

} // namespace profile

namespace {

// 64 MiB. ReadString falls back to the default, and WriteString throws, when the file cannot be
// read within this limit.
constexpr std::size_t MaxProfileFileSize = 64u << 20;

// The file as the platform would open it: the given spelling, else another letter case on disk.
std::string ResolveName(const std::string& fileName) {
    // A bare file name is looked up with an empty folder string.
    if (auto found = FindFileNoCase(ExtractFilePath(fileName).empty() ? std::string() :
                                        ExcludeTrailingPathDelimiter(ExtractFilePath(fileName)),
                                    ExtractFileName(fileName)))
        return *found;
    return fileName;
}

} // namespace

TIniFile::TIniFile(std::string fileName, const TCodePage& codePage)
    : FFileName(std::move(fileName)), FCodePage(codePage) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    // A missing or unreadable file reads as empty bytes and so returns the default.
    const auto bytes = ReadWholeFile(ResolveName(FFileName), MaxProfileFileSize);
    return profile::Read(bytes ? std::string_view(*bytes) : std::string_view(), section, key, defaultValue,
                         FCodePage);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string path = ResolveName(FFileName);
    // Any state other than Refused or Exists starts from no bytes, so the write creates the
    // section and key.
    const auto state = ProbeWritableFile(path);
    if (state == TWritableFile::Refused)
        throw EIniFileException(FFileName);
    std::optional<std::string> bytes;
    if (state == TWritableFile::Exists) {
        bytes = ReadWholeFile(path, MaxProfileFileSize);
        if (!bytes)
            throw EIniFileException(FFileName);
    }
    const auto changed = profile::Write(bytes ? std::string_view(*bytes) : std::string_view(), section, key,
                                        value, FCodePage);
    // Nothing is written when Write reports the value unchanged.
    if (changed && !ReplaceFileContents(path, *changed))
        throw EIniFileException(FFileName);
}

} // namespace keldrin

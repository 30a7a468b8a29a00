// Windows' profile files (RPG_RT.ini): read and write keys as GetPrivateProfileString and
// WritePrivateProfileString do.
#include "formats/IniFile.h"

#include <vector>

#include "platform/FileSystem.h"
#include "platform/FileWriter.h"

namespace keldrin {

EIniFileException::EIniFileException(const std::string& fileName, TWhy why)
    : std::runtime_error("In " + fileName + " kann nicht geschrieben werden"), FFileName(fileName), FWhy(why),
      FReason(why == TWhy::LinkOutside
                  ? "it is a link to a file outside the project folder, which is never written"
                  : "") {}

EIniFileException::EIniFileException(const std::string& fileName, const TStatus& status)
    : std::runtime_error("In " + fileName + " kann nicht geschrieben werden"), FFileName(fileName),
      FWhy(TWhy::System), FStatus(status), FReason(status.Reason()) {}

std::string EIniFileException::EnglishText() const {
    return FFileName + " cannot be written" + (FReason.empty() ? "" : " (" + FReason + ")");
}

namespace profile {

namespace {

enum class TEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The file is handled one line at a time: only the line at hand is decoded, so memory stays near
// the file's own size however long the file or its lines are.
struct TLayout {
    TEncoding Encoding = TEncoding::Ansi;
    std::size_t Start = 0; // after the byte-order mark
    std::size_t End = 0;   // the end of the text: an odd last byte of UTF-16 is no character
};

// One line's place in the file's bytes: content [Begin, End), terminator [End, Next).
struct TRawLine {
    std::size_t Begin = 0, End = 0, Next = 0;
};

// One line as characters, each with the byte offset in the file where it starts, so that a write can
// splice bytes without touching anything else.
struct TDecodedLine {
    std::u32string Text;
    std::vector<std::size_t> Offsets; // one per character, plus the end of the line's content
};

struct TLine {
    enum TKind { Blank, Section, Key };
    TKind Kind = Blank;
    std::size_t NameBegin = 0, NameEnd = 0; // trimmed name of the section or key, in characters
    bool HasEquals = false;
    std::size_t ValueBegin = 0, ValueEnd = 0; // trimmed value
};

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\v' || c == U'\f' || c == 0x1A;
}

char32_t LowerAscii(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

bool IsQuote(char32_t c) {
    return c == U'"' || c == U'\'';
}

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

TLayout LayoutOf(std::string_view bytes) {
    TLayout layout;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        layout.Encoding = TEncoding::Utf8;
        layout.Start = 3;
    } else if (bytes.substr(0, 2) == "\xFF\xFE") {
        layout.Encoding = TEncoding::Utf16LE;
        layout.Start = 2;
    } else if (bytes.substr(0, 2) == "\xFE\xFF") {
        layout.Encoding = TEncoding::Utf16BE;
        layout.Start = 2;
    }
    layout.End = bytes.size();
    if (layout.Encoding == TEncoding::Utf16LE || layout.Encoding == TEncoding::Utf16BE)
        layout.End -=
            (bytes.size() - layout.Start) % 2; // text appended goes before it, keeping the units aligned
    return layout;
}

bool IsUtf16(TEncoding e) {
    return e == TEncoding::Utf16LE || e == TEncoding::Utf16BE;
}

char32_t UnitAt(std::string_view bytes, std::size_t p, TEncoding e) {
    const auto b0 = static_cast<unsigned char>(bytes[p]);
    const auto b1 = static_cast<unsigned char>(bytes[p + 1]);
    return e == TEncoding::Utf16BE ? char32_t((b0 << 8) | b1) : char32_t((b1 << 8) | b0);
}

// The next line from pos; false at the end of the text. CR, LF and CR LF end a line. In the ANSI code
// pages and UTF-8 neither byte is ever part of another character.
bool NextLine(std::string_view bytes, const TLayout& layout, std::size_t& pos, TRawLine& line) {
    if (pos >= layout.End)
        return false;
    line.Begin = pos;
    if (IsUtf16(layout.Encoding)) {
        while (pos < layout.End && UnitAt(bytes, pos, layout.Encoding) != U'\n' &&
               UnitAt(bytes, pos, layout.Encoding) != U'\r')
            pos += 2;
        line.End = pos;
        if (pos < layout.End) {
            const bool cr = UnitAt(bytes, pos, layout.Encoding) == U'\r';
            pos += 2;
            if (cr && pos < layout.End && UnitAt(bytes, pos, layout.Encoding) == U'\n')
                pos += 2;
        }
    } else {
        const std::size_t found = bytes.find_first_of("\r\n", pos);
        pos = found == std::string_view::npos || found > layout.End ? layout.End : found;
        line.End = pos;
        if (pos < layout.End) {
            const bool cr = bytes[pos] == '\r';
            ++pos;
            if (cr && pos < layout.End && bytes[pos] == '\n')
                ++pos;
        }
    }
    line.Next = pos;
    return true;
}

void DecodeLine(std::string_view bytes, TEncoding encoding, const TRawLine& raw, const TCodePage& codePage,
                TDecodedLine& out) {
    out.Text.clear();
    out.Offsets.clear();
    const std::string_view content = bytes.substr(0, raw.End);
    std::size_t pos = raw.Begin;
    while (pos < raw.End) {
        out.Offsets.push_back(pos);
        char32_t c = 0;
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        if (byte < 0x80 && !IsUtf16(encoding)) {
            // Plain ASCII is the same in every code page and in UTF-8, and it is most of any file.
            out.Text += byte;
            ++pos;
            continue;
        }
        switch (encoding) {
        case TEncoding::Ansi:
            pos += codePage.DecodeAt(content, pos, c);
            break;
        case TEncoding::Utf8:
            c = NextUtf8(content, pos);
            break;
        case TEncoding::Utf16LE:
        case TEncoding::Utf16BE:
            c = UnitAt(bytes, pos, encoding);
            pos += 2;
            if (c >= 0xD800 && c <= 0xDBFF && pos + 1 < raw.End) {
                const char32_t low = UnitAt(bytes, pos, encoding);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    pos += 2;
                }
            }
            if (c >= 0xD800 && c <= 0xDFFF)
                c = 0xFFFD;
            break;
        }
        out.Text += c;
    }
    out.Offsets.push_back(raw.End);
}

TLine ParseLine(std::u32string_view text) {
    TLine line;
    // A NUL ends the name or value it stands in: nothing after it on the line counts.
    std::size_t end = 0;
    while (end < text.size() && text[end] != 0)
        ++end;
    std::size_t b = 0;
    while (b < end && IsBlank(text[b]))
        ++b;
    std::size_t e = end;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    if (b == e)
        return line;
    if (text[b] == U'[') {
        std::size_t close = e;
        while (close > b + 1 && text[close - 1] != U']')
            --close;
        if (close > b + 1) { // the name stands between "[" and the last "]"
            const auto name = Trim(text.substr(b + 1, close - 1 - (b + 1)));
            line.Kind = TLine::Section;
            line.NameBegin = static_cast<std::size_t>(name.data() - text.data());
            line.NameEnd = line.NameBegin + name.size();
            return line;
        }
    }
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
        line.ValueBegin = vb;
        line.ValueEnd = e;
    }
    return line;
}

// What a read or a write needs to know of the file.
struct TLookup {
    TLayout Layout;
    bool SectionFound = false;
    std::size_t SectionEnd = 0; // byte offset of the end of the section's last non-blank line
    bool KeyFound = false;
    TDecodedLine KeyText; // the key's line
    TLine Key;
    TRawLine KeyLine; // its bytes, terminator included
    std::string Eol;  // the first line terminator of the file, if any
};

// Only the first section of the name is searched, and within it the first key of the name wins.
TLookup Find(std::string_view bytes, const TCodePage& codePage, std::u32string_view section,
             std::u32string_view key) {
    TLookup found;
    found.Layout = LayoutOf(bytes);
    TDecodedLine text;
    TRawLine raw;
    for (std::size_t pos = found.Layout.Start; NextLine(bytes, found.Layout, pos, raw);) {
        if (found.Eol.empty() && raw.Next > raw.End)
            found.Eol = std::string(bytes.substr(raw.End, raw.Next - raw.End));
        DecodeLine(bytes, found.Layout.Encoding, raw, codePage, text);
        const TLine line = ParseLine(text.Text);
        const auto name =
            std::u32string_view(text.Text).substr(line.NameBegin, line.NameEnd - line.NameBegin);
        if (line.Kind == TLine::Section) {
            if (found.SectionFound)
                break;
            if (NamesEqual(name, section)) {
                found.SectionFound = true;
                found.SectionEnd = raw.End;
            }
        } else if (line.Kind == TLine::Key && found.SectionFound) {
            found.SectionEnd = raw.End;
            if (NamesEqual(name, key)) {
                // The first key of the name wins; what follows it matters to no read or write.
                found.KeyFound = true;
                found.KeyText = std::move(text);
                found.Key = line;
                found.KeyLine = raw;
                break;
            }
        }
    }
    return found;
}

// Takes characters while their bytes in the ANSI code page fit into the read buffer, never
// splitting a character.
std::u32string_view CutToBuffer(std::u32string_view value, const std::size_t* offsets,
                                const TCodePage& codePage) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::size_t len = 1;
        if (offsets) {
            len = offsets[i + 1] - offsets[i];
        } else if (value[i] >= 0x80) {
            const auto encoded = codePage.EncodeChar(value[i]);
            len = encoded ? encoded->size() : 1; // Windows writes "?" for such a character
        }
        if (bytes + len > MaxValueBytes)
            return value.substr(0, i);
        bytes += len;
    }
    return value;
}

std::string DefaultValue(std::string_view defaultValue, const TCodePage& codePage) {
    const std::u32string def = ToU32(defaultValue);
    return ToUtf8(CutToBuffer(Unquote(TrimEnd(def)), nullptr, codePage));
}

std::string Encode(std::string_view utf8, TEncoding encoding, const TCodePage& codePage) {
    switch (encoding) {
    case TEncoding::Ansi: {
        auto bytes = codePage.FromUtf8(utf8);
        // A stray lead byte next to a double-byte character would pair up with it on the next read.
        if (!bytes || codePage.ToUtf8(*bytes) != utf8)
            throw EIniValueRefused(EIniValueRefused::TReason::Unencodable, std::string(utf8),
                                   codePage.Number(),
                                   "\"" + std::string(utf8) + "\" cannot be written in code page " +
                                       std::to_string(codePage.Number()) + ".");
        return *bytes;
    }
    case TEncoding::Utf8:
        return std::string(utf8);
    case TEncoding::Utf16LE:
    case TEncoding::Utf16BE: {
        std::string out;
        auto put = [&](char32_t unit) {
            const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
            out += encoding == TEncoding::Utf16LE ? lo : hi;
            out += encoding == TEncoding::Utf16LE ? hi : lo;
        };
        for (std::size_t pos = 0; pos < utf8.size();) {
            const char32_t c = NextUtf8(utf8, pos);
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

std::string ReadFrom(const TLookup& hit, std::string_view defaultValue, const TCodePage& codePage) {
    if (!hit.KeyFound || !hit.Key.HasEquals)
        return DefaultValue(defaultValue, codePage);
    const std::u32string_view text(hit.KeyText.Text);
    const auto raw = text.substr(hit.Key.ValueBegin, hit.Key.ValueEnd - hit.Key.ValueBegin);
    const auto value = Unquote(raw);
    const std::size_t first = static_cast<std::size_t>(value.data() - text.data());
    const std::size_t* offsets =
        hit.Layout.Encoding == TEncoding::Ansi ? hit.KeyText.Offsets.data() + first : nullptr;
    return ToUtf8(CutToBuffer(value, offsets, codePage));
}

} // namespace

std::string Read(std::string_view fileBytes, std::string_view section, std::string_view key,
                 std::string_view defaultValue, const TCodePage& codePage) {
    const std::u32string wantedSection = ToU32(section), wantedKey = ToU32(key);
    return ReadFrom(Find(fileBytes, codePage, Trim(wantedSection), Trim(wantedKey)), defaultValue, codePage);
}

std::optional<TSplice> Change(std::string_view fileBytes, std::string_view section, std::string_view key,
                              std::string_view value, const TCodePage& codePage) {
    const std::string typed = codePage.WithLookAlikes(value);
    value = typed;
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw EIniValueRefused(EIniValueRefused::TReason::LineBreak, {}, 0,
                               "A line break or NUL character cannot be written into a profile file.");
    if (!IsValidUtf8(value))
        throw EIniValueRefused(EIniValueRefused::TReason::NotText, {}, 0, "The value is not valid text.");
    const std::u32string chars = ToU32(value);
    // The reader cuts a longer value, so it would never read back as written.
    if (CutToBuffer(chars, nullptr, codePage).size() != chars.size())
        throw EIniValueRefused(EIniValueRefused::TReason::TooLong, {}, static_cast<int>(MaxValueBytes),
                               "The value is longer than the " + std::to_string(MaxValueBytes) +
                                   " bytes that a profile file's reader takes.");
    const std::u32string wantedSection = ToU32(section), wantedKey = ToU32(key);
    const TLookup hit = Find(fileBytes, codePage, Trim(wantedSection), Trim(wantedKey));
    if (hit.KeyFound && hit.Key.HasEquals && ReadFrom(hit, {}, codePage) == value)
        return std::nullopt;
    const TEncoding encoding = hit.Layout.Encoding;

    // A value whose edges the reader would strip goes inside quotes, so that it reads back as written.
    const bool quote =
        !chars.empty() && (IsBlank(chars.front()) || IsBlank(chars.back()) ||
                           (chars.size() >= 2 && IsQuote(chars.front()) && chars.front() == chars.back()));
    const std::string stored = quote ? "\"" + std::string(value) + "\"" : std::string(value);
    const std::string storedBytes = Encode(stored, encoding, codePage);
    const std::string eol = hit.Eol.empty() ? Encode("\r\n", encoding, codePage) : hit.Eol;

    const auto trimmedSection = ToUtf8(Trim(wantedSection)), trimmedKey = ToUtf8(Trim(wantedKey));
    std::size_t from = 0, to = 0; // the bytes that are replaced
    std::string insert;
    if (hit.KeyFound) {
        const TLine& line = hit.Key;
        if (line.HasEquals) {
            from = hit.KeyText.Offsets[line.ValueBegin];
            insert = storedBytes;
        } else {
            from = hit.KeyText.Offsets[line.NameEnd];
            insert = Encode("=", encoding, codePage) + storedBytes;
        }
        to = hit.KeyText.Offsets.back();
    } else if (hit.SectionFound) {
        from = to = hit.SectionEnd;
        insert = eol + Encode(trimmedKey + "=", encoding, codePage) + storedBytes;
    } else {
        from = to = hit.Layout.End;
        bool endsWithBreak = hit.Layout.End == hit.Layout.Start;
        if (!endsWithBreak) {
            const char32_t last = IsUtf16(encoding)
                                      ? UnitAt(fileBytes, hit.Layout.End - 2, encoding)
                                      : static_cast<unsigned char>(fileBytes[hit.Layout.End - 1]);
            endsWithBreak = last == U'\n' || last == U'\r';
        }
        insert = (endsWithBreak ? "" : eol) + Encode("[" + trimmedSection + "]", encoding, codePage) + eol +
                 Encode(trimmedKey + "=", encoding, codePage) + storedBytes + eol;
    }
    return TSplice{from, to, std::move(insert)};
}

std::optional<TSplice> Removal(std::string_view fileBytes, std::string_view section, std::string_view key,
                               const TCodePage& codePage) {
    const std::u32string wantedSection = ToU32(section), wantedKey = ToU32(key);
    const TLookup hit = Find(fileBytes, codePage, Trim(wantedSection), Trim(wantedKey));
    if (!hit.KeyFound)
        return std::nullopt;
    // The key's whole line goes, its terminator with it, as WritePrivateProfileStringA with no value
    // removes it; every other byte stays.
    return TSplice{hit.KeyLine.Begin, hit.KeyLine.Next, {}};
}

std::optional<std::string> Write(std::string_view fileBytes, std::string_view section, std::string_view key,
                                 std::string_view value, const TCodePage& codePage) {
    const auto splice = Change(fileBytes, section, key, value, codePage);
    if (!splice)
        return std::nullopt;
    std::string result;
    result.reserve(fileBytes.size() - (splice->To - splice->From) + splice->Insert.size());
    result.append(fileBytes.substr(0, splice->From))
        .append(splice->Insert)
        .append(fileBytes.substr(splice->To));
    return result;
}

} // namespace profile

namespace {

constexpr std::size_t MaxProfileFileSize = profile::MaxFileBytes;

// The file as Windows would open it: the given spelling, else another letter case on disk.
std::string ResolveName(const std::string& fileName) {
    if (auto found = FindFileNoCase(ExtractFilePath(fileName).empty()
                                        ? std::string()
                                        : ExcludeTrailingPathDelimiter(ExtractFilePath(fileName)),
                                    ExtractFileName(fileName)))
        return *found;
    return fileName;
}

// The given spelling is tried first: a lookup in another letter case costs a listing of the folder,
// which only a miss pays for.
TResult<std::string> ReadProfileFile(const std::string& fileName) {
    auto bytes = ReadWholeFile(fileName, MaxProfileFileSize);
    if (bytes.Status.Kind != TErrorKind::NotFound)
        return bytes;
    const std::string resolved = ResolveName(fileName);
    return resolved == fileName ? bytes : ReadWholeFile(resolved, MaxProfileFileSize);
}

} // namespace

TIniFile::TIniFile(std::string fileName, const TCodePage& codePage)
    : FFileName(std::move(fileName)),
      FCodePage([&codePage](std::string_view) -> const TCodePage& { return codePage; }) {}

TIniFile::TIniFile(std::string fileName, TCodePageChoice codePage)
    : FFileName(std::move(fileName)), FCodePage(std::move(codePage)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    const auto bytes = ReadProfileFile(FFileName);
    const std::string_view text = bytes.IsOk() ? std::string_view(bytes.Value) : std::string_view();
    return profile::Read(text, section, key, defaultValue, FCodePage(text));
}

TStatus TIniFile::Readable() const {
    const std::string path = ResolveName(FFileName);
    const auto size = RegularFileSize(path);
    if (!size.IsOk())
        return size.Status;
    return size.Value > MaxProfileFileSize ? TStatus::Fail(TErrorKind::TooLarge, path) : TStatus::Ok();
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    const TStatus status = UpdateFileSplice(
        ResolveName(FFileName),
        [&](const std::optional<std::string>& old) -> std::optional<TSplice> {
            if (!old)
                return std::nullopt;
            return profile::Removal(*old, section, key, FCodePage(*old));
        },
        MaxProfileFileSize);
    if (!status.IsOk())
        throw EIniFileException(FFileName, status);
}

std::string TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::string readBack;
    const TStatus status = UpdateFileSplice(
        ResolveName(FFileName),
        [&](const std::optional<std::string>& old) {
            const std::string_view text = old ? std::string_view(*old) : std::string_view();
            // The code page is the one of the bytes under the writer's lock, which the reader then uses.
            const TCodePage& codePage = FCodePage(text);
            auto change = profile::Change(text, section, key, value, codePage);
            readBack = codePage.WithLookAlikes(value);
            return change;
        },
        MaxProfileFileSize);
    if (!status.IsOk())
        throw EIniFileException(FFileName, status);
    return readBack;
}

} // namespace keldrin

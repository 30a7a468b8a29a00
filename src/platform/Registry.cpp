// Wine's registry files (user.reg, system.reg) read as text, without writing them.
#include "platform/Registry.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace keldrin {

namespace {

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Text as a value holds it: it ends at its first NUL, and a lone surrogate is no character.
class TTextOut {
public:
    // No escape is shorter than the character it stands for, so the rest of the line is room enough.
    explicit TTextOut(std::size_t capacity = 0) { FText.reserve(capacity); }
    void Put(char32_t c) {
        if (FEnded)
            return;
        if (c == 0) {
            FEnded = true;
            return;
        }
        AppendUtf8(FText, c >= 0xD800 && c <= 0xDFFF ? char32_t{0xFFFD} : c);
    }
    std::string Take() { return std::move(FText); }

private:
    std::string FText;
    bool FEnded = false;
};

// Reads an escaped text up to the unescaped terminator, which is consumed, straight into UTF-8 (so a
// value of a hundred megabytes takes no more than its own size again). nullopt when the line ends
// first. Raw bytes are UTF-8; escapes as Wine writes them.
std::optional<std::string> Unescape(std::string_view line, std::size_t& pos, char terminator) {
    TTextOut out(line.size() - std::min(pos, line.size()));
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == terminator) {
            ++pos;
            return out.Take();
        }
        if (c != '\\') {
            out.Put(NextUtf8(line, pos));
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        const char e = line[pos++];
        switch (e) {
        case 'a':
            out.Put(U'\a');
            break;
        case 'b':
            out.Put(U'\b');
            break;
        case 't':
            out.Put(U'\t');
            break;
        case 'n':
            out.Put(U'\n');
            break;
        case 'v':
            out.Put(U'\v');
            break;
        case 'f':
            out.Put(U'\f');
            break;
        case 'r':
            out.Put(U'\r');
            break;
        case 'e':
            out.Put(char32_t{0x1B});
            break;
        case 'x': {
            char32_t value = 0;
            int digits = 0;
            while (digits < 4 && pos < line.size() && HexDigit(line[pos]) >= 0) {
                value = value * 16 + static_cast<char32_t>(HexDigit(line[pos++]));
                ++digits;
            }
            out.Put(digits ? value : U'x');
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                char32_t value = static_cast<char32_t>(e - '0');
                for (int digits = 1; digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7';
                     ++digits)
                    value = value * 8 + static_cast<char32_t>(line[pos++] - '0');
                out.Put(value);
            } else {
                --pos; // an unknown escape gives the character itself
                out.Put(NextUtf8(line, pos));
            }
        }
    }
    return std::nullopt;
}

// The file's lines one after another, without holding them: a registry file may have millions of lines.
class TLines {
public:
    explicit TLines(std::string_view text) : FText(text) {}
    bool Next(std::string_view& line) {
        if (FPos >= FText.size())
            return false;
        std::size_t end = FText.find('\n', FPos);
        if (end == std::string_view::npos)
            end = FText.size();
        line = FText.substr(FPos, end - FPos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        FPos = end + 1;
        return true;
    }

private:
    std::string_view FText;
    std::size_t FPos = 0;
};

// The name of a key's line ("[Software\\\\Wine] 123") lowered, where it holds nothing but printable
// ASCII and doubled backslashes; false for any other escape or byte, or a line without its "]".
bool PlainKey(std::string_view line, std::string& key) {
    key.clear();
    for (std::size_t pos = 1; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == ']')
            return true;
        if (c == '\\') {
            if (pos + 1 >= line.size() || line[pos + 1] != '\\')
                return false;
            ++pos;
        } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return false;
}

// The lines of a file read in pieces: the buffer holds a piece and the line being read, never the file.
// A line longer than maxLine is given as "[" when it began as a key's line (so that no key is taken for
// the one before it) and as "" otherwise, which the parser skips; its bytes are never held.
class TFileLines {
public:
    TFileLines(const TByteSource& source, std::size_t maxLine) : FSource(source), FMaxLine(maxLine) {
        FBuffer.resize(std::min<std::uint64_t>(PieceBytes, std::max<std::uint64_t>(source.Size(), 1)));
    }

    bool Next(std::string_view& line) {
        for (;;) {
            const char* start = FBuffer.data() + FPos;
            if (const auto* end = static_cast<const char*>(std::memchr(start, '\n', FEnd - FPos))) {
                line = std::string_view(start, static_cast<std::size_t>(end - start));
                FPos += line.size() + 1;
                return Give(line);
            }
            if (FAtEnd) {
                if (FPos >= FEnd)
                    return false;
                line = std::string_view(start, FEnd - FPos);
                FPos = FEnd;
                return Give(line);
            }
            if (FSkipping) {
                FPos = FEnd = 0; // the rest of a line too long to keep
            } else if (FPos > 0) {
                std::memmove(FBuffer.data(), start, FEnd - FPos);
                FEnd -= FPos;
                FPos = 0;
            }
            if (FEnd == FBuffer.size()) {
                if (FBuffer.size() < FMaxLine) {
                    FBuffer.resize(std::min(FBuffer.size() * 2, FMaxLine));
                } else {
                    FSkipping = true;
                    FSkippedKey = FBuffer[0] == '[';
                    FPos = FEnd = 0;
                }
            }
            const std::uint64_t left = FSource.Size() - FOffset;
            const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(FBuffer.size() - FEnd, left));
            if (count == 0 || !FSource.ReadAt(FOffset, FBuffer.data() + FEnd, count)) {
                FAtEnd = true; // the end, or a file cut short while it was read: what was read stands
                continue;
            }
            FOffset += count;
            FEnd += count;
        }
    }

private:
    static constexpr std::size_t PieceBytes = 256 * 1024;

    bool Give(std::string_view& line) {
        if (FSkipping) {
            FSkipping = false;
            line = FSkippedKey ? std::string_view("[") : std::string_view();
            return true;
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

    const TByteSource& FSource;
    std::size_t FMaxLine;
    std::vector<char> FBuffer;
    std::size_t FPos = 0, FEnd = 0;
    std::uint64_t FOffset = 0;
    bool FAtEnd = false, FSkipping = false, FSkippedKey = false;
};

// Hex data as Wine writes it: "xx,xx,..." with a trailing "\" continuing on the next line; nullopt
// past maxBytes. With maxBytes 0 the bytes are only stepped over.
template <typename TLineSource>
std::optional<std::string> ParseHex(TLineSource& lines, std::string_view line, std::size_t pos,
                                    std::size_t maxBytes) {
    std::string bytes;
    while (true) {
        if (maxBytes != 0 && bytes.size() > maxBytes)
            return std::nullopt;
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == ','))
            ++pos;
        if (pos >= line.size())
            return bytes;
        if (line[pos] == '\\') {
            if (!lines.Next(line))
                return bytes;
            pos = 0;
            continue;
        }
        if (pos + 1 >= line.size() || HexDigit(line[pos]) < 0 || HexDigit(line[pos + 1]) < 0)
            return std::nullopt;
        if (maxBytes != 0)
            bytes += static_cast<char>(HexDigit(line[pos]) * 16 + HexDigit(line[pos + 1]));
        pos += 2;
    }
}

std::string Utf16LeToText(std::string_view bytes) {
    TTextOut out(bytes.size() / 2 * 3);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t unit =
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low =
                static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        out.Put(unit);
    }
    return out.Take();
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

} // namespace

template <typename TLineSource>
void TRegistryFile::ParseLines(TLineSource& lines, const std::vector<std::string>& wanted,
                               std::size_t maxValue) {
    std::string_view line;
    if (!lines.Next(line) || !StartsWith(line, "WINE REGISTRY Version"))
        return;

    std::map<std::string, std::optional<std::string>>* values = nullptr;
    std::string key;
    while (lines.Next(line)) {
        if (StartsWith(line, "#arch=")) {
            FArch = std::string(line.substr(6));
            continue;
        }
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        std::size_t pos = 1;
        if (line[0] == '[') {
            values = nullptr;
            // A file of millions of keys: most names are plain ASCII with doubled backslashes, lowered
            // into one buffer without unescaping; only a name with another escape is unescaped.
            if (!wanted.empty() && PlainKey(line, key)) {
                if (std::find(wanted.begin(), wanted.end(), key) != wanted.end())
                    values = &FKeys[key];
                continue;
            }
            const auto name = Unescape(line, pos, ']');
            if (name) {
                key = LowerAscii(*name);
                if (wanted.empty() || std::find(wanted.begin(), wanted.end(), key) != wanted.end())
                    values = &FKeys[key];
            }
            continue;
        }
        if (!values)
            continue;
        std::string valueName;
        if (line[0] == '@') {
            valueName = "";
        } else if (line[0] == '"') {
            const auto name = Unescape(line, pos, '"');
            if (!name)
                continue;
            valueName = LowerAscii(*name);
        } else {
            continue;
        }
        if (pos >= line.size() || line[pos] != '=')
            continue;
        const std::string_view data = line.substr(++pos);
        std::size_t dataPos = 0;
        if (StartsWith(data, "\"")) {
            dataPos = 1;
        } else if (StartsWith(data, "str(2):\"")) {
            dataPos = 8;
        } else if (StartsWith(data, "hex(1):") || StartsWith(data, "hex(2):")) {
            // Text stored as hex: UTF-16LE bytes.
            const auto bytes = ParseHex(lines, line, pos + 7, maxValue);
            if (!bytes)
                continue;
            (*values)[valueName] = Utf16LeToText(*bytes);
            continue;
        } else if (StartsWith(data, "hex")) {
            const std::size_t colon = data.find(':');
            if (colon != std::string_view::npos)
                ParseHex(lines, line, pos + colon + 1, 0); // only to step over its continuation lines
            (*values)[valueName] = std::nullopt;
            continue;
        } else {
            (*values)[valueName] = std::nullopt; // dword, multi-string and the other types are not text
            continue;
        }
        std::size_t at = dataPos;
        auto chars = Unescape(data, at, '"');
        if (!chars)
            continue;
        (*values)[valueName] = std::move(*chars);
    }
}

TRegistryFile TRegistryFile::Parse(std::string_view text) {
    TRegistryFile reg;
    TLines lines(text);
    reg.ParseLines(lines, {}, std::max<std::size_t>(text.size(), 1));
    return reg;
}

TRegistryFile TRegistryFile::Load(const std::string& path, const std::vector<std::string>& keys) {
    TRegistryFile reg;
    const auto source = OpenFileBytes(path);
    if (!source.IsOk() || source.Value->Size() > MaxRegistryFileBytes)
        return reg;
    std::vector<std::string> wanted;
    for (const std::string& key : keys)
        wanted.push_back(LowerAscii(key));
    TFileLines lines(*source.Value, MaxRegistryLineBytes);
    reg.ParseLines(lines, wanted, MaxRegistryLineBytes);
    return reg;
}

std::optional<std::string> TRegistryFile::ReadString(std::string_view keyPath,
                                                     std::string_view valueName) const {
    const auto key = FKeys.find(LowerAscii(keyPath));
    if (key == FKeys.end())
        return std::nullopt;
    const auto value = key->second.find(valueName == "@" ? std::string() : LowerAscii(valueName));
    if (value == key->second.end())
        return std::nullopt;
    return value->second;
}

} // namespace keldrin

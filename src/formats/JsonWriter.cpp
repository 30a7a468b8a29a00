// The JSON writer of the command's output: strings escaped once, documents streamed as they are made.
#include "formats/JsonWriter.h"

#include <charconv>
#include <ostream>

namespace keldrin {

namespace {

// Next flushes once the buffer has reached this size, before it adds the next item. The
// constructor reserves 4096 bytes more, so a usual value appended past the threshold needs no new
// allocation.
constexpr std::size_t FlushBytes = 64 * 1024;
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// One sequence from a byte of 0x80 or more: copied when it is well-formed UTF-8, else U+FFFD for its
// well-formed start, and the reading goes on at the byte that broke it. Gives the next position.
std::size_t AppendSequence(std::string& out, std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t need = 0;
    // Only the second byte has a lead-specific range. Every later continuation byte is checked
    // against 0x80..0xBF in the loop below.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // Leads 0x80..0xC1 and 0xF5..0xFF take the last branch. Continuation bytes and the leads of
    // overlong two-byte forms each become one replacement, and reading goes on at the next byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        // Example: E0 9F 80 fails at 9F, which is below 0xA0. One replacement is written and the
        // position of 9F is returned. 9F and 80 then arrive here as leads, so each gives its own
        // replacement: three in all.
        if (lead == 0xE0)
            low = 0xA0; // shorter forms exist
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // past U+10FFFF
    } else {
        out += Replacement;
        return i + 1;
    }
    std::size_t j = i + 1;
    // A sequence cut off by the end of the text, such as a final E2 82, gives a single replacement
    // and ends the text.
    for (std::size_t k = 0; k < need; ++k, ++j) {
        if (j >= text.size()) {
            out += Replacement;
            return text.size();
        }
        const auto c = static_cast<unsigned char>(text[j]);
        if (c < (k == 0 ? low : 0x80) || c > (k == 0 ? high : 0xBF)) {
            out += Replacement;
            return j;
        }
    }
    // Every byte was checked, so the whole sequence is copied unchanged.
    out.append(text.substr(i, j - i));
    return j;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    // Most texts need no escape and are all ASCII: copied at once.
    std::size_t plain = 0;
    // This loop finds the first byte that needs an escape or UTF-8 checking. Everything before
    // that byte goes out in one append.
    while (plain < text.size()) {
        const auto b = static_cast<unsigned char>(text[plain]);
        if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\')
            break;
        ++plain;
    }
    out.append(text.substr(0, plain));
    for (std::size_t i = plain; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80) {
            i = AppendSequence(out, text, i);
            continue;
        }
        // An ASCII byte is always exactly one position. Multi-byte input returns its own next
        // position from AppendSequence, above.
        ++i;
        switch (b) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (b < 0x20) {
                static constexpr char Digits[] = "0123456789abcdef";
                out += "\\u00";
                out += Digits[b >> 4];
                out += Digits[b & 15];
            } else {
                out += static_cast<char>(b);
            }
        }
    }
    out += '"';
}

std::string HexText(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes)
        hex += {Digits[static_cast<unsigned char>(c) >> 4], Digits[static_cast<unsigned char>(c) & 15]};
    return hex;
}

TJsonWriter::TJsonWriter(std::ostream& out) : FOut(out) {
    FBuffer.reserve(FlushBytes + 4096);
}

TJsonWriter::~TJsonWriter() {
    // Anything still buffered reaches the stream when the writer goes away.
    Flush();
}

TJsonWriter& TJsonWriter::Key(std::string_view key) {
    Next();
    AppendJsonString(FBuffer, key);
    FBuffer += ": ";
    // This flag makes the value's Next skip the separator and indent, so the value stays on the
    // key's line after ": ".
    FKeyed = true;
    return *this;
}

void TJsonWriter::String(std::string_view text) {
    Next();
    AppendJsonString(FBuffer, text);
}

void TJsonWriter::Raw(std::string_view json) {
    Next();
    FBuffer += json;
}

void TJsonWriter::Int(std::int64_t value) {
    Next();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    FBuffer.append(digits, static_cast<std::size_t>(end - digits));
}

void TJsonWriter::Bool(bool value) {
    Next();
    FBuffer += value ? "true" : "false";
}

void TJsonWriter::Null() {
    Next();
    FBuffer += "null";
}

void TJsonWriter::Line() {
    // This bypasses Next, so it adds no comma or indent.
    FBuffer += '\n';
}

void TJsonWriter::Flush() {
    FOut.write(FBuffer.data(), static_cast<std::streamsize>(FBuffer.size()));
    FBuffer.clear();
}

void TJsonWriter::Open(char bracket) {
    // The bracket is placed like any value. The new counter starts at 0 for the container's own
    // items.
    Next();
    FBuffer += bracket;
    FCounts.push_back(0);
}

void TJsonWriter::Close(char bracket) {
    // A container with nothing in it closes right after its opening bracket, giving "[]" or "{}".
    const bool empty = FCounts.back() == 0;
    FCounts.pop_back();
    if (!empty) {
        FBuffer += '\n';
        // The indent is computed after the pop, so the closing bracket lines up with its parent's
        // items. For a top-level container this is column 0.
        FBuffer.append(2 * FCounts.size(), ' ');
    }
    FBuffer += bracket;
}

void TJsonWriter::Next() {
    // The separator was already written by Key. Returning early here also keeps a flush from
    // landing between a key and its value.
    if (FKeyed) {
        FKeyed = false;
        return;
    }
    if (FBuffer.size() >= FlushBytes)
        Flush();
    if (FCounts.empty())
        return;
    // The first item of a container gets only a newline, and each later item gets ",\n". The
    // post-increment counts the item being written. Each open container adds two spaces of indent.
    FBuffer += FCounts.back()++ ? ",\n" : "\n";
    FBuffer.append(2 * FCounts.size(), ' ');
}

} // namespace keldrin

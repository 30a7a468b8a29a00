// The JSON writer of the command's output: strings escaped once, documents streamed as they are made.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace keldrin {

// The text as a JSON string, quotes included. Texts are UTF-8; each part that is no UTF-8 (a byte that
// starts nothing, or a sequence cut short, as far as it is well-formed) becomes U+FFFD, and control
// characters are escaped.
void AppendJsonString(std::string& out, std::string_view text);

// Bytes in hexadecimal, two lower-case digits each: how JSON gives names that need not be UTF-8.
std::string HexText(std::string_view bytes);

// JSON written as it is made, so that a document of millions of values is never held whole: laid out
// as a document printed with an indent of two (each member and element on a line of its own, "[]" and
// "{}" for empty ones). The caller keeps the structure: a Key before each member's value.
class TJsonWriter {
public:
    explicit TJsonWriter(std::ostream& out);
    // Writes what is still held.
    ~TJsonWriter();
    TJsonWriter(const TJsonWriter&) = delete;
    TJsonWriter& operator=(const TJsonWriter&) = delete;

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // A member's name; its value follows.
    TJsonWriter& Key(std::string_view key);
    void String(std::string_view text);
    // A value given as JSON already (escaped once, written many times).
    void Raw(std::string_view json);
    void Int(std::int64_t value);
    void Bool(bool value);
    void Null();
    // The line's end after the document.
    void Line();
    void Flush();

private:
    void Open(char bracket);
    void Close(char bracket);
    void Next();

    std::ostream& FOut;
    std::string FBuffer;
    std::vector<std::size_t> FCounts; // members or elements so far, per open container
    bool FKeyed = false;
};

} // namespace keldrin

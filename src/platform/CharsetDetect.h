// Which character set a text's bytes are in, by a detector of text (uchardet).
#pragma once

#include <string>
#include <string_view>

namespace keldrin {

// The character set a detector of text (uchardet) takes the bytes to be in, by the name it gives
// ("SHIFT_JIS", "BIG5", "WINDOWS-1252", "ASCII"), in upper case; "" when it cannot tell. Never fails.
std::string DetectCharset(std::string_view bytes);

} // namespace keldrin

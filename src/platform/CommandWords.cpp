// Command words: a command line split and quoted as Windows' CommandLineToArgvW and the C runtime do.
#include "platform/Shell.h"

namespace keldrin {

// Blanks (space, tab, newline) separate words. Single quotes keep everything up to the next single
// quote as it is. Inside double quotes, a backslash escapes only ", \, $, ` or a newline, and an
// escaped newline vanishes. Outside quotes, a backslash keeps the next character. An open quote
// gives nullopt. Example: a "b c" d''e gives a, b c and de.
std::optional<std::vector<std::string>> SplitCommandWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        // Set before any quote is read, so a lone '' or "" still yields an empty word.
        inWord = true;
        if (c == '\'') {
            const auto close = text.find('\'', i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            word.append(text.substr(i + 1, close - i - 1));
            // The loop's ++i then steps past the closing quote.
            i = close;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == '"')
                    break;
                // Any other backslash stays in the word: "a\b" gives a\b.
                if (text[i] == '\\' && i + 1 < text.size() &&
                    (text[i + 1] == '"' || text[i + 1] == '\\' || text[i + 1] == '$' || text[i + 1] == '`' ||
                     text[i + 1] == '\n')) {
                    if (text[++i] != '\n')
                        word += text[i];
                    continue;
                }
                word += text[i];
            }
        } else if (c == '\\') {
            // A backslash at the very end of the text is dropped.
            if (i + 1 < text.size()) {
                if (text[++i] != '\n')
                    word += text[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

} // namespace keldrin

#pragma once

#include <string>

#include <QString>

namespace keldrin {

// The text of the string table's id in the window's language (the English text when the language has
// none).
QString Str(int id);
// Text in UTF-8, as the layers below hand it, and back.
QString Utf8(const std::string& text);
std::string Bytes(const QString& text);

} // namespace keldrin

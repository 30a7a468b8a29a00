// The window's translations: the string table in the desktop's language, and texts between UTF-8 and Qt.
#pragma once

#include <string>

#include <QLocale>
#include <QString>

namespace keldrin {

// The text of the string table's id in the window's language (the English text when the language has
// none).
QString Str(int id);
// Makes the window speak the first language of `locale`'s list (the desktop's: LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) that it has a translation for, Qt's own texts included; English when it has none.
// Replaces the language loaded before. Gives the language's code ("en", "de", "ja").
QString LoadLanguage(const QLocale& locale);
// Text in UTF-8, as the layers below hand it, and back.
QString Utf8(const std::string& text);
std::string Bytes(const QString& text);

} // namespace keldrin

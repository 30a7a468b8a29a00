// The window's translations: the string table in the desktop's language, and texts between UTF-8 and Qt.
#include "window/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#include "project/RM2kMain.h"

namespace keldrin {

QString Str(int id) {
    // The string table's English texts are the sources of the window's translations (context "Strings").
    const std::string text = LoadStr(id);
    return QCoreApplication::translate("Strings", text.c_str());
}

QString LoadLanguage(const QLocale& locale) {
    static std::unique_ptr<QTranslator> own, qt;
    for (auto* translator : {own.get(), qt.get()})
        if (translator)
            QCoreApplication::removeTranslator(translator);
    own = std::make_unique<QTranslator>();
    qt = std::make_unique<QTranslator>();
    // English is the source: a language without a catalogue of ours stays English throughout, Qt's
    // buttons and dialogs too, so that the window never mixes two languages.
    if (!own->load(locale, QStringLiteral("keldrin"), QStringLiteral("_"), QStringLiteral(":/translations")))
        return QStringLiteral("en");
    QCoreApplication::installTranslator(own.get());
    const QString language = own->language().section(QLatin1Char('_'), 0, 0);
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt.get());
    return language;
}

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Bytes(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace keldrin

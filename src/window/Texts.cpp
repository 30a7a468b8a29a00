#include "window/Texts.h"

#include <QCoreApplication>

#include "project/RM2kMain.h"

namespace keldrin {

QString Str(int id) {
    // The string table's English texts are the sources of the window's translations (context "Strings").
    const std::string text = LoadStr(id);
    return QCoreApplication::translate("Strings", text.c_str());
}

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Bytes(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace keldrin

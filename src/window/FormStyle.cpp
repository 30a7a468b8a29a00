// The look the program's forms share: the program's icon and the group boxes' style.
#include "window/FormStyle.h"

#include <QLabel>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace keldrin {

QString GroupBoxStyle() {
    // Windows draws a group's caption on its frame's top line, half a line down, so controls placed
    // 16 pixels into the group are clear of it; Qt's styles draw the frame below a full caption line.
    return QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
                          "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                          " left: 6px; padding: 0px 2px; }");
}

namespace {

constexpr QChar WordJoiner(0x2060);

} // namespace

QString WithoutOrphans(const QString& text) {
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (QString& paragraph : paragraphs) {
        // Closing punctuation never begins a line: the last letter is the one before it.
        qsizetype end = paragraph.size();
        while (end > 0 && !paragraph[end - 1].isLetterOrNumber() && !paragraph[end - 1].isSurrogate())
            --end;
        qsizetype last = end - 1;
        if (last > 0 && paragraph[last].isLowSurrogate())
            --last;
        if (last <= 0 || paragraph[last - 1].isSpace() || paragraph[last - 1] == WordJoiner)
            continue;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
        breaks.setPosition(last);
        if (breaks.isAtBoundary())
            paragraph.insert(last, WordJoiner);
    }
    return paragraphs.join(QLatin1Char('\n'));
}

void SetWrappedText(QLabel* label, const QString& text) {
    label->setText(WithoutOrphans(text));
    label->setAccessibleName(text);
}

QString PlainText(const QLabel* label) {
    return QString(label->text()).remove(WordJoiner);
}

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/keldrin2000.png"));
}

} // namespace keldrin

// The forms' shared look: the program's icon, the group boxes' style, wrapped text with no lone last letter.
#pragma once

#include <QIcon>
#include <QString>

class QLabel;

namespace keldrin {

// The look that the program's forms share.

// The program's own icon, for the window and its boxes.
QIcon ProgramIcon();
// The look of the group boxes of the forms: caption on the frame's top line, as on Windows.
QString GroupBoxStyle();
// Text for a label that wraps, whose paragraphs never end in a line of one character: Japanese and
// Chinese break between any two characters, so the last two letters of a paragraph are joined by an
// invisible word joiner where a line could break between them. Text that breaks only at blanks is
// returned as it is.
QString WithoutOrphans(const QString& text);
// Sets a wrapping label's text so, with the plain text as its spoken name.
void SetWrappedText(QLabel* label, const QString& text);
// The text of such a label without its joiners, for the clipboard or a file.
QString PlainText(const QLabel* label);

} // namespace keldrin

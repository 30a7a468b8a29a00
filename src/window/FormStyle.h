// The look the program's forms share: the program's icon and the group boxes' style.
#pragma once

#include <QIcon>
#include <QString>

namespace keldrin {

// The look that the program's forms share.

// The program's own icon, for the window and its boxes.
QIcon ProgramIcon();
// The look of the group boxes of the forms: caption on the frame's top line, as on Windows.
QString GroupBoxStyle();

} // namespace keldrin

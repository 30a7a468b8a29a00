// The look the program's forms share: the program's icon and the group boxes' style.
#include "window/FormStyle.h"

namespace keldrin {

QString GroupBoxStyle() {
    // Windows draws a group's caption on its frame's top line, half a line down, so controls placed
    // 16 pixels into the group are clear of it; Qt's styles draw the frame below a full caption line.
    return QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
                          "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                          " left: 6px; padding: 0px 2px; }");
}

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/keldrin2000.png"));
}

} // namespace keldrin

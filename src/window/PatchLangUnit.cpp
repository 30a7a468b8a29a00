#include "window/PatchLangUnit.h"

namespace keldrin {

TSelLangDlg::TSelLangDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setupUi(this);
    setFixedSize(305, 153);
    SelLangLbl->setText(QStringLiteral(
        "This will patch your project's executable to use harmony.dll for audio output instead of the default "
        "built-in functions.\n\n"
        "Select the language to be used by your patched executable (only the error message if harmony.dll cannot "
        "be found will use this setting), or click cancel if you don't want to apply the patch now."));
    if (parent)
        setFont(parent->font());
}

int TSelLangDlg::ItemIndex() const {
    return GermanItem->isChecked() ? 0 : EnglishItem->isChecked() ? 1 : -1;
}

void TSelLangDlg::SetItemIndex(int index) {
    (index == 0 ? GermanItem : EnglishItem)->setChecked(true);
}

void TSelLangDlg::CentreOn(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

} // namespace keldrin

// PatchLangUnit: the dialog in which the user picks the language of the patched game's message.
#include "window/PatchLangUnit.h"
#include "ui_PatchLangUnit.h"

#include <algorithm>

#include <QCoreApplication>
#include <QKeyEvent>

#include "window/FormStyle.h"

namespace keldrin {

TSelLangDlg::TSelLangDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FUi(std::make_unique<Ui::TSelLangDlg>()) {
    FUi->setupUi(this);
    SelLangLbl = FUi->SelLangLbl;
    SelLangGrp = FUi->SelLangGrp;
    GermanItem = FUi->GermanItem;
    EnglishItem = FUi->EnglishItem;
    OKBtn = FUi->OKBtn;
    CancelBtn = FUi->CancelBtn;
    setFixedSize(305, 153);
    SetWrappedText(
        SelLangLbl,
        QCoreApplication::translate(
            "TSelLangDlg",
            "This will patch your project's executable to use harmony.dll for audio output instead of the "
            "default built-in functions.\n\n"
            "Select the language to be used by your patched executable (only the error message if "
            "harmony.dll cannot be found will use this setting), or click cancel if you don't want to apply "
            "the patch now."));
    if (parent)
        setFont(parent->font());
    for (QRadioButton* item : {GermanItem, EnglishItem})
        item->installEventFilter(this);
    SelLangGrp->setStyleSheet(GroupBoxStyle());
}

TSelLangDlg::~TSelLangDlg() = default;

bool TSelLangDlg::eventFilter(QObject* watched, QEvent* event) {
    // On Windows an arrow key in a group of options selects the option it moves to, so that arrow
    // and Enter choose; Qt's options only take the focus.
    if (event->type() == QEvent::KeyPress && (watched == GermanItem || watched == EnglishItem)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int step = key == Qt::Key_Up || key == Qt::Key_Left      ? -1
                         : key == Qt::Key_Down || key == Qt::Key_Right ? 1
                                                                       : 0;
        if (step != 0) {
            const int index = std::clamp((watched == GermanItem ? 0 : 1) + step, 0, 1);
            QRadioButton* target = index == 0 ? GermanItem : EnglishItem;
            target->setFocus(Qt::TabFocusReason);
            target->setChecked(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TSelLangDlg::ItemIndex() const {
    return GermanItem->isChecked() ? 0 : EnglishItem->isChecked() ? 1 : -1;
}

void TSelLangDlg::SetItemIndex(int index) {
    QRadioButton* item = index == 0 ? GermanItem : EnglishItem;
    item->setChecked(true);
    // The focus starts on the checked option: Space on it then keeps the choice.
    item->setFocus(Qt::OtherFocusReason);
}

void TSelLangDlg::CentreOn(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

} // namespace keldrin

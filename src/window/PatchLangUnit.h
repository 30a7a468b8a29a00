#pragma once

#include <QDialog>

#include "ui_PatchLangUnit.h"

namespace keldrin {

// The dialog in which the user picks the language of the patched game's one message. Made once at
// start-up and reused; its outcome is its modal result and the index of the chosen language.
class TSelLangDlg : public QDialog, public Ui::TSelLangDlg {
public:
    explicit TSelLangDlg(QWidget* parent = nullptr);

    // 0 German, 1 English: the language numbers of the patcher.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Places the dialog at the centre of the given window.
    void CentreOn(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace keldrin

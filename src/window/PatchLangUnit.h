// PatchLangUnit: the dialog in which the user picks the language of the patched game's message.
#pragma once

#include <memory>

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The form compiled from PatchLangUnit.ui; only the dialog's source sees it.
namespace Ui {
class TSelLangDlg;
}

namespace keldrin {

// The dialog in which the user picks the language of the patched game's one message. Made once at
// start-up and reused; its outcome is its modal result and the index of the chosen language.
class TSelLangDlg : public QDialog {
public:
    explicit TSelLangDlg(QWidget* parent = nullptr);
    ~TSelLangDlg() override;

    // The controls, made from the form file and owned by the dialog.
    QLabel* SelLangLbl = nullptr;
    QGroupBox* SelLangGrp = nullptr;
    QRadioButton* GermanItem = nullptr;
    QRadioButton* EnglishItem = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // 0 German, 1 English: the language numbers of the patcher.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Places the dialog at the centre of the given window.
    void CentreOn(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TSelLangDlg> FUi;
};

} // namespace keldrin

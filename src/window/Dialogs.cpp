// The window's message boxes and dialogs, as Windows' standard boxes look and answer.
#include "window/Dialogs.h"

#include <tuple>

#include "project/RM2kMain.h"
#include "window/FormStyle.h"
#include "window/OverrideCursor.h"
#include "window/Translations.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace keldrin {

namespace {

// An event filter that only records whether its object received a Close event; returning false
// lets the box handle the close as usual. MessageDlg installs it before exec so that afterwards it
// can tell a closed box from a clicked button.
class TCloseWatcher final : public QObject {
public:
    bool Closed = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            Closed = true;
        return false;
    }
};

// Confirmation gets Qt's question icon; a value outside the four kinds falls through the switch
// and shows no icon.
QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Warning:
        return QMessageBox::Warning;
    case TMsgDlgType::Error:
        return QMessageBox::Critical;
    case TMsgDlgType::Information:
        return QMessageBox::Information;
    case TMsgDlgType::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Qt's box shows its icon as an image without a name: a screen reader found an unnamed image there.
void NameIcon(QMessageBox& box, const QString& name) {
    // Only the icon label carries a pixmap; the text label's pixmap is null, so it keeps its own
    // name.
    for (QLabel* label : box.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            label->setAccessibleName(name);
}

// Uses the primary screen's available area, without the task bar, and puts the widget's centre on
// its centre. For an area of 1920 by 1040 at the origin, QRect::center gives (959, 519), so a 300
// by 120 widget moves to (809, 459). The widget must already have its final size. Without a
// primary screen it stays where it is.
void CentreOnScreen(QWidget& w) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w.move(area.center() - QPoint(w.width() / 2, w.height() / 2));
}

} // namespace

// Translated in the "Dialogs" context; a value outside the four kinds gives an empty caption.
QString MsgDlgCaption(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Warning:
        return QCoreApplication::translate("Dialogs", "Warning");
    case TMsgDlgType::Error:
        return QCoreApplication::translate("Dialogs", "Error");
    case TMsgDlgType::Information:
        return QCoreApplication::translate("Dialogs", "Information");
    case TMsgDlgType::Confirmation:
        return QCoreApplication::translate("Dialogs", "Confirmation");
    }
    return {};
}

int TQtDialogs::MessageDlg(QWidget* parent, const QString& text, TMsgDlgType type, unsigned buttons) {
    // The arrow cursor holds for the box's whole life, even over a busy cursor set by the caller.
    const TOverrideCursor cursor(Qt::ArrowCursor);
    // The string table separates lines with CR LF; Qt breaks lines at LF alone.
    QMessageBox box(IconOf(type), MsgDlgCaption(type),
                    WithoutOrphans(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))),
                    QMessageBox::NoButton, parent);
    NameIcon(box, MsgDlgCaption(type));
    struct TButton {
        TMsgDlgButton Button;
        const char* Text;
        QMessageBox::ButtonRole Role;
        int Result;
    };
    // The table's order is the order the buttons appear in: Yes, No, OK, Cancel. A row is used
    // only when its bit is set in `buttons`.
    static const TButton all[] = {
        {mbYes, QT_TRANSLATE_NOOP("Dialogs", "&Yes"), QMessageBox::YesRole, mrYes},
        {mbNo, QT_TRANSLATE_NOOP("Dialogs", "&No"), QMessageBox::NoRole, mrNo},
        {mbOK, QT_TRANSLATE_NOOP("Dialogs", "OK"), QMessageBox::AcceptRole, mrOk},
        {mbCancel, QT_TRANSLATE_NOOP("Dialogs", "Cancel"), QMessageBox::RejectRole, mrCancel},
    };
    std::vector<std::pair<QPushButton*, int>> made;
    QPushButton* byDefault = nullptr;
    QPushButton* onEscape = nullptr;
    for (const TButton& b : all) {
        if (!(buttons & b.Button))
            continue;
        QPushButton* button = box.addButton(QCoreApplication::translate("Dialogs", b.Text), b.Role);
        made.emplace_back(button, b.Result);
        // OK is the default whenever present, Yes only when OK is absent: mbYes|mbNo makes Yes the
        // default, and mbOK|mbCancel makes OK the default.
        if (b.Button == mbOK || (b.Button == mbYes && !(buttons & mbOK)))
            byDefault = button;
    }
    // Tries Cancel, then No, then OK; the outer check stops at the first one present. For
    // mbYes|mbNo, Esc presses No.
    for (const TMsgDlgButton escape : {mbCancel, mbNo, mbOK})
        if (!onEscape)
            for (const auto& [button, result] : made)
                if (result == (escape == mbCancel ? mrCancel : escape == mbNo ? mrNo : mrOk))
                    onEscape = button;
    if (byDefault)
        box.setDefaultButton(byDefault);
    if (onEscape)
        box.setEscapeButton(onEscape);
    // Qt counts closing the box as its escape button; Windows counts it as Cancel.
    TCloseWatcher watcher;
    // Installed before exec, because the Close event only arrives while the box runs.
    box.installEventFilter(&watcher);
    box.exec();
    // A closed box answers mrCancel even when it had no Cancel button.
    if (watcher.Closed)
        return mrCancel;
    // The clicked button is mapped back to its modal result; no match gives mrCancel.
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button)
            return result;
    return mrCancel;
}

void TQtDialogs::ShowException(QWidget* parent, const QString& title, const QString& text) {
    const TOverrideCursor cursor(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Critical, title, WithoutOrphans(text), QMessageBox::NoButton, parent);
    // The caller's title is the caption, but the icon is named by the error caption.
    NameIcon(box, MsgDlgCaption(TMsgDlgType::Error));
    box.setDefaultButton(
        box.addButton(QCoreApplication::translate("Dialogs", "OK"), QMessageBox::AcceptRole));
    box.exec();
}

std::optional<QString> TQtDialogs::BrowseForFolder(QWidget* parent, const QString& instruction,
                                                   const QString& start) {
    const TOverrideCursor cursor(Qt::ArrowCursor);
    // A folder that is gone opens the dialog where the path still leads, not at the root.
    QString from = start;
    // Walks up until a folder exists: a start of "C:/Games/Old/Map", where only "C:/Games" is
    // left, becomes "C:/Games/Old" and then "C:/Games". When path() no longer changes the string,
    // the start is dropped to empty.
    while (!from.isEmpty() && !QFileInfo(from).isDir()) {
        const QString up = QFileInfo(from).path();
        from = up == from ? QString() : up;
    }
    // Qt's own dialog, read-only: it offers no way to make a new folder. A short title; the instruction
    // goes above the tree.
    QFileDialog dialog(parent, Str(SBrowseCaption), from);
    dialog.setFileMode(QFileDialog::Directory);
    // The non-native dialog is needed because its layout is edited below; if the layout is not a
    // grid, the instruction is simply not shown.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog);
    // Windows' folder dialog shows its instruction above the tree; a title bar cuts it.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* label = new QLabel(WithoutOrphans(instruction), &dialog);
        label->setObjectName(QStringLiteral("InstructionLabel"));
        label->setWordWrap(true);
        // The dialog's own rows move one down, and the instruction spans the top row.
        QList<std::tuple<QLayoutItem*, int, int, int, int>> items;
        // Always takes item 0, because takeAt shifts the rest down; each item's position is read
        // before it is removed.
        while (grid->count() > 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(0, &row, &column, &rows, &columns);
            items.append({grid->takeAt(0), row, column, rows, columns});
        }
        // A column span of -1 stretches the instruction to the grid's last column.
        grid->addWidget(label, 0, 0, 1, -1);
        for (const auto& [item, row, column, rows, columns] : items)
            grid->addItem(item, row + 1, column, rows, columns);
    }
    // An accepted dialog with no selection counts as a cancel; otherwise the first selected path
    // is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

namespace {

// OK (the default) and Windows' Cancel, bound to the dialog's accept and reject.
QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
    // The button box is parented to the dialog, which owns and deletes it.
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok =
        buttons->addButton(QCoreApplication::translate("Dialogs", "OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QCoreApplication::translate("Dialogs", "Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace

QString TQtDialogs::InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& preset) {
    const TOverrideCursor cursor(Qt::ArrowCursor);
    // A fixed-size box with only title and close buttons; closing it rejects, so the preset comes
    // back.
    QDialog dialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(WithoutOrphans(prompt), &dialog);
    label->setWordWrap(true);
    auto* edit = new QLineEdit(preset, &dialog);
    edit->setObjectName(QStringLiteral("InputEdit"));
    // At most 255 characters can be typed.
    edit->setMaxLength(255);
    // A screen reader names the field by its prompt.
    label->setBuddy(edit);
    edit->setAccessibleName(prompt);
    // The preset is selected so that typing replaces it.
    edit->selectAll();
    auto* buttons = OkCancelButtons(dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    // SetFixedSize with adjustSize gives the dialog its final size before CentreOnScreen reads it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog.setMinimumWidth(300);
    dialog.adjustSize();
    CentreOnScreen(dialog);
    edit->setFocus();
    return dialog.exec() == QDialog::Accepted ? edit->text() : preset;
}

std::optional<int> TQtDialogs::ChooseItem(QWidget* parent, const QString& caption, const QString& prompt,
                                          const QStringList& items, int current) {
    const TOverrideCursor cursor(Qt::ArrowCursor);
    QDialog dialog(parent,
                   Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(WithoutOrphans(prompt), &dialog);
    label->setWordWrap(true);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("ChoiceList"));
    list->addItems(items);
    // A `current` outside the list leaves no row current; OK then gives nullopt, because
    // currentRow is below zero.
    list->setCurrentRow(current);
    label->setBuddy(list);
    list->setAccessibleName(prompt);
    auto* buttons = OkCancelButtons(dialog);
    // A double click accepts with the clicked entry already current.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(480);
    dialog.adjustSize();
    CentreOnScreen(dialog);
    list->setFocus();
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return list->currentRow();
}

std::optional<QString> TQtDialogs::SaveFileName(QWidget* parent, const QString& caption,
                                                const QString& suggested) {
    const TOverrideCursor cursor(Qt::ArrowCursor);
    // Qt gives an empty path on cancel, which becomes nullopt.
    const QString path = QFileDialog::getSaveFileName(parent, caption, suggested);
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

int TQtDialogs::ShowModal(QDialog& form) {
    const TOverrideCursor cursor(Qt::ArrowCursor);
    // Every result other than Accepted is reported as mrCancel.
    return form.exec() == QDialog::Accepted ? mrOk : mrCancel;
}

} // namespace keldrin

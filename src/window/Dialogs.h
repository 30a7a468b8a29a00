// The window's message boxes and dialogs, as Windows' standard boxes look and answer.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace keldrin {

// The kinds of Windows' standard message box; each has its own caption and icon.
enum class TMsgDlgType { Warning, Error, Information, Confirmation };

// Buttons of a message box, and the answers (Windows' modal results).
enum TMsgDlgButton : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Every modal box the main window opens goes through here, so that tests can answer them.
class IDialogs {
public:
    virtual ~IDialogs() = default;
    // The standard message box. OK is the default button when present, else Yes; Esc gives Cancel when
    // present, else No, else OK; closing the box gives Cancel.
    virtual int MessageDlg(QWidget* parent, const QString& text, TMsgDlgType type, unsigned buttons) = 0;
    // The general error box: an error that ended a handler, under the application's title, stop icon, OK.
    virtual void ShowException(QWidget* parent, const QString& title, const QString& text) = 0;
    // The folder dialog: the chosen folder, or nullopt when cancelled.
    virtual std::optional<QString> BrowseForFolder(QWidget* parent, const QString& instruction,
                                                   const QString& start) = 0;
    // The standard input box: the text as typed on OK; the preset text on cancel.
    virtual QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& preset) = 0;
    // Shows a form modally and gives its modal result.
    virtual int ShowModal(QDialog& form) = 0;
    // A box with a list to choose one entry from: its index on OK, nullopt on cancel.
    virtual std::optional<int> ChooseItem(QWidget* parent, const QString& caption, const QString& prompt,
                                          const QStringList& items, int current) = 0;
    // The save dialog: the file chosen to write, or nullopt when cancelled.
    virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& caption,
                                                const QString& suggested) = 0;
};

// The real boxes, as Qt widgets with Windows' captions and button texts in the window's language.
class TQtDialogs final : public IDialogs {
public:
    int MessageDlg(QWidget* parent, const QString& text, TMsgDlgType type, unsigned buttons) override;
    void ShowException(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> BrowseForFolder(QWidget* parent, const QString& instruction,
                                           const QString& start) override;
    QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                     const QString& preset) override;
    int ShowModal(QDialog& form) override;
    std::optional<QString> SaveFileName(QWidget* parent, const QString& caption,
                                        const QString& suggested) override;
    std::optional<int> ChooseItem(QWidget* parent, const QString& caption, const QString& prompt,
                                  const QStringList& items, int current) override;
};

// The caption of a message box of the given kind: "Warning", "Error", "Information", "Confirmation" (in
// German "Warnung", "Fehler", "Informationen", "Bestätigung").
QString MsgDlgCaption(TMsgDlgType type);

} // namespace keldrin

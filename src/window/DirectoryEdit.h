// TDirectoryEdit: the folder field with its browse button.
#pragma once

#include <functional>
#include <optional>

#include <QLineEdit>

class QToolButton;

namespace keldrin {

// The folder field: a line of text that cannot be typed into (it can be selected and copied), with a
// browse button at its right end. The button, Alt+Down and a double-click (through OnDblClick) open
// the folder dialog; dropped files and folders set the text as well. OnChange follows every change of
// the text, and only a real change.
class TDirectoryEdit : public QLineEdit {
public:
    explicit TDirectoryEdit(QWidget* parent = nullptr);

    std::function<void(QObject* sender)> OnChange;
    std::function<void(QObject* sender)> OnDblClick;
    // The folder dialog gave the folder the field already shows.
    std::function<void(QObject* sender)> OnSameChosen;
    // Opens the folder dialog at the given folder; gives the folder chosen, or nullopt. Set by the owner.
    std::function<std::optional<QString>(const QString& start)> BrowseForFolder;

    QString DialogText;
    // Sets the text; OnChange follows when it differs from the current text.
    void SetText(const QString& text);
    // What the button does.
    void Browse();
    QToolButton* Button() const { return FButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QToolButton* FButton;
    QString FLastChosen;
};

} // namespace keldrin

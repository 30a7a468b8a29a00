// TDirectoryEdit: the folder field with its browse button.
#include "window/DirectoryEdit.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

namespace keldrin {

namespace {

constexpr int ButtonWidth = 16;

} // namespace

TDirectoryEdit::TDirectoryEdit(QWidget* parent) : QLineEdit(parent), FButton(new QToolButton(this)) {
    setReadOnly(true);
    setAcceptDrops(true);
    FButton->setObjectName(QStringLiteral("BrowseButton"));
    FButton->setText(QStringLiteral("..."));
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setCursor(Qt::ArrowCursor);
    FButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    setTextMargins(0, 0, ButtonWidth, 0);
    connect(FButton, &QToolButton::clicked, this, [this] { Browse(); });
}

void TDirectoryEdit::SetText(const QString& text) {
    if (text == this->text())
        return;
    setText(text);
    if (OnChange)
        OnChange(this);
}

void TDirectoryEdit::Browse() {
    if (!BrowseForFolder)
        return;
    // Where the dialog opens: the field's folder; with an empty field the folder chosen last, else the
    // root; with a field that names no folder, the root.
    QString start = text();
    if (start.isEmpty())
        start = FLastChosen;
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::rootPath();
    const std::optional<QString> chosen = BrowseForFolder(start);
    if (!chosen)
        return;
    FLastChosen = *chosen;
    if (*chosen == text()) {
        if (OnSameChosen)
            OnSameChosen(this);
        return;
    }
    SetText(*chosen);
}

void TDirectoryEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    FButton->setGeometry(width() - frame - ButtonWidth, frame, ButtonWidth, height() - 2 * frame);
}

void TDirectoryEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        Browse();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDirectoryEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (OnDblClick) {
        OnDblClick(this);
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void TDirectoryEdit::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void TDirectoryEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDirectoryEdit::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Only the first item counts. A file stands for the folder that holds it.
    const QUrl& first = urls.front();
    const QString path = first.isLocalFile() ? first.toLocalFile() : first.toString();
    const QFileInfo info(path);
    const QString folder = info.isFile() ? path.left(path.lastIndexOf(QLatin1Char('/')) + 1) : path;
    // A file's URL spells its path with "/"; the field shows it as the platform does, like the folder
    // dialog's answer and the editors' settings.
    SetText(first.isLocalFile() ? QDir::toNativeSeparators(folder) : folder);
}

} // namespace keldrin

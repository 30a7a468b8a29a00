// The least a Qt desktop program does before its window shows: an application, a window with a
// label, the first paint. The yardstick for the main window's start; quits after its first paint.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "window/QuitAfterFirstPaint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Hello, world"), &window));
    window.resize(441, 317);
    keldrin::QuitAfterFirstPaint(window);
    window.show();
    return app.exec();
}

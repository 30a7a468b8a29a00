// Ends the program after its first paint, for benchmarks of the window's start.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace keldrin {

// Ends the event loop once the window has been painted for the first time, so that a benchmark can
// time a program's start as a whole process. The quit is posted, so the painted window is flushed to
// the screen first; then the moment is printed ("first paint" and the seconds of the monotonic clock),
// so that the start can also be timed up to the paint alone, without the program's end.
inline void QuitAfterFirstPaint(QWidget& window) {
    class TWatch : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && !FDone) {
                FDone = true;
                QTimer::singleShot(0, QCoreApplication::instance(), [] {
                    const auto now = std::chrono::steady_clock::now().time_since_epoch();
                    std::printf("first paint %.6f\n", std::chrono::duration<double>(now).count());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        bool FDone = false;
    };
    window.installEventFilter(new TWatch(&window));
}

} // namespace keldrin

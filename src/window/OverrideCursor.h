// TOverrideCursor: the wait cursor while a scan runs.
#pragma once

#include <QApplication>

namespace keldrin {

// Shows a cursor of the given shape over the whole program for its lifetime: the wait cursor while a
// scan runs, the ordinary pointer while a box is open over it.
class TOverrideCursor {
public:
    explicit TOverrideCursor(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~TOverrideCursor() { QApplication::restoreOverrideCursor(); }
    TOverrideCursor(const TOverrideCursor&) = delete;
    TOverrideCursor& operator=(const TOverrideCursor&) = delete;
};

} // namespace keldrin

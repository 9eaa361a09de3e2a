#pragma once
// The hourglass over the whole application while a long operation works, and
// the normal cursor again on every way out of it (also when it throws).

#include <QApplication>

namespace vel::ui {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace vel::ui

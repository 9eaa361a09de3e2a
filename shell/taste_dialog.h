#pragma once
// Enter and Esc in the session's dialog windows: Enter presses the default
// button, Esc the Cancel button, each only while that button is enabled (a
// form is not a dialog box, so nothing does it by itself).

#include <functional>

class QPushButton;
class QWidget;

namespace vel::shell {

void tasteDialog(QWidget* form, QPushButton* implicit, QPushButton* anulare);
// Enter does what `enter` says (for a field that checks itself first).
void tasteDialog(QWidget* form, std::function<void()> enter, QPushButton* anulare);

}  // namespace vel::shell

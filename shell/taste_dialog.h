#pragma once
// Enter and Esc in the session's dialog windows: Enter presses the default
// button, Esc the Cancel button, each only while that button is enabled (a
// form is not a dialog box, so nothing does it by itself).

#include <functional>

class QLayout;
class QPushButton;
class QWidget;

namespace vel::shell {

void dialogKeys(QWidget* form, QPushButton* implicit, QPushButton* anulare);
// Enter does what `enter` says (for a field that checks itself first).
void dialogKeys(QWidget* form, std::function<void()> enter, QPushButton* anulare);

// The OK and Cancel buttons of a session dialog ("OKBtn", the default, and
// "CancelBtn"), and the dialog's layout: the body above, the buttons on the
// right below it, the window sized to its content.
struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancel okCancelButtons(QWidget* form);
void dialogPlacement(QWidget* form, QLayout* body, const OkCancel& buttons, int spacing);

}  // namespace vel::shell

#pragma once
// Enter and Esc in the session's dialog windows: Enter presses the default
// button, Esc the Cancel button, each only while that button is enabled (a
// form is not a dialog box, so nothing does it by itself).

#include <functional>

#include "platform/ui/builders.h"

class QLayout;
class QPushButton;
class QWidget;

namespace vel::shell {

void dialogKeys(QWidget* form, QPushButton* implicit, QPushButton* anulare);
// Enter does what `enter` says (for a field that checks itself first).
void dialogKeys(QWidget* form, std::function<void()> enter, QPushButton* anulare);

// A session dialog's layout: the body above, its OK and Cancel buttons
// (ui::okCancelButtons) on the right below it, the window sized to its content.
void dialogPlacement(QWidget* form, QLayout* body, const ui::OkCancel& buttons, int spacing);

}  // namespace vel::shell

/*
 * Gives a dialog its Enter and Escape keys and its common layout, with the body above a
 * right-aligned row of OK and Cancel.
 */
#include "taste_dialog.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QShortcut>

#include "platform/ui/application.h"
#include "platform/ui/msgbox.h"

namespace vel::shell {

namespace {

// A shortcut works whatever the state of the button, so a disabled or hidden one is filtered here;
// a null button does nothing.
void pressButton(QPushButton* b)
{
    if (b && b->isEnabled() && b->isVisible()) b->click();
}

}  // namespace

void dialogKeys(QWidget* form, std::function<void()> enter, QPushButton* anulare)
{
    // Return and the keypad's Enter are different keys in Qt, so each gets its own shortcut.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* s = new QShortcut(key, form);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, form, [enter] { ui::guarded(enter); });
    }
    if (anulare) {
        auto* s = new QShortcut(QKeySequence(Qt::Key_Escape), form);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, anulare, [anulare] { pressButton(anulare); });
    }
}

void dialogKeys(QWidget* form, QPushButton* implicit, QPushButton* anulare)
{
    dialogKeys(form, [implicit] { pressButton(implicit); }, anulare);
}

void dialogPlacement(QWidget* form, QLayout* body, const ui::OkCancel& buttons, int spacing)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    // Installs itself as the form's layout, so the form must not have one yet.
    auto* v = new QVBoxLayout(form);
    v->setContentsMargins(16, 16, 16, 12);
    v->addLayout(body);
    v->addSpacing(spacing);
    v->addLayout(row);
    // Keeps the window at its layout's size hint: it follows the content and the user cannot
    // resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    form->adjustSize();
}

}  // namespace vel::shell

#include "taste_dialog.h"

#include <QPushButton>
#include <QShortcut>

#include "platform/ui/application.h"

namespace vel::shell {

namespace {

void apasa(QPushButton* b)
{
    if (b && b->isEnabled() && b->isVisible()) b->click();
}

}  // namespace

void tasteDialog(QWidget* form, std::function<void()> enter, QPushButton* anulare)
{
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* s = new QShortcut(key, form);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, form, [enter] { ui::guarded(enter); });
    }
    if (anulare) {
        auto* s = new QShortcut(QKeySequence(Qt::Key_Escape), form);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, anulare, [anulare] { apasa(anulare); });
    }
}

void tasteDialog(QWidget* form, QPushButton* implicit, QPushButton* anulare)
{
    tasteDialog(form, [implicit] { apasa(implicit); }, anulare);
}

}  // namespace vel::shell

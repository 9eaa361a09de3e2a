#include "F_asteapta.h"

#include "platform/ui/look.h"

namespace vel::shell {

Tasteapta_descarcarea::Tasteapta_descarcarea(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("asteapta_descarcarea"));
    setCaption(QStringLiteral("Descărcarea fişierului a fost iniţiată. Vă rugăm să aşteptaţi câteva secunde ..."));
    setCloseAction(ui::CloseAction::Free);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    setFixedSize(575, 10);
    // The notice only informs: the focus stays where it was, so that its
    // closing is no new activation of the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    ui::look::applyToAllWindows();
}

}  // namespace vel::shell

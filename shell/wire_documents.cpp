// The entry forms of the document families, created by the document buttons
// through the main window's form factories.

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "documents/highschool/F_l10.h"
#include "documents/highschool/F_lic.h"
#include "wiring.h"

namespace vel::shell {

namespace {

forms::EntryForm::Host hostOf(Tmain& m)
{
    forms::EntryForm::Host h;
    h.printingEnabled = [&m](bool on) { m.ActivareTiparire(on); };
    h.command = [&m](const QString& name, const QString& description) { m.runCommand(name, description); };
    h.closed = [&m] { m.MeniuInitial(); };
    return h;
}

}  // namespace

void installDocuments(Tmain& m)
{
    m.setFormFactory(QStringLiteral("Tlic"),
                     [&m]() -> ui::Form* { return new highschool::Tlic(*model::dm, hostOf(m)); });
    m.setFormFactory(QStringLiteral("Tl10"), [&m]() -> ui::Form* { return new highschool::Tl10(*model::dm, hostOf(m)); });
}

}  // namespace vel::shell

// The update check and its option, the client folder, the system
// information and the About box.

#include "F_about.h"
#include "F_folder_client.h"
#include "F_main.h"
#include "F_sistem.h"
#include "actualizare.h"
#include "datamodel/M_dm.h"
#include "platform/data/errors.h"
#include "wiring.h"

namespace vel::shell {

namespace {

// The option "verifica_vers" of the document settings record; off when the
// record cannot be read.
bool updateCheckOption()
{
    if (!model::dm) return false;
    data::Table& t = model::dm->t_diversebis;
    try {
        if (!t.active()) t.open();
        return t.fieldByName(QStringLiteral("verifica_vers")).asBoolean();
    } catch (const data::DataError&) {
        return false;
    }
}

}  // namespace

void installUpdate(Tmain& m)
{
    Tmain* w = &m;
    if (!m.hooks.updateCheckEnabled) m.hooks.updateCheckEnabled = updateCheckOption;
    m.hooks.startInstaller = startKit;
    m.setCommand(QStringLiteral("VerificareActualizari"), [w] { checkUpdates(*w); });
    m.setCommand(QStringLiteral("VerificaVersiuneaClick"), [w] { VerificaVersiuneaClick(*w); });
    m.setCommand(QStringLiteral("Creeazfoldercompletpentruclient1Click"),
                 [w] { Creeazfoldercompletpentruclient1Click(w); });
    m.setCommand(QStringLiteral("Informaiidespresistem1Click"), [] { Informaiidespresistem1Click(); });
    m.setCommand(QStringLiteral("About1Click"), [] { About1Click(); });
}

}  // namespace vel::shell

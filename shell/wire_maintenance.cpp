// School years, archive and restore, the database update and the verify
// command, installed into the main window's commands.

#include "F_act.h"
#include "F_anscolar.h"
#include "F_arh.h"
#include "F_dezarhivare.h"
#include "F_main.h"
#include "F_schimban.h"
#include "datamodel/M_dm.h"
#include "sesiune.h"
#include "verify.h"
#include "wiring.h"

namespace vel::shell {

void installMaintenance(Tmain& m)
{
    Tmain* w = &m;
    auto withDm = [w](void (*command)(model::Tdm&, QWidget*)) {
        return [w, command] {
            if (model::dm) command(*model::dm, w);
        };
    };
    m.setCommand(QStringLiteral("Anscolar1Click"), withDm(&Anscolar1Click));
    m.setCommand(QStringLiteral("Schimbareanscolar1Click"), withDm(&Schimbareanscolar1Click));
    m.setCommand(QStringLiteral("ArhivareClick"), withDm(&ArhivareClick));
    m.setCommand(QStringLiteral("DezarhivareClick"), withDm(&DezarhivareClick));
    m.setCommand(QStringLiteral("Verificare1Click"), withDm(&Verificare1Click));
    // "Reface actualizarea (pentru depanare)": the main window has refused a
    // read-only user already.
    m.setCommand(QStringLiteral("Button19Click"), [w] { runDatabaseUpdate(w); });
    // "Rearanjează elevii (pentru depanare)": the students table of the
    // school year packed by its engine; an engine error reaches the
    // exception box.
    m.setCommand(QStringLiteral("Button18Click"), [] {
        if (model::dm) model::dm->datele2000.packTable(model::dm->t_elevi.tableName());
    });
    // The version check at start-up runs the same update; it records the
    // version only after a complete run.
    sessionSeams().actualizareBaza = [w] {
        runDatabaseUpdate(w);
        return true;
    };
}

}  // namespace vel::shell

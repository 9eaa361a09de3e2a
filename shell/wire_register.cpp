// The register: the main window's "Foaie matricolă", which the students form
// and the national-evaluation form run too.

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "register/deschidere.h"
#include "wiring.h"

namespace vel::shell {

void installRegister(Tmain& m)
{
    m.setCommand(QStringLiteral("Foaiematricola2Click"), [] { reg::Foaiematricola2Click(*model::dm); });
}

}  // namespace vel::shell

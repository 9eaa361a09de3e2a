// The portfolio: the main window's "Portofoliu", which the students form runs
// too.

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "portfolio/F_portofoliu.h"
#include "portfolio/deschidere.h"
#include "portfolio/preluare.h"
#include "wiring.h"
#include "year_access.h"

namespace vel::shell {

void installPortfolio(Tmain& m)
{
    m.setCommand(QStringLiteral("Portofoliu1Click"), [] { port::Portofoliu1Click(*model::dm); });
    // The chapters taken from the school years reach them as the search does.
    port::accesAni = yearAccess();
}

}  // namespace vel::shell

/*
 * Runs the install functions of the program's parts on one main window, in a fixed order that puts
 * the data module first.
 */
#include "wiring.h"

#include "wire_staffing.h"
#include "wire_staffing_print.h"

namespace vel::shell {

void installAll(Tmain& m)
{
    installDataModule(m);
    installSession(m);
    installNetwork(m);
    installMasterData(m);
    installStudents(m);
    installStaffing(m);
    installStaffingPrint(m);
    installMaintenance(m);
    installUpdate(m);
    installPrinting(m);
    installRegister(m);
    installPortfolio(m);
    installDocuments(m);
}

}  // namespace vel::shell

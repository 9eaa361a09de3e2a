#include "wiring.h"

#include "wire_staffing.h"

namespace vel::shell {

void installAll(Tmain& m)
{
    installDataModule(m);
    installSession(m);
    installMasterData(m);
    installStaffing(m);
    installMaintenance(m);
    installUpdate(m);
    installPrinting(m);
}

}  // namespace vel::shell

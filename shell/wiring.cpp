#include "wiring.h"

namespace vel::shell {

void installAll(Tmain& m)
{
    installDataModule(m);
    installSession(m);
    installMasterData(m);
    installMaintenance(m);
    installUpdate(m);
    installPrinting(m);
}

}  // namespace vel::shell

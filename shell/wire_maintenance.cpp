#include "wiring.h"

namespace vel::shell {

// Nothing is installed yet: the main window's stand-ins serve.
void installMaintenance(Tmain&) {}

}  // namespace vel::shell

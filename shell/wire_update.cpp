#include "wiring.h"

namespace vel::shell {

// Nothing is installed yet: the main window's stand-ins serve.
void installUpdate(Tmain&) {}

}  // namespace vel::shell

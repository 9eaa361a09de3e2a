#pragma once
// The staffing statement's printing and export on the main window: the six
// print and preview buttons of the staffing toolbar ("ActStat_<variant>_<mode>")
// and the statement's "Export Excel" ("Texcel_sf").

#include "printing/dispatch.h"

namespace vel::shell {

class Tmain;

void installStaffingPrint(Tmain& m);
// The same with the pages going where the output says (tests); an empty
// output uses the preview window and the default printer.
void installStaffingPrint(Tmain& m, const printing::Output& output);

}  // namespace vel::shell

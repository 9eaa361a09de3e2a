#pragma once
// The competence certificates' fronts in the print and preview commands.

#include "printing/dispatch.h"

namespace vel::competences {

// The fronts of "ccl1", "ccl2", "ccl3" and "ccd"; their backs are refused by
// the print table.
void registerCompetencePrints(printing::PrintRegistry& registry);

}  // namespace vel::competences

#pragma once
// The baccalaureate families' sides in the print and preview commands.

#include "printing/dispatch.h"

namespace vel::documents::baccalaureate {

// The fronts and backs of "bac" (with "bac1", which prints in its row) and "bac2".
void registerBaccalaureatePrints(printing::PrintRegistry& registry);

}  // namespace vel::documents::baccalaureate

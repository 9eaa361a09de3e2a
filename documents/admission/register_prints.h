#pragma once
// The admission family's sides in the print and preview commands.

#include "printing/dispatch.h"

namespace vel::admission {

// The lower-secondary certificate front of "tu"; its back is refused by the
// print table.
void registerAdmissionPrints(printing::PrintRegistry& registry);

}  // namespace vel::admission

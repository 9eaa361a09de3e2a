#pragma once
// The high-school family's sides in the print and preview commands.

#include "printing/dispatch.h"

namespace vel::documents::highschool {

// The diploma front of "lic" and the certificate front of "l10"; their
// backs are refused by the print table.
void registerHighSchoolPrints(printing::PrintRegistry& registry);

}  // namespace vel::documents::highschool

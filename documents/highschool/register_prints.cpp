/*
 * Ties two document fronts to their fill builders; each Creare function runs only when the
 * registry calls its lambda.
 */
#include "register_prints.h"

#include "R_l10f.h"
#include "R_licf.h"

namespace vel::documents::highschool {

void registerHighSchoolPrints(printing::PrintRegistry& registry)
{
    registry.setFill(QStringLiteral("lic"), printing::Side::Front, [] { return CreareLicf(); });
    registry.setFill(QStringLiteral("l10"), printing::Side::Front, [] { return CreareL10f(); });
}

}  // namespace vel::documents::highschool

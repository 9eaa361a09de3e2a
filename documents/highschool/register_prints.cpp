#include "register_prints.h"

#include "R_licf.h"

namespace vel::documents::highschool {

void registerHighSchoolPrints(printing::PrintRegistry& registry)
{
    registry.setFill(QStringLiteral("lic"), printing::Side::Front, [] { return CreareLicf(); });
}

}  // namespace vel::documents::highschool

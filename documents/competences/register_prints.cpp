/*
 * Gives the print registry one front fill for each of four certificate codes, as a lambda that
 * calls its function only when the registry runs it, so registering alone creates nothing.
 */
#include "register_prints.h"

#include "R_ccdf.h"
#include "R_ccl1f.h"
#include "R_ccl2f.h"
#include "R_ccl3f.h"

namespace vel::competences {

void registerCompetencePrints(printing::PrintRegistry& registry)
{
    registry.setFill(QStringLiteral("ccl1"), printing::Side::Front, [] { return CreareCcl1f(); });
    registry.setFill(QStringLiteral("ccl2"), printing::Side::Front, [] { return CreareCcl2f(); });
    registry.setFill(QStringLiteral("ccl3"), printing::Side::Front, [] { return CreareCcl3f(); });
    registry.setFill(QStringLiteral("ccd"), printing::Side::Front, [] { return CreareCcdf(); });
}

}  // namespace vel::competences

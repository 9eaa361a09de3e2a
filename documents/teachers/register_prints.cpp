/*
 * Ties each teachers' certificate code and side to the function that fills its blank; "cppp" gets
 * both sides, the other codes a front alone.
 */
#include "documents/teachers/register_prints.h"

#include "documents/teachers/R_ccp_ccdf.h"
#include "documents/teachers/R_cpppf.h"
#include "documents/teachers/R_cpppv.h"
#include "documents/teachers/R_deff.h"

namespace vel::documents::teachers {

void registerTeacherPrints(printing::PrintRegistry& registry)
{
    registry.setFill(QStringLiteral("cppp"), printing::Side::Front, [] { return CreareCpppf(); });
    registry.setFill(QStringLiteral("cppp"), printing::Side::Back, [] { return CreareCpppv(); });
    // The lambda calls the overload without arguments; the other one needs a data module and a
    // context.
    registry.setFill(QStringLiteral("def"), printing::Side::Front, [] { return CreareDeff(); });
    registry.setFill(QStringLiteral("ccp"), printing::Side::Front, [] { return CreareCcp_ccdf(); });
    registry.setFill(QStringLiteral("afc"), printing::Side::Front, [] { return CreareAfc_ccdf(); });
}

}  // namespace vel::documents::teachers

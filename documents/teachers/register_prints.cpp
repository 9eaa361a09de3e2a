#include "documents/teachers/register_prints.h"

#include "documents/teachers/R_cpppf.h"
#include "documents/teachers/R_cpppv.h"
#include "documents/teachers/R_deff.h"

namespace vel::documents::teachers {

void registerTeacherPrints(printing::PrintRegistry& registry)
{
    registry.setFill(QStringLiteral("cppp"), printing::Side::Front, [] { return CreareCpppf(); });
    registry.setFill(QStringLiteral("cppp"), printing::Side::Back, [] { return CreareCpppv(); });
    registry.setFill(QStringLiteral("def"), printing::Side::Front, [] { return CreareDeff(); });
}

}  // namespace vel::documents::teachers

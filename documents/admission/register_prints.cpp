/*
 * Sets CreareGimf as the front fill of "tu", called through a lambda.
 */
#include "register_prints.h"

#include "R_gimf.h"

namespace vel::admission {

void registerAdmissionPrints(printing::PrintRegistry& registry)
{
    registry.setFill(QStringLiteral("tu"), printing::Side::Front, [] { return CreareGimf(); });
}

}  // namespace vel::admission

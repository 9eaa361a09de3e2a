/*
 * Ties both sides of "c4" to their fill functions through lambdas, so nothing is filled until one
 * is called.
 */
#include "register_prints.h"

#include "R_cal4f.h"
#include "R_cal4v.h"

namespace vel::qualification {

void registerQualification4Prints(printing::PrintRegistry& registry)
{
    registry.setFill(QStringLiteral("c4"), printing::Side::Front, [] { return CreareCal4f(); });
    registry.setFill(QStringLiteral("c4"), printing::Side::Back, [] { return CreareCal4v(); });
}

}  // namespace vel::qualification

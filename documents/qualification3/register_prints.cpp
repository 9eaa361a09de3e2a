/*
 * Ties both fills to the code "c3" through lambdas, so registering runs no fill; each runs when
 * its lambda is called.
 */
#include "register_prints.h"

#include "R_cal3f.h"
#include "R_cal3v.h"

namespace vel::qualification {

void registerQualification3Prints(printing::PrintRegistry& registry)
{
    registry.setFill(QStringLiteral("c3"), printing::Side::Front, [] { return CreareCal3f(); });
    registry.setFill(QStringLiteral("c3"), printing::Side::Back, [] { return CreareCal3v(); });
}

}  // namespace vel::qualification

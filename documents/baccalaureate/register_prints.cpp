#include "register_prints.h"

#include "R_bacf.h"
#include "R_bacfrf.h"
#include "R_bacv.h"

namespace vel::documents::baccalaureate {

void registerBaccalaureatePrints(printing::PrintRegistry& registry)
{
    using printing::Side;
    // The fills read the document code: "bac1" shares the row of "bac".
    registry.setFill(QStringLiteral("bac"), Side::Front, [] { return CreareBacf(); });
    registry.setFill(QStringLiteral("bac"), Side::Back, [] { return CreareBacv(); });
    registry.setFill(QStringLiteral("bac2"), Side::Front, [] { return CreareBacfrf(); });
    registry.setFill(QStringLiteral("bac2"), Side::Back, [] { return CreareBacv(); });
}

}  // namespace vel::documents::baccalaureate

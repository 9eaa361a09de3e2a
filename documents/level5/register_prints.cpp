/*
 * Gives the registry the two fills for "c5", each in a lambda that picks the overload without
 * arguments.
 */
#include "documents/level5/register_prints.h"

#include "documents/level5/R_splf.h"
#include "documents/level5/R_splv.h"

namespace vel::level5 {

void registerLevel5Prints(printing::PrintRegistry& registry)
{
    registry.setFill(QStringLiteral("c5"), printing::Side::Front, [] { return CreareSplf(); });
    registry.setFill(QStringLiteral("c5"), printing::Side::Back, [] { return CreareSplv(); });
}

}  // namespace vel::level5

/*
 * Loads the layout named Tborderou from the deliverylists document layouts on every call.
 */
#include "deliverylists/R_borderou.h"

#include "printing/blanks.h"

namespace vel::deliverylists {

report::Layout Tborderou()
{
    return printing::documentLayout(QStringLiteral("deliverylists"), QStringLiteral("Tborderou"));
}

}  // namespace vel::deliverylists

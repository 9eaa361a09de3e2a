/*
 * Loads the layout named Tborderou1 from the deliverylists document layouts on every call.
 */
#include "deliverylists/R_borderou1.h"

#include "printing/blanks.h"

namespace vel::deliverylists {

report::Layout Tborderou1()
{
    return printing::documentLayout(QStringLiteral("deliverylists"), QStringLiteral("Tborderou1"));
}

}  // namespace vel::deliverylists

/*
 * Looks up the side designs under "qualification3" and opens the five tables the fills read,
 * leaving those already open untouched.
 */
#include "cal3_print.h"

#include "datamodel/M_dm.h"
#include "printing/blanks.h"

namespace vel::qualification {

report::Layout cal3Layout(const QString& name)
{
    return printing::documentLayout(QStringLiteral("qualification3"), name);
}

void openForCal3Fill(model::Tdm& dm)
{
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis, &dm.t_scoli, &dm.t_comisii, &dm.t_meserii2})
        if (!t->active()) t->open();
}

}  // namespace vel::qualification

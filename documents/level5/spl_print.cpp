/*
 * Resolves certificate designs by name within the level-5 set, and takes the print ticks from the
 * form when openSpl() returns one, otherwise from the row passed in.
 */
#include "documents/level5/spl_print.h"

#include "documents/level5/F_spl.h"
#include "printing/blanks.h"
#include "printing/fill.h"

namespace vel::level5 {

report::Layout splLayout(const QString& name) { return printing::documentLayout(QStringLiteral("level5"), name); }

SplTicks splTicks(data::DataSet& row)
{
    if (const Tspl* form = openSpl()) return {form->issueDateTicked(), form->secondTest(), form->thirdTest()};
    using printing::fields::flag;
    return {flag(row, "data"), flag(row, "proba2"), flag(row, "proba3")};
}

}  // namespace vel::level5

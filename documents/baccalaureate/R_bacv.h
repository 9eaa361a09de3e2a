#pragma once
// The back of the baccalaureate diplomas: the layout Tbacv and its fill
// CreareBacv. On the back the diploma is on the left (labels ending in _s) and
// the stub on the right (ending in _d): the stub offset lifts the _d labels
// and the right part's bars. "bac" and "bac2" print the same back, its French
// items following from the data; "bac1" has a blank of its own, filled on the
// same layout.

#include <QString>

#include "bac_print.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::baccalaureate {

report::Layout Tbacv();

// The tables and settings of the two blanks.
const printing::SideTable& bacBackTable();
const printing::SideTable& germanBackTable();
const printing::SideSettings& bacBackSettings();

// The fill of the data module on the current student, for the document code:
// "bac" and "bac2" the standard back, "bac1" the German-language one; any
// other code gives no layout and an empty list. The missing-fields list is
// also left in text_lucru and the stub offset in decalaj_cotor. Throws
// ReportError when the calibration has no size.
printing::FillResult CreareBacv();
printing::FillResult CreareBacv(model::Tdm& dm, const QString& code, const QString& ourSchool);

// The digital competence line: the level with its "UTILIZATOR" wording and
// the recognised exam, as the back prints it.
QString digitalCompetenceLine(const QString& level, const QString& recognised);

}  // namespace vel::documents::baccalaureate

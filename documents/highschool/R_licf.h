#pragma once
// The front of the high-school diploma (document code "lic"): the layout
// Tlicf and its fill CreareLicf, which writes the current student's data onto
// the pre-printed blank, the stub on the left and the body on the right.
//
// The fill reads the data module's current rows (the student, the class, the
// student's "lic" row, the schools) and the settings records. Two values the
// entry form shows and may hold unposted — the issuing school of its list and
// its "Data eliberării" box — come from a fill context that the open form
// provides; without a form they are the document row's own.

#include <QString>
#include <functional>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::highschool {

using LicFrontContext = printing::FrontContext;

// The design, from the program's resources; every item starts empty at 0, 0.
report::Layout Tlicf();

// The tables of this side, and its settings.
const printing::SideTable& licFrontTable();
const printing::SideSettings& licFrontSettings();

// The fill of the data module on the current student: the layout, the
// missing-fields list (also left in text_lucru) and the stub offset (left in
// decalaj_cotor). Throws ReportError when the calibration has no size.
printing::FillResult CreareLicf();
printing::FillResult CreareLicf(model::Tdm& dm, const QString& ourSchool, const LicFrontContext& context);

}  // namespace vel::documents::highschool

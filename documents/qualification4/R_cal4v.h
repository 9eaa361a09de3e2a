#pragma once
// The back of the level-4 qualification certificate (document code "c4"):
// the layout Tcal4v and its fill CreareCal4v. The sheet is turned over: the
// back of the body is on the left (labels ending in _s), the back of the
// stub on the right (ending in _d), so the stub offset lifts the _d labels.
// The exam's results print by the route of the student's class: points for
// the technological route, marks in words for the vocational one.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::qualification {

report::Layout Tcal4v();

const printing::SideTable& cal4BackTable();
const printing::SideSettings& cal4BackSettings();

// The line that asks for the class's route when it has none: without it the
// back would print no results.
QString cal4RouteMissingLine();

// The fill of the data module on the current student; the missing-fields
// list is also left in text_lucru and the stub offset in decalaj_cotor.
// Throws ReportError when the calibration has no size.
printing::FillResult CreareCal4v();
printing::FillResult CreareCal4v(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::qualification

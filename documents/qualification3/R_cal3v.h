#pragma once
// The back of the level-3 qualification certificate (document code "c3"):
// the layout Tcal3v and its fill CreareCal3v. The sheet is turned over: the
// back of the body is on the left (labels ending in _s), the back of the
// stub on the right (ending in _d), so the stub offset lifts the _d labels.
// The strike lines keep their millimetres on the sheet.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::qualification {

report::Layout Tcal3v();

const printing::SideTable& cal3BackTable();
const printing::SideSettings& cal3BackSettings();

// A test's result as the back prints it: the qualifier, then " / ", the
// points and " puncte" when there are points.
QString cal3Result(const QString& qualifier, const QString& points);

// The fill of the data module on the current student; the missing-fields
// list (only the commission's president is required) is also left in
// text_lucru and the stub offset in decalaj_cotor. Throws ReportError when
// the calibration has no size.
printing::FillResult CreareCal3v();
printing::FillResult CreareCal3v(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::qualification

#pragma once
// The front of the level-3 qualification certificate (document code "c3"):
// the layout Tcal3f and its fill CreareCal3f, which writes the current
// student's data onto the pre-printed blank, the stub on the left and the
// body on the right.
//
// The fill reads the data module's current rows (the student, the class, the
// student's "Cal3" row) and, by key, the schools the row names, its
// commission and the student's trade; and the two settings records.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::qualification {

// The design, from the program's resources; every item starts at 0, 0.
report::Layout Tcal3f();

// The tables of this side, and its settings.
const printing::SideTable& cal3FrontTable();
const printing::SideSettings& cal3FrontSettings();

// The fill of the data module on the current student: the layout, the
// missing-fields list (also left in text_lucru) and the stub offset (left in
// decalaj_cotor). Throws ReportError when the calibration has no size.
printing::FillResult CreareCal3f();
printing::FillResult CreareCal3f(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::qualification

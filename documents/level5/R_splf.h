#pragma once
// The front of the level-5 professional qualification certificate of the
// post-secondary and foremen schools (document codes "c5", "pl", "sm"): the
// layout Tsplf and its fill CreareSplf, which writes the current student's
// data onto the pre-printed blank, the stub on the left and the body on the
// right, and turns the document code into the class's ("pl" for a
// post-secondary class, "sm" for a foremen one).
//
// The fill reads the data module's current rows (the student, the class, the
// student's "form" row) and, by key, the schools the row names, its
// commission and the class's trade; and the two settings records.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::level5 {

// The design, from the program's resources; every item starts at 0, 0.
report::Layout Tsplf();

const printing::SideTable& splFrontTable();
const printing::SideSettings& splFrontSettings();

// The level printed for a document code: "ÎNVĂŢĂMÂNTUL POSTLICEAL" for "pl",
// "ŞCOALA DE MAIŞTRI" for "sm", nothing for any other.
QString splLevelText(const QString& code);
// The document code after a front of a class of that level: "pl" for "SPL",
// "sm" for "SM", the current one for any other level.
QString splCodeForLevel(const QString& level, const QString& current);

// The locality of the school of graduation on the body's two lines: the
// first ends the "din localitatea" line, the second starts the next one.
struct SplLocalityLines {
    QString first, second;
};
SplLocalityLines splLocalityLines(const QString& locality);

// The fill of the data module on the current student: the layout, the
// missing-fields list (also left in text_lucru) and the stub offset (left in
// decalaj_cotor); cod_document follows the class. Throws ReportError when
// the calibration has no size.
printing::FillResult CreareSplf();
printing::FillResult CreareSplf(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::level5

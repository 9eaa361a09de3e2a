#pragma once
// The front of the certificate of language competence in an international
// language (document code "ccl3"): the layout Tccl3f and its fill
// CreareCcl3f. Besides what every competence front prints, it carries the
// language, the level of each of five skills (a "-" struck out by its dash)
// and the overall level; the organising school runs over two body lines.

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::competences {

// The design, from the program's resources; every item starts at 0, 0.
report::Layout Tccl3f();
const printing::SideTable& ccl3FrontTable();
const printing::SideSettings& ccl3FrontSettings();

// The fill on the data module's current student and his "Ccl3" row: the
// layout, the missing-fields list (also left in text_lucru) and the stub
// offset (left in decalaj_cotor). Throws ReportError for an unusable
// calibration.
printing::FillResult CreareCcl3f();
printing::FillResult CreareCcl3f(model::Tdm& dm, const QString& ourSchool, const printing::FrontContext& context);

}  // namespace vel::competences

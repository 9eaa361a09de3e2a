#pragma once
// The front of the certificate of oral communication competence in Romanian
// (document code "ccl1"): the layout Tccl1f and its fill CreareCcl1f. Its one
// level reads "UTILIZATOR MEDIU" (AVANSAT, EXPERIMENTAT) or is struck out by
// the dashes when it is "-"; the organising school is whole on both sides.

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::competences {

report::Layout Tccl1f();
const printing::SideTable& ccl1FrontTable();
const printing::SideSettings& ccl1FrontSettings();

// The fill on the data module's current student and his "Ccl1" row, as
// CreareCcl3f.
printing::FillResult CreareCcl1f();
printing::FillResult CreareCcl1f(model::Tdm& dm, const QString& ourSchool, const printing::FrontContext& context);

}  // namespace vel::competences

#pragma once
// The front of the certificate of oral communication competence in the mother tongue
// (document code "ccl2"): the layout Tccl2f and its fill CreareCcl2f. Its one
// level reads "UTILIZATOR MEDIU" (AVANSAT, EXPERIMENTAT) or is struck out by
// the dashes when it is "-"; the mother tongue stands beside it and the
// organising school runs over two body lines.

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::competences {

report::Layout Tccl2f();
const printing::SideTable& ccl2FrontTable();
const printing::SideSettings& ccl2FrontSettings();

// The fill on the data module's current student and his "Ccl2" row, as
// CreareCcl3f.
printing::FillResult CreareCcl2f();
printing::FillResult CreareCcl2f(model::Tdm& dm, const QString& ourSchool, const printing::FrontContext& context);

}  // namespace vel::competences

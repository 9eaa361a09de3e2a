#pragma once
// The front of the certificate of digital competence (document code "ccd"):
// the layout Tccdf and its fill CreareCcdf. It prints the points and the
// level ("UTILIZATOR DE NIVEL MEDIU", "FĂRĂ NIVEL", "UTILIZATOR AVANSAT" …),
// the level struck out by the dashes when it is "-"; the organising school is
// whole on both sides.

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::competences {

report::Layout Tccdf();
const printing::SideTable& ccdFrontTable();
const printing::SideSettings& ccdFrontSettings();

// The fill on the data module's current student and his "Ccd" row, as
// CreareCcl3f.
printing::FillResult CreareCcdf();
printing::FillResult CreareCcdf(model::Tdm& dm, const QString& ourSchool, const printing::FrontContext& context);

}  // namespace vel::competences

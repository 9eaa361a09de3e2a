#pragma once
// The fronts of the training house's two documents: the professional
// competence certificate ("ccp", layout Tccp_ccdf, fill CreareCcp_ccdf) and
// the continuous-training attestation ("afc", layout Tafc_ccdf, fill
// CreareAfc_ccdf). The stub on the left, the document on the right: the
// provider, the honorific and the name, the CNP boxes, the post, the
// speciality, the unit, the programme, the period, the credits, the
// decision, the director, the registration number and the issue date when
// the row asks for it.
//
// Both blanks print at their own places: neither the printer calibration
// nor the stub offset moves them; the page margins are the print offsets.

#include <QString>

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::teachers {

report::Layout Tccp_ccdf();
const printing::SideTable& ccpfTable();
printing::FillResult CreareCcp_ccdf();
printing::FillResult CreareCcp_ccdf(model::Tdm& dm);

report::Layout Tafc_ccdf();
const printing::SideTable& afcfTable();
printing::FillResult CreareAfc_ccdf();
printing::FillResult CreareAfc_ccdf(model::Tdm& dm);

// "omnul", "oamna" or "omnişoara": after the printed "D".
QString ccpHonorific(const QString& sex, bool married);
// A woman's for every even first digit of the CNP.
QString afcHonorific(const QString& cnp);

}  // namespace vel::documents::teachers

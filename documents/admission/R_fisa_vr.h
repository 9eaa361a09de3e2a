#pragma once
// The personal record of a student of the lower-secondary family for the
// admission in grade IX, on plain A4: the county and school, the record's
// number and date, the personal numeric code and the birth date one
// character per box, the names, the average of grades V-VIII in figures and
// words, the series and the signatures. Nothing is required or reported.

#include <QString>

#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::admission {

report::Layout Tfisa_vr();

// schoolYear: the current school year, "2021-22", whose end names the
// admission.
printing::FillResult CreareFisaPersonala(model::Tdm& dm, const QString& ourSchool, const QString& schoolYear);

}  // namespace vel::admission

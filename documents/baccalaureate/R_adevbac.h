#pragma once
// Attestation 1 of the baccalaureate: that the current student took the
// exam, with the annual averages, the competence levels, the written tests
// with their marks in figures and words and the average; plain A4, no
// calibration, offsets or missing-fields list.

#include <functional>

#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::baccalaureate {

report::Layout Tadevbac();

// The level of a competence as the attestation words it: "UTILIZATOR MEDIU";
// the digital level says "UTILIZATOR DE NIVEL MEDIU".
QString competenceLevel(const QString& level, bool digital = false);

// printPurpose: the form's "Bifaţi dacă doriţi tipărirea textului de mai sus
// pe Adeverinţa1" as it shows now; without a form, the setting "opt_adev_bac".
printing::FillResult CreareAdevBac1(model::Tdm& dm, const QString& ourSchool, bool printPurpose);
printing::FillResult CreareAdevBac1(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::documents::baccalaureate

#pragma once
// The attestation of completed studies ("Adeverinţă de absolvire a
// studiilor", attestation 2 of the baccalaureate family), printed on plain A4
// for the current student: identity and CNP in boxes, the school's SIRUES or
// fiscal code in boxes, the level, specialisation and school graduated, the
// graduation year and exam, who asked for it and for what, the signatures.
//
// It reads the current rows only (student, the student's baccalaureate row,
// the class, the schools, the settings record), so both the baccalaureate
// form and the high-school diploma form print it, whether the other is open
// or not. No calibration, offset or missing-fields list applies.

#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::baccalaureate {

report::Layout Tadevbac2();

// The filled layout of the current student; FillResult::missing stays empty.
printing::FillResult CreareAdevBac2(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::documents::baccalaureate

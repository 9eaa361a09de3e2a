#pragma once
// The attestation of the international-language competence certificate
// ("Adeverinţă", "Adev. 2" of the ccl3 form), printed on plain A4 for the
// current student until the certificate is issued: the school's heading,
// the number and date, the statement that the student took the language
// test within his baccalaureate session, the language and the level of each
// of the five skills, what it is given for when the row asks, the
// signatures. No calibration, offset or missing-fields list applies.

#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::competences {

report::Layout Tadev2_ccl3();

// The filled layout of the current student: the ccl3 row, the student, his
// baccalaureate row and the settings record as they stand (no table is
// moved); FillResult::missing stays empty.
printing::FillResult CreareAdevCcl3(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::competences

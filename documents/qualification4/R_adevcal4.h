#pragma once
// The two attestations of the level-4 qualification family on plain A4: the
// level-3 fills (documents/qualification/attestations.h) on the "cal4" row,
// with the issuing school's fiscal code in ten boxes, and a second
// attestation that tells a lyceum education and prints the exam's results
// by the class's route.

#include "documents/qualification/attestations.h"

namespace vel::qualification {

report::Layout Tadevcal4_1();
report::Layout Tadevcal4_2();

AttestationLevel level4Attestations(model::Tdm& dm);

printing::FillResult CreareAdevCal4_1(model::Tdm& dm, const QString& ourSchool);
printing::FillResult CreareAdevCal4_2(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::qualification

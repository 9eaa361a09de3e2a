#pragma once
// The two attestations of the level-3 qualification family, printed on plain
// A4 until the certificate is issued: the attestation of completed studies
// (Tadevcal3_1) and the attestation that the qualification exam was passed
// (Tadevcal3_2), the shared fills (documents/qualification/attestations.h) on
// the "cal3" row. The level-4 ones (documents/qualification4) are the same
// fills on their own row, code boxes and paragraph.

#include <QString>

#include "documents/qualification/attestations.h"

namespace vel::qualification {

report::Layout Tadevcal3_1();
report::Layout Tadevcal3_2();

AttestationLevel level3Attestations(model::Tdm& dm);

// The level-3 mark text: whole marks in figures, others with their words.
QString cal3AttestationMark(data::DataSet& row, const char* field);

printing::FillResult CreareAdevCal3_1(model::Tdm& dm, const QString& ourSchool);
printing::FillResult CreareAdevCal3_2(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::qualification

#pragma once
// The second model of the national-evaluation attestation, on plain A4: the
// grade-VII single-subject papers of both semesters beside the national
// evaluation of grade VIII, the averages, the purpose and the signatures.

#include "documents/admission/R_adevtu_vr.h"

namespace vel::admission {

report::Layout Tadevtu();

printing::FillResult CreareAdevTu(model::Tdm& dm, const AdevTuContext& ctx);

}  // namespace vel::admission

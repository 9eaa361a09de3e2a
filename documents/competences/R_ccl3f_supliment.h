#pragma once
// The front of the descriptive supplement of the international-language
// certificate ("ccl3"): the layout Tccl3f_supliment and its fill: the issue
// data, the school and the student, the language in the title and the level
// of each of the five skills, the signatures.

#include "documents/competences/competence_supplement.h"

namespace vel::competences {

report::Layout Tccl3f_supliment();
printing::FillResult CreareSuplimentCcl3F(model::Tdm& dm, const SupplementContext& context);

}  // namespace vel::competences

#pragma once
// The front of the descriptive supplement of the Romanian-language oral
// communication certificate ("ccl1"): the layout Tccl1f_supliment and its
// fill: the issue data, the school and the student, the overall level in the
// sentence of chapter II, the level table left for the commission to write
// in, the signatures.

#include "documents/competences/competence_supplement.h"

namespace vel::competences {

report::Layout Tccl1f_supliment();
printing::FillResult CreareSuplimentCcl1F(model::Tdm& dm, const SupplementContext& context);

}  // namespace vel::competences

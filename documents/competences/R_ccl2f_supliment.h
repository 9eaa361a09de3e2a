#pragma once
// The front of the descriptive supplement of the mother-tongue oral
// communication certificate ("ccl2"): the layout Tccl2f_supliment and its
// fill: the issue data, the school and the student, the mother tongue in the
// title and in chapter II with the overall level, the level table left for
// the commission to write in, the signatures.

#include "documents/competences/competence_supplement.h"

namespace vel::competences {

report::Layout Tccl2f_supliment();
printing::FillResult CreareSuplimentCcl2F(model::Tdm& dm, const SupplementContext& context);

}  // namespace vel::competences

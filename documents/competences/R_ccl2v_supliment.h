#pragma once
// The back of the descriptive supplement of the mother-tongue oral
// communication certificate ("ccl2"): the layout Tccl2v_supliment, the grid
// of the oral-communication descriptors in the mother tongue. It holds no
// data.

#include "documents/competences/competence_supplement.h"

namespace vel::competences {

report::Layout Tccl2v_supliment();
printing::FillResult CreareSuplimentCcl2V();

}  // namespace vel::competences

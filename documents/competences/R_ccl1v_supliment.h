#pragma once
// The back of the descriptive supplement of the Romanian-language oral
// communication certificate ("ccl1"): the layout Tccl1v_supliment, the grid
// of the oral-communication descriptors in Romanian. It holds no data.

#include "documents/competences/competence_supplement.h"

namespace vel::competences {

report::Layout Tccl1v_supliment();
printing::FillResult CreareSuplimentCcl1V();

}  // namespace vel::competences

#pragma once
// The back of the descriptive supplement of the international-language
// certificate ("ccl3"): the layout Tccl3v_supliment, the self-assessment grid
// of the levels A1 to B2. It holds no data.

#include "documents/competences/competence_supplement.h"

namespace vel::competences {

report::Layout Tccl3v_supliment();
printing::FillResult CreareSuplimentCcl3V();

}  // namespace vel::competences

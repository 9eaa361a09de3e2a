#pragma once
// The back of the descriptive supplement of the digital competence
// certificate ("ccd"): the layout Tccdv_supliment, the table of the seven
// domains of the digital competence exam. It holds no data.

#include "documents/competences/competence_supplement.h"

namespace vel::competences {

report::Layout Tccdv_supliment();
printing::FillResult CreareSuplimentCcdV();

}  // namespace vel::competences

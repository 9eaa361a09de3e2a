#pragma once
// The front of the descriptive supplement of the digital competence
// certificate ("ccd"): the layout Tccdf_supliment and its fill: the issue
// data, the school and the student, the sentence of chapter II with the level
// and the points, the signatures.

#include "documents/competences/competence_supplement.h"

namespace vel::competences {

report::Layout Tccdf_supliment();
printing::FillResult CreareSuplimentCcdF(model::Tdm& dm, const SupplementContext& context);

}  // namespace vel::competences

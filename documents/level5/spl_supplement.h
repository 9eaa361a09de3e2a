#pragma once
// The certificate supplement of the level-5 certificates on the European
// model: the tab "Supliment" of the qualification certificates with the
// level-5 form's own names, over the student's row of "cal5_supliment" and
// his certificate row of "form", printed from "r_europass_FR.fr3".

#include "documents/europass/supplement_tab.h"

namespace vel::level5 {

const qualification::SupplementTab& cal5SupplementTab();

// Fills a loaded template for the current student (qualification::
// vizualizare_supliment_FR over the level-5 rows).
void vizualizare_cal5_supliment_FR(report::Layout& tpl, model::Tdm& dm, bool wholeClass = false);

}  // namespace vel::level5

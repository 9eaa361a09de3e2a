#pragma once
// The front of the French bilingual baccalaureate diploma (document code
// "bac2"): the layout Tbacfrf and its fill CreareBacfrf, the standard front's
// fill (R_bacf.h) at the places of its own blank.

#include "R_bacf.h"

namespace vel::documents::baccalaureate {

report::Layout Tbacfrf();
const FrontBlank& bacFrenchFrontBlank();

// Always fills, whatever the document code (the print table calls it for "bac2").
printing::FillResult CreareBacfrf();
printing::FillResult CreareBacfrf(model::Tdm& dm, const QString& ourSchool, const QString& ourGenitive,
                                  const BacPrintContext& context);

}  // namespace vel::documents::baccalaureate

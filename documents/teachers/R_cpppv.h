#pragma once
// The back of the psycho-pedagogical training certificate ("cppp"): the
// layout Tcpppv and its fill CreareCpppv. The sheet is turned: the
// certificate's frame is on the left (labels "_s"), the stub on the right
// (labels "_d"). The four marks and the average in figures and words, each
// pair one line lower when it reads "10 (zece)" on one line; the director
// and the secretary. As on the front, only the calibration's corner and the
// side's print offset move the page.

#include "documents/teachers/R_cpppf.h"

namespace vel::documents::teachers {

report::Layout Tcpppv();
const printing::SideTable& cpppvTable();
const printing::SideSettings& cpppvSettings();

// A mark's or the average's pair on the back: its field, and the tops of
// its certificate and stub labels for a "10 (zece)" and for two lines.
struct CpppMarkRow {
    printing::Placement place;  // the lefts; the tops are the fill's
    const char* field;
    double bodyTen, bodyOther, stubTen, stubOther;
};
std::span<const CpppMarkRow> cpppvMarks();

printing::FillResult CreareCpppv();
printing::FillResult CreareCpppv(model::Tdm& dm);

}  // namespace vel::documents::teachers

#pragma once
// The front of the psycho-pedagogical training certificate ("cppp"): the
// layout Tcpppf and its fill CreareCpppf, the stub on the left and the
// certificate on the right: our school with its locality, the honorific and
// the name, the birth date cut from its stored text, the birth place, the
// average in words, the training period, the director, the secretary, the
// registration number and the issue date when the row asks for it.
//
// The blank takes of the printer calibration only the corner ("Left",
// "Top") through the page margins; its labels print at their own places,
// and the stub offset moves none of them.

#include <QString>

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::teachers {

struct CpppContext {
    QString ourSchool;
};

report::Layout Tcpppf();
const printing::SideTable& cpppfTable();
const printing::SideSettings& cpppfSettings();

printing::FillResult CreareCpppf();
printing::FillResult CreareCpppf(model::Tdm& dm, const CpppContext& context);

// The data the fills read, opened when closed; no data module is told.
model::Tdm& cpppData();
// The secretary both sides print: the chief secretary of the document
// settings when the school has one ("secr"), otherwise the settings' own.
QString cpppSecretary(const printing::Settings& settings);

}  // namespace vel::documents::teachers

#pragma once
// The front of the tenure certificate of teachers ("def"): the layout Tdeff
// and its fill CreareDeff, the stub on the left and the certificate on the
// right: the inspectorate, the honorific and the name, the birth date
// composed from the CNP, the birth place, the post, the specialisation, the
// start date, the order, the session, the mark in figures and words, the
// discipline of the body and of the stub one printed line per line typed
// (the unused lines of the discipline area barred by rules), the CNP boxes,
// the director and the secretary, the registration number and the issue
// date when the row asks for it.
//
// The whole blank takes the printer calibration and the side's print
// offset; the stub labels go up by the stub offset. The rules stand at
// their own places on the blank, neither scaled nor lifted.

#include <QString>
#include <QStringList>
#include <span>

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::teachers {

struct DefContext {
    QString ourSchool;  // the issuing inspectorate
};

report::Layout Tdeff();
const printing::SideTable& deffTable();
const printing::SideSettings& deffSettings();

// A discipline as the blank prints it: its first line, the lines after it
// (with their line breaks), and which of the three rules bar the unused
// lines of the area.
struct DisciplineLines {
    QString first, further;
    bool rules[3] = {false, false, false};
};
DisciplineLines disciplineLines(const QString& text);

// One rule of the discipline area: its place on the blank (the middle of
// its frame) and the side it bars.
struct DisciplineRule {
    const char* name;
    double x, y;
};
std::span<const DisciplineRule> deffBodyRules();
std::span<const DisciplineRule> deffStubRules();

printing::FillResult CreareDeff();
printing::FillResult CreareDeff(model::Tdm& dm, const DefContext& context);

}  // namespace vel::documents::teachers

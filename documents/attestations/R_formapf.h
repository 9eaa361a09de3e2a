#pragma once
// The front of the professional-competence attestation ("at", and "a1" on
// the same blank): the layout Tformapf and its fill CreareFormapf, which
// writes the current student's data onto the pre-printed blank, the stub on
// the left and the body on the right: the honorific, the school graduated
// with its fiscal code, locality and county, the track, profile and
// specialisation, the CNP, the session, the issuing and the exam schools,
// the competences of the class's trade over two items, the commission's
// president, the registration number, the issue date, and the lines the row
// asks struck through the competences.
//
// The fill reads the data module's current rows (class, student, the row of
// "form" or "form1" behind t_form, the commission, the class's trade) and
// the settings records; an empty trade is told in an information box.

#include <QString>

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::attestations {

struct FormapfContext {
    QString ourSchool, ourGenitive;
    bool second = false;  // "a1": the class's second trade
};

report::Layout Tformapf();
const printing::SideTable& formapfTable();
const printing::SideSettings& formapfSettings();

// The competence lines: name, position on the paper (mm, unscaled), stub or
// body, and the row's flag that prints it.
struct StrikeLine {
    const char* name;
    double x, y;
    bool stub;
    const char* flag;
};
std::span<const StrikeLine> formapfStrikeLines();
// The line is drawn through the middle of its shape this far below its top.
inline constexpr double kFrontStrikeMiddle = 3.3;

printing::FillResult CreareFormapf();
printing::FillResult CreareFormapf(model::Tdm& dm, const FormapfContext& context);

}  // namespace vel::documents::attestations

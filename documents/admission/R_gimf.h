#pragma once
// The front of the lower-secondary graduation certificate (document code
// "tu"): the layout Tgimf and its fill CreareGimf, which writes the current
// student's data onto the pre-printed landscape blank, once on the stub and
// once on the body. No marks and no averages: the name, CNP, graduation
// year, the graduated school with its place and fiscal code, the issuing
// school with its director and secretary, the registration number and the
// issue date.
//
// The fill reads the data module's current rows (the student, his "gim" row,
// the schools) and the settings records, which it finds open: it opens and
// closes none of them. Two values the admission form shows and may hold
// unposted — the issuing school of its list and its "Data eliberării" box —
// come from a context that the open form gives; without the form they are
// the document row's own.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::admission {

// The open admission form's issuing school and issue-date choice, or the
// document row's when no form is open (printing::frontContext).
using GimFrontContext = printing::FrontContext;

// The design, from the program's resources; every item starts empty at 0, 0.
report::Layout Tgimf();

// The tables of this side, and its settings.
const printing::SideTable& gimFrontTable();
const printing::SideSettings& gimFrontSettings();

// The text message of a fill whose document row names no issuing school.
inline const QString kNoIssuingSchool = QStringLiteral("Nu ati introdus scoala care elibereaza diploma.");

// The fill of the data module on the current student: the layout, the
// missing-fields list (also left in text_lucru) and the stub offset (left in
// decalaj_cotor). Throws ReportError when a settings record is not open or
// the calibration has no size.
printing::FillResult CreareGimf();
printing::FillResult CreareGimf(model::Tdm& dm, const QString& ourSchool, const GimFrontContext& context);

}  // namespace vel::admission

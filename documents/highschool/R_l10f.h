#pragma once
// The front of the certificate of completion of the lower cycle of high
// school (document code "l10"): the layout Tl10f and its fill CreareL10f,
// which writes the current student's data onto the pre-printed blank, the
// stub on the left and the body on the right. The certificate has no back.
//
// The fill reads the data module's current rows (the student, the class, the
// student's "l10" row, the schools) and the settings records. The issuing
// school of the entry form's list and its "Data eliberării" box, which the
// form may hold unposted, come from a fill context the open form provides;
// without a form they are the document row's own.

#include <QString>
#include <functional>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::highschool {

using L10FrontContext = printing::FrontContext;

// The design, from the program's resources; every item starts empty at 0, 0.
report::Layout Tl10f();

const printing::SideTable& l10FrontTable();
const printing::SideSettings& l10FrontSettings();

// The student's name on the two stub lines (split at 15 characters), and the
// graduated school's locality on the two places of the body (split at 10;
// "TÂRGU MUREŞ" goes whole to the second place).
struct TwoLines {
    QString first, second;
};
TwoLines stubNameLines(const QString& name);
TwoLines bodyLocalityPlaces(const QString& locality);

// The fill on the data module's current student: the layout, the
// missing-fields list (also left in text_lucru) and the stub offset (left in
// decalaj_cotor). Throws ReportError when the calibration has no size.
printing::FillResult CreareL10f();
printing::FillResult CreareL10f(model::Tdm& dm, const QString& ourSchool, const L10FrontContext& context);

}  // namespace vel::documents::highschool

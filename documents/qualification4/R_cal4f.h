#pragma once
// The front of the level-4 qualification certificate (document code "c4"):
// the layout Tcal4f and its fill CreareCal4f, which writes the current
// student's data onto the pre-printed blank, the stub on the left and the
// body on the right. Besides what the level-3 front prints it has the class's
// track and profile, the qualification over two lines and the declared
// qualification.
//
// The fill reads the data module's current rows (the student, the class, the
// student's "cal4" row) and, by key, the schools the row names, its
// commission and the student's trade; and the two settings records.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::qualification {

// The design, from the program's resources; every item starts at 0, 0.
report::Layout Tcal4f();

const printing::SideTable& cal4FrontTable();
const printing::SideSettings& cal4FrontSettings();

// The qualification's texts on the front: its first mention over two lines
// (the same on the stub and the body) and the declared qualification (the
// stub's wording and the body's).
struct Cal4Qualification {
    QString line1, line2, declaredStub, declared;
};
// From the class's profile and specialisation, the student's trade and our
// school's locality. Names are compared exactly, either spelling of ş and ţ
// counting as one.
Cal4Qualification cal4Qualification(const QString& profile, const QString& specialisation,
                                    const printing::Trade& trade, const QString& ourLocality);

// The fill of the data module on the current student: the layout, the
// missing-fields list (also left in text_lucru) and the stub offset (left in
// decalaj_cotor). Throws ReportError when the calibration has no size.
printing::FillResult CreareCal4f();
printing::FillResult CreareCal4f(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::qualification

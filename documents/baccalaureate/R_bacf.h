#pragma once
// The front of the baccalaureate diploma (document codes "bac" and "bac1",
// the same blank): the layout Tbacf and its fill CreareBacf, which writes the
// current student's data onto the pre-printed blank, the stub on the left and
// the body on the right. The French bilingual front (R_bacfrf.h) is the same
// fill on a blank of its own.

#include <QString>

#include "bac_print.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::baccalaureate {

// What a front blank has of its own beside its tables.
struct FrontBlank {
    QString layout;  // the design's resource name
    const printing::SideTable* table;
    const printing::SideSettings* side;
    // The graduation year moves left when it begins with "1" (19..).
    double yearStubX1, yearBodyX1;
    // The body's second locality line and the split of the locality over two.
    double secondLineX, secondLineY;
    printing::SizeSetting localitySize;  // both body lines
    int splitLimit;
    bool targuMuresOnSecondLine;  // that name, 11 characters, prints on the second line only
    double localityBarX, localityBarY;  // linia_loc_d, not scaled
};

// The design, from the program's resources; every item starts at 0, 0.
report::Layout Tbacf();
const FrontBlank& bacFrontBlank();

// The fill of the data module on the current student, for the document code
// given; any code but "bac" and "bac1" gives no layout and an empty list. The
// missing-fields list is also left in text_lucru and the stub offset in
// decalaj_cotor. Throws ReportError when the calibration has no size.
printing::FillResult CreareBacf();
printing::FillResult CreareBacf(model::Tdm& dm, const QString& code, const QString& ourSchool,
                                const QString& ourGenitive, const BacPrintContext& context);

// One front on its blank (the fills of Tbacf and Tbacfrf).
printing::FillResult fillFront(const FrontBlank& blank, model::Tdm& dm, const QString& ourSchool,
                               const QString& ourGenitive, const BacPrintContext& context);

// The text of the issuing school: its name, then its locality and its county
// with their words as the switches "loca", "virgula_loca", "jud" and
// "virgula_jud" of the document settings say; a locality of Bucharest
// ("BUCUREŞ…") has no county word.
QString issuingSchoolText(const printing::School& school, const printing::Settings& settings);

}  // namespace vel::documents::baccalaureate

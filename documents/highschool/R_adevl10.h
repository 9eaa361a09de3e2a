#pragma once
// The attestations of the lower-cycle certificate family ("l10"), on plain
// A4 paper, for the current student of the data module:
//  - Tadevl10, filled by CreareAdevL10: our school's statement that the
//    student has completed the lower cycle of high school in a given year,
//    for the file with which the studies go on in the upper cycle;
//  - Tadevl102, filled by CreareAdevL10_2: the attestation of studies, second
//    model, with the level, specialisation, school, year and examination of
//    the student's certificate row printed over the layout's blank lines.
// Neither requires a datum: empty data print as empty text. The fills read
// the current rows and the settings record and change nothing.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::highschool {

report::Layout Tadevl10();
report::Layout Tadevl102();

// The first paragraph of Tadevl10: the student's data in the wording of his
// or her sex ("M" is male; anything else, the empty value too, female).
QString adevL10Paragraph(const QString& sex, const QString& name, const QString& cnp, const QString& birthDate,
                         const QString& birthPlace, const QString& birthCounty, const QString& father,
                         const QString& mother, const QString& graduationYear);

printing::FillResult CreareAdevL10(model::Tdm& dm, const QString& ourSchool);
printing::FillResult CreareAdevL10_2(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::documents::highschool

#pragma once
// The certificate supplement on the European model (Europass) of the
// qualification certificates of levels 3, 4 and 5, printed from the
// template "r_europass_FR.fr3" of the installation root for the current
// student or for every student of the form's list, in one preview. A
// family's supplement row per student holds the texts, three section font
// sizes and three "new page before chapter" flags; the student's
// certificate row gives the commission and the issue date. One fill serves
// the three families, each naming its own two rows.

#include <QString>
#include <QStringList>

#include "platform/report/layout.h"
#include "platform/report/prepare.h"

namespace vel::model {
class Tdm;
}
namespace vel::data {
class Table;
}

namespace vel::qualification {

inline const QString kEuropassTemplate = QStringLiteral("r_europass_FR.fr3");

// The two rows of a family's supplement, as cursors of the data module
// that follow the current student.
struct SupplementRows {
    data::Table model::Tdm::*supplement;  // "cal3_supliment" …
    data::Table model::Tdm::*document;    // the certificate: "Cal3" …
};
const SupplementRows& cal3Supplement();
const SupplementRows& cal4Supplement();
const SupplementRows& cal5Supplement();

// "Data eliberării: anul 2024, luna IULIE, ziua 5", each empty part as its
// line of underscores.
QString supplementIssueDate(const QString& year, const QString& month, const QString& day);

// Fills a loaded template for the current student from the family's
// supplement row (as edited: a pending edit prints as typed), his
// certificate row and its commission. Objects the template lacks, or holds
// as another kind, are skipped. The master band prints once per supplement
// row of the student (none: not at all, and the template's other pages
// print without his texts). A chapter flag set starts the chapter on a new
// page; a clear one leaves the template as it is. The page footer is hidden in the print
// of a whole class.
void vizualizare_supliment_FR(report::Layout& tpl, model::Tdm& dm, const SupplementRows& rows, bool wholeClass);
// The same for the level-3 and the level-4 certificates.
void vizualizare_cal3_supliment_FR(report::Layout& tpl, model::Tdm& dm, bool wholeClass = false);
void vizualizare_cal4_supliment_FR(report::Layout& tpl, model::Tdm& dm, bool wholeClass = false);

// The supplement's pages, without showing them: of the current student, or
// of every student of the list (dm.t_elevi as the form shows it) one after
// the other, under the progress window; the list goes back to its student,
// also after an error. An empty list fills the template once, without a
// student. `failures` gets one line per student whose pages could not be
// made, naming him (the run goes on; without `failures` the error goes on).
// A template that is missing or cannot be read throws report::ReportError
// naming the file: then nothing is made and the list has not moved. An
// empty `installationRoot` is the program's. In the print of a whole class
// a student without a supplement row gets no page (it would be the
// template's blank texts): he is passed over and named in `withoutRow`.
report::PreparedReport supplementPages(model::Tdm& dm, const SupplementRows& rows, bool wholeClass,
                                       QStringList* failures = nullptr, const QString& installationRoot = {},
                                       QStringList* withoutRow = nullptr);
// What the whole-class print says at its end of the students it passed over.
QString studentsWithoutSupplementText(const QStringList& names);

}  // namespace vel::qualification

#pragma once
// The certificate supplement of the level-5 certificates on the European
// model, printed from the template "r_europass_FR.fr3" of the installation
// root for the current student or for every student of the form's list, in
// one preview. The student's row of "cal5_supliment" holds its texts, its
// three section font sizes and its three "new page before chapter" flags;
// the certificate row gives the commission and the issue date.

#include <QString>
#include <QStringList>

#include "platform/report/layout.h"
#include "platform/report/prepare.h"

namespace vel::model {
class Tdm;
}
namespace vel::forms {
class EntryForm;
}

namespace vel::level5 {

inline const QString kEuropassTemplate = QStringLiteral("r_europass_FR.fr3");

// "Data eliberării: anul 2024, luna IULIE, ziua 5", each empty part as its
// line of underscores.
QString supplementIssueDate(const QString& year, const QString& month, const QString& day);

// Fills a loaded template for the current student from his supplement row
// (as edited: a pending edit prints as typed), his certificate row and its
// commission. Objects the template lacks are skipped. The master band
// prints once per supplement row of the student (none: not at all); the
// page breaks before chapters 4 to 6 follow the student's own flags, both
// ways; the page footer is hidden in the print of a whole class.
void vizualizare_cal5_supliment_FR(report::Layout& tpl, model::Tdm& dm, bool wholeClass);

// The supplement's pages, without showing them: of the current student, or
// of every student of the list (dm.t_elevi as the form shows it) one after
// the other, under the progress window; the list goes back to its student.
// `failures` gets one line per student whose pages could not be made, naming
// him (the run goes on). A template that cannot be read throws
// report::ReportError naming the file: then nothing is made and the list has
// not moved. An empty `installationRoot` is the program's.
report::PreparedReport supplementPages(model::Tdm& dm, bool wholeClass, QStringList* failures = nullptr,
                                       const QString& installationRoot = {});

// "Vizualizare/Imprimare ELEVUL CURENT" and "… TOATĂ CLASA": the pages in
// the preview, from which the user prints or saves them; a template that
// cannot be read and the students that failed are told.
void previewSupplement(forms::EntryForm& form, bool wholeClass);

// "Preia seria si nr. de la certificat": every listed student's supplement
// gets his own certificate's series and number (a student without a
// supplement row gets one). Refused to a view-only user.
void takeCertificateNumbers(forms::EntryForm& form);

}  // namespace vel::level5

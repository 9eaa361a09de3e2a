#pragma once
// The continuous-training attestation's two workbook imports into the
// trainees' rows of "afc_ccd".
//
// The standard layout (columns A to R, the CNP in column B) updates the rows
// of trainees who are members of the family and have a row, on the CNP-keyed
// import of the entry-form base: every row checked first, one transaction,
// the CNPs not found and the members without a row in the summary.
//
// The regional layout (the group's name in A2, the CNP one digit a cell over
// C to O) writes one group's trainees: a member of the family found by his
// CNP gets his row written (made when he has none); a CNP nobody in the
// school year has makes a new trainee in the group, once his CNP passes the
// students' check; a CNP of a person who is no member of the family is
// reported and never recorded a second time. The group joins the family.
// An unknown group stops the import before anything is written; the rest is
// one transaction.

#include <QList>
#include <QString>

#include "formbase/document_import.h"

namespace vel::data {
class Database;
}
namespace vel::workbook {
class Sheet;
}
namespace vel::forms {
class EntryForm;
}

namespace vel::teachers {

// The sample workbook of the standard layout, as its instructions name it.
inline const QString kAfcSampleWorkbookUrl = QStringLiteral("https://www.velmora.ro/intrebari#12");

// The standard layout's import, and the instructions of each layout.
forms::DocumentImport afcImport();
QString afcImportInstructions();
QString afcRegionalImportInstructions();

struct AfcRegionalResult {
    QString group;              // the name read from A2
    bool groupMissing = false;  // no group of level "CCD" has that name: nothing was written
    int rows = 0;               // data rows read
    int created = 0;            // trainees added to the group
    int written = 0;            // document rows written
    QList<forms::ImportSkip> skipped;
    QString summary() const;
};

// Reads and checks the whole sheet, then writes in one transaction.
AfcRegionalResult importAfcRegional(data::Database& db, const workbook::Sheet& sheet);

// The two buttons of the form: a view-only user refused, the frame of the
// base, the summary (or the unknown group's warning) shown.
void runAfcImport(forms::EntryForm& form);
void runAfcRegionalImport(forms::EntryForm& form);

}  // namespace vel::teachers

#pragma once
// What goes with a student who leaves the school year's records: every row
// that names him by his "cod" and his own register and portfolio tables.
// Every path that removes students (the students form, the class delete,
// the removal from the records) comes through here, and the move into a
// reserve class takes the document part, so that no path forgets a table.

#include <QList>
#include <QString>

namespace vel::data {
class Database;
}

namespace vel::model {

// A table of the school year whose rows name a student, and the field that does.
struct StudentRowTable {
    QString table;
    QString field;
    bool document = false;  // a family's document, a supplement: not the companion row, not the movements
};

// From the catalogue: every document and qualification table, the
// supplements, "elevi1" and "miscare". The receipts are not among them: a
// numbered receipt stays in the books after its payer has left.
const QList<StudentRowTable>& studentRowTables();

// Deletes the student's rows in each of those tables the school year holds,
// whatever his membership columns say (an import may have written rows of
// families he does not hold). With `documentsOnly` his companion row and his
// movements stay: he stays in the records.
void deleteStudentRows(data::Database& year, qint64 student, bool documentsOnly = false);

}  // namespace vel::model

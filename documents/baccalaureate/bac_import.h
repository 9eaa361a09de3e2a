#pragma once
// The import of baccalaureate exam results from a workbook: one row per
// student from the second row on, columns A to X, matched by CNP to the
// students the entry form lists (its family and appeal filter, every class).
// A row writes the student's "bac" row and his rows of "Ccl1", "Ccl2",
// "Ccl3" and "Ccd" (made when he has none).
//
// Every row is checked before anything is written (a CNP of 13 digits, marks
// from 1 to 10 with a decimal comma or point, or empty); one bad row and
// nothing is written. The rows are written in one transaction.

#include <QString>
#include <QStringList>

namespace vel::model {
class Tdm;
}
namespace vel::workbook {
class Sheet;
}

namespace vel::baccalaureate {

struct BacImportResult {
    QStringList errors;       // rows refused by the checks: nothing was written
    int rows = 0;             // data rows read
    int updated = 0;          // students written
    QStringList notFound;     // "rândul 5: 1234567890123": no such student in the list
    QStringList withoutRow;   // matched students without a "bac" row
    bool written() const { return errors.isEmpty(); }
    // What the user is told at the end.
    QString summary() const;
};

// The students are those of "elevi" passing studentFilter, in that index's
// order (the first of two with one CNP is written).
BacImportResult importBacResults(model::Tdm& dm, const workbook::Sheet& sheet, const QString& studentFilter,
                                 const QString& studentIndex);

// A cell "holds a value" unless it is empty, one or two blanks, "x" or "X".
bool holdsValue(const QString& cell);

// The instructions shown before the file is chosen.
QString bacImportInstructions();

}  // namespace vel::baccalaureate

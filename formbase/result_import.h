#pragma once
// The import of exam results from a workbook into the document rows of the
// students a family's form searches: one row of the sheet per student from
// the second row on until column A is empty, the CNP in column A and the
// other columns written into fields of the student's document row. A family
// declares its columns, its texts and the students searched; the mechanics
// are the same for every family.
//
// Every row is checked before anything is written (a CNP of 13 digits, as a
// number cell written in full; marks and averages from 0 to 10 with a
// decimal comma or point): one bad row refuses the whole import, named by
// its number. The rows are written in one transaction, and the summary
// counts the rows written, the CNPs not found among the students searched and
// the students without a document row. After any error nothing has changed.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "formbase/document_import.h"

namespace vel::data {
class Database;
class Table;
}  // namespace vel::data
namespace vel::workbook {
class Sheet;
}

namespace vel::forms {

class EntryForm;

// What an empty cell does to its field.
enum class EmptyCell { Clears, Keeps };

struct ResultImport {
    QString table;  // the document table written: "Ccl1", "Cal3", "cal4"
    QList<ImportColumn> columns;
    EmptyCell emptyCell = EmptyCell::Clears;
    // The students searched, in the order of the list the form shows: a
    // filter on "elevi" (empty: every student of the year), its index and,
    // when set, the one class the form lists.
    QString studentFilter = {};
    QString studentIndex = {};
    std::optional<qint64> classCode = {};
    // Told the name of each student as his row is written.
    std::function<void(const QString& name)> written = {};
    // The instructions shown first, and the question before the workbook's
    // data overwrite the program's ("%1" is the file).
    QString instructions = {};
    QString overwriteQuestion = {};
};

struct ResultImportResult {
    QStringList errors;      // rows refused by the checks: nothing was written
    int rows = 0;            // data rows read
    int updated = 0;         // document rows written
    QStringList notFound;    // "rândul 5: 1234567890123": no such student among those searched
    QStringList withoutRow;  // matched students without a document row
    bool oneClass = false;   // the students searched were those of one class
    bool written() const { return errors.isEmpty(); }
    QString summary() const;
};

// Reads and checks the whole sheet, then writes in one transaction.
ResultImportResult importResults(data::Database& db, const workbook::Sheet& sheet, const ResultImport& spec);

// A form's import button: a view-only user is refused, an edit in progress
// stops it; the instructions, the workbook and the overwrite question of the
// form's base; the import under the hourglass; the form's document table
// refreshed and the summary (or what went wrong, nothing changed) shown.
// True when rows were written.
bool runResultImport(EntryForm& form, const ResultImport& spec, data::Table& documentTable);

}  // namespace vel::forms

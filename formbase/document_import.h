#pragma once
// The import of a family's document rows from a workbook, by CNP: one row of
// the sheet per person from the second row on, the CNP in one column and the
// other columns written into fields of the person's row of the family's
// document table. A family declares its columns and its members; the
// mechanics are the same for every family that imports exam results.
//
// Cells are trimmed. Every row is checked before anything is written (a CNP
// of 13 digits, a mark from 0 to 10 with a decimal comma or point, or
// empty): one bad row and nothing is written. Only the family's members are
// matched (a shared table holds other families' rows too); the rows are
// written in one transaction, and the summary names the rows updated, the
// rows skipped with their numbers and reasons, and the CNPs not found.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "formbase/import_skips.h"

namespace vel::data {
class Database;
class DataSet;
class Field;
class Table;
}  // namespace vel::data
namespace vel::workbook {
class Sheet;
}

namespace vel::forms {

class EntryForm;

enum class ImportCell {
    Text,  // written as it stands, cut to the field's size; empty empties the field
    Mark,  // a number from 0 to 10; empty empties the field
    // A number from 0 to 10; an empty cell leaves the field as it was: a
    // sheet that lacks some marks does not erase those already entered.
    KeptMark,
    // A count (credits): a whole number is written; a cell that holds none
    // ("x", empty, a fraction) leaves the field as it was, never refuses the row.
    Whole,
};

struct ImportColumn {
    int column;  // 0 for column A
    QString field;
    ImportCell kind = ImportCell::Text;
    // Further columns whose cells follow this one's, one blank between
    // ("UNITATE LOCALITATE JUDET" into one field).
    QList<int> joined = {};
    // Only these characters of the cell, counted from 0; -1: to its end
    // (the series and the number of a blank from one "AB 1234567" cell).
    int from = 0;
    int length = -1;
};

// The text a column takes from a row of the sheet: its cell (and those it
// joins) trimmed, then the characters it keeps, trimmed again.
QString importCellText(const workbook::Sheet& sheet, int row, const ImportColumn& column);

struct DocumentImport {
    QString table;             // the document table written ("form", "form1", "acl" …)
    QString membershipColumn;  // the family's members: "Sort2" = "at"
    QString membershipCode;
    int cnpColumn = 0;
    QList<ImportColumn> columns;
    // When not empty, every code of the column that makes a member (a family
    // listed under several codes), in place of membershipCode.
    QStringList membershipCodes;
    bool isMember(const QString& code) const
    {
        return membershipCodes.isEmpty() ? code == membershipCode : membershipCodes.contains(code);
    }
    // Run on each row after its cells are written, before it is stored: what
    // the row computes from the imported values (an average) follows them.
    std::function<void(data::DataSet& row)> beforePost = {};
    // The question before the workbook's data overwrite the program's ("%1"
    // is the file); empty: the base's own wording.
    QString overwriteQuestion = {};
};

struct DocumentImportResult {
    QStringList errors;  // rows refused by the checks: nothing was written
    int rows = 0;        // data rows read
    int updated = 0;     // document rows written
    QList<ImportSkip> skipped;  // a person found who is no member, or has no row
    QStringList notFound;       // "rândul 5: 1234567890123": nobody has that CNP
    bool written() const { return errors.isEmpty(); }
    QString summary() const;
};

// A mark as the import reads it: 0 to 10, a decimal comma or point; nothing
// for an empty text (*empty set) or one that is no such number.
std::optional<double> parseImportMark(const QString& text, bool* empty = nullptr);

// One data row of an import's sheet: its number as the sheet numbers it
// (from 1), its CNP and the declared columns' cells, trimmed.
struct ImportRow {
    int number;
    QString cnp;
    QStringList cells;
};

// The rows from the second until the CNP column is empty, each checked: a
// CNP of 13 digits, a mark from 0 to 10 (or empty). What fails is added to
// `errors`, named by its row (and column).
QList<ImportRow> readImportRows(const workbook::Sheet& sheet, int cnpColumn, const QList<ImportColumn>& columns,
                                QStringList& errors);

// A checked, non-empty cell into its field: a mark as a number, a text cut
// to the field's size, a count when the cell holds a whole number.
void writeImportCell(data::Field& f, ImportCell kind, const QString& cell);

// The document table an import writes, open on its own cursor: each
// person's first row by "cod elev", and the fields of the declared columns.
class ImportTarget {
public:
    ImportTarget(data::Database& db, const QString& table, const QList<ImportColumn>& columns);
    ~ImportTarget();
    // The table on the person's first row; false when he has none.
    bool goToRowOf(qint64 person);
    // A new row for the person, in insert, linked to him by "cod elev";
    // store() posts it and makes it his row from then on.
    void appendRowOf(qint64 person);
    void store();
    data::Table& table();
    data::Field& field(int column);  // of the i-th declared column
    // The declared columns' cells of one sheet row into the row in edit;
    // an empty cell empties its field, or keeps it (a count always keeps).
    void write(const QStringList& cells, bool emptyClears = true);

private:
    struct Rows;
    std::unique_ptr<Rows> d_;
};

// Whom a CNP names in the school year, from one walk of "elevi" in stored
// order: the first person with it and whether he is the family's member, the
// family's first member with it, and whether some person with it is no member.
struct CnpHolder {
    qint64 first = -1;
    bool firstIsMember = false;
    qint64 member = -1;
    bool other = false;
};
// `students` is open on "elevi"; `isMember` is told the membership column's code.
QHash<QString, CnpHolder> studentsByCnp(data::Table& students, const QString& membershipColumn,
                                        const std::function<bool(const QString& code)>& isMember);

// Reads and checks the whole sheet, then writes in one transaction.
DocumentImportResult importDocumentRows(data::Database& db, const workbook::Sheet& sheet, const DocumentImport& spec);

// What an import shows at its end: the text, and whether as a warning.
struct ImportOutcome {
    QString text;
    bool warning = false;
};

// The frame of a form's workbook import: a view-only user is refused and an
// edit in progress stops it; the instructions, the workbook chosen with the
// form's filter and the overwrite question of the form's base ("%1" is the
// file; empty: the base's own wording); `work` under the hourglass; the
// form's document table refreshed and the outcome shown. An exception of
// `work` is told as an import that changed nothing.
// `after` runs once `work` has succeeded, before the box (other lists of the
// form brought up to date).
void runImportFrame(EntryForm& form, const QString& instructions, const QString& overwriteQuestion,
                    const std::function<ImportOutcome(const workbook::Sheet&)>& work, data::Table& documentTable,
                    const std::function<void()>& after = {});

// The form's "Import Excel": a view-only user is refused; the instructions,
// the workbook chosen and the overwrite question of the form's base; the
// import; the form's document table refreshed and the summary shown. The
// import runs outside an edit only.
void runDocumentImport(EntryForm& form, const DocumentImport& spec, const QString& instructions,
                       data::Table& documentTable);

}  // namespace vel::forms

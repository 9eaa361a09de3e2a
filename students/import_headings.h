#pragma once
// What an import checks before it reads a row: the CNP cell's shape, with
// what is wrong with it, and the headings of the report or workbook it
// expects. A sheet whose headings name other columns than those the import
// reads is refused before anything is read into the school, with the report
// expected and, when the sheet is one the program knows, the one given.

#include <QList>
#include <QString>

#include "students/imports.h"

namespace vel::students {

// What is wrong with a CNP cell as the imports take it (blanks around it
// dropped): "lipseşte CNP-ul", a letter or another sign at a position, or
// the count of its digits; empty when it is 13 digits.
QString importCnpFault(const QString& cell);

// One column the import reads: its heading holds the word, without regard to
// case or diacritics ("CNP", "NIVEL", "JUD"); shown as `heading`.
struct HeadingKey {
    int column;  // 0 for column A
    QString word;
    QString heading;
};

// The reports and workbooks the imports read.
struct ReportShape {
    QString name;  // as a message names it: "raportul SIIIR 401 (…)"
    // The heading row is found as in a register export (the first row whose
    // column A begins with "NR"); otherwise it is the first row.
    bool registerHeader = false;
    QList<HeadingKey> keys;
};

const ReportShape& report401();
const ReportShape& report406();
const ReportShape& schoolStudentWorkbook();
// A family's workbook of exam results (attestations, certificates, the
// baccalaureate's and the admission's marks): the CNP in that column of the
// first row.
ReportShape examWorkbook(int cnpColumn = 0);

// The heading row of a sheet of that shape; -1 when it has none.
int headingRow(const workbook::Sheet& sheet, const ReportShape& shape);

// Empty when the sheet has the shape's heading row and each key column's
// heading holds its word (in a workbook of the school a heading left empty
// passes: one typed by hand without headings is still read; a register
// export heads each of its columns); otherwise the refusal, naming the
// report expected, the column that differs and, when recognised, the report
// the sheet is.
QString headingsMismatch(const workbook::Sheet& sheet, const ReportShape& expected);
// A sheet refused by its headings: nothing was read.
class WrongReport : public ImportError {
public:
    using ImportError::ImportError;
};
// The same, thrown as a WrongReport.
void requireHeadings(const workbook::Sheet& sheet, const ReportShape& expected);

}  // namespace vel::students

#pragma once
// What an import checks before it reads a row: the headings of the report or
// workbook it expects (a CNP cell's shape is datamodel/cnp.h's). A sheet
// whose headings name other columns than those the import reads is refused
// before anything is read into the school, with the report expected and,
// when the sheet is one the program knows, the one given.

#include <QList>
#include <QString>

#include "platform/data/errors.h"

namespace vel::workbook {
class Sheet;
}

namespace vel::forms {

// A sheet the import cannot read at all (no header row): nothing is written.
class ImportError : public data::DataError {
public:
    using data::DataError::DataError;
};

// The row of a register export's header: the first row, down to the last
// used one, whose column A begins with "NR" in capitals; -1 when none.
int findRegisterHeader(const workbook::Sheet& sheet);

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

}  // namespace vel::forms

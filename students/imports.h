#pragma once
// The student imports of the students form: the national register's report
// 401 (identity and register data; creates missing students and places each
// in its class), its report 406 (home addresses of students already
// recorded), and the school's own workbook (columns A to AS from row 1, the
// parents' CNPs into the companion rows).
//
// Every import reads the whole sheet first and checks each row before any
// record is touched: a CNP cell that is not 13 digits, or a class that does
// not exist, skips the row. The accepted rows are then written in one
// transaction: an error on the way changes nothing. The user gets a summary
// at the end: students added, updated, unchanged, rows skipped with their
// numbers, CNPs not found.

#include <QList>
#include <QString>
#include <QStringList>

#include "F_excel.h"
#include "formbase/import_skips.h"

namespace vel::workbook {
class Sheet;
}
namespace vel::model {
class Tdm;
}

namespace vel::students {

enum class ImportKind { SiiirGeneral, SiiirSpecific, Workbook };

struct ImportSummary {
    int added = 0;
    int updated = 0;
    int unchanged = 0;
    QList<forms::ImportSkip> skipped;  // in row order, the CNPs not found among them
    int notFound = 0;           // of the skipped: a CNP that matches no student (report 406)

    // The closing box's text.
    QString text() const;
};

// The first names of report 401: the non-empty cells joined with one blank.
QString joinFirstNames(const QStringList& cells);

// The three imports over a loaded sheet, into the current school year of
// `dm`. forms::ImportError when the sheet has no header row; any error while
// writing reaches the caller after the transaction was rolled back.
ImportSummary ImportSIIIRDateGenerale(model::Tdm& dm, const workbook::Sheet& sheet);
ImportSummary ImportSIIIRDateSpecifice(model::Tdm& dm, const workbook::Sheet& sheet);
ImportSummary ImportExcelElevi(model::Tdm& dm, const workbook::Sheet& sheet);

// The instructions box of each import.
QString importInstructions(ImportKind kind);
// The address of the sample workbook the school's-own import names.
inline const QString kSampleWorkbookUrl = QStringLiteral("https://www.velmora.ro/intrebari#13");

// A button of the students form: the frame (display mode, instructions,
// file, confirmation), the import, then its summary or its error in a box.
ImportOutcome runImport(ImportKind kind, const ImportFrame& frame);

}  // namespace vel::students

#pragma once
// The data half of the grid export windows: every row of a query (or any
// cursor) written under column captions into a workbook, which the desktop
// then opens in its spreadsheet program. The windows keep their grid and
// columns; they hand the same column list to this export.

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

#include "platform/data/dataset.h"
#include "xlsx_writer.h"

namespace vel::workbook {

struct ExportColumn {
    QString caption;
    QString field;         // a field the data set does not have leaves the column empty
    bool visible = true;   // a hidden column is not written, as the grid exports what it shows
};

enum class ExportValues {
    DisplayedText,  // every cell the text the grid shows (display formats applied)
    NativeValues,   // numbers as numbers (with the field's display format), dates as dates
};

// A footer cell: the number of rows, or the sum of a field, under its column.
enum class Summary { Count, Sum };
struct FooterSum {
    QString field;
    Summary kind = Summary::Sum;
};

struct ExportOptions {
    ExportValues values = ExportValues::DisplayedText;
    QString sheetName = QStringLiteral("Foaie1");
    // Rows grouped by a field (the data set is ordered by it): a row naming
    // the group before its rows and, with footers, a row of the group's sums
    // after them.
    QString groupField;
    // The footer row under all the rows, whole numbers; its first column
    // says `footerCaption` when it carries no sum of its own.
    QList<FooterSum> footers;
    QString footerCaption = QStringLiteral("Total");
};

// The footers' values over the rows of the data set (every row, or those
// whose `groupField` equals `groupValue`); the cursor stands where it stood.
QList<double> footerValues(data::DataSet& ds, const QList<FooterSum>& footers, const QString& groupField = {},
                           const QVariant& groupValue = {});

// Writes the captions in row 0 and the data set's rows under them, from its
// first row to its last; the cursor stands where it stood before.
void writeDataSet(SheetWriter& sheet, data::DataSet& ds, const QList<ExportColumn>& columns, const ExportOptions& options = {});

// The grid windows' "Excel" button: writes the rows to the workbook
// `fileName` where every export goes (saveExport). Returns the workbook's
// full path; ui::openExport opens it.
QString exportToWorkbook(data::DataSet& ds, const QList<ExportColumn>& columns, const ExportOptions& options = {},
                         const QString& fileName = QStringLiteral("excel.xls"));

// Where every export of the program lands: the user's documents folder, as
// the preview's saved files.
QString exportFolder();
// Writes an export's workbook into exportFolder() under `fileName` (its
// folder, if any, ignored; ".xls" becoming ".xlsx"), whole and owner-only,
// never over a file the user kept: "excel.xlsx", else "excel (2).xlsx", ...
// Returns the path written. Throws WorkbookError / data::DataError.
QString saveExport(const WorkbookWriter& book, const QString& fileName);

// "excel.xls" -> "excel.xlsx", "medii" -> "medii.xlsx", "a.xlsx" stays.
QString xlsxFileName(const QString& name);

// Opening a file with the desktop's default program. The default calls
// QDesktopServices::openUrl; tests put their own in its place.
using DesktopOpener = std::function<bool(const QUrl&)>;
void setDesktopOpener(DesktopOpener opener);  // an empty one restores the default
bool openWithDesktop(const QString& path);
// The same for an address (a page or file on the web), through the same opener.
bool openUrlWithDesktop(const QUrl& url);

}  // namespace vel::workbook

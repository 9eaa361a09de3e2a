#pragma once
// What the admission form does to the data apart from its controls: the
// averages written into a student's row, the mark exits, the recalculation of
// a class, the import of the national-evaluation marks from a workbook and
// the addresses of the law texts.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "documents/admission/averages.h"
#include "students/imports.h"

namespace vel::data {
class Database;
class DataSet;
class Table;
}  // namespace vel::data
namespace vel::workbook {
class Sheet;
}

namespace vel::admission {

// A mark as typed: empty is 0; a decimal comma or point; 0 to 10. Nothing
// when the text is not such a mark.
std::optional<double> parseMark(const QString& text);

// The fields of a student's row the averages are computed from, in the
// order inputsFrom takes their values.
const QStringList& averageInputFields();
// The inputs of the averages from the stored values of those fields.
AverageInputs inputsFrom(const QVariantList& values);
// The inputs of the averages from the student's row ("rom28" … "m9nume").
AverageInputs inputsOf(data::DataSet& elevi);
// Runs the averages on the student's row, which must be in edit mode: "med8"
// and "medadmlic", and "medfinadmlic" when the aptitude test is ticked.
void computeEnAverage(data::DataSet& elevi);

// The averages of every student the cursor lists (the admission form's
// students of a class) written as computeEnAverage writes them on each row,
// inside the open transaction or in one of their own: the rows are locked
// and read once, and their averages go in a few statements whatever the
// size of the class. What the cursor shows is not read again. How many
// students were written.
int recalculateListed(data::Table& elevi);

// One row of the marks workbook, checked.
struct MarkRow {
    int row = 0;  // as the sheet numbers it: 2 for the first data row
    QString cnp;
    double rom = 0, mat = 0;
    bool motherTongue = false;
    QString motherName;
    double mother = 0;
};

struct MarkSheet {
    QList<MarkRow> rows;
    QList<forms::ImportSkip> skipped;  // the rows that failed their check, by number and reason
};

// Reads the rows from the second one to the first whose column A is empty,
// each cell with the blanks around it dropped: A the CNP (13 digits), B and
// C the marks, D the mother tongue or x, E its mark. A row that fails its
// check is left out and named in `skipped`.
MarkSheet readMarkSheet(const workbook::Sheet& sheet);

struct ImportSummary {
    int updated = 0;
    QStringList notFound;  // the CNPs that match no student of a lower-secondary class
    QList<forms::ImportSkip> skipped;  // the rows of the sheet that failed their check
    QString text() const;
};

// Writes the marks into the students of the classes of level "GIM" (the first
// of a CNP, in class order then by name) and their averages, in one
// transaction: all of it or, on an error, nothing.
ImportSummary importMarks(data::Database& db, const QList<MarkRow>& rows);

// The maker's site, where the law texts are published: a host name without a
// scheme. Empty for a host that is no plain host name.
QString validatedSiteHost(const QString& host);
QString defaultSiteHost();
// https://<host>/<path>; an invalid URL when the host is not valid.
QUrl lawTextUrl(const QString& host, const QString& path);

// The graduation year of the current school year "2021-2022": "2022"; empty
// when the school year is not of that form.
QString graduationYear(const QString& sesiune);

}  // namespace vel::admission

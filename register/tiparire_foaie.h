#pragma once
// The transcript printed from its template, for the current student or for
// every student of the class into one preview, and the certificate of
// studies of the current student: the study years and subjects chosen for
// the print (the register cursors filtered to them), the template, its
// front and back fills, the preview.

#include <QString>
#include <functional>

#include "platform/report/layout.h"
#include "platform/report/prepare.h"

namespace vel::model {
class Tdm;
}
namespace vel::data {
class Table;
}

namespace vel::reg {

class Tmatricol;

// The fills of one model's template: the front page and the grades pages.
// An empty fill leaves the template as it was loaded.
struct SheetFill {
    std::function<void(report::Layout&, Tmatricol&)> fata, verso;
};
struct SheetFills {
    SheetFill a4;    // "A4v1"
    SheetFill a3;    // "A3v1"
    SheetFill adev;  // the certificate of studies
};
// The program's fills of the two models and of the certificate, and the
// ones it starts with.
SheetFills& sheetFill();
SheetFills defaultFill();

// The template of a transcript model: "r_matricol_FR.fr3" for "A4v1",
// "r_matricol_A3_FR.fr3" for "A3v1", empty for any other value.
QString sheetTemplate(const QString& format);
// What a print of a model without a template says instead of printing.
QString noTemplateMessage(const QString& format);

// The warnings of the five steps of a run.
extern const QString kEsecFiltrare, kEsecIncarcare, kEsecPagina1, kEsecPagini2, kEsecPrevizualizare;

// The six data sets through which the register's templates read: "elevi",
// "elevi1", "diverse", "diversebis", "matricol", "matricol_a".
report::Bindings sheetLinks(model::Tdm& dm);

// Both register cursors show every row again (failures ignored).
void liftFilters(model::Tdm& dm);

// The print selection of the student whose tables are open: box k (shown and
// ticked) stands for the k-th school-years row; the school-years cursor then
// holds exactly the ticked rows, the grades cursor the subjects not marked
// "x". For a user who may only view nothing is stored. Throws
// data::DataError when no year is ticked. `clasa`: inside the class run.
void sheetFiltering(Tmatricol& f, bool clasa);

// Whether the school-years cursor holds the printed rows by their stored
// numbers ("an"), as the selection does when a class stands in more than
// one row: numbering them again would change which rows it holds.
bool yearsByNumber(data::Table& ani);

// The one-student run and the class run of the transcript, and the run of
// the certificate of studies (its selection is the transcript's).
void printStudent(Tmatricol& f);
void printClass(Tmatricol& f);
void printCertificate(Tmatricol& f);

// A click on a prepared page's item: "nume1" or "nume2" is edited in an
// input box; true when its text changed.
bool nameEditing(Tmatricol& f, report::PageItem& item);

// The pages in the preview (the test hook of the report layer when set),
// with the click on the student's name, under the document's title and the
// file name it offers for a PDF.
void sheetPreview(Tmatricol& f, const report::PreparedReport& pages,
                         const QString& titlu = QStringLiteral("Foaie matricolă"),
                         const QString& fisier = QStringLiteral("foaie_matricola.pdf"));

}  // namespace vel::reg

#pragma once
// The register's workbook exports, opened in the spreadsheet program once
// saved beside the program: a class's averages (six kinds, chosen by the
// class's export settings), one student's sheet, and a class's grades of the
// last school year. Everything is computed from each student's register rows
// as stored (the school years in table order, the grades rows in code
// order); the editor's cursors, tabs and student stay as they were, and
// nothing is written into the data.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "note.h"

namespace vel::model {
class Tdm;
}

namespace vel::reg {

class Tmatricol;

enum class ExportClasa {
    CovidBac,   // upper-secondary averages of five subjects
    CovidGim,   // lower-secondary averages of twelve subjects
    CovidSpl,   // post-secondary and vocational: every subject over every year
    Toate,      // every subject, the years ticked for printing
    ToateGim,   // every subject, the years V to VIII
    ToateLic,   // every subject, the years IX to XIII
};

// The class's "export", "nivel", "bac" and "gimnaziu" decide, compared
// exactly (case included); whatever matches no rule exports every subject.
ExportClasa pickClassExport(const QString& exportul, const QString& nivel, const QString& bac, const QString& gimnaziu);

struct ExportDescription {
    const char* metoda;  // the editor's method: "covid_bac"
    QString progres;     // caption of the progress window; empty: none is shown
    QString fisier;      // the workbook's name as the users know it ("excel_COVID_BAC.xls"), saved as .xlsx
};
const ExportDescription& exportDescription(ExportClasa e);

// Study years with a grades column: "An1" to "An13".
constexpr int kAniNote = 13;

struct SheetRow {
    QString disc, ac, opt, tip;
    std::array<QString, kAniNote> ani;  // "An1" … "An13"
};

// One student's register as the exports read it.
struct ExportSheet {
    QStringList clase;               // "Clasa" of every school-years row, in stored order
    std::vector<SheetRow> randuri;  // the grades rows in code order
    // The study years that have a grades column: the first 13 rows at most.
    int yearsWithGrades() const { return int(std::min<qsizetype>(clase.size(), kAniNote)); }
};

// Reads a student's two register tables; nullopt when the CNP names no
// table or one of the two does not exist. A table that cannot be read
// throws (data::DataError).
std::optional<ExportSheet> readExportSheet(model::Tdm& dm, const QString& cnp);

// What the exports read a student's register with; empty (the default):
// the register's own tables. Tests put a reading that fails in its place.
using CitireFoaie = std::function<std::optional<ExportSheet>(model::Tdm&, const QString& cnp)>;
CitireFoaie& sheetRead();

// The average of a subject's grades over the years an export counts: every
// text that is a number adds its exact value and counts once; qualifiers,
// empty cells and texts that are no number are left out.
class AverageValue {
public:
    void addGrade(const QString& nota);
    int numar() const { return numar_; }
    // sum / count, 0 when nothing was counted.
    Valoare valoare() const;

private:
    qint64 milionimi_ = 0;
    bool rest_ = false;
    int numar_ = 0;
};

// The text of an average: `zero` for 0 (one blank, or "0" where an export
// shows it), "10" for exactly 10, else two decimals with a comma.
QString averageAsText(const Valoare& v, const QString& zero = QStringLiteral(" "));

// The messages of the exports.
QString studentNotExportedMessage(const QString& numeElev);

// "Exportă  CLASA  în Excel": the export the class's settings choose, or the
// one given. "Exportă ELEVUL în Excel" and "Exportă  CLASA  în Excel doar
// ultimul an (XII sau XIII)" write "excel.xlsx".
void exportWholeClass(Tmatricol& f);
void exportWholeClass(Tmatricol& f, ExportClasa e);
void exportStudent(Tmatricol& f);
void exportLastYear(Tmatricol& f);

}  // namespace vel::reg

// Figures of the exam-result import: a workbook of 5,000 students' results
// read from its file alone, then imported into the rows of 5,000 students of
// the family (the international-language levels, eight columns; the level-4
// vocational layout, with marks), each beside the bare read as a ratio.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "formbase/result_import.h"
#include "documents/competences/competence_import.h"
#include "documents/qualification4/cal4_import.h"
#include "platform/data/dataset.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"

using namespace vel;

namespace {

// Weighs an import against the bare load of the same workbook. main fills a school year, then for
// each of the two imports writes a workbook and hands its path to measure, which loads the sheet,
// imports it from memory and prints both times. Students and workbook rows meet through cnpOf,
// which fillYear and writeBook call with the same index. A count of updated rows other than
// kStudents turns the exit code to 1.
constexpr int kStudents = 5000;

// Seven fixed digits and the index padded to six make 13 characters: 42 gives 5050101000042.
QString cnpOf(int i) { return QStringLiteral("5050101%1").arg(i, 6, 10, QLatin1Char('0')); }

// One class, 5,000 students and two document rows for each student: 15,001 rows in a single
// transaction. A student's cod is read after post, and the document rows carry it as their cod
// elev.
void fillYear(model::Tdm& d)
{
    d.datele2000.transaction([&] {
        data::Table clase(QStringLiteral("b_clase"), &d.datele2000), elevi(QStringLiteral("b_elevi"), &d.datele2000),
            ccl3(QStringLiteral("b_ccl3"), &d.datele2000), cal4(QStringLiteral("b_cal4"), &d.datele2000);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        ccl3.setTableName(QStringLiteral("Ccl3"));
        cal4.setTableName(QStringLiteral("cal4"));
        for (data::Table* t : {&clase, &elevi, &ccl3, &cal4}) t->open();
        clase.append();
        clase.fieldByName(QStringLiteral("clasa")).setAsString(QStringLiteral("XII A"));
        clase.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("LIC"));
        clase.post();
        const qint64 cls = clase.fieldByName(QStringLiteral("cod")).asInteger();
        for (int i = 0; i < kStudents; ++i) {
            elevi.append();
            elevi.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV %1").arg(i));
            elevi.fieldByName(QStringLiteral("cod clasa")).setAsInteger(cls);
            elevi.fieldByName(QStringLiteral("cnp")).setAsString(cnpOf(i));
            // The value that levels.studentFilter asks for in main; the two must change together,
            // or the filter no longer matches these students.
            elevi.fieldByName(QStringLiteral("Sort11")).setAsString(QStringLiteral("c3"));
            elevi.post();
            const qint64 id = elevi.fieldByName(QStringLiteral("cod")).asInteger();
            for (data::Table* t : {&ccl3, &cal4}) {
                t->append();
                t->fieldByName(QStringLiteral("cod elev")).setAsInteger(id);
                t->post();
            }
        }
    });
}

// Row 0 holds only the CNP heading, so student i stands on row i + 1 and cells[c] in column c + 1.
// Every student gets the same cells.
QString writeBook(const QString& path, const QStringList& cells)
{
    workbook::WorkbookWriter wb;
    workbook::SheetWriter& s = wb.addSheet(QStringLiteral("Rezultate"));
    s.setText(0, 0, QStringLiteral("CNP"));
    for (int i = 0; i < kStudents; ++i) {
        s.setText(i + 1, 0, cnpOf(i));
        for (int c = 0; c < cells.size(); ++c) s.setText(i + 1, c + 1, cells[c]);
    }
    wb.save(path);
    return path;
}

// The import gets a sheet already in memory, so its time holds no file reading: a 40 ms load and a
// 100 ms import would print 2.5 x the read. Restarting the clock after the first printf keeps the
// printing out of both times.
bool measure(model::Tdm& d, const char* what, const QString& path, const forms::ResultImport& spec)
{
    QElapsedTimer t;
    t.start();
    const workbook::Sheet sheet = workbook::Workbook::load(path).sheet(0);
    const double read = double(t.nsecsElapsed()) / 1e6;
    std::printf("[file] %-60s %10.3f ms  (%d rows)\n", "read the workbook (xlsx)", read, sheet.rowCount());
    t.restart();
    const forms::ResultImportResult r = forms::importResults(d.datele2000, sheet, spec);
    const double imported = double(t.nsecsElapsed()) / 1e6;
    std::printf("[import] %-58s %10.3f ms  (%d written, %.1f x the read)\n", what, imported, r.updated,
                imported / read);
    return r.updated == kStudents;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before d and so destroyed after it: the folder is removed only once the data module
    // is gone.
    QTemporaryDir dir;
    model::ensureInstallationRoot(dir.path());
    model::Tdm d;
    d.bindToInstallation(dir.path(), QStringLiteral("2000"));
    for (auto* db : {&d.datele2000, &d.diverse}) db->open();
    fillYear(d);

    bool ok = true;
    forms::ResultImport levels = competences::competenceImport(competences::Member::Ccl3, competences::ResultKind::Level);
    levels.studentFilter = QStringLiteral("Sort11='c3'");
    levels.studentIndex = QStringLiteral("i_nume");
    // writeBook runs as an argument, before measure starts its clock. &= does not short-circuit,
    // so the second import is measured even when the first falls short.
    ok &= measure(d, "import 5,000 language levels by CNP (8 columns)",
                  writeBook(dir.filePath(QStringLiteral("ccl3.xlsx")),
                            {QStringLiteral("B2"), QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("A2"),
                             QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("ENGLEZĂ")}),
                  levels);
    ok &= measure(d, "import 5,000 level-4 vocational results by CNP (6 columns)",
                  writeBook(dir.filePath(QStringLiteral("cal4.xlsx")),
                            {QStringLiteral("SCRIS"), QStringLiteral("9,50"), QStringLiteral("ORAL"), QStringLiteral("8,25"),
                             QStringLiteral("ADMIS"), QStringLiteral("8,87")}),
                  *qualification::cal4Import(qualification::Cal4Route::Vocational));
    d.closeAll();
    return ok ? 0 : 1;
}

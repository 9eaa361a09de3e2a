// Figures of the CNP-keyed import of document rows: a workbook of 5,000
// attestation results (columns A to L) read from its file alone, then
// imported into the rows of 5,000 members of the family, beside the bare read
// as a ratio.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "formbase/document_import.h"
#include "platform/data/dataset.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"

using namespace vel;

namespace {

// Members, form rows and data rows of the sheet all follow this number, and main compares the
// update count with it. The label of the import line spells 5,000 as plain text, so it must be
// changed along with it.
constexpr int kStudents = 5000;

// Pads i to six digits behind seven fixed ones, so 42 gives "5050101000042", 13 characters as long
// as i stays below 1,000,000. Both the member rows and the sheet take their CNP from here, which
// is what lets each sheet row find its member.
QString cnpOf(int i) { return QStringLiteral("5050101%1").arg(i, 6, 10, QLatin1Char('0')); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the data module, so it is destroyed after it and the folder goes only once
    // the module is gone.
    QTemporaryDir dir;
    model::ensureInstallationRoot(dir.path());
    model::Tdm d;
    d.bindToInstallation(dir.path(), QStringLiteral("2000"));
    for (auto* db : {&d.datele2000, &d.diverse}) db->open();
    d.datele2000.transaction([&] {
        data::Table clase(QStringLiteral("b_clase"), &d.datele2000), elevi(QStringLiteral("b_elevi"), &d.datele2000),
            form(QStringLiteral("b_form"), &d.datele2000);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        form.setTableName(QStringLiteral("form"));
        for (data::Table* t : {&clase, &elevi, &form}) t->open();
        clase.append();
        clase.fieldByName(QStringLiteral("clasa")).setAsString(QStringLiteral("XII A"));
        clase.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("LIC"));
        clase.post();
        // The code never sets this key, so it can be read only after the class row is posted. Each
        // member needs it.
        const qint64 cls = clase.fieldByName(QStringLiteral("cod")).asInteger();
        for (int i = 0; i < kStudents; ++i) {
            elevi.append();
            elevi.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV %1").arg(i));
            elevi.fieldByName(QStringLiteral("cod clasa")).setAsInteger(cls);
            elevi.fieldByName(QStringLiteral("cnp")).setAsString(cnpOf(i));
            // The import below is given this same field and value, so the two must agree.
            elevi.fieldByName(QStringLiteral("Sort2")).setAsString(QStringLiteral("at"));
            elevi.post();
            form.append();
            // Only the link to the member is set. The result fields stay unset for the import to
            // fill, which is why the result is judged by rows updated.
            form.fieldByName(QStringLiteral("cod elev")).setAsInteger(elevi.fieldByName(QStringLiteral("cod")).asInteger());
            form.post();
        }
    });

    const QString path = dir.filePath(QStringLiteral("atestat.xlsx"));
    {
        workbook::WorkbookWriter wb;
        workbook::SheetWriter& s = wb.addSheet(QStringLiteral("Atestat"));
        s.setText(0, 0, QStringLiteral("CNP"));
        for (int i = 0; i < kStudents; ++i) {
            const int r = i + 1;
            // Sheet row 0 is the heading, so member i stands in row i + 1. Marks are written as
            // text with a decimal comma.
            const QString cells[] = {cnpOf(i), QStringLiteral("PROBA PRACTICA"), QStringLiteral("FB"),
                                     QStringLiteral("9,50"), QStringLiteral("PROIECT"), QStringLiteral("B"),
                                     QStringLiteral("8"), QString(), QString(), QString(), QStringLiteral("ADMIS"),
                                     QStringLiteral("8,75")};
            // Empty texts are skipped, so columns 7 to 9, the third test, have no cell in the
            // file.
            for (int c = 0; c < 12; ++c)
                if (!cells[c].isEmpty()) s.setText(r, c, cells[c]);
        }
        wb.save(path);
    }

    QElapsedTimer t;
    t.start();
    const workbook::Sheet sheet = workbook::Workbook::load(path).sheet(0);
    const double read = double(t.nsecsElapsed()) / 1e6;
    std::printf("[file] %-60s %10.3f ms  (%d rows)\n", "read attestation results (xlsx)", read, sheet.rowCount());

    forms::DocumentImport spec{QStringLiteral("form"), QStringLiteral("Sort2"), QStringLiteral("at"), 0, {}};
    const char* fields[] = {"nume proba1", "cal1", "nota proba1", "nume proba2", "cal2", "nota proba2",
                            "nume proba3", "cal3", "nota proba3", "media cal", "media"};
    // Column 0 holds the CNP, so field c is read from column c + 1. Marks are c = 2, 5, 8 and 10,
    // that is columns 3, 6, 9 and 11; "media cal" at c = 9 stays text because it receives "ADMIS".
    for (int c = 0; c < 11; ++c)
        spec.columns << forms::ImportColumn{c + 1, QString::fromLatin1(fields[c]),
                                            c % 3 == 2 || c == 10 ? forms::ImportCell::Mark : forms::ImportCell::Text};
    t.restart();
    const forms::DocumentImportResult r = forms::importDocumentRows(d.datele2000, sheet, spec);
    const double imported = double(t.nsecsElapsed()) / 1e6;
    std::printf("[import] %-58s %10.3f ms  (%d updated, %.1f x the read)\n", "import 5,000 attestation rows by CNP",
                imported, r.updated, imported / read);
    d.closeAll();
    // A run that updated fewer or more rows than there are members fails, however fast it was.
    return r.updated == kStudents ? 0 : 1;
}

// Figures of the register import: a report 401 of 5,000 students in 100
// classes read from its .xlsx file alone, then imported into an empty
// school year (every student added), then imported again (every student
// found and left unchanged), each beside the bare read as a ratio.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"
#include "students/imports.h"

using namespace vel;

namespace {

constexpr int kClasses = 100, kStudents = 5000;

QString className(int c) { return QStringLiteral("%1%2").arg(5 + c % 4, 2, 10, QLatin1Char('0')).arg(QChar('A' + c / 4)); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    model::ensureInstallationRoot(dir.path());
    model::Tdm d;
    d.bindToInstallation(dir.path(), QStringLiteral("2000"));
    for (auto* db : {&d.datele2000, &d.diverse}) db->open();
    d.datele2000.transaction([&] {
        data::Table clase(QStringLiteral("b_clase"), &d.datele2000);
        clase.setTableName(QStringLiteral("clase"));
        clase.open();
        for (int c = 0; c < kClasses; ++c) {
            clase.append();
            clase.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("GIM"));
            clase.fieldByName(QStringLiteral("clasa")).setAsString(className(c));
            clase.post();
        }
    });

    const QString path = dir.filePath(QStringLiteral("raport401.xlsx"));
    {
        workbook::WorkbookWriter w;
        workbook::SheetWriter& s = w.addSheet(QStringLiteral("Raport"));
        s.setText(0, 0, QStringLiteral("***Export complet elevi"));
        s.setText(2, 0, QStringLiteral("Nr. crt."));
        for (int i = 0; i < kStudents; ++i) {
            const int r = 3 + i;
            s.setText(r, 0, QString::number(i + 1));
            s.setText(r, 12, QStringLiteral("%1%2").arg(i % 2 ? 6 : 5).arg(1001010000000LL / 10 + i, 12, 10, QLatin1Char('0')));
            s.setText(r, 13, QStringLiteral("NUME%1").arg(i));
            s.setText(r, 14, QStringLiteral("I."));
            s.setText(r, 15, QStringLiteral("PRENUME"));
            s.setText(r, 21, QStringLiteral("Bucureşti"));
            s.setText(r, 32, QString::number(i));
            s.setText(r, 54, QStringLiteral("GIM"));
            s.setText(r, 57, className(i % kClasses));
        }
        w.save(path);
    }

    QElapsedTimer t;
    t.start();
    const workbook::Sheet sheet = workbook::Workbook::load(path).sheet(0);
    const double read = double(t.nsecsElapsed()) / 1e6;
    std::printf("[file] %-60s %10.3f ms  (%d rows)\n", "read report 401 (.xlsx)", read, sheet.rowCount());

    d.t_i1_elevi.open();
    d.t_i_clase.open();
    t.restart();
    const students::ImportSummary first = students::ImportSIIIRDateGenerale(d, sheet);
    const double add = double(t.nsecsElapsed()) / 1e6;
    std::printf("[file] %-60s %10.3f ms  (%d added, %.1fx the read)\n", "import into an empty year", add, first.added, add / read);
    t.restart();
    const students::ImportSummary again = students::ImportSIIIRDateGenerale(d, sheet);
    const double same = double(t.nsecsElapsed()) / 1e6;
    std::printf("[file] %-60s %10.3f ms  (%d unchanged, %.1fx the read)\n", "the same import again", same, again.unchanged,
                same / read);
    d.t_i1_elevi.close();
    d.t_i_clase.close();
    d.closeAll();
    return first.added == kStudents && again.unchanged == kStudents ? 0 : 1;
}

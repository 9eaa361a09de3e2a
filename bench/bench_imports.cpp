// Figures of the register import: a report 401 of 5,000 students in 100
// classes read from its file alone, then imported into an empty school year
// (every student added), then imported again (every student found and left
// unchanged), each beside the bare read as a ratio; once from .xlsx, once
// from .xls.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"
#include "students/cnp.h"
#include "students/imports.h"
#include "tests/workbook/biff_builder.h"

using namespace vel;

namespace {

constexpr int kClasses = 100, kStudents = 5000;

QString className(int c) { return QStringLiteral("%1%2").arg(5 + c % 4, 2, 10, QLatin1Char('0')).arg(QChar('A' + c / 4)); }

// A valid personal code of its own for each student (the import turns away
// what is no code): born in 2010, in county 40, the control digit computed.
QString cnp(int i)
{
    const QString first12 = QStringLiteral("%1%2%3%4%5%6")
                                .arg(i % 2 ? 6 : 5)
                                .arg(10)
                                .arg(1 + i / (999 * 28) % 12, 2, 10, QLatin1Char('0'))
                                .arg(1 + i / 999 % 28, 2, 10, QLatin1Char('0'))
                                .arg(40)
                                .arg(1 + i % 999, 3, 10, QLatin1Char('0'));
    return first12 + QString::number(students::checkCnp(first12 + QLatin1Char('0')).expectedControl);
}

// The report's cells, the same in both formats.
template <class Put>
void writeReport(const Put& put)
{
    put(0, 0, QStringLiteral("***Export complet elevi"));
    put(2, 0, QStringLiteral("Nr. crt."));
    for (int i = 0; i < kStudents; ++i) {
        const int r = 3 + i;
        put(r, 0, QString::number(i + 1));
        put(r, 12, cnp(i));
        put(r, 13, QStringLiteral("NUME%1").arg(i));
        put(r, 14, QStringLiteral("I."));
        put(r, 15, QStringLiteral("PRENUME"));
        put(r, 21, QStringLiteral("Bucureşti"));
        put(r, 32, QString::number(i));
        put(r, 54, QStringLiteral("GIM"));
        put(r, 57, className(i % kClasses));
    }
}

// A fresh school year of 100 classes; the report read alone, imported into
// it, then imported again.
bool run(const QString& path, const char* format)
{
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

    QElapsedTimer t;
    t.start();
    const workbook::Sheet sheet = workbook::Workbook::load(path).sheet(0);
    const double read = double(t.nsecsElapsed()) / 1e6;
    std::printf("[file] %-60s %10.3f ms  (%d rows)\n", qPrintable(QStringLiteral("read report 401 (%1)").arg(format)),
                read, sheet.rowCount());

    d.t_i1_elevi.open();
    d.t_i_clase.open();
    t.restart();
    const students::ImportSummary first = students::ImportSIIIRDateGenerale(d, sheet);
    const double add = double(t.nsecsElapsed()) / 1e6;
    std::printf("[file] %-60s %10.3f ms  (%d added, %.1fx the read)\n", "import into an empty year", add, first.added,
                add / read);
    t.restart();
    const students::ImportSummary again = students::ImportSIIIRDateGenerale(d, sheet);
    const double same = double(t.nsecsElapsed()) / 1e6;
    std::printf("[file] %-60s %10.3f ms  (%d unchanged, %.1fx the read)\n", "the same import again", same,
                again.unchanged, same / read);
    d.t_i1_elevi.close();
    d.t_i_clase.close();
    d.closeAll();
    return first.added == kStudents && again.unchanged == kStudents;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir files;
    const QString xlsx = files.filePath(QStringLiteral("raport401.xlsx")), xls = files.filePath(QStringLiteral("raport401.xls"));
    {
        workbook::WorkbookWriter w;
        workbook::SheetWriter& s = w.addSheet(QStringLiteral("Raport"));
        writeReport([&](int r, int c, const QString& v) { s.setText(r, c, v); });
        w.save(xlsx);
    }
    {
        test::BiffBuilder b;
        const int s = b.addSheet(QStringLiteral("Raport"));
        writeReport([&](int r, int c, const QString& v) { b.text(s, r, c, v); });
        QFile f(xls);
        if (!f.open(QIODevice::WriteOnly) || f.write(b.build()) < 0) return 1;
    }
    const bool ok = run(xlsx, ".xlsx");
    return run(xls, ".xls") && ok ? 0 : 1;
}

// Figures of the admission form: the averages of one class of 2,000 students
// recalculated ("Recalculare medii admitere pentru clasa curentă"), and the
// marks of those 2,000 students imported from a sheet, each in one transaction.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "documents/admission/F_tu.h"
#include "documents/admission/tu_rules.h"
#include "platform/data/database.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/workbook.h"

using namespace vel;

namespace {

long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

QString cnp(int i) { return QStringLiteral("50501%1").arg(i, 8, 10, QLatin1Char('0')); }

void fillClass(model::Tdm& dm, int students)
{
    data::Database& db = dm.datele2000;
    db.transaction([&] {
        data::Table clase("c", &db), elevi("e", &db);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        clase.open();
        elevi.open();
        clase.append();
        clase.fieldByName(QStringLiteral("clasa")).setAsString(QStringLiteral("VIIIA"));
        clase.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("GIM"));
        clase.post();
        const qint64 cls = clase.fieldByName(QStringLiteral("cod")).asInteger();
        for (int i = 0; i < students; ++i) {
            elevi.append();
            elevi.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV %1").arg(i, 5, 10, QLatin1Char('0')));
            elevi.fieldByName(QStringLiteral("cod clasa")).setAsInteger(cls);
            elevi.fieldByName(QStringLiteral("cnp")).setAsString(cnp(i));
            elevi.fieldByName(QStringLiteral("rom28")).setAsFloat(5 + (i % 500) / 100.0);
            elevi.fieldByName(QStringLiteral("mat28")).setAsFloat(6 + (i % 400) / 100.0);
            elevi.fieldByName(QStringLiteral("med58")).setAsFloat(8 + (i % 200) / 100.0);
            elevi.post();
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::MsgBoxScript boxes;  // the form's notice at opening
    QTemporaryDir dir;
    model::ensureInstallationRoot(dir.path());
    model::Tdm dm;
    model::dm = &dm;
    dm.bindToInstallation(dir.path(), QStringLiteral("2000"));
    for (data::Database* db : {&dm.datele2000, &dm.diverse, &dm.foimatricole, &dm.portofoliu}) db->open();
    const int students = 2000;
    fillClass(dm, students);
    cod_document = QStringLiteral("tu");

    boxes.answers({ui::Answer::Ok});
    auto* form = new admission::Ttu(dm, {});
    QElapsedTimer t;
    t.start();
    form->Button14Click();
    std::printf("%-60s %10.1f ms  (%d students, peak memory %ld MB)\n", "class recalculation of the averages",
                t.nsecsElapsed() / 1e6, students, peakMb());

    workbook::Sheet sheet;
    for (int i = 0; i < students; ++i) {
        sheet.setCell(i + 1, 0, {workbook::CellType::Text, cnp(i), 0});
        sheet.setCell(i + 1, 1, {workbook::CellType::Text, QStringLiteral("9,25"), 0});
        sheet.setCell(i + 1, 2, {workbook::CellType::Text, QStringLiteral("8,5"), 0});
        sheet.setCell(i + 1, 3, {workbook::CellType::Text, QStringLiteral("x"), 0});
    }
    t.restart();
    const admission::MarkSheet m = admission::readMarkSheet(sheet);
    const admission::ImportSummary s = admission::importMarks(dm.datele2000, m.rows);
    std::printf("%-60s %10.1f ms  (%d rows, %d updated, peak memory %ld MB)\n", "import of the national-evaluation marks",
                t.nsecsElapsed() / 1e6, students, s.updated, peakMb());
    form->close();
    delete form;
    dm.closeAll();
    model::dm = nullptr;
    return 0;
}

// The level-3 certificate form's test-names button (">" of "Examen") over
// 500, 2,000 and 8,000 students listed by name: the names written and each
// average computed again, in one transaction; beside it bare SQLite doing the
// same updates (names and average) in one transaction on the same file.
// Sizes may be named on the command line.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>
#include <vector>
#include <sqlite3.h>

#include "bench/bench_school.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/qualification3/F_cal3.h"
#include "documents/qualification3/cal3_average.h"
#include "platform/data/collation.h"
#include "platform/data/database.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"

using namespace vel;
using bench::peakMb;

namespace {

void fill(model::Tdm& dm, int students)
{
    bench::SchoolShape s;
    s.classes = 20;
    s.roundRobin = true;
    s.className = [](int c) { return QStringLiteral("X P%1").arg(c); };
    s.studentName = [](int i, int) { return QStringLiteral("ELEV %1").arg(i, 5, 10, QLatin1Char('0')); };
    s.classFields = s.studentFields = {{QStringLiteral("sort8"), QStringLiteral("3")}};
    s.documentTable = QStringLiteral("Cal3");
    s.documentRow = [](data::Table& d, int i) {
        d.fieldByName(QStringLiteral("nota proba1")).setAsFloat(5 + (i % 500) / 100.0);
        d.fieldByName(QStringLiteral("nota proba2")).setAsFloat(6 + (i % 400) / 100.0);
        d.fieldByName(QStringLiteral("proba2")).setAsBoolean(i % 2 == 0);
    };
    bench::fillSchool(dm, students, s);
}

// The same updates, bare: each row's three names and its average.
double bare(const QString& path, int& rows)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    data::registerRoCollation(db);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *read = nullptr, *write = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT d.cod, d.\"nota proba1\", d.\"nota proba2\", d.proba2 FROM elevi e JOIN \"Cal3\" d "
                       "ON d.\"cod elev\"=e.cod WHERE e.sort8='3' ORDER BY e.\"nume elev\"",
                       -1, &read, nullptr);
    sqlite3_prepare_v2(db,
                       "UPDATE \"Cal3\" SET \"nume proba1\"=?1, \"nume proba2\"=?2, \"nume proba3\"=?3, media=?4 "
                       "WHERE cod=?5",
                       -1, &write, nullptr);
    rows = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        qualification::QualificationMarks m;
        m.marks = {sqlite3_column_double(read, 1), sqlite3_column_double(read, 2), std::nullopt};
        m.test2 = sqlite3_column_int(read, 3) != 0;
        m.switches = {true, true, true};
        sqlite3_bind_text(write, 1, "PROBĂ PRACTICĂ", -1, SQLITE_STATIC);
        sqlite3_bind_text(write, 2, "PROBĂ ORALĂ", -1, SQLITE_STATIC);
        sqlite3_bind_text(write, 3, "", -1, SQLITE_STATIC);
        sqlite3_bind_double(write, 4, qualification::qualificationAverage(m).media());
        sqlite3_bind_int64(write, 5, sqlite3_column_int64(read, 0));
        sqlite3_step(write);
        sqlite3_reset(write);
        ++rows;
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close_v2(db);
    return ms;
}

// The test-names button over `students` by name, beside its floor.
void figure(ui::MsgBoxScript& boxes, int students)
{
    bench::Installation installation;
    model::Tdm& dm = installation.dm;
    fill(dm, students);
    cod_document = QStringLiteral("c3");
    {
        // Every test counted.
        data::Table& bis = dm.t_diversebis;
        if (!bis.active()) bis.open();
        bis.edit();
        for (const char* s : {"cal3 nota1", "cal3 nota2", "cal3 nota3"})
            bis.fieldByName(QString::fromLatin1(s)).setAsBoolean(true);
        bis.post();
    }

    auto* form = new qualification::Tcal3(dm, {});
    form->button(QStringLiteral("Button53"))->click();  // every student of the family, by name
    dm.t_elevi.first();
    dm.t_cal3.edit();
    dm.t_cal3.fieldByName(QStringLiteral("nume proba1")).setAsString(QStringLiteral("PROBĂ PRACTICĂ"));
    dm.t_cal3.fieldByName(QStringLiteral("nume proba2")).setAsString(QStringLiteral("PROBĂ ORALĂ"));
    dm.t_cal3.post();
    const int listed = dm.t_elevi.recordCount();
    // The ">" stands on a tab that an edit opens.
    form->editAction(ui::NavButton::Edit);
    boxes.answers({ui::Answer::Yes});  // "Valoarea se va scrie la toţi cei … elevi."
    QElapsedTimer t;
    t.start();
    form->button(QStringLiteral("Button12"))->click();
    const double layer = t.nsecsElapsed() / 1e6;
    form->editAction(ui::NavButton::Post);
    int named = 0;
    {
        data::Table check("c", &dm.datele2000);
        check.setTableName(QStringLiteral("Cal3"));
        check.open();
        for (check.first(); !check.eof(); check.next())
            named += check.fieldByName(QStringLiteral("nume proba1")).asString() == QStringLiteral("PROBĂ PRACTICĂ");
    }
    form->close();
    delete form;
    const QString path = dm.datele2000.filePath();
    dm.closeAll();
    int rows = 0;
    const double floor = bare(path, rows);
    std::printf("%-46s %5d  %9.1f ms  floor %8.1f ms  ratio %5.1fx  (%d listed, %d named, %d bare rows, peak %ld MB)\n",
                "Button12: test names and averages by name", students, layer, floor, floor > 0 ? layer / floor : 0.0,
                listed, named, rows, peakMb());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::MsgBoxScript boxes;
    for (int n : bench::sizesFrom(argc, argv)) figure(boxes, n);
    return 0;
}

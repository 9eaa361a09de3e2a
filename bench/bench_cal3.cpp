// The level-3 certificate form's test-names button (">" of "Examen") over
// 2,000 students listed by name: the names written and each average
// computed again, in one transaction; beside it bare SQLite doing the same
// 2,000 updates (names and average) in one transaction on the same file.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "documents/qualification3/F_cal3.h"
#include "documents/qualification3/cal3_average.h"
#include "platform/data/collation.h"
#include "platform/data/database.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"

using namespace vel;

namespace {

long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void fill(model::Tdm& dm, int students)
{
    data::Database& db = dm.datele2000;
    db.transaction([&] {
        data::Table clase("c", &db), elevi("e", &db), cal3("d", &db);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        cal3.setTableName(QStringLiteral("Cal3"));
        clase.open();
        elevi.open();
        cal3.open();
        QList<qint64> classes;
        for (int c = 0; c < 20; ++c) {
            clase.append();
            clase.fieldByName(QStringLiteral("clasa")).setAsString(QStringLiteral("X P%1").arg(c));
            clase.fieldByName(QStringLiteral("sort8")).setAsString(QStringLiteral("3"));
            clase.post();
            classes << clase.fieldByName(QStringLiteral("cod")).asInteger();
        }
        for (int i = 0; i < students; ++i) {
            elevi.append();
            elevi.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV %1").arg(i, 5, 10, QLatin1Char('0')));
            elevi.fieldByName(QStringLiteral("cod clasa")).setAsInteger(classes[i % classes.size()]);
            elevi.fieldByName(QStringLiteral("sort8")).setAsString(QStringLiteral("3"));
            elevi.post();
            cal3.append();
            cal3.fieldByName(QStringLiteral("cod elev")).setAsInteger(elevi.fieldByName(QStringLiteral("cod")).asInteger());
            cal3.fieldByName(QStringLiteral("nota proba1")).setAsFloat(5 + (i % 500) / 100.0);
            cal3.fieldByName(QStringLiteral("nota proba2")).setAsFloat(6 + (i % 400) / 100.0);
            cal3.fieldByName(QStringLiteral("proba2")).setAsBoolean(i % 2 == 0);
            cal3.post();
        }
    });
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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::MsgBoxScript boxes;
    QTemporaryDir dir;
    model::ensureInstallationRoot(dir.path());
    model::Tdm dm;
    model::dm = &dm;
    dm.bindToInstallation(dir.path(), QStringLiteral("2000"));
    for (data::Database* db : {&dm.datele2000, &dm.diverse, &dm.foimatricole, &dm.portofoliu}) db->open();
    const int students = 2000;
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
    std::printf("%-60s %10.1f ms  (%d students listed, %d rows named, peak memory %ld MB)\n",
                "Button12: test names and averages by name", layer, listed, named, peakMb());
    form->close();
    delete form;
    const QString path = dm.datele2000.filePath();
    dm.closeAll();
    int rows = 0;
    const double floor = bare(path, rows);
    std::printf("%-60s %10.1f ms  (%d rows)  ratio %.1fx\n", "bare SQLite: the same updates in one transaction", floor,
                rows, floor > 0 ? layer / floor : 0.0);
    model::dm = nullptr;
    return 0;
}

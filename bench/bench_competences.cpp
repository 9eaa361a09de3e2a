// The level button of the digital competence form ("Determină (din medie),
// pentru toată CLASA, nivelul şi punctele") over 2,000 students listed by
// name, in one transaction, beside the same updates written by bare SQLite
// in one transaction.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "documents/competences/F_ccd.h"
#include "documents/competences/competence_level.h"
#include "platform/data/collation.h"
#include "platform/data/database.h"
#include "platform/ui/msgbox.h"

using namespace vel;

namespace {

long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// 20 classes of 100 students, every one registered in the family with an average.
void fillSchool(model::Tdm& dm, int students)
{
    data::Database& db = dm.datele2000;
    db.transaction([&] {
        data::Table clase("c", &db), elevi("e", &db), ccd("d", &db);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        ccd.setTableName(QStringLiteral("Ccd"));
        clase.open();
        elevi.open();
        ccd.open();
        qint64 cls = 0;
        for (int i = 0; i < students; ++i) {
            if (i % 100 == 0) {
                clase.append();
                clase.fieldByName(QStringLiteral("clasa")).setAsString(QStringLiteral("XII %1").arg(i / 100));
                clase.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("LIC"));
                clase.fieldByName(QStringLiteral("Sort12")).setAsString(QStringLiteral("cd"));
                clase.post();
                cls = clase.fieldByName(QStringLiteral("cod")).asInteger();
            }
            elevi.append();
            elevi.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV %1").arg((i * 7919) % students, 5, 10, QLatin1Char('0')));
            elevi.fieldByName(QStringLiteral("cod clasa")).setAsInteger(cls);
            elevi.fieldByName(QStringLiteral("cnp")).setAsString(QStringLiteral("50501%1").arg(i, 8, 10, QLatin1Char('0')));
            elevi.fieldByName(QStringLiteral("Sort12")).setAsString(QStringLiteral("cd"));
            elevi.post();
            ccd.append();
            ccd.fieldByName(QStringLiteral("cod elev")).setAsInteger(elevi.fieldByName(QStringLiteral("cod")).asInteger());
            ccd.fieldByName(QStringLiteral("media")).setAsFloat(4 + (i % 601) / 100.0);
            ccd.post();
        }
    });
}

// The same computation and updates without the data-set layer.
long bareFloor(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    data::registerRoCollation(db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *read = nullptr, *write = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT d.cod, d.media FROM elevi e JOIN Ccd d ON d.\"cod elev\" = e.cod "
                       "WHERE e.Sort12 = 'cd' ORDER BY e.\"nume elev\"",
                       -1, &read, nullptr);
    sqlite3_prepare_v2(db, "UPDATE Ccd SET puncte = ?, nivel4 = ? WHERE cod = ?", -1, &write, nullptr);
    long n = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        const competences::CompetenceResult r =
            competences::competenceFromAverage(competences::Member::Ccd, sqlite3_column_double(read, 1));
        const QByteArray points = r.points.value_or(QString()).toUtf8(), level = r.level.value_or(QString()).toUtf8();
        sqlite3_bind_text(write, 1, points.constData(), int(points.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(write, 2, level.constData(), int(level.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(write, 3, sqlite3_column_int64(read, 0));
        sqlite3_step(write);
        sqlite3_reset(write);
        ++n;
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return n;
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
    fillSchool(dm, students);
    cod_document = QStringLiteral("ccd");
    nivel_document = QStringLiteral("LIC");

    auto* form = new competences::Tccd(dm, {});
    form->Button10Click();  // every student of the family, by name
    const int listed = dm.t_elevi.recordCount();
    QElapsedTimer t;
    t.start();
    form->levelForList();
    const double program = t.nsecsElapsed() / 1e6;
    form->close();
    delete form;

    const QString path = dm.datele2000.filePath();
    t.restart();
    const long floor = bareFloor(path);
    const double bare = t.nsecsElapsed() / 1e6;
    std::printf("%-60s %10.1f ms  floor %8.1f ms  ratio %5.1fx  (%d/%ld students, peak memory %ld MB)\n",
                "level and points for the list, 2,000 students by name", program, bare, bare > 0 ? program / bare : 0.0,
                listed, floor, peakMb());
    dm.closeAll();
    model::dm = nullptr;
    return 0;
}

// Figures of the data-set layer: walking with a following detail, appending in
// one transaction, and opening one student's tables in a large register; on
// the file engine and, when VELMORA_TEST_PG names a server, on the server.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <sys/resource.h>

#include "datamodel/templates.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"

using namespace vel::data;

namespace {

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

const char* engineLabel = "file";

void report(const char* what, qint64 ns, long count)
{
    std::printf("[%s] %-62s %10.1f ms  (%ld rows, peak memory %ld MB)\n", engineLabel, what, double(ns) / 1e6, count,
                peakKb() / 1024);
}

TableDef masterDef()
{
    return TableBuilder("clase").autoInc("cod").str("clasa", 5).smallint("sort").strs("sort", 1, 18, 3)
        .index("i_sort_clasa", {"sort", "clasa"});
}

TableDef detailDef()
{
    return TableBuilder("elevi").autoInc("cod").str("nume elev", 110).integer("cod clasa").flt("media", "0.00")
        .strs("sort", 1, 18, 3).index("i_codclasa_nume", {"cod clasa", "nume elev"});
}

// Binds a database to its place on the engine being measured.
struct Place {
    QTemporaryDir dir;
    std::optional<ServerSettings> server;
    QString prefix = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
    QStringList schemas;
    void bind(Database& db, const QString& name)
    {
        if (!server) {
            db.setFolder(dir.filePath(name));
            return;
        }
        const QString schema = prefix + QLatin1Char('_') + QString(name).replace(QLatin1Char('/'), QLatin1Char('_'));
        schemas << schema;
        db.setServer(*server, schema);
    }
    ~Place()
    {
        for (const QString& s : schemas) try {
                postgresDropSchema(*server, s);
            } catch (...) {
            }
    }
};

void measure(Place& place, int students)
{
    QTemporaryDir& dir = place.dir;
    Database db("bench");
    place.bind(db, "year");
    db.open(true);
    db.createTable(masterDef());
    db.createTable(detailDef());

    {
        Table clase("t_clase", &db), elevi("t_elevi", &db);
        clase.setTableName("clase");
        elevi.setTableName("elevi");
        clase.open();
        elevi.open();
        QElapsedTimer t;
        t.start();
        db.transaction([&] {
            for (int i = 0; i < 10000; ++i) {
                clase.append();
                clase.fieldByName("clasa").setAsString(QString::number(i % 100));
                clase.fieldByName("sort").setAsInteger(i);
                clase.post();
            }
        });
        report("append 10,000 rows in one transaction", t.nsecsElapsed(), 10000);
        db.transaction([&] {
            for (int i = 0; i < 20000; ++i) {
                elevi.append();
                elevi.fieldByName("nume elev").setAsString(QStringLiteral("ELEV %1").arg(i));
                elevi.fieldByName("cod clasa").setAsInteger(1 + i % 10000);
                elevi.post();
            }
        });
    }
    {
        Table clase("t_clase", &db), elevi("t_elevi", &db);
        DataSource ds(&clase);
        clase.setTableName("clase");
        clase.setIndexName("i_sort_clasa");
        elevi.setTableName("elevi");
        elevi.setIndexName("i_codclasa_nume");
        elevi.setMasterSource(&ds);
        elevi.setMasterFields("cod");
        long scrolls = 0, students = 0;
        clase.afterScroll = [&](DataSet& d) { scrolls += d.fieldByName("sort").asInteger() >= 0; };
        elevi.afterScroll = [&](DataSet& d) { students += d.isEmpty() ? 0 : 1; };
        QElapsedTimer t;
        t.start();
        clase.open();
        elevi.open();
        for (clase.first(); !clase.eof(); clase.next()) {
        }
        report("open and walk 10,000 rows, AfterScroll, detail following", t.nsecsElapsed(), scrolls);
    }
    db.close();

    // The register: many students, two tables each, from the templates.
    const QString root = dir.filePath("root");
    vel::model::ensureInstallationRoot(root);
    if (place.server) {
        Database local("local"), remote("matricol");
        local.setFolder(root + "/Data/Matricol");
        local.open();
        place.bind(remote, "Matricol");
        remote.open(true);
        remote.copyFrom(local);
    }
    {
        Database tmpl("rezerva"), reg("matricol");
        tmpl.setFolder(root + "/rezerva/matricol");
        tmpl.open();
        if (place.server) place.bind(reg, "Matricol");
        else reg.setFolder(root + "/Data/Matricol");
        reg.open();
        Table grades("g", &tmpl);
        grades.setTableName("0");
        grades.open();
        grades.disableControls();
        // A real grades table holds about twenty subjects.
        tmpl.transaction([&] {
            for (int s = 1; s <= 20; ++s) {
                grades.append();
                grades.fieldByName("cod").setAsInteger(s * 10000);
                grades.fieldByName("Disc").setAsString(QStringLiteral("Disciplina %1").arg(s));
                grades.fieldByName("An9").setAsString("9,50");
                grades.post();
            }
        });
        grades.close();
        QElapsedTimer t;
        t.start();
        reg.transaction([&] {
            for (int i = 0; i < students; ++i) {
                const QString cnp = QStringLiteral("18502%1").arg(i, 8, 10, QLatin1Char('0'));
                reg.createTableFrom(tmpl, "0", cnp);
                reg.createTableFrom(tmpl, "0a", cnp + "a");
            }
        });
        report(qPrintable(QStringLiteral("create %1 students' register tables (set-up)").arg(students)), t.nsecsElapsed(),
               2L * students);
    }
    {
        QElapsedTimer t;
        t.start();
        Database reg("matricol");
        if (place.server) place.bind(reg, "Matricol");
        else reg.setFolder(root + "/Data/Matricol");
        reg.open();
        Table g("t_matricol", &reg);
        const QString cnp = QStringLiteral("18502%1").arg(students / 2, 8, 10, QLatin1Char('0'));
        g.setTableName(cnp);
        g.setIndexName("i_cod");
        g.open();
        long n = 0;
        for (g.first(); !g.eof(); g.next()) n += g.fieldByName("Disc").asString().isEmpty() ? 0 : 1;
        Table a("t_matricol_a", &reg);
        a.setTableName(cnp + "a");
        a.open();
        report(qPrintable(QStringLiteral("open a register of %1 students, read one student's rows").arg(students)),
               t.nsecsElapsed(), n + a.recordCount());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    {
        Place file;
        measure(file, 20000);
    }
    const QString spec = qEnvironmentVariable("VELMORA_TEST_PG");
    if (!spec.trimmed().isEmpty()) {
        engineLabel = "server";
        Place server;
        server.server = parseServerSettings(spec);
        measure(server, 2000);
    }
    return 0;
}

// Figures of the data-set layer: walking with a following detail, appending in
// one transaction, and opening one student's tables in a large register.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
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

void report(const char* what, qint64 ns, long count)
{
    std::printf("%-62s %10.1f ms  (%ld rows, peak memory %ld MB)\n", what, double(ns) / 1e6, count, peakKb() / 1024);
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Database db("bench");
    db.setFolder(dir.filePath("year"));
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

    // The register: 20,000 students, two tables each, from the templates.
    const QString root = dir.filePath("root");
    vel::model::ensureInstallationRoot(root);
    {
        Database tmpl("rezerva"), reg("matricol");
        tmpl.setFolder(root + "/rezerva/matricol");
        tmpl.open();
        reg.setFolder(root + "/Data/Matricol");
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
            for (int i = 0; i < 20000; ++i) {
                const QString cnp = QStringLiteral("18502%1").arg(i, 8, 10, QLatin1Char('0'));
                reg.createTableFrom(tmpl, "0", cnp);
                reg.createTableFrom(tmpl, "0a", cnp + "a");
            }
        });
        report("create 20,000 students' register tables (set-up)", t.nsecsElapsed(), 40000);
    }
    {
        QElapsedTimer t;
        t.start();
        Database reg("matricol");
        reg.setFolder(root + "/Data/Matricol");
        reg.open();
        Table g("t_matricol", &reg);
        g.setTableName("1850200012345");
        g.setIndexName("i_cod");
        g.open();
        long n = 0;
        for (g.first(); !g.eof(); g.next()) n += g.fieldByName("Disc").asString().isEmpty() ? 0 : 1;
        Table a("t_matricol_a", &reg);
        a.setTableName("1850200012345a");
        a.open();
        report("open a register of 20,000 students, read one student's rows", t.nsecsElapsed(), n + a.recordCount());
    }
    return 0;
}
